#pragma once
// A panel laid out for portrait that would cover the leader on a landscape screen: while the
// canvas is wider than tall, its rect is anchored to one side and drawn smaller, and it goes back
// to the file's layout when the screen turns upright again. Slides keep working: they move the
// anchored position, which this leaves alone.

#include "platform/math/math.hpp"
#include "platform/scene/behaviour.hpp"
#include "platform/scene/not_copied.hpp"

namespace burrow {

class LandscapeLayout : public platform::Behaviour {
 public:
  float landscapeAnchorX = 1;     // [0..1] the anchors' x in landscape (1: the right edge)
  float landscapePivotX = 1.03f;  // the pivot's x in landscape (past 1: a margin from the edge)
  float landscapeScale = 0.72f;   // [> 0] the panel's scale in landscape

  [[nodiscard]] bool IsLandscape() const noexcept { return landscape_; }

 protected:
  void awake() override;
  void late_update() override;

 private:
  platform::NotCopied<bool> captured_;
  platform::NotCopied<bool> landscape_;
  platform::NotCopied<platform::Vec2> anchorMin_, anchorMax_, pivot_;
  platform::NotCopied<platform::Vec3> scale_;
};

}  // namespace burrow
