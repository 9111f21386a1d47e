#pragma once
// Where frames are drawn: a window's back buffer or an offscreen framebuffer. The renderer only
// needs the context to be current, its size in pixels and the framebuffer to bind.

#include <cstdint>

namespace platform {

struct PixelSize {
  int width = 0;   // [px]
  int height = 0;  // [px]
  friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

class GraphicsContext {
 public:
  virtual ~GraphicsContext() = default;
  virtual void make_current() = 0;
  [[nodiscard]] virtual PixelSize drawable_size() const = 0;
  // The GL framebuffer a frame is drawn into; 0 is the window's own.
  [[nodiscard]] virtual std::uint32_t framebuffer() const = 0;
  // Called after a frame is drawn: a multisampled offscreen target resolves here.
  virtual void finish_frame() {}
  // The framebuffer to read the finished frame from.
  [[nodiscard]] virtual std::uint32_t read_framebuffer() const { return framebuffer(); }
};

}  // namespace platform
