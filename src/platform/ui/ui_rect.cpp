#include "platform/ui/ui_rect.hpp"

#include <algorithm>

#include "platform/scene/object.hpp"
#include "platform/ui/canvas.hpp"

namespace platform {
namespace {

// What a rect is laid out in: the nearest rect above it, else the canvas's safe rect, else
// nothing (a rect with no canvas lies in a zero-size space at the origin).
struct ParentSpace {
  const UiRect* rect = nullptr;
  const Canvas* canvas = nullptr;
  [[nodiscard]] Rect local() const {
    if (rect) return rect->local_rect();
    if (canvas) return canvas->safe_rect();
    return {};
  }
  [[nodiscard]] Vec2 to_canvas(Vec2 p) const { return rect ? rect->local_to_canvas(p) : p; }
};

ParentSpace parent_space(const Object& self) {
  for (const Object* o = self.parent(); o; o = o->parent()) {
    if (const auto* r = o->get_component<UiRect>()) return {r, nullptr};
    if (const auto* c = o->get_component<Canvas>()) return {nullptr, c};
  }
  return {};
}

}  // namespace

Rect UiRect::local_rect() const {
  const Rect parent = parent_space(object()).local();
  const Vec2 full = parent.size() * (anchor_max - anchor_min) + size;
  return {-pivot * full, (Vec2(1, 1) - pivot) * full};
}

Vec2 UiRect::local_to_canvas(Vec2 local) const {
  const ParentSpace space = parent_space(object());
  const Rect parent = space.local();
  const Vec2 anchor = glm::mix(anchor_min, anchor_max, pivot);
  const Vec2 pivot_in_parent = parent.min + parent.size() * anchor + anchored_position;
  const Vec3 s = object().local_scale();
  return space.to_canvas(pivot_in_parent + Vec2(s.x, s.y) * local);
}

Rect UiRect::canvas_rect() const {
  const Rect r = local_rect();
  // A negative scale mirrors the rect: take the corners' extremes.
  const Vec2 a = local_to_canvas(r.min);
  const Vec2 b = local_to_canvas(r.max);
  return {glm::min(a, b), glm::max(a, b)};
}

void UiRect::set_canvas_position(Vec2 canvas_point) {
  anchor_min = anchor_max = {0, 0};
  const ParentSpace space = parent_space(object());
  const Rect parent = space.local();
  // The parent's space reaches the canvas by a scale and an offset per axis: undo them.
  const Vec2 origin = space.to_canvas({0, 0});
  const Vec2 unit = space.to_canvas({1, 1}) - origin;
  const Vec2 local((unit.x != 0 ? (canvas_point.x - origin.x) / unit.x : 0),
                   (unit.y != 0 ? (canvas_point.y - origin.y) / unit.y : 0));
  anchored_position = local - parent.min;
}

Canvas* UiRect::canvas() const { return object().get_component_in_parent<Canvas>(); }

}  // namespace platform
