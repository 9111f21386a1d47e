#pragma once
// The game's input, sampled once per frame (the input phase, after the physics ticks): an
// on-screen joystick, the drag behind it, the primary mouse button and the horizontal mouse
// axis, keys pressed this frame, and a gamepad stick. Add it with scene.add_system<Input>(); the
// game reads only this.
//
// Sources: the window layer reports raw events between frames (on_pointer_*, on_key,
// on_gamepad_axis); a ScriptedInput replays a timeline in headless runs. Both take effect at the
// next sampling, in the order they came.
//
// The joystick direction comes from the first source that pushes it, in this order:
//   1. a drag: (current − start) / drag_radius, clamped to length 1 (canvas units);
//   2. the scripted stick;
//   3. the gamepad's left stick, beyond its dead zone;
//   4. the keys and gamepad buttons bound to the four directions (WASD, the arrows and the
//      d-pad unless the settings remap them): each axis −1, 0 or 1, diagonals cut to length 1.
// A press that lands on a UI button is claimed by the UI and never moves the joystick.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/input/bindings.hpp"
#include "platform/input/key.hpp"
#include "platform/input/scripted_input.hpp"
#include "platform/math/math.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/canvas_scaler.hpp"

namespace platform {

struct Joystick {
  Vec2 direction{0, 0};  // each component in −1..1, length ≤ 1; +x right, +y up the screen

  [[nodiscard]] float horizontal() const noexcept { return direction.x; }
  [[nodiscard]] float vertical() const noexcept { return direction.y; }
  [[nodiscard]] float magnitude() const noexcept { return glm::length(direction); }
};

// The primary pointer's drag, in canvas units (origin bottom left, y up).
struct Drag {
  bool active = false;      // the pointer is held
  bool claimed = false;     // it was pressed on a UI button
  Vec2 start{0, 0};         // where the press began
  Vec2 current{0, 0};       // where the pointer is
  Vec2 delta{0, 0};         // current − start
  Vec2 frame_delta{0, 0};   // moved since the last sampling
};

enum class GamepadAxis : std::uint8_t { LeftX, LeftY };  // −1..1, +Y up

class Input;

// Told about presses before anything else looks at them: the UI uses it to take taps on buttons.
// The link to its Input is cut from whichever side goes first (the scene drops its systems in
// the order they were added).
class PointerListener {
 public:
  PointerListener() = default;
  PointerListener(const PointerListener&) = delete;
  PointerListener& operator=(const PointerListener&) = delete;
  virtual ~PointerListener();
  // True claims the press: the joystick ignores this drag.
  virtual bool on_press(Vec2 window_point) = 0;
  virtual void on_release(Vec2 window_point) = 0;

 protected:
  // The Input it listens to; none once that Input is gone.
  [[nodiscard]] Input* listened_input() const noexcept { return input_; }

 private:
  friend class Input;
  Input* input_ = nullptr;
};

class Input final : public FrameSystem {
 public:
  Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;
  ~Input() override;

  // --- settings ---------------------------------------------------------------------------
  CanvasScaler screen;             // window size and canvas scaling of pointer positions
  float drag_radius = 150;         // [canvas units] a drag this long pushes the stick fully
  float gamepad_dead_zone = 0.15f; // stick lengths below this read as 0
  float mouse_axis_scale = 0.1f;   // horizontal mouse axis per window pixel moved
  Bindings bindings = Bindings::defaults();

  void set_window_size(Vec2 window_px) noexcept { screen.window_size = window_px; }

  // --- raw events (the window layer) --------------------------------------------------------
  void on_pointer_down(Vec2 window_point);
  void on_pointer_move(Vec2 window_point);
  void on_pointer_up(Vec2 window_point);
  void on_key(Key key, bool down);
  void on_gamepad_axis(GamepadAxis axis, float value);
  void on_gamepad_button(GamepadButton button, bool down);

  // --- scripted source ----------------------------------------------------------------------
  [[nodiscard]] ScriptedInput& script() noexcept { return script_; }

