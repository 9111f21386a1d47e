#pragma once
// A line through a list of points with a width and a colour that run from the start to the end
// (the links between trail ants, the guide line, a drawn curve).

#include <span>
#include <string_view>
#include <vector>

#include "platform/math/math.hpp"
#include "platform/render/material.hpp"
#include "platform/scene/component.hpp"

namespace platform {

class RenderRegistry;

class LineRenderer : public Component {
 public:
  float start_width = 0.1f;            // [world units] at the first point
  float end_width = 0.1f;              // [world units] at the last point
  Color start_color{1, 1, 1, 1};
  Color end_color{1, 1, 1, 1};
  bool use_world_space = true;         // false: points are in the object's local space
  Material material;

  [[nodiscard]] std::size_t point_count() const noexcept { return points_.size(); }
  // New points start at the origin; dropping points keeps the first ones.
  void set_point_count(std::size_t count);
  void set_point(std::size_t index, Vec3 point);
  [[nodiscard]] Vec3 point(std::size_t index) const;
  void set_points(std::span<const Vec3> points);
  [[nodiscard]] const std::vector<Vec3>& points() const noexcept { return points_; }

  // Along the line, t in 0..1 from the first point to the last.
  [[nodiscard]] float width_at(float t) const noexcept;
  [[nodiscard]] Color color_at(float t) const noexcept;

 protected:
  void on_enable() override;
  void on_disable() override;

 private:
  std::vector<Vec3> points_;
  NotCopied<RenderRegistry*> registry_;
};

}  // namespace platform
