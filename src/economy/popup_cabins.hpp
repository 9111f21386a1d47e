#pragma once
// The simple cabins: the player's ant walking in opens their pop-up, walking out closes it. The
// farm cabin does neither while the drill booster runs.

#include "platform/scene/behaviour.hpp"
#include "platform/scene/ref.hpp"

namespace burrow {

class CabinSpeed : public platform::Behaviour {
 public:
  static inline platform::Ref<CabinSpeed> Instance;

 protected:
  void awake() override;
  void on_trigger_enter(platform::Collider& other) override;
  void on_trigger_exit(platform::Collider& other) override;
};

class CabinUpdate : public platform::Behaviour {
 public:
  static inline platform::Ref<CabinUpdate> Instance;

 protected:
  void awake() override;
  void on_trigger_enter(platform::Collider& other) override;
  void on_trigger_exit(platform::Collider& other) override;
};

class UpgradeCabinFarm : public platform::Behaviour {
 public:
  static inline platform::Ref<UpgradeCabinFarm> Instance;

 protected:
  void awake() override;
  void on_trigger_enter(platform::Collider& other) override;
  void on_trigger_exit(platform::Collider& other) override;
};

}  // namespace burrow
