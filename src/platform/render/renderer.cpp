// The Renderer's public face and its frame, in order; the set-up, the gathering and the drawing
// are in renderer_setup.cpp, renderer_gather.cpp and renderer_draw.cpp.
#include "platform/render/renderer.hpp"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include <cassert>
#include <chrono>
#include <cstring>
#include <vector>

#include "platform/camera/camera_rig.hpp"
#include "platform/camera/virtual_camera.hpp"
#include "platform/data/fader.hpp"
#include "platform/input/input.hpp"
#include "platform/log/log.hpp"
#include "platform/render/font_atlas.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/render_registry.hpp"
#include "platform/render/renderer_internal.hpp"
#include "platform/scene/frame_profile.hpp"
#include "platform/scene/object.hpp"
#include "platform/time/clock.hpp"
#include "platform/ui/ui_system.hpp"

namespace platform {

using namespace render_detail;

namespace {

// Not owned. Each constructor takes it over, and shutdown clears it only if it still points at
// that renderer.
Renderer* g_live = nullptr;  // the renderer MeshRenderers join

}  // namespace

// The view used while no rig has an active camera: 12 up, 10 back along z, pitched 50 degrees
// about the right axis.
CameraPose default_camera_pose() noexcept {
  CameraPose pose;
  pose.position = {0, 12, -10};
  pose.rotation = glm::angleAxis(glm::radians(50.0f), kRight);
  pose.fov = 50;
  return pose;
}

void Renderer::Impl::update_camera(PixelSize size) {
  // A drawable of zero height, as a minimised window may report, would divide by zero, so it
  // counts as square.
  const float aspect = size.height > 0 ? static_cast<float>(size.width) /
                                             static_cast<float>(size.height)
                                       : 1.0f;
  Scene* scene = Scene::current();
  const CameraSystem* cameras = scene ? scene->system<CameraSystem>() : nullptr;
  const CameraRig* rig = cameras ? cameras->main_rig() : nullptr;
  // A rig shows nothing until one of its cameras answers its state.
  if (rig && rig->active_camera()) {
    // Both branches set pose and view_projection together: the painters take the one and the draw
    // calls the other, and they must describe the same camera.
    pose = rig->pose();
    view_projection = rig->projection(aspect) * rig->view();
  } else {
    pose = default_camera_pose();
    view_projection = projection_matrix(pose.fov, aspect, 0.3f, 500.0f) * view_matrix(pose);
  }
}

// The canvases and pointer positions follow the picture's size, whatever draws it.
void Renderer::Impl::sync_window_size(PixelSize size) {
  // draw and late_step call this every frame, so an unchanged size stops here.
  if (size == synced_size) return;
  synced_size = size;
  Scene* scene = Scene::current();
  if (!scene) return;
  const Vec2 px(static_cast<float>(size.width), static_cast<float>(size.height));
  // The UI system comes first; Input is told directly only when there is no UI system.
  if (UiSystem* ui = scene->system<UiSystem>())
    ui->set_window_size(px);
  else if (Input* input = scene->system<Input>())
    input->set_window_size(px);
}

// Draws one whole frame: meshes, then blended world quads, then world texts, then the UI on top.
// The order matters, since the later passes rely on the depth and colour already there. The shape
// lists are members, cleared and refilled each frame.
void Renderer::Impl::draw(float dt) {
  stats = {};
  ++frame;
  if (!context) return;
  context->make_current();
  const PixelSize size = context->drawable_size();
  glBindFramebuffer(GL_FRAMEBUFFER, context->framebuffer());
  glViewport(0, 0, size.width, size.height);
  const Color c = settings.clear_color;
  glClearColor(c.r, c.g, c.b, 1);
  // glClear obeys the depth mask, so with depth writes off the old depth values would survive the
  // clear.
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!ready) return;
  sync_window_size(size);

  update_camera(size);
  using clock = std::chrono::steady_clock;
  // Three stretches of preparation are timed and summed into prepare_ms; the draw_meshes and
  // draw_shapes calls fall between them and are not counted.
  auto t0 = clock::now();
  gather(dt);
  // Dirty regions are rebuilt before draw_meshes, so it does not draw outdated merged geometry.
  for (Region& r : regions)
    if (r.dirty) rebuild_region(r);
  auto spent = clock::now() - t0;
  draw_meshes();

  Scene* scene = Scene::current();
  const RenderRegistry* registry = scene ? scene->system<RenderRegistry>() : nullptr;
  const UiSystem* ui = scene ? scene->system<UiSystem>() : nullptr;
  const Input* input = scene ? scene->system<Input>() : nullptr;

