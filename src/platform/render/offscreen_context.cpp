/*
 * Sets up EGL without a window or surface and renders into framebuffer objects instead. create()
 * goes from display to API binding, context and render targets, and each step needs the one before
 * it. A frame is drawn into draw_fbo_, whose buffers may be multisampled, and finish_frame() then
 * copies its colour into the single-sampled resolve_fbo_, from which pixels are read. Both
 * framebuffers share size_, so resize() rebuilds them together.
 */
#include "platform/render/offscreen_context.hpp"

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>

namespace platform {
namespace {

EGLDisplay surfaceless_display() {
  // Surfaceless needs no X server and no GPU device: exactly the machine without a display.
  if (epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) {
    // An extension function has to be looked up at run time; when the lookup or the call gives
    // nothing, the default display is tried.
    auto get_platform_display = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (get_platform_display) {
      EGLDisplay d = get_platform_display(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY,
                                          nullptr);
      if (d != EGL_NO_DISPLAY) return d;
    }
  }
  return eglGetDisplay(EGL_DEFAULT_DISPLAY);
}

void set_error(std::string* error, const std::string& text) {
  if (error) *error = text;
}

}  // namespace

std::unique_ptr<OffscreenContext> OffscreenContext::create(const OffscreenSettings& settings,
                                                           std::string* error) {
  std::unique_ptr<OffscreenContext> ctx(new OffscreenContext());
  EGLDisplay display = surfaceless_display();
  EGLint major = 0, minor = 0;
  if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
    set_error(error, "no EGL display for offscreen rendering (is Mesa installed?)");
    return nullptr;
  }
  ctx->display_ = display;
  // The bound API decides what kind of context eglCreateContext makes, so this comes before it.
  if (!eglBindAPI(EGL_OPENGL_API)) {
    set_error(error, "EGL cannot bind desktop OpenGL");
    return nullptr;
  }
  const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                               EGL_CONTEXT_OPENGL_PROFILE_MASK,
                               EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
  // Stays "no config" when the display can make a context without one; only otherwise is a config
  // chosen below.
  EGLConfig config = EGL_NO_CONFIG_KHR;
  if (!epoxy_has_egl_extension(display, "EGL_KHR_no_config_context") &&
      !epoxy_has_egl_extension(display, "EGL_MESA_configless_context")) {
    const EGLint config_attributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE,
                                        EGL_OPENGL_BIT, EGL_NONE};
    EGLint count = 0;
    if (!eglChooseConfig(display, config_attributes, &config, 1, &count) || count < 1) {
      set_error(error, "EGL has no config for desktop OpenGL");
      return nullptr;
    }
  }
  EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, attributes);
  if (context == EGL_NO_CONTEXT) {
    set_error(error, "EGL cannot make a GL 3.3 core context");
    return nullptr;
  }
  // Stored before the steps that can still fail, so that the destructor releases the context on
  // their early returns. Before this point context_ is null and the destructor does nothing.
  ctx->context_ = context;
  if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
    set_error(error, "EGL cannot make the context current without a surface");
    return nullptr;
  }
  // Zero or negative sizes become 1, so the targets always have at least one pixel.
  ctx->size_ = {std::max(settings.width, 1), std::max(settings.height, 1)};
  GLint max_samples = 0;
  // The limit can be queried only now that a context is current.
  glGetIntegerv(GL_MAX_SAMPLES, &max_samples);
  // With a limit of 8, a request for 4 gives 4 and one for 16 gives 8; 1 or less gives 0, which is
  // single-sampled storage.
  ctx->samples_ = settings.samples > 1 ? std::min(settings.samples, max_samples) : 0;
  if (!ctx->make_targets(error)) return nullptr;
  return ctx;
}

OffscreenContext::~OffscreenContext() {
  if (context_) {
    // GL deletes names in whichever context is current, so without this another context's objects
    // could go.
    make_current();
    free_targets();
    // EGL puts off destroying a context while it is current, so it is released first.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
  }
  // The display stays initialised: EGL displays are shared per process, and terminating one
  // would pull it from under any other context made later in this run.
}

void OffscreenContext::make_current() {
  eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
}

bool OffscreenContext::make_targets(std::string* error) {
  const GLsizei w = size_.width, h = size_.height;
  glGenFramebuffers(1, &resolve_fbo_);
  glGenRenderbuffers(1, &resolve_rb_);
  glBindRenderbuffer(GL_RENDERBUFFER, resolve_rb_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, resolve_fbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolve_rb_);

  glGenFramebuffers(1, &draw_fbo_);
  glGenRenderbuffers(1, &color_rb_);
  glGenRenderbuffers(1, &depth_rb_);
  glBindRenderbuffer(GL_RENDERBUFFER, color_rb_);
  // Colour and depth take the same sample count, as a framebuffer with mixed counts is incomplete.
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, w, h);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_rb_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH24_STENCIL8, w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, draw_fbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_rb_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                            depth_rb_);
  // Tests draw_fbo_, the one bound last, which also stays bound on return.
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  if (!complete) set_error(error, "the offscreen framebuffer is incomplete");
  return complete;
}

void OffscreenContext::free_targets() {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteFramebuffers(1, &draw_fbo_);
  glDeleteFramebuffers(1, &resolve_fbo_);
  glDeleteRenderbuffers(1, &color_rb_);
  glDeleteRenderbuffers(1, &depth_rb_);
  glDeleteRenderbuffers(1, &resolve_rb_);
  // GL ignores the name 0 when deleting, so freeing twice does no harm.
  draw_fbo_ = resolve_fbo_ = color_rb_ = depth_rb_ = resolve_rb_ = 0;
}

void OffscreenContext::resize(int width, int height) {
  // Both freeing and making the targets act on the current context.
  make_current();
  free_targets();
  size_ = {std::max(width, 1), std::max(height, 1)};
  make_targets(nullptr);
}

void OffscreenContext::finish_frame() {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, draw_fbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolve_fbo_);
  // The two rectangles are equal because a multisampled source cannot be scaled while it is
  // resolved. Depth is not copied.
  glBlitFramebuffer(0, 0, size_.width, size_.height, 0, 0, size_.width, size_.height,
                    GL_COLOR_BUFFER_BIT, GL_NEAREST);
  // Leaves framebuffer 0 bound, so draw_fbo_ has to be bound again before the next drawing.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace platform
