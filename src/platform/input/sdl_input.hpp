#pragma once
// The window's input, mapped onto the engine's Input: the mouse and touches drive the pointer
// (so a drag pushes the joystick and a tap on a canvas button clicks it), keys map by their
// position on the keyboard (WASD stays WASD on any layout), the first gamepad's left stick
// feeds the gamepad axes. Esc and F11 belong to the window (pause, fullscreen), as does focus.
//
// SDL stays in the .cpp: events come out as WindowEvents, which tests can make by hand.

#include <cstdint>

#include "platform/input/input.hpp"
#include "platform/input/key.hpp"
#include "platform/math/math.hpp"
#include "platform/render/graphics_context.hpp"

namespace platform {

class UiSystem;

struct WindowEvent {
  enum class Kind : std::uint8_t {
    None,         // an event the game has no use for
    PointerDown,  // the left mouse button or the first finger
    PointerMove,
    PointerUp,
    KeyDown,
    KeyUp,
    GamepadAxis,
    GamepadButtonDown,
    GamepadButtonUp,
    Resized,
    FocusLost,
    FocusGained,
    Quit,
  };
  Kind kind = Kind::None;
  Vec2 point{0, 0};  // [window points, origin top left] pointer events
  Key key = Key::Unknown;
  GamepadAxis axis = GamepadAxis::LeftX;
  float value = 0;   // [−1..1] gamepad axis, +Y up
  GamepadButton button = GamepadButton::A;
};

// The next SDL event as a WindowEvent; false when none is waiting. Opens gamepads as they are
// plugged in.
bool poll_window_event(WindowEvent& out);

// What the window should do after the events it routed.
struct WindowRequests {
  bool quit = false;
  bool toggle_fullscreen = false;
  bool toggle_pause = false;
  bool pause = false;   // focus went elsewhere
  bool resize = false;  // the window changed size: call resize() again
};

class InputRouter {
 public:
  // Either may be null (a scene without input or UI); events then go nowhere.
  InputRouter(Input* input, UiSystem* ui) : input_(input), ui_(ui) {}

  // The window's size in event points and its drawable size in pixels; Input and the canvases
  // follow the drawable size.
  void resize(PixelSize window_points, PixelSize drawable_px);
  // While paused nothing reaches the game, and a tap or click resumes.
  void set_paused(bool paused) noexcept { paused_ = paused; }
  [[nodiscard]] bool paused() const noexcept { return paused_; }

  void handle(const WindowEvent& event, WindowRequests& requests);
  // The player's bindings (Input's), or the defaults without an Input.
  [[nodiscard]] const Bindings& bindings() const noexcept;

  // A window point in drawable pixels.
  [[nodiscard]] Vec2 to_pixels(Vec2 window_point) const noexcept { return window_point * scale_; }

 private:
  template <class Control>
  bool window_action(Control control, WindowRequests& requests) const;

  Input* input_;
  UiSystem* ui_;
  Vec2 scale_{1, 1};
  bool paused_ = false;
  bool pointer_down_ = false;
};

}  // namespace platform