  // World quads: depth-tested against the meshes, blended, writing no depth.
  t0 = clock::now();
  world_shapes.clear();
  if (registry) {
    painter.paint_sprites(*registry, world_shapes);
    painter.paint_lines(*registry, materials, pose, world_shapes);
    painter.paint_particles(*registry, game_time(), pose, world_shapes);
  }
  spent += clock::now() - t0;
  glEnable(GL_BLEND);
  // Alpha has its own factors so that blending keeps an opaque picture opaque: 0.5 over 1 gives
  // 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_DEPTH_TEST);
  // The quads still test against the meshes' depth but leave none of their own, so one translucent
  // quad does not cut holes in another.
  glDepthMask(GL_FALSE);
  draw_shapes(world_shapes, view_projection);
  // World texts read over what stands in front of them.
  t0 = clock::now();
  // The same list now serves the texts, so the quads above must already have been drawn.
  world_shapes.clear();
  if (ui && font)
    painter.paint_world_texts(*ui, *font, pose, static_cast<float>(size.height), world_shapes);
  ui_shapes.clear();
  if (ui) painter.paint_canvases(*ui, font.get(), ui_shapes);
  if (input) painter.paint_joystick(*input, ui_shapes);
  const Vec2 window(static_cast<float>(size.width), static_cast<float>(size.height));
  if (const Fader* fader = scene ? scene->system<Fader>() : nullptr; fader && fader->alpha() > 0) {
    Color cover = fader->color();
    // The fader's alpha scales that of its colour: a colour alpha of 0.8 at a fade of 0.5 covers
    // with 0.4.
    cover.a *= fader->alpha();
    painter.paint_cover(window, cover, nullptr, {}, ui_shapes);
  }
  // Added last, after the fade, so the pause cover goes over everything else in the UI list.
  if (paused) painter.paint_cover(window, {0.05f, 0.04f, 0.08f, 0.55f}, font.get(), "Paused", ui_shapes);
  stats.ui_quads = static_cast<int>(ui_shapes.quad_count());
  spent += clock::now() - t0;
  stats.prepare_ms = std::chrono::duration<double, std::milli>(spent).count();
  // From here on the drawing order alone decides what is in front.
  glDisable(GL_DEPTH_TEST);
  draw_shapes(world_shapes, view_projection);
  // Bottom is the window height and top is 0, so UI coordinates are pixels from the top left
  // corner with y running down.
  const Mat4 ortho = glm::ortho(0.0f, window.x, window.y, 0.0f, -1.0f, 1.0f);
  draw_shapes(ui_shapes, ortho);
  if (!font && !font_missing_reported && ui && !ui->canvases().empty()) {
    // Keeps the warning to one per renderer instead of one per frame.
    font_missing_reported = true;
    log_warning("the canvas has texts but no font is loaded");
  }

  // Undoes the state the blended passes set, so the next user of the context does not inherit it.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  context->finish_frame();
  sweep_meshes();
}

Renderer::Renderer(std::shared_ptr<GraphicsContext> context, RenderSettings settings)
    : impl_(std::make_unique<Impl>()) {
  assert(context && "A Renderer needs a graphics context: make a window or an OffscreenContext");
  g_live = this;
  impl_->context = std::move(context);
  impl_->settings = std::move(settings);
  // GL calls act on the current context, so this has to come before init creates anything.
  impl_->context->make_current();
  impl_->init();
  // A failed set-up does not throw: the object exists with ready() false, and error() keeps the
  // reason.
  if (!impl_->ready) log_error("renderer: " + impl_->error);
  impl_->list.reserve(1024);
  // Gives the UI or Input a size before the first frame is drawn.
  if (impl_->context) impl_->sync_window_size(impl_->context->drawable_size());
  // Renderers enabled before this system existed.
  if (Scene* scene = Scene::current())
    for (MeshRenderer* r : scene->find_objects_of_type<MeshRenderer>())
      if (r->is_active_and_enabled() && !r->renderer_) add(*r);
}

Renderer::~Renderer() { shutdown(); }

// May be called more than once: a second call finds an empty list and no context and returns
// early. The destructor relies on this after an explicit shutdown.
void Renderer::shutdown() {
  // The renderers go back to being unlisted, so a renderer made later can take them.
  for (MeshRenderer* r : impl_->list) {
    r->renderer_ = nullptr;
    r->list_index_ = MeshRenderer::kUnlisted;
    r->merged_region_ = -1;
    r->group_ = -1;
  }
  impl_->list.clear();
  for (Region& region : impl_->regions) region.members.clear();
  // A newer renderer may have taken over already, and an old one shutting down late must not unset
  // it.
  if (g_live == this) g_live = nullptr;
  if (!impl_->context) return;
  // The GL objects belong to this context, so it must be current while release runs, and it is let
  // go only afterwards.
  impl_->context->make_current();
  if (impl_->ready) impl_->release();
  impl_->ready = false;
  impl_->context.reset();
}

