#pragma once
// A built-in player for demos and soak runs (`burrow --autoplay`): it starts play, digs to random
// points of the soil field until the trail is full, walks into the sell place, and after every
// third sale visits the recruiter cabin and buys what it can afford. Once the level's coin goal is
// met it walks into the map cabin and travels on, and it plays on in the next level after the
// reload. It steers only through the joystick and taps what a player would tap.

#include "platform/math/math.hpp"
#include "platform/scene/behaviour.hpp"

namespace burrow {

class Autopilot : public platform::Behaviour {
 public:
  enum class Phase { Dig, Sell, Unload, Shop, Leave, Travel };

  static constexpr float kArrived = 1.5f;       // [world units] a dig point counts as reached
  static constexpr float kGiveUp = 8;           // [s] a dig point not reached by then is dropped
  static constexpr float kFieldMargin = 2;      // [world units] dig points stay this far inside
  static constexpr int kSalesPerShopVisit = 3;

  [[nodiscard]] Phase phase() const noexcept { return phase_; }
  [[nodiscard]] int sales() const noexcept { return sales_; }
  [[nodiscard]] int travels() const noexcept { return travels_; }

 protected:
  void update() override;

 private:
  void PickDigPoint();
  void BuyWhatIsAffordable();
  void Steer(platform::Vec3 towards, bool go);
  // Into the map cabin; the map's travel once the level is won.
  void Travel();

  Phase phase_ = Phase::Dig;
  platform::Vec3 target_{0, 0, 0};
  bool has_target_ = false;
  float target_age_ = 0;
  int sales_ = 0;
  int travels_ = 0;
};

}  // namespace burrow
