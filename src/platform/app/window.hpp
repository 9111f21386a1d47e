#pragma once
// The game window: SDL2 with an OpenGL 3.3 core context (through epoxy), resizable, portrait by
// default, multisampled where the driver allows, vsync where available.

#include <memory>
#include <string>

#include "platform/render/graphics_context.hpp"
#include "platform/ui/rect.hpp"

namespace platform {

struct WindowSettings {
  std::string title = "Burrow";
  int width = 540;           // [window points] portrait, like a phone
  int height = 960;          // [window points]
  bool fullscreen = false;   // desktop fullscreen; F11 toggles
  bool vsync = true;         // swap on the display's refresh where the driver offers it
  int samples = 4;           // multisampling; 0 turns it off
};

// A rectangle of the screen in window points, as the window system reports displays.
struct ScreenRect {
  int x = 0, y = 0, w = 0, h = 0;
};

// The edges of a display that its usable part leaves out (each clamped to the display), in
// drawable pixels at `px_per_point`: what a fullscreen window there must keep clear of.
[[nodiscard]] Insets covered_edges(ScreenRect display, ScreenRect usable, Vec2 px_per_point);

class Window final : public GraphicsContext {
 public:
  // Null with `error` set when there is no display or no GL 3.3 core context.
  static std::shared_ptr<Window> open(const WindowSettings& settings, std::string* error = nullptr);
  // Whether a window could be opened here at all (a display is reachable).
  [[nodiscard]] static bool display_available();

  ~Window() override;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  void make_current() override;
  [[nodiscard]] PixelSize drawable_size() const override;
  [[nodiscard]] std::uint32_t framebuffer() const override { return 0; }

  // The window's size in the units its events use (points; pixels unless the display scales).
  [[nodiscard]] PixelSize size() const;
  // The edges of a fullscreen window the system keeps for itself (a taskbar, a notch where the
  // platform reports it as unusable) [drawable pixels]; none for a window that is not fullscreen.
  [[nodiscard]] Insets covered_edges() const;
  void swap();
  [[nodiscard]] bool fullscreen() const noexcept { return fullscreen_; }
  void set_fullscreen(bool on);
  [[nodiscard]] bool vsync() const noexcept { return vsync_; }

 private:
  Window() = default;
  void* window_ = nullptr;   // SDL_Window
  void* context_ = nullptr;  // SDL_GLContext
  bool fullscreen_ = false;
  bool vsync_ = false;
};

}  // namespace platform
