#pragma once
// The worker cabin: standing in its door opens the worker shop (stack, speed, delay, workers) and
// swings the camera to the upgrade view; walking out closes it again. Reports from parts of the
// ant that leave while its own position is still inside are ignored. It stands hidden and shut
// until the workers' centre has opened: there is nothing to upgrade before.

#include "platform/scene/behaviour.hpp"
#include "platform/scene/not_copied.hpp"
#include "platform/scene/ref.hpp"

namespace burrow {

class CabinRecruitAI : public platform::Behaviour {
 public:
  static inline platform::Ref<CabinRecruitAI> Instance;

  bool isClosed = true;  // the shop may be opened

  // Shows the cabin (its children) and lets its door open the shop, or hides and shuts it.
  void Show(bool shown);

 protected:
  void awake() override;
  void start() override;
  void on_trigger_stay(platform::Collider& other) override;
  void on_trigger_exit(platform::Collider& other) override;

 private:
  platform::NotCopied<bool> shown_;
};

}  // namespace burrow