Renderer* Renderer::of_current_scene() {
  // Only one scene exists at a time, and its renderers are made one after another (a shut-down
  // one stays in the scene's systems, inert): the live one is the last made.
  return Scene::current() ? g_live : nullptr;
}

bool Renderer::ready() const noexcept { return impl_->ready; }
const std::string& Renderer::error() const noexcept { return impl_->error; }
void Renderer::late_step(float frame_time) {
  PhaseScope phase(FramePhase::Render);
  if (impl_->drawing) {
    impl_->draw(frame_time);
    return;
  }
  // With drawing off, the stats are zeroed so they do not show an old frame, while the window size
  // and the walks still keep up.
  impl_->stats = {};
  if (impl_->context) impl_->sync_window_size(impl_->context->drawable_size());
  impl_->advance_walks(frame_time);
}
void Renderer::set_drawing(bool on) noexcept { impl_->drawing = on; }
bool Renderer::drawing() const noexcept { return impl_->drawing; }
// Draws at once with a time step of 0, even when set_drawing has turned the regular frames off.
void Renderer::render() { impl_->draw(0); }
const FrameStats& Renderer::stats() const noexcept { return impl_->stats; }

void Renderer::set_instanced_meshes_in_one_draw(bool on) noexcept {
  impl_->settings.instanced_meshes_in_one_draw = on;
}
MaterialLibrary& Renderer::materials() noexcept { return impl_->materials; }
const FontAtlas* Renderer::font() const noexcept { return impl_->font.get(); }
void Renderer::set_paused(bool paused) noexcept { impl_->paused = paused; }
std::size_t Renderer::listed_renderers() const noexcept { return impl_->list.size(); }

CameraPose Renderer::camera_pose() const {
  // Worked out afresh on each call, so the answer follows the camera as it is now and not as it
  // was last drawn. Without a context a 1 by 1 size stands in, giving an aspect of 1.
  impl_->update_camera(impl_->context ? impl_->context->drawable_size() : PixelSize{1, 1});
  return impl_->pose;
}

Mat4 Renderer::view_projection() const {
  impl_->update_camera(impl_->context ? impl_->context->drawable_size() : PixelSize{1, 1});
  return impl_->view_projection;
}

Image Renderer::read_pixels() const {
  Image image;
  if (!impl_->context) return image;
  impl_->context->make_current();
  const PixelSize size = impl_->context->drawable_size();
  image.width = size.width;
  image.height = size.height;
  image.pixels.resize(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height) * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, impl_->context->read_framebuffer());
  // Rows come without padding, to match the width * 4 bytes per row used below.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.width, size.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // GL rows run bottom up; an image's top down.
  const std::size_t row = static_cast<std::size_t>(size.width) * 4;
  std::vector<std::uint8_t> swap(row);
  // Swaps rows from both ends towards the middle: at height 5, rows 0 and 4, then 1 and 3, and row
  // 2 stays put.
  for (int y = 0; y < size.height / 2; ++y) {
    std::uint8_t* a = image.pixels.data() + static_cast<std::size_t>(y) * row;
    std::uint8_t* b = image.pixels.data() + static_cast<std::size_t>(size.height - 1 - y) * row;
    std::memcpy(swap.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, swap.data(), row);
  }
  return image;
}

void Renderer::add(MeshRenderer& r) {
  if (r.renderer_ == this) return;
  r.renderer_ = this;
  // Taken before the push, so it is the very position r is about to get; remove depends on it.
  r.list_index_ = impl_->list.size();
  r.group_ = -1;
  r.merged_region_ = -1;
  impl_->list.push_back(&r);
}

void Renderer::remove(MeshRenderer& r) {
  if (r.renderer_ != this) return;
  // Comes first, while r still carries its region and list data, which the lines below wipe.
  impl_->leave_region(r);
  auto& list = impl_->list;
  const std::size_t i = r.list_index_;
  if (i < list.size() && list[i] == &r) {
    // The last entry fills the gap, so removal takes constant time but the list's order is not
    // kept. Taking B from A, B, C, D leaves A, D, C, with D's index now 1.
    list[i] = list.back();
    list[i]->list_index_ = i;
    list.pop_back();
  }
  r.renderer_ = nullptr;
  // Must follow the swap: when r is itself the last entry, the swap writes its index again.
  r.list_index_ = MeshRenderer::kUnlisted;
  r.group_ = -1;
}

}  // namespace platform
