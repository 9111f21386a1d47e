#pragma once
// A flat sprite in the world (the ring under a trail ant, a pad's marker), drawn on the object's
// local XY plane at its position.

#include <string>
#include <string_view>

#include "platform/math/math.hpp"
#include "platform/scene/component.hpp"

namespace platform {

class RenderRegistry;

class SpriteRenderer final : public Component {
 public:
  std::string sprite;          // procedural sprite name ("Circle", "Arrow", ...)
  Color color{1, 1, 1, 1};     // tint, alpha included
  Vec2 size{1, 1};             // [world units] before the object's scale
  int sorting_order = 0;       // higher draws later, over lower ones

 protected:
  void on_enable() override;
  void on_disable() override;

 private:
  NotCopied<RenderRegistry*> registry_;
};

}  // namespace platform
