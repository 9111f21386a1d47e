#pragma once
// The flight of a currency icon on the canvas to a HUD counter: a short wobble, then straight to
// the target while it spins and shrinks. Positions are shares of the canvas (0..1), so the
// wobble is the same on every screen. It steps once per physics tick and makes nothing.

#include "platform/anim/animation_curve.hpp"
#include "platform/math/math.hpp"
#include "platform/scene/behaviour.hpp"
#include "platform/scene/ref.hpp"

namespace burrow {

class EffectManager;

class AnimateItem : public platform::Behaviour {
 public:
  int ItemIndex = 2;  // not read

  // Flies its own object from where its rect is to `target`; on arrival `callback`'s
  // DiamondCallback runs and the icon goes back to its pool.
  void StartAnimateIngredient(platform::Vec2 target, platform::Ref<EffectManager> callback);
  [[nodiscard]] bool Flying() const noexcept { return flying_; }

 protected:
  void fixed_update() override;

 private:
  platform::NotCopied<platform::AnimationCurve> curveX_, curveY_;
  platform::NotCopied<platform::Ref<EffectManager>> callback_;
  platform::NotCopied<double> startTime_;
  platform::NotCopied<float> speed_;
  platform::NotCopied<bool> flying_;
};

}  // namespace burrow
