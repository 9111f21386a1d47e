/*
 * Switches a panel between its own layout and a landscape one. awake() has to capture the original
 * anchors, pivot and scale before late_update() overwrites them; each switch starts from those
 * captured values, so repeated turns do not shrink the panel further.
 */
#include "presentation/landscape_layout.hpp"

#include "platform/scene/object.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_rect.hpp"

namespace burrow {

void LandscapeLayout::awake() {
  const platform::UiRect* rect = object().get_component<platform::UiRect>();
  if (!rect) return;
  anchorMin_ = rect->anchor_min;
  anchorMax_ = rect->anchor_max;
  pivot_ = rect->pivot;
  scale_ = object().local_scale();
  captured_ = true;
}

void LandscapeLayout::late_update() {
  platform::UiRect* rect = object().get_component<platform::UiRect>();
  const platform::Canvas* canvas = rect ? rect->canvas() : nullptr;
  if (!captured_.get() || !canvas) return;
  const platform::Vec2 size = canvas->size();
  const bool landscape = size.x > size.y;
  // Writes only when the orientation flips, which leaves the rect free for others in between. A
  // square canvas counts as portrait.
  if (landscape == landscape_.get()) return;
  landscape_ = landscape;
  if (landscape) {
    rect->anchor_min = {landscapeAnchorX, anchorMin_.y};
    rect->anchor_max = {landscapeAnchorX, anchorMax_.y};
    rect->pivot = {landscapePivotX, pivot_.y};
    object().set_local_scale(platform::Vec3(scale_) * landscapeScale);
  } else {
    rect->anchor_min = anchorMin_;
    rect->anchor_max = anchorMax_;
    rect->pivot = pivot_;
    object().set_local_scale(scale_);
  }
}

}  // namespace burrow
