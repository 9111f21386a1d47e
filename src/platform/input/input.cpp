/*
 * Turns raw window events and a scripted timeline into one set of readings per frame. The on_
 * methods only queue events. sample_input then clears the last frame's edges, plays the queue
 * through apply, lets replay_script send its due presses, releases, glides and keys through the
 * same apply, and last picks the joystick direction. Scripted and real input therefore share one
 * pointer, drag and key state. During a pause, replay_paused advances the script's clock instead,
 * and the paused seconds are added to game time at the next sampling.
 */
#include "platform/input/input.hpp"

#include <algorithm>

#include "platform/time/clock.hpp"

namespace platform {
namespace {

// Bits of one keys_ byte. A key pressed and released between two samplings goes from 0 to 3 (held,
// pressed) and then to 6 (pressed, released), so key_down and key_up both report it although key
// does not.
constexpr std::uint8_t kHeld = 1, kPressed = 2, kReleased = 4;
// Frame times of 1/60 s add up to a script's times only within rounding.
constexpr double kTimeEpsilon = 1e-9;

Vec2 clamp_length(Vec2 v, float max_length) {
  const float len = glm::length(v);
  return len > max_length && len > 0 ? v * (max_length / len) : v;
}

}  // namespace

Input::Input() {
  queue_.reserve(64);
  deferred_.reserve(8);
}

Input::~Input() {
  if (listener_) listener_->input_ = nullptr;
}

PointerListener::~PointerListener() {
  if (input_) input_->listener_ = nullptr;
}

// Keeps the link one to one: the old listener is let go first, and a listener still attached to
// another Input is detached there, so neither destructor follows a stale pointer.
void Input::set_pointer_listener(PointerListener* listener) noexcept {
  if (listener_) listener_->input_ = nullptr;
  listener_ = listener;
  if (!listener) return;
  if (listener->input_ && listener->input_ != this) listener->input_->listener_ = nullptr;
  listener->input_ = this;
}

void Input::on_pointer_down(Vec2 p) { queue_.push_back({EventKind::Down, p}); }
void Input::on_pointer_move(Vec2 p) { queue_.push_back({EventKind::Move, p}); }
void Input::on_pointer_up(Vec2 p) { queue_.push_back({EventKind::Up, p}); }
void Input::on_key(Key k, bool down) {
  queue_.push_back({EventKind::KeyChange, {}, k, down});
}
void Input::on_gamepad_axis(GamepadAxis axis, float value) {
  queue_.push_back({EventKind::Axis, {}, Key::Unknown, false, axis, value});
}

void Input::on_gamepad_button(GamepadButton button, bool down) {
  queue_.push_back({EventKind::Button, {}, Key::Unknown, down, GamepadAxis::LeftX, 0, button});
}

Vec2 Input::pointer_position() const noexcept { return screen.window_to_canvas(pointer_px_); }

bool Input::key_down(Key k) const noexcept {
  return (keys_[static_cast<std::size_t>(k)] & kPressed) != 0;
}
bool Input::key(Key k) const noexcept {
  return (keys_[static_cast<std::size_t>(k)] & kHeld) != 0;
}
bool Input::key_up(Key k) const noexcept {
  return (keys_[static_cast<std::size_t>(k)] & kReleased) != 0;
}

void Input::apply(const Event& e) {
  switch (e.kind) {
    case EventKind::Down: {
      if (drag_.active) {  // a second down without an up: the window lost the up
        apply({EventKind::Move, e.point});
        return;
      }
      // Set without touching mouse_x_, so a touch that lands far from the last one does not count
      // as mouse movement.
      pointer_px_ = e.point;
      pointer_down_ = true;
      drag_.active = true;
      drag_.start = drag_.current = screen.window_to_canvas(e.point);
      drag_.delta = Vec2(0);
      // The listener is called last because e may sit in queue_, and a callback that queues an
      // event can reallocate it.
      drag_.claimed = listener_ && listener_->on_press(e.point);
      break;
    }
    case EventKind::Move: {
      // Needs the old pointer_px_, so it comes before the update. Moves within a frame add up: 20
      // px and then 10 px to the right give 3 at the default scale of 0.1.
      mouse_x_ += (e.point.x - pointer_px_.x) * mouse_axis_scale;
      pointer_px_ = e.point;
      if (drag_.active) {
        drag_.current = screen.window_to_canvas(e.point);
        drag_.delta = drag_.current - drag_.start;
      }
      break;
    }
    case EventKind::Up: {
      if (!drag_.active) return;
      // Moves first, while the drag is still active, so that current and delta end at the release
      // point.
      apply({EventKind::Move, e.point});
      drag_.active = false;
      pointer_up_ = true;
      if (listener_) listener_->on_release(e.point);
      break;
    }
    case EventKind::KeyChange: {
      if (e.key == Key::Unknown || e.key == Key::Count) return;
      std::uint8_t& k = keys_[static_cast<std::size_t>(e.key)];
      // A down for a held key, or an up for a free one, raises no new edge.
      if (e.down && !(k & kHeld)) k = static_cast<std::uint8_t>(k | kHeld | kPressed);
      if (!e.down && (k & kHeld))
        k = static_cast<std::uint8_t>((k & ~kHeld) | kReleased);
      break;
    }
    case EventKind::Axis:
      (e.axis == GamepadAxis::LeftX ? gamepad_.x : gamepad_.y) = std::clamp(e.value, -1.0f, 1.0f);
      break;
    case EventKind::Button:
      if (e.button < GamepadButton::Count) buttons_[static_cast<std::size_t>(e.button)] = e.down;
      break;
  }
}

void Input::replay_entry(const ScriptedInput::Entry& e) {
  const Vec2 window = screen.canvas_to_window(e.a);
  switch (e.kind) {
    case ScriptedInput::Kind::Stick:
      script_stick_ = clamp_length(e.a, 1);
      script_stick_set_ = glm::length(script_stick_) > 0;
      break;
    case ScriptedInput::Kind::Press: apply({EventKind::Down, window}); break;
    case ScriptedInput::Kind::Release:
      gliding_ = false;
      apply({EventKind::Up, window});
      break;
    case ScriptedInput::Kind::Glide:
      gliding_ = e.seconds > 0;
      glide_from_ = e.a;
      glide_to_ = e.b;
      glide_start_ = e.time;
      glide_end_ = e.time + e.seconds;
      break;
    case ScriptedInput::Kind::KeyDown:
      if (bindings.bound(Action::Pause, e.key)) pause_requested_ = true;
      apply({EventKind::KeyChange, {}, e.key, true});
      break;
    case ScriptedInput::Kind::KeyUp: apply({EventKind::KeyChange, {}, e.key, false}); break;
  }
}

void Input::replay_script(double now) {
  // Releases held back from the last sampling go first.
  for (const auto& e : deferred_) replay_entry(e);
  deferred_.clear();
  auto& entries = script_.entries_;
  std::size_t& cursor = script_.cursor_;
  for (; cursor < entries.size() && entries[cursor].time <= now + kTimeEpsilon; ++cursor) {
    // A copy: a click this entry causes may add entries and move the list.
    const ScriptedInput::Entry e = entries[cursor];
    // A release paired with a press of the same moment waits one sampling, so the press is
    // seen for a frame.
    if (e.next_frame)
      deferred_.push_back(e);
    else
      replay_entry(e);
  }
  // Places the pointer by the share of time gone: a glide from 2.0 s to 2.5 s is a quarter done at
  // 2.125 s. Once a real release has ended the drag, no more moves are sent.
  if (gliding_ && drag_.active) {
    const double span = glide_end_ - glide_start_;
    const float t = span > 0 ? static_cast<float>(std::clamp((now - glide_start_) / span, 0.0, 1.0))
                             : 1.0f;
    apply({EventKind::Move, screen.canvas_to_window(glm::mix(glide_from_, glide_to_, t))});
  }
  // A bot appends an entry per frame: drop the replayed ones now and then.
  if (cursor >= 256 && cursor * 2 >= entries.size()) {
    entries.erase(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(cursor));
    cursor = 0;
  }
}

bool Input::take_pause_request() noexcept {
  const bool requested = pause_requested_;
  pause_requested_ = false;
  return requested;
}

// Scans the due entries without replaying them or moving the cursor. With game time at 10 s and
// 0.5 s paused so far, an entry at 10.5 s is due.
bool Input::replay_paused(double frame_time) {
  paused_seconds_ += frame_time;
  const double now = game_time() + paused_seconds_;
  auto& entries = script_.entries_;
  for (std::size_t i = script_.cursor_; i < entries.size() && entries[i].time <= now + kTimeEpsilon;
       ++i) {
    const ScriptedInput::Entry& e = entries[i];
    const bool resumes = e.kind == ScriptedInput::Kind::Press ||
                         (e.kind == ScriptedInput::Kind::KeyDown &&
                          bindings.bound(Action::Pause, e.key));
    if (!resumes) continue;
    // Its release stays: a key up or a pointer up with nothing held changes nothing.
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
    return true;
  }
  return false;
}

bool Input::gamepad_button(GamepadButton b) const noexcept {
  return b < GamepadButton::Count && buttons_[static_cast<std::size_t>(b)];
}

bool Input::held(Action action) const noexcept {
  const auto a = static_cast<std::size_t>(action);
  if (a >= kActionCount) return false;
  for (Key k : bindings.keys[a])
    if (key(k)) return true;
  for (GamepadButton b : bindings.buttons[a])
    if (gamepad_button(b)) return true;
  return false;
}

Vec2 Input::keys_direction() const noexcept {
  auto axis = [this](Action plus, Action minus) {
    return (held(plus) ? 1.0f : 0.0f) - (held(minus) ? 1.0f : 0.0f);
  };
  return clamp_length({axis(Action::Right, Action::Left), axis(Action::Up, Action::Down)}, 1);
}

void Input::sample_input() {
  // Keeps the held bit and drops the other two, so an edge lasts one sampling.
  for (auto& k : keys_) k = static_cast<std::uint8_t>(k & kHeld);
  pointer_down_ = pointer_up_ = false;
  mouse_x_ = 0;
  const Vec2 before = drag_.current;

  // Events may be added by the listener's callbacks (a button that fakes input): walk by index.
  for (std::size_t i = 0; i < queue_.size(); ++i) apply(queue_[i]);
  queue_.clear();
  // Runs after queue_ is emptied, so events a listener queues during the replay wait for the next
  // sampling.
  replay_script(game_time() + paused_seconds_);

  drag_.frame_delta = drag_.current - before;
  Vec2 dir{0, 0};
  // A claimed or unmoved drag leaves dir at zero, so the later sources can still steer. With a
  // radius of 150, a drag of 75 gives 0.5 and one of 300 is cut to 1.
  if (drag_.active && !drag_.claimed && drag_radius > 0)
    dir = clamp_length(drag_.delta / drag_radius, 1);
  if (dir == Vec2(0) && script_stick_set_) dir = script_stick_;
  // The dead zone only gates the stick and does not rescale it: at 0.15, (0.1, 0.1) has length
  // 0.14 and is dropped, while (0.2, 0) passes as 0.2.
  if (dir == Vec2(0) && glm::length(gamepad_) >= gamepad_dead_zone && glm::length(gamepad_) > 0)
    dir = clamp_length(gamepad_, 1);
  if (dir == Vec2(0)) dir = keys_direction();
  joystick_.direction = dir;
}

}  // namespace platform