  // One listener at a time; none stops listening.
  void set_pointer_listener(PointerListener* listener) noexcept;

  // --- readings (as of the last sampling) ---------------------------------------------------
  [[nodiscard]] const Joystick& joystick() const noexcept { return joystick_; }
  [[nodiscard]] const Drag& drag() const noexcept { return drag_; }
  [[nodiscard]] bool mouse_button_down() const noexcept { return pointer_down_; }  // this frame
  [[nodiscard]] bool mouse_button() const noexcept { return drag_.active; }        // held
  [[nodiscard]] bool mouse_button_up() const noexcept { return pointer_up_; }      // this frame
  // Horizontal pointer movement this frame × mouse_axis_scale; positive to the right.
  [[nodiscard]] float mouse_x() const noexcept { return mouse_x_; }
  [[nodiscard]] Vec2 pointer_position() const noexcept;  // [canvas units]
  [[nodiscard]] Vec2 pointer_window_position() const noexcept { return pointer_px_; }
  [[nodiscard]] bool key_down(Key key) const noexcept;  // pressed this frame
  [[nodiscard]] bool key(Key key) const noexcept;       // held
  [[nodiscard]] bool key_up(Key key) const noexcept;    // released this frame
  [[nodiscard]] Vec2 gamepad_stick() const noexcept { return gamepad_; }
  [[nodiscard]] bool gamepad_button(GamepadButton b) const noexcept;  // held
  // A key or gamepad button bound to `action` is held.
  [[nodiscard]] bool held(Action action) const noexcept;

  void sample_input() override;

  // --- pause (the loops ask; the window's own pause keys never reach Input) ----------------
  // A replayed key bound to pause was pressed since the last call.
  [[nodiscard]] bool take_pause_request() noexcept;
  // One frame of a pause: the replay's clock runs on by `frame_time` while game time stands
  // still, so a script's times count the pause too. A due pause key or tap is taken out of the
  // script and resumes (true); other due entries wait for the next sampling.
  [[nodiscard]] bool replay_paused(double frame_time);
  // [s] the time spent paused so far: a script's time is game time plus this.
  [[nodiscard]] double paused_seconds() const noexcept { return paused_seconds_; }

 private:
  enum class EventKind : std::uint8_t { Down, Move, Up, KeyChange, Axis, Button };
  struct Event {
    EventKind kind = EventKind::Move;
    Vec2 point{0, 0};  // window px
    Key key = Key::Unknown;
    bool down = false;
    GamepadAxis axis = GamepadAxis::LeftX;
    float value = 0;
    GamepadButton button = GamepadButton::A;
  };
  friend class PointerListener;
  void apply(const Event& e);
  void replay_script(double now);
  void replay_entry(const ScriptedInput::Entry& e);
  [[nodiscard]] Vec2 keys_direction() const noexcept;

  std::vector<Event> queue_;
  ScriptedInput script_;
  PointerListener* listener_ = nullptr;

  // Per key: bit 0 held, bit 1 pressed this frame, bit 2 released this frame.
  std::array<std::uint8_t, kKeyCount> keys_{};
  std::array<bool, kGamepadButtonCount> buttons_{};  // held
  Joystick joystick_;
  Drag drag_;
  Vec2 pointer_px_{0, 0};
  Vec2 gamepad_{0, 0};
  Vec2 frame_start_canvas_{0, 0};
  float mouse_x_ = 0;
  bool pointer_down_ = false;
  bool pointer_up_ = false;

  // Script replay state.
  bool script_stick_set_ = false;
  Vec2 script_stick_{0, 0};
  bool gliding_ = false;
  Vec2 glide_from_{0, 0}, glide_to_{0, 0};
  double glide_start_ = 0, glide_end_ = 0;
  std::vector<ScriptedInput::Entry> deferred_;  // releases waiting for the next sampling
  double paused_seconds_ = 0;
  bool pause_requested_ = false;
};

}  // namespace platform
