/*
 * Translates SDL events into WindowEvents and routes them either to the window or to Input.
 * poll_window_event takes one event at a time and folds the mouse and one finger into a single
 * pointer. InputRouter::handle first turns window matters, such as quitting, pausing and
 * fullscreen, into requests for the caller to carry out, and passes what is left to Input in
 * drawable pixels. The pause state is the caller's to set, and resize has to follow each size
 * change to keep the pixel scale right.
 */
#include "platform/input/sdl_input.hpp"

#include <SDL.h>

#include <algorithm>
#include <optional>

#include "platform/ui/ui_system.hpp"

namespace platform {
namespace {

std::optional<GamepadButton> button_of(std::uint8_t b) {
  using G = GamepadButton;
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A: return G::A;
    case SDL_CONTROLLER_BUTTON_B: return G::B;
    case SDL_CONTROLLER_BUTTON_X: return G::X;
    case SDL_CONTROLLER_BUTTON_Y: return G::Y;
    case SDL_CONTROLLER_BUTTON_BACK: return G::Back;
    case SDL_CONTROLLER_BUTTON_START: return G::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return G::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return G::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return G::DPadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return G::DPadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return G::DPadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return G::DPadRight;
    default: return std::nullopt;
  }
}

// Works on scancodes, which name a key's position and not its letter. Runs are mapped by offset:
// SDL_SCANCODE_3 is 2 past SDL_SCANCODE_1, so it becomes Num1 + 2, which is Num3.
Key key_of(SDL_Scancode code) {
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
    return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
  // SDL lists 1..9 then 0.
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
    return static_cast<Key>(static_cast<int>(Key::Num1) + (code - SDL_SCANCODE_1));
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12)
    return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDL_SCANCODE_F1));
  switch (code) {
    case SDL_SCANCODE_0: return Key::Num0;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_RETURN: return Key::Enter;
    // Both Enter keys share one Key, so letting go of either one releases it.
    case SDL_SCANCODE_KP_ENTER: return Key::Enter;
    case SDL_SCANCODE_ESCAPE: return Key::Escape;
    case SDL_SCANCODE_TAB: return Key::Tab;
    case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
    case SDL_SCANCODE_LEFT: return Key::Left;
    case SDL_SCANCODE_RIGHT: return Key::Right;
    case SDL_SCANCODE_UP: return Key::Up;
    case SDL_SCANCODE_DOWN: return Key::Down;
    case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT: return Key::RightShift;
    case SDL_SCANCODE_LCTRL: return Key::LeftCtrl;
    case SDL_SCANCODE_RCTRL: return Key::RightCtrl;
    case SDL_SCANCODE_LALT: return Key::LeftAlt;
    case SDL_SCANCODE_RALT: return Key::RightAlt;
    default: return Key::Unknown;
  }
}

// Gives window points, the unit mouse events use: x = 0.5 in a window 800 wide is 400. If the
// window is not found, the size stays 0 and so does the point.
Vec2 finger_point(const SDL_TouchFingerEvent& f) {
  // Fingers come normalised to the window.
  int w = 0, h = 0;
  if (SDL_Window* window = SDL_GetWindowFromID(f.windowID)) SDL_GetWindowSize(window, &w, &h);
  return {f.x * static_cast<float>(w), f.y * static_cast<float>(h)};
}

// Means something only while g_finger_down is set.
SDL_FingerID g_finger = 0;      // the finger that acts as the pointer
bool g_finger_down = false;

}  // namespace

// True says an event was taken from SDL, even one that comes out as Kind::None, so a caller
// draining the queue goes on until false. Resetting out keeps fields of an earlier event from
// leaking in.
bool poll_window_event(WindowEvent& out) {
  SDL_Event e;
  if (!SDL_PollEvent(&e)) return false;
  out = WindowEvent{};
  using K = WindowEvent::Kind;
  switch (e.type) {
    case SDL_QUIT: out.kind = K::Quit; break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) out.kind = K::Resized;
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) out.kind = K::FocusLost;
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) out.kind = K::FocusGained;
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) out.kind = K::Quit;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // SDL also reports touches as mouse events. Those are dropped here because the finger cases
      // handle them; otherwise one touch would press twice.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      out.kind = e.type == SDL_MOUSEBUTTONDOWN ? K::PointerDown : K::PointerUp;
      out.point = {static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      out.kind = K::PointerMove;
      out.point = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
      break;
    case SDL_FINGERDOWN:
      if (g_finger_down) break;  // a second finger does not steer
      g_finger_down = true;
      g_finger = e.tfinger.fingerId;
      out.kind = K::PointerDown;
      out.point = finger_point(e.tfinger);
      break;
    case SDL_FINGERMOTION:
      // Other fingers are ignored until this one lifts, and one already resting on the screen then
      // does not take over: only a new touch does.
      if (!g_finger_down || e.tfinger.fingerId != g_finger) break;
      out.kind = K::PointerMove;
      out.point = finger_point(e.tfinger);
      break;
    case SDL_FINGERUP:
      if (!g_finger_down || e.tfinger.fingerId != g_finger) break;
      g_finger_down = false;
      out.kind = K::PointerUp;
      out.point = finger_point(e.tfinger);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Without this, holding the pause key would keep asking for another toggle.
      if (e.key.repeat) break;
      out.key = key_of(e.key.keysym.scancode);
      if (out.key != Key::Unknown) out.kind = e.type == SDL_KEYDOWN ? K::KeyDown : K::KeyUp;
      break;
    // SDL sends button and axis events only for controllers that have been opened.
    case SDL_CONTROLLERDEVICEADDED: SDL_GameControllerOpen(e.cdevice.which); break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (const auto b = button_of(e.cbutton.button)) {
        out.kind = e.type == SDL_CONTROLLERBUTTONDOWN ? K::GamepadButtonDown : K::GamepadButtonUp;
        out.button = *b;
      }
      break;
    case SDL_CONTROLLERAXISMOTION: {
      // The raw range is -32768 to 32767, so the lowest value would fall just below -1 without the
      // clamp.
      const float v = std::clamp(static_cast<float>(e.caxis.value) / 32767.0f, -1.0f, 1.0f);
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
        out.kind = K::GamepadAxis;
        out.axis = GamepadAxis::LeftX;
        out.value = v;
      } else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
        // SDL's stick y grows downwards; the game's up.
        out.kind = K::GamepadAxis;
        out.axis = GamepadAxis::LeftY;
        out.value = -v;
      }
      break;
    }
    default: break;
  }
  return true;
}

