#pragma once
// An endlessly scrolling texture (a conveyor, flowing water, a moving dashed line): the main
// texture offset of its renderer's material runs from `angle` to `offsetValue` over `duration`,
// and every loop carries on from where the last one ended.

#include "platform/math/math.hpp"
#include "platform/render/line_renderer.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/scene/behaviour.hpp"
#include "platform/scene/ref.hpp"
#include "platform/tween/ease.hpp"
#include "platform/tween/tween.hpp"

namespace burrow {

class MaterialOffset : public platform::Behaviour {
 public:
  platform::Vec2 offsetValue{0, 0};   // [texture widths] the offset one loop moves by
  float duration = 0;                 // [s] of one loop [Limit: > 0]
  platform::Ease animationEase = platform::Ease::Unset;
  platform::Vec2 angle{0, 0};         // [texture widths] the offset now
  platform::Ref<platform::MeshRenderer> rend;  // the object's renderer, found at start

 protected:
  void start() override;

 private:
  void Apply();
  platform::NotCopied<platform::Ref<platform::LineRenderer>> line_;  // when there is no mesh
  platform::NotCopied<platform::TweenHandle> scroll_;
};

}  // namespace burrow
