#pragma once
// A built-in player for demos and soak runs (`burrow --autoplay`): it starts play, digs to random
// points of the soil field that still hold soil until the trail is full (or until its load pays
// for an upgrade the wallet misses), walks into the sell place, and after a sale
// visits the recruiter cabin when the shop has something it can afford, and buys it. Once the
// level's coin goal is met it walks into the map cabin and travels on, and it plays on in the
// next level after the reload. Between loads it runs errands (autopilot_errands.hpp): the first
// that has something to do takes the leader where it says. It steers only through the joystick
// and taps what a player would tap.

#include <span>
#include <vector>

#include "platform/math/math.hpp"
#include "player/autopilot_errands.hpp"
#include "platform/scene/behaviour.hpp"

namespace burrow {

class PlayerController3D;

class Autopilot : public platform::Behaviour {
 public:
  enum class Phase { Dig, Sell, Unload, Shop, Leave, Travel, Errand };

  static constexpr float kArrived = 1.5f;       // [world units] a dig point counts as reached
  static constexpr float kGiveUp = 8;           // [s] a dig point not reached by then is dropped
  // A sale not begun this long after setting out, or this long after reaching the place, is left:
  // the leader walks off for a while before it comes back to sell.
  static constexpr float kSellGiveUp = 30;      // [s]
  static constexpr float kSellWait = 3;         // [s]
  static constexpr float kSellRest = 8;         // [s]
  static constexpr float kFieldMargin = 2;      // [world units] dig points stay this far inside
  static constexpr int kDigCandidates = 6;      // random points tried for one that holds soil
  static constexpr float kErrandGiveUp = 40;  // [s] an errand not done by then is dropped ...
  static constexpr float kErrandRest = 60;    // [s] ... and not tried again for this long
  // In the tutorial level the guide's steps come before travelling on, for this long at most
  // after the goal is met.
  static constexpr float kGuideWait = 300;    // [s]
  // Steering that gains less than this in this long is stuck; it sidesteps for a moment.
  static constexpr float kStuckDistance = 0.5f;  // [world units]
  static constexpr float kStuckTime = 3;         // [s]
  static constexpr float kSidestepTime = 1.5f;   // [s]

  // The errands tried between loads; the game's table unless a test sets its own.
  void SetErrands(std::span<const AutopilotErrand> errands);

  [[nodiscard]] Phase phase() const noexcept { return phase_; }
  [[nodiscard]] int sales() const noexcept { return sales_; }
  [[nodiscard]] int travels() const noexcept { return travels_; }
  // The errand running now, or none.
  [[nodiscard]] const AutopilotErrand* errand() const noexcept;

 protected:
  void update() override;

 private:
  void PickDigPoint();
  void BuyWhatIsAffordable();
  // The wallet misses an upgrade on offer by no more than the load pays: worth selling now, not
  // once the bag is full, so an upgrade never waits on a long dig.
  [[nodiscard]] static bool LoadBuysAnUpgrade(const PlayerController3D& leader);
  void Steer(platform::Vec3 towards, bool go);
  // Into the map cabin; the map's travel once the level is won.
  void Travel();
  // Starts the first errand with something to do that is not resting; false when there is none.
  bool StartErrand();
  void RunErrand();

  Phase phase_ = Phase::Dig;
  platform::Vec3 target_{0, 0, 0};
  bool has_target_ = false;
  float target_age_ = 0;
  float sell_age_ = 0;            // [s] in the Sell phase
  double sell_rest_until_ = -1;    // [game s] no setting out to sell before then
  int sales_ = 0;
  int travels_ = 0;
  std::span<const AutopilotErrand> errands_ = AutopilotErrands();
  std::vector<double> rest_until_;  // [game s] per errand
  std::size_t errand_ = 0;
  float errand_age_ = 0;
  double goal_met_at_ = -1;  // [game s] when this level's goal was first seen met
  platform::Vec2 stuck_at_{0, 0};  // where the leader stood when it last made progress
  double stuck_since_ = 0;         // [game s]
  double sidestep_until_ = -1;     // [game s]
  float sidestep_ = 1;             // which way the next sidestep goes
};

}  // namespace burrow
