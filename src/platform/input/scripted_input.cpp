/*
 * Builds the time-sorted list that Input replays. Taps, drags and keys are split into a press and
 * a matching release, with a glide between them for drags; all go through insert, which keeps the
 * order.
 */
#include "platform/input/scripted_input.hpp"

#include <algorithm>

namespace platform {

// Searches only from the cursor on, so an entry timed in the past joins the pending ones and is
// still replayed.
void ScriptedInput::insert(const Entry& e) {
  // After every entry of the same time: equal times replay in the order they were added.
  const auto it = std::upper_bound(
      entries_.begin() + static_cast<std::ptrdiff_t>(cursor_), entries_.end(), e.time,
      [](double t, const Entry& x) { return t < x.time; });
  entries_.insert(it, e);
}

ScriptedInput& ScriptedInput::stick(double time, Vec2 direction) {
  insert({time, Kind::Stick, false, Key::Unknown, direction, {}, 0});
  return *this;
}

ScriptedInput& ScriptedInput::tap(double time, Vec2 canvas_point) {
  insert({time, Kind::Press, false, Key::Unknown, canvas_point, {}, 0});
  insert({time, Kind::Release, true, Key::Unknown, canvas_point, {}, 0});
  return *this;
}

ScriptedInput& ScriptedInput::drag(double time, Vec2 from, Vec2 to, float seconds) {
  const float s = std::max(0.0f, seconds);
  insert({time, Kind::Press, false, Key::Unknown, from, {}, 0});
  insert({time, Kind::Glide, false, Key::Unknown, from, to, s});
  // With no duration the release is marked next_frame, so the press still lasts one frame.
  insert({time + s, Kind::Release, s <= 0, Key::Unknown, to, {}, 0});
  return *this;
}

ScriptedInput& ScriptedInput::key(double time, Key k, float hold) {
  const float h = std::max(0.0f, hold);
  insert({time, Kind::KeyDown, false, k, {}, {}, 0});
  insert({time + h, Kind::KeyUp, h <= 0, k, {}, {}, 0});
  return *this;
}

void ScriptedInput::clear() {
  entries_.clear();
  cursor_ = 0;
}

}  // namespace platform
