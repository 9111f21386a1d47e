#pragma once
// A timeline of input for headless runs and tests: stick directions held from a game time, taps,
// drags and key presses at canvas points. Input replays it: an entry takes effect in the first
// frame whose game time reaches its time (the rule wait_seconds follows), so the same script
// gives the same input on the same frames under a fixed frame time.
//
// Entries may be added while it plays (a bot steering frame by frame); times at or before the
// current game time take effect at the next sampling.

#include <cstdint>
#include <vector>

#include "platform/input/key.hpp"
#include "platform/math/math.hpp"

namespace platform {

class ScriptedInput {
 public:
  // Holds the stick at `direction` from `time` until the next stick entry; (0, 0) lets go.
  ScriptedInput& stick(double time, Vec2 direction);
  // Presses at a canvas point at `time` and releases in the next frame.
  ScriptedInput& tap(double time, Vec2 canvas_point);
  // Presses at `from`, glides to `to` over `seconds` and releases there.
  ScriptedInput& drag(double time, Vec2 from, Vec2 to, float seconds);
  // Presses a key at `time` and releases it `hold` seconds later (0: in the next frame).
  ScriptedInput& key(double time, Key key, float hold = 0);
  void clear();

  [[nodiscard]] bool empty() const noexcept { return cursor_ >= entries_.size(); }
  [[nodiscard]] std::size_t pending() const noexcept { return entries_.size() - cursor_; }

 private:
  friend class Input;
  enum class Kind : std::uint8_t { Stick, Press, Release, Glide, KeyDown, KeyUp };
  struct Entry {
    double time = 0;
    Kind kind = Kind::Stick;
    bool next_frame = false;  // waits one sampling more, after its press
    Key key = Key::Unknown;
    Vec2 a{0, 0};  // stick direction, or a canvas point
    Vec2 b{0, 0};  // glide end
    float seconds = 0;
  };
  void insert(const Entry& e);

  std::vector<Entry> entries_;  // sorted by time; equal times keep the order they were added
  std::size_t cursor_ = 0;      // entries before it have been replayed
};

}  // namespace platform