// On a high-density display, 800 points across 1600 pixels give a scale of 2, so a click at x =
// 100 reaches Input as 200. A window with no width or height uses 1 for that axis, which avoids
// dividing by zero.
void InputRouter::resize(PixelSize window_points, PixelSize drawable_px) {
  const Vec2 px(static_cast<float>(drawable_px.width), static_cast<float>(drawable_px.height));
  scale_ = {window_points.width > 0 ? px.x / static_cast<float>(window_points.width) : 1.0f,
            window_points.height > 0 ? px.y / static_cast<float>(window_points.height) : 1.0f};
  if (input_) input_->set_window_size(px);
  if (ui_) ui_->set_window_size(px);
}

// Refers to Input's live bindings, so a remap counts from the next event.
const Bindings& InputRouter::bindings() const noexcept {
  static const Bindings defaults = Bindings::defaults();
  return input_ ? input_->bindings : defaults;
}

// Pause and fullscreen belong to the window, whatever key or button they are bound to.
template <class Control>
bool InputRouter::window_action(Control control, WindowRequests& requests) const {
  // The assignment is also the true result. Pause is tested first, so a control bound to both
  // actions only pauses.
  if (bindings().bound(Action::Pause, control)) return requests.toggle_pause = true;
  if (bindings().bound(Action::Fullscreen, control)) return requests.toggle_fullscreen = true;
  return false;
}

void InputRouter::handle(const WindowEvent& e, WindowRequests& requests) {
  using K = WindowEvent::Kind;
  switch (e.kind) {
    case K::Quit: requests.quit = true; return;
    case K::Resized: requests.resize = true; return;
    case K::FocusLost: requests.pause = true; return;
    case K::KeyDown:
      // Tested before the pause check below, so the pause key also works while paused. The press
      // is kept from Input; its release still goes there and finds the key not held.
      if (window_action(e.key, requests)) return;
      break;
    case K::GamepadButtonDown:
      if (window_action(e.button, requests)) return;
      break;
    case K::PointerDown:
      // The press that resumes stops here and leaves pointer_down_ as it was, so the click does
      // not also steer or hit a button.
      if (paused_) {
        requests.toggle_pause = true;
        return;
      }
      break;
    default: break;
  }
  // Requests are already filled in by now, so the window controls work without an Input.
  if (!input_) return;
  // Releases still go through, so nothing pressed before the pause stays held after it.
  const bool release = e.kind == K::KeyUp || e.kind == K::GamepadButtonUp ||
                       (e.kind == K::PointerUp && pointer_down_);
  if (paused_ && !release) return;
  switch (e.kind) {
    case K::PointerDown:
      pointer_down_ = true;
      input_->on_pointer_down(to_pixels(e.point));
      break;
    case K::PointerMove: input_->on_pointer_move(to_pixels(e.point)); break;
    case K::PointerUp:
      // A release whose press went to the pause screen is not the game's.
      if (!pointer_down_) break;
      pointer_down_ = false;
      input_->on_pointer_up(to_pixels(e.point));
      break;
    case K::KeyDown: input_->on_key(e.key, true); break;
    case K::KeyUp: input_->on_key(e.key, false); break;
    case K::GamepadAxis: input_->on_gamepad_axis(e.axis, e.value); break;
    case K::GamepadButtonDown: input_->on_gamepad_button(e.button, true); break;
    case K::GamepadButtonUp: input_->on_gamepad_button(e.button, false); break;
    default: break;
  }
}

}  // namespace platform
