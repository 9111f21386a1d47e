#pragma once
// The area pad: standing in it pays the way into the next area, ten coins a bill while ten or
// more are owed, then one. Paid off, it sinks its block, wakes the area's spider and marks the
// area paid on the spider's fruit cabin. What is still owed is kept in the save after every bill.

#include <string>

#include "core/progress_keys.hpp"
#include "platform/render/particle_effect.hpp"
#include "platform/scene/behaviour.hpp"
#include "platform/scene/not_copied.hpp"
#include "platform/scene/ref.hpp"
#include "platform/sequence/sequence.hpp"

namespace burrow {

class CabinUnlockRecruiter;

class AreaUnlock final : public platform::Behaviour {
 public:
  static constexpr float kSmokeTime = 1.0f;   // [s] child 1 shows while the block goes
  static constexpr float kRescanDelay = 0.2f; // [s] then the paths are rebuilt, the spider wakes
  static constexpr float kTutorialDelay = 0.1f;  // [s] then the tutorial moves on

  std::string Tag;                                // key suffix of the pad's prices
  int AreaInitPrice = 0;                          // [coins] [Limit: > 0] the full price
  platform::Ref<platform::Object> AreaPriceTxt;   // price label (world or canvas text)
  platform::Ref<platform::Object> FillImg;        // paid-share ring
  int AreaPrice = 0;                              // [coins] still owed, as last stored
  platform::Ref<platform::Object> Spider;         // the area's spider (a SpiderControl)
  bool IsOpened = false;                          // the opening ran since the pad was made
  platform::SequenceHandle CRCheckAndDeductCoins; // the running payment
  bool isClosed = true;                           // a payment may start
  platform::Ref<platform::ParticleEffect> Smoke;  // plays as the area opens

  // "RemainAreaPrice" + Tag: still owed, AreaInitPrice at first.
  [[nodiscard]] int RemainAreaPrice() const;
  void RemainAreaPrice(int value) const;
  // "CurrentAreaPrice" + Tag: the full price the ring measures against (never written).
  [[nodiscard]] int CurrentAreaPrice() const;

  void CheckAndDeductCoins(platform::Object& body);
  void StopCheckAndDeductCoins();
  void OpenBlock();
  platform::Sequence IECheckAndDeductCoins(platform::Ref<platform::Object> body);
  platform::Sequence IEOpenBlock();

 protected:
  void on_enable() override;
  void start() override;
  void on_trigger_stay(platform::Collider& other) override;
  void on_trigger_exit(platform::Collider& other) override;

 private:
  void ShowPrice();
  // The area's record: the spider's cabin, else the cabin the pad belongs to.
  [[nodiscard]] CabinUnlockRecruiter* Cabin() const;

  // The pad's keys, composed once for its Tag.
  mutable platform::NotCopied<KeptKey<int>> remainPriceKey_;
  mutable platform::NotCopied<KeptKey<int>> currentPriceKey_;
};

}  // namespace burrow
