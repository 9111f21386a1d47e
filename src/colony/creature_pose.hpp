#pragma once
// Shows a soldier's or a spider's animation states as poses of its body: legs swing while it
// runs, it lunges when it strikes, flinches when hit and rolls over when it dies. It watches the
// creature's animation controller, so whoever plays a state (the creature, the leader's escort)
// gets the pose.

#include <string>

#include "platform/anim/animator.hpp"
#include "platform/math/math.hpp"
#include "platform/scene/behaviour.hpp"
#include "platform/scene/not_copied.hpp"
#include "platform/scene/ref.hpp"

namespace burrow {

class CreaturePose : public platform::Behaviour {
 public:
  platform::Ref<platform::Animator> anim;  // the controller whose states are shown
  platform::Ref<platform::Object> body;    // the drawn body, a child posed in local space
  float lunge = 0.25f;                     // [m] forward on a strike

 protected:
  void start() override;
  void update() override;

 private:
  void Show(const std::string& state);
  platform::NotCopied<std::string> shown_;
  platform::NotCopied<float> time_;
  platform::NotCopied<platform::Vec3> full_;  // the body's own scale, once started
  platform::NotCopied<bool> sized_;           // full_ holds it
};

}  // namespace burrow
