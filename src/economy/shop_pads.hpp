#pragma once
// The two shop pads the tutorial opens: the queen's upgrade and the battle ants' upgrade. Standing
// in an open pad slides its shop in; the purchases are the shop's buttons. The queen's pad also
// sells one cube off the queen's need per egg for gems.

#include "platform/math/math.hpp"
#include "platform/scene/behaviour.hpp"
#include "platform/scene/ref.hpp"
#include "platform/sequence/sequence.hpp"

namespace burrow {

// Shared by both: the shop opens while the leader's pad sensor stands in an open pad.
class ShopPad : public platform::Behaviour {
 public:
  platform::Color ActiveColor{1, 1, 1, 1};    // the pad's sprite while a payment runs
  platform::Color DeActiveColor{1, 1, 1, 1};  // and after it
  platform::Ref<platform::Object> Arrow;      // points at the pad until it is first used

 protected:
  void start() override;
  void on_trigger_enter(platform::Collider& other) override;
  void on_trigger_exit(platform::Collider& other) override;
  [[nodiscard]] virtual int OpenFlag() const = 0;
  [[nodiscard]] virtual platform::Object* Area() const = 0;
  virtual void Shop(bool on) = 0;
  // Child 0 of the area carries the sprite a payment tints.
  void Tint(const platform::Color& c) const;
};

class QueenRecruiter : public ShopPad {
 public:
  static constexpr float kStartDelay = 0.3f;  // [s] before the first gem
  static constexpr float kGemDelay = 0.1f;    // [s] between two gems

  int PriceRecruite = 0;                         // [gems] [Limit: > 0] one cube off the need
  platform::Ref<platform::Object> RecruitArea;   // the pad's area; hidden until it opens
  platform::SequenceHandle CRCheckAndDeductGems;

  // "QueenRecruiterIsOpen": 1 once the pad is offered.
  [[nodiscard]] static int isOpened();
  static void isOpened(int value);

  void CheckAndDeductGems();
  void StopDeductGems();
  platform::Sequence IECheckAndDeductGems();

 protected:
  [[nodiscard]] int OpenFlag() const override { return isOpened(); }
  [[nodiscard]] platform::Object* Area() const override { return RecruitArea.get(); }
  void Shop(bool on) override;
};

class BattleAntUpgrade : public ShopPad {
 public:
  static inline platform::Ref<BattleAntUpgrade> Instance;

  platform::Ref<platform::Object> UpgradeArea;   // the pad's area; hidden until it opens

  // "BattleAntUpgradeIsOpen": 1 once the pad is offered.
  [[nodiscard]] static int isOpened();
  static void isOpened(int value);

 protected:
  void awake() override;
  [[nodiscard]] int OpenFlag() const override { return isOpened(); }
  [[nodiscard]] platform::Object* Area() const override { return UpgradeArea.get(); }
  void Shop(bool on) override;
};

}  // namespace burrow
