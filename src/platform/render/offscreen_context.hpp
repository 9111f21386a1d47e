#pragma once
// A GL 3.3 core context with no window: Mesa's surfaceless EGL platform (software rendering on a
// machine without a display), drawing into a multisampled framebuffer of a fixed size.

#include <memory>
#include <string>

#include "platform/render/graphics_context.hpp"

namespace platform {

struct OffscreenSettings {
  int width = 540;   // [px]
  int height = 960;  // [px]
  int samples = 4;   // multisampling; 0 or 1 turns it off
};

class OffscreenContext final : public GraphicsContext {
 public:
  // Null with `error` set when no context can be made here.
  static std::unique_ptr<OffscreenContext> create(const OffscreenSettings& settings,
                                                  std::string* error = nullptr);
  ~OffscreenContext() override;
  OffscreenContext(const OffscreenContext&) = delete;
  OffscreenContext& operator=(const OffscreenContext&) = delete;

  void make_current() override;
  [[nodiscard]] PixelSize drawable_size() const override { return size_; }
  [[nodiscard]] std::uint32_t framebuffer() const override { return draw_fbo_; }
  void finish_frame() override;
  [[nodiscard]] std::uint32_t read_framebuffer() const override { return resolve_fbo_; }

  // Resizes the framebuffers (a test that renders at two sizes).
  void resize(int width, int height);

 private:
  OffscreenContext() = default;
  bool make_targets(std::string* error);
  void free_targets();

  void* display_ = nullptr;  // EGLDisplay
  void* context_ = nullptr;  // EGLContext
  PixelSize size_;
  int samples_ = 0;
  std::uint32_t draw_fbo_ = 0, resolve_fbo_ = 0;
  std::uint32_t color_rb_ = 0, depth_rb_ = 0, resolve_rb_ = 0;
};

}  // namespace platform
