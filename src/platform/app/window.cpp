#include "platform/app/window.hpp"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>

namespace platform {
namespace {

void set_error(std::string* error, const std::string& text) {
  if (error) *error = text;
}

SDL_Window* sdl(void* w) { return static_cast<SDL_Window*>(w); }

}  // namespace

bool Window::display_available() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
#if defined(__linux__)
  // No X server or Wayland compositor to talk to: asking SDL would only print its failed tries.
  if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) return false;
#endif
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  // A driver that comes up with no display to show on ("offscreen", "dummy") is no display.
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool real = driver && SDL_strcmp(driver, "dummy") != 0 &&
                    SDL_strcmp(driver, "offscreen") != 0 && SDL_GetNumVideoDisplays() > 0;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return real;
}

std::shared_ptr<Window> Window::open(const WindowSettings& settings, std::string* error) {
  // Touches arrive as finger events only: SDL's copies of them as mouse events would press twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
    set_error(error, std::string("no display for a window (") + SDL_GetError() + ")");
    return nullptr;
  }
  std::shared_ptr<Window> w(new Window());
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // Multisampling first; a driver without it still gets a window.
  for (int samples : {settings.samples, 0}) {
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 1 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 1 ? samples : 0);
    w->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, settings.width, settings.height, flags);
    if (w->window_) w->context_ = SDL_GL_CreateContext(sdl(w->window_));
    if (w->context_) break;
    if (w->window_) SDL_DestroyWindow(sdl(w->window_));
    w->window_ = nullptr;
    if (samples <= 1) break;
  }
  if (!w->context_) {
    set_error(error, std::string("no OpenGL 3.3 core context (") + SDL_GetError() + ")");
    return nullptr;
  }
  w->fullscreen_ = settings.fullscreen;
  w->vsync_ = settings.vsync && SDL_GL_SetSwapInterval(1) == 0;
  if (!settings.vsync) SDL_GL_SetSwapInterval(0);
  SDL_GameControllerEventState(SDL_ENABLE);
  return w;
}

Window::~Window() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(sdl(window_));
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
}

void Window::make_current() { SDL_GL_MakeCurrent(sdl(window_), static_cast<SDL_GLContext>(context_)); }

PixelSize Window::drawable_size() const {
  PixelSize s;
  SDL_GL_GetDrawableSize(sdl(window_), &s.width, &s.height);
  return s;
}

PixelSize Window::size() const {
  PixelSize s;
  SDL_GetWindowSize(sdl(window_), &s.width, &s.height);
  return s;
}

Insets covered_edges(ScreenRect display, ScreenRect usable, Vec2 px_per_point) {
  if (display.w <= 0 || display.h <= 0) return {};
  auto edge = [](int covered, int extent, float scale) {
    return static_cast<float>(std::clamp(covered, 0, extent)) * scale;
  };
  Insets in;
  in.top = edge(usable.y - display.y, display.h, px_per_point.y);
  in.left = edge(usable.x - display.x, display.w, px_per_point.x);
  in.bottom = edge(display.y + display.h - (usable.y + usable.h), display.h, px_per_point.y);
  in.right = edge(display.x + display.w - (usable.x + usable.w), display.w, px_per_point.x);
  return in;
}

Insets Window::covered_edges() const {
  // A window that is not fullscreen is kept in the usable bounds by the window manager; where it
  // is on the screen SDL does not always know (Wayland), so only a fullscreen one is measured.
  if (!fullscreen_) return {};
  const int display = SDL_GetWindowDisplayIndex(sdl(window_));
  SDL_Rect full{}, usable{};
  if (display < 0 || SDL_GetDisplayBounds(display, &full) != 0 ||
      SDL_GetDisplayUsableBounds(display, &usable) != 0)
    return {};
  const PixelSize points = size();
  const PixelSize px = drawable_size();
  const Vec2 scale(
      points.width > 0 ? static_cast<float>(px.width) / static_cast<float>(points.width) : 1.0f,
      points.height > 0 ? static_cast<float>(px.height) / static_cast<float>(points.height) : 1.0f);
  return platform::covered_edges({full.x, full.y, full.w, full.h},
                                 {usable.x, usable.y, usable.w, usable.h}, scale);
}

void Window::swap() { SDL_GL_SwapWindow(sdl(window_)); }

void Window::set_fullscreen(bool on) {
  if (on == fullscreen_) return;
  if (SDL_SetWindowFullscreen(sdl(window_), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
    fullscreen_ = on;
}

}  // namespace platform
