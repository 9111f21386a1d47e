#pragma once
// A cash bill on one of the cash stacks. Once it has landed (`Placed`), the leader's cash
// collector touching it hands it to the leader, which banks it. Also two ways of moving a bill:
// a fly-away that banks the bill itself, and a short fall of its body.

#include "platform/math/math.hpp"
#include "platform/scene/behaviour.hpp"

namespace burrow {

class Doller final : public platform::Behaviour {
 public:
  static constexpr float kMoveTime = 1;         // [s] the fly-away and its shrink
  static constexpr float kDestroyDelay = 1.5f;  // [s] from banking to the bill's end
  static constexpr float kReleaseTime = 0.1f;   // [s] the body falls free

  float Price = 0;      // [coins] set when the bill lands on a pile
  bool Placed = false;  // lies on a pile and may be collected

  // Flies to `target` while shrinking to nothing (1 s each, default easing), then takes the bill
  // off the pile's counter, banks it and goes 1.5 s later.
  void Move(platform::Vec3 target);
  // Banks `price` times the level's coin multiplier into the wallet and the level's progress.
  void CoinAdd(float price);
  // Lets the body fall for 0.1 s, then holds it again. `target` is not used.
  void CollectCash(platform::Vec3 target);
  platform::Sequence IECollectCash();

 protected:
  void on_trigger_enter(platform::Collider& other) override;
};

}  // namespace burrow
