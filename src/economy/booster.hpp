#pragma once
// The timed boosters the player takes from booster stands: drill, magnet, triple box and extra
// ants. All of them count down one shared timer: starting one while another runs gives both the
// new one's time, and they end together.

#include <string>
#include <vector>

#include "levels/power_drill_object.hpp"
#include "platform/math/math.hpp"
#include "platform/scene/behaviour.hpp"
#include "platform/scene/not_copied.hpp"
#include "platform/scene/ref.hpp"

namespace burrow {

// The dig tuning the drill booster swaps in (and the tuning it saves to put back).
struct BoosterProperties {
  std::string About;                     // designer's note; not read
  float diameter = 1.2f;                 // [world units] tunnel width cut at the leader
  int createBlockRate = 4;               // cubes per dig spawn
  platform::Vec3 LocalPos{0, 0, 0};      // leader's dig trigger, local position
  platform::Vec3 InstLocalPos{0, 0, 0};  // leader's cube spawn point, local position
  float requireSpeed = 0;                // not used by the booster
  float Zone1ClipTime = 0.1f;            // [s] dig period in zone 1
  float Zone2ClipTime = 0.1f;            // [s] dig period in zone 2
};

class Booster : public platform::Behaviour {
 public:
  static inline platform::Ref<Booster> Instance;

  static constexpr int kExtraAnts = 5;  // followers the extra-ants booster lends

  bool atATimeOneBooster = false;  // a stand opens no pop-up while the drill, magnet or box runs
  platform::Ref<PowerDrillObject> PDO;  // the stand that opened the current pop-up
  bool isPowerDrillOn = false;
  bool isMagnetOn = false;
  bool isTrippletOn = false;
  bool isAntAddOn = false;
  BoosterProperties StartValue;    // the dig tuning from before the drill booster
  BoosterProperties BoosterValue;  // the dig tuning while the drill booster runs
  int BoosterDrilltime = 15;        // [s]
  int BoosterMagnettime = 15;       // [s]
  int BoosterBoxTripplettime = 15;  // [s]
  int BoosterAntAddtime = 15;       // [s]
  int TrippletPowerMultiplier = 3;  // capacity factor while the triple box runs
  float countDownTimer = 0;         // [s] left on the shared countdown; stops below 0
  float countDownTime = 15;         // [s] not read
  // The level's booster stands, each added when it starts (the built-in player looks them up).
  platform::NotCopied<std::vector<platform::Ref<PowerDrillObject>>> Stands;

  // Start (or restart) one booster; the booster pop-ups' buttons call them.
  void StartPower();
  void StartMagnetPower();
  void StartBoxTrippletPower();
  void StartAntAddPower();
  // Takes the current stand away without starting a booster (the key of level 1).
  void RemoveKeyObject();
  // The live dig tuning into StartValue; BoosterValue onto the dig; StartValue back.
  void GetValue();
  void SetValue();
  void SetValueOrignal();

  platform::Sequence IEStartPower();
  platform::Sequence IEStartMagnetPower();
  platform::Sequence IEStartBoxTripplePower();
  platform::Sequence IEStartAntAddPower();

  // What the triple box multiplies a capacity by: its multiplier while it runs, else 1. Every
  // reader of the capacity goes through this, so a scene without a booster counts plainly.
  [[nodiscard]] static int CapacityFactor();

 protected:
  void awake() override;
  void update() override;

 private:
  template <class Close>
  void Begin(platform::SequenceHandle& handle, platform::Sequence sequence, const char* line,
             Close close);
  // The stand that offered the booster is used up and goes.
  void UseStand();
  static void ApplyDig(const BoosterProperties& values);
  static void ShowDrills(bool shown);
  static void TimerPanel(int powerindex, bool in);

  platform::NotCopied<platform::SequenceHandle> drill_;
  platform::NotCopied<platform::SequenceHandle> magnet_;
  platform::NotCopied<platform::SequenceHandle> tripplet_;
  platform::NotCopied<platform::SequenceHandle> antAdd_;
};

}  // namespace burrow
