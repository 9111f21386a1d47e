#pragma once
// The worker ants' upgrades: how many cubes a worker stacks, how fast it walks, its working
// delay, and how many workers there are. Each keeps a value, a price and a purchase counter in
// the save; the step of the next purchase comes from its table, as in the player's shop.

#include <vector>

#include "economy/power_steps.hpp"
#include "platform/scene/behaviour.hpp"
#include "platform/scene/object.hpp"
#include "platform/scene/ref.hpp"

namespace platform {
class UiImage;
}

namespace burrow {

// The worker shop's upgrades.
enum class WorkerUpgrade : int {
  Stack,   // cubes a worker carries
  Speed,   // a worker's top walking speed
  Delay,   // a worker's working delay
  Worker,  // how many workers there are
};
inline constexpr int kWorkerUpgradeCount = 4;

// A marker behaviour of the worker shop's scene objects: no fields, no actions.
class AIPowerSetting : public platform::Behaviour {};

class AIPowerSettings : public platform::Behaviour {
 public:
  static inline platform::Ref<AIPowerSettings> Instance;

  static constexpr int kMaxPurchases = 10;  // as in the player's shop

  std::vector<PowerUpdateClass> AntStack;        // stack step table
  std::vector<PowerUpdateFloatClass> AntSpeed;   // speed step table
  std::vector<PowerUpdateClass3> AntDelay;       // delay step table
  std::vector<PowerUpdateClass> AntWorker;       // worker-count step table

  // The step of the next purchase, recomputed from the tables; scene values until a row passes.
  float currentAntStackPriceIncreaseValue = 0;
  float currentAntStackIncreaseValue = 0;
  float currentAntSpeedPriceIncreaseValue = 0;
  float currentAntSpeedIncreaseValue = 0;
  int currentAntDelayPriceIncreaseValue = 0;
  float currentAntDelayIncreaseValue = 0;
  int currentAntWorkerPriceIncreaseValue = 0;
  int currentAntWorkerIncreaseValue = 0;

  platform::Ref<platform::UiImage> StoreAntStackFill;   // purchases / 10
  platform::Ref<platform::UiImage> StoreAntSpeedFill;
  platform::Ref<platform::UiImage> StoreAntDelayFill;
  platform::Ref<platform::UiImage> StoreAntWorkerFill;

  float startingPriceAntStack = 0;   // [coins] first prices
  float startingPriceAntSpeed = 0;
  float startingPriceAntDelay = 0;
  float startingPriceAntWorker = 0;
  float startingAntStackCount = 0;   // first values
  float startingAntSpeedCount = 0;
  float startingAntDelayCount = 0;
  int startingAntWorkerCount = 0;    // first number of workers
  int maxAntStackCount = 30;         // caps
  int maxAntSpeedCount = 3;
  int maxAntDelayCount = 3;
  int maxAntWorkerCount = 3;

  // Per upgrade: the first is shown while it can be bought, the second once it is maxed.
  platform::Ref<platform::Object> maxAntStackMaxCountTxtGO;
  platform::Ref<platform::Object> maxAntStackCountTxtGO;
  platform::Ref<platform::Object> maxAntSpeedMaxCountTxtGO;
  platform::Ref<platform::Object> maxAntSpeedCountTxtGO;
  platform::Ref<platform::Object> maxAntDelayMaxCountTxtGO;
  platform::Ref<platform::Object> maxAntDelayCountTxtGO;
  platform::Ref<platform::Object> maxAntWorkerMaxCountTxtGO;
  platform::Ref<platform::Object> maxAntWorkerCountTxtGO;

  // --- persistent values (read on every access, written at once) ----------------------------
  [[nodiscard]] float Value(WorkerUpgrade u) const;
  [[nodiscard]] float Price(WorkerUpgrade u) const;
  [[nodiscard]] static int Bought(WorkerUpgrade u);
  // Under the names the workers and their manager read.
  [[nodiscard]] float AntAntStackCount() const { return Value(WorkerUpgrade::Stack); }
  [[nodiscard]] float AntAntSpeedCount() const { return Value(WorkerUpgrade::Speed); }  // top speed
  [[nodiscard]] float AntAntDelayCount() const { return Value(WorkerUpgrade::Delay); }
  [[nodiscard]] int AntAntWorkerCount() const {
    return static_cast<int>(Value(WorkerUpgrade::Worker));
  }

  // Steps, markers, bars and price labels; at start and after every purchase attempt.
  void UpdatePowerSettings();
  // One more step may be bought, money aside.
  [[nodiscard]] bool Offered(WorkerUpgrade u) const;
  // One step is affordable and the upgrade not maxed.
  [[nodiscard]] bool CanBuy(WorkerUpgrade u) const;
  // Buys one step when it is affordable and not maxed, tells the worker manager, refreshes.
  void Buy(WorkerUpgrade u);
  void OnPressAntStackIncrease() { Buy(WorkerUpgrade::Stack); }
  void OnPressAntSpeedIncrease() { Buy(WorkerUpgrade::Speed); }
  void OnPressAntDelayIncrease() { Buy(WorkerUpgrade::Delay); }
  void OnPressAntWorkerIncrease() { Buy(WorkerUpgrade::Worker); }

 protected:
  void awake() override;
  void start() override;

 private:
  void RefreshStepIncrements();
  void ShowPriceTexts() const;
};

}  // namespace burrow
