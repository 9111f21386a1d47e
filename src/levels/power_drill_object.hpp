#pragma once
// A booster stand. When the leader steps on it, it rises and its booster's pop-up slides in;
// when the leader steps off or walks away, it sinks back and the pop-up slides out. Taking the
// booster (the pop-up's button) uses the stand up.

#include "platform/physics/collider.hpp"
#include "platform/scene/behaviour.hpp"
#include "platform/scene/not_copied.hpp"
#include "platform/scene/object.hpp"
#include "platform/tween/tween.hpp"

namespace burrow {

class PowerDrillObject : public platform::Behaviour {
 public:
  static constexpr float kMoveTime = 0.5f;       // [s] to rise or sink
  static constexpr float kLeaveDistance = 5;     // [world units] the pop-up closes beyond it
  static constexpr int kKey = 4;                 // the key of level 1, not a timed booster

  bool isUsed = false;    // its booster was taken; it ignores the leader from then on
  float StartY = 0;       // [world units] resting height
  float EndY = 2;         // [world units] raised height
  int PowerIndex = 0;     // 0 drill, 1 magnet, 2 triple box, 3 extra ants, 4 key
  bool isPopUpOn = false;  // raised, its pop-up out

  // The leader stepped off (or walked away): down again, pop-up out.
  void TriggerExit(const platform::Object& t);

 protected:
  void start() override;
  void update() override;
  void on_trigger_enter(platform::Collider& other) override;
  void on_trigger_exit(platform::Collider& other) override;

 private:
  void TriggerEnter(const platform::Object& t);
  [[nodiscard]] static bool IsLeader(const platform::Object& t);
  // The leader's middle inside the stand's own shape: it has not crossed the edge.
  [[nodiscard]] bool Inside(const platform::Object& t) const;
  void MoveTo(float y);
  void Slide(bool in) const;

  platform::NotCopied<platform::TweenHandle> move_;
};

}  // namespace burrow
