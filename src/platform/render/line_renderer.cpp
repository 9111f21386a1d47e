/*
 * Stores a line's points, blends its width and colour along it, and keeps it listed in the current
 * scene's render registry while the component is enabled.
 */
#include "platform/render/line_renderer.hpp"

#include <algorithm>
#include <cassert>

#include "platform/render/render_registry.hpp"

namespace platform {

void LineRenderer::set_point_count(std::size_t count) { points_.resize(count, Vec3(0)); }

void LineRenderer::set_point(std::size_t index, Vec3 point) {
  assert(index < points_.size() && "Line point index past the count: call set_point_count first");
  // Where asserts are compiled out, a write past the count is dropped, and point() returns the
  // origin.
  if (index < points_.size()) points_[index] = point;
}

Vec3 LineRenderer::point(std::size_t index) const {
  assert(index < points_.size() && "Line point index past the count");
  return index < points_.size() ? points_[index] : Vec3(0);
}

void LineRenderer::set_points(std::span<const Vec3> points) {
  points_.assign(points.begin(), points.end());
}

float LineRenderer::width_at(float t) const noexcept {
  // Values of t outside 0..1 take the nearer end's width; from 0.1 to 0.3, t = 0.5 gives 0.2.
  const float u = std::clamp(t, 0.0f, 1.0f);
  return start_width + (end_width - start_width) * u;
}

Color LineRenderer::color_at(float t) const noexcept {
  const float u = std::clamp(t, 0.0f, 1.0f);
  auto mix = [u](float a, float b) { return a + (b - a) * u; };
  return {mix(start_color.r, end_color.r), mix(start_color.g, end_color.g),
          mix(start_color.b, end_color.b), mix(start_color.a, end_color.a)};
}

void LineRenderer::on_enable() {
  registry_ = RenderRegistry::of_current_scene();
  if (registry_) registry_->add(*this);
}

void LineRenderer::on_disable() {
  // Uses the registry remembered by on_enable(), since the current scene may be another by now.
  if (registry_) registry_->remove(*this);
  registry_ = nullptr;
}

}  // namespace platform
