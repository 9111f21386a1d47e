#pragma once
// A worker pad: standing in it pays for a worker ant of its cabin's fruit, one coin a bill. Each
// purchase raises the price by the first one (k × AiInitPrice for the k-th) and lifts the cabin's
// worker tier: the first makes the worker ant, the next two strengthen it, then the pad goes.
// The shop's worker button buys at the pad the player last stood in.

#include <string>

#include "core/progress_keys.hpp"
#include "platform/scene/behaviour.hpp"
#include "platform/scene/not_copied.hpp"
#include "platform/scene/ref.hpp"
#include "platform/sequence/sequence.hpp"

namespace burrow {

class CabinUnlockRecruiter;

class AiUpgrade : public platform::Behaviour {
 public:
  std::string Tag;      // key suffix, and the fruit of the cabin this pad serves
  platform::Ref<platform::Object> AiDestPos;    // its children (not the last) are worker places
  platform::Ref<platform::Object> AiCreatePos;  // where a new worker ant appears
  int AiInitPrice = 0;  // [coins] [Limit: > 0] the first worker's price, and the price's step
  platform::Ref<platform::Object> AiPriceTxt;   // price label
  platform::Ref<platform::Object> FillImg;      // paid-share ring
  int PriceAiRecruit = 0;                       // [coins] still owed, as last stored
  platform::Ref<CabinUnlockRecruiter> CbnRcrte; // the cabin whose worker this pad sells
  bool isClosed = true;                         // a payment may start
  platform::SequenceHandle CRCheckAndDeductCoins;

  // "CurrentAiPrice" + Tag: the next worker's price.
  [[nodiscard]] int CurrentAiPrice() const;
  void CurrentAiPrice(int value) const;
  // "AiCount" + Tag: workers bought here, counting from 1.
  [[nodiscard]] int AiCount() const;
  void AiCount(int value) const;
  // "RemainAiPrice" + Tag: still owed on the next worker.
  [[nodiscard]] int RemainAiPrice() const;
  void RemainAiPrice(int value) const;

  void CheckAndDeductCoins(platform::Object& body);
  void StopCheckAndDeductCoins();
  platform::Sequence IECheckAndDeductCoins(platform::Ref<platform::Object> body);
  // Delivers one worker ant (or its next tier) and raises the price.
  void AiAntRecruit();

 protected:
  void on_enable() override;
  void on_trigger_stay(platform::Collider& other) override;
  void on_trigger_exit(platform::Collider& other) override;

 private:
  void ShowPrice();
  // One coin into the pad (the coins taken: 0 or 1); the purchase when it was the last owed.
  int PayOne();

  // The pad's keys, composed once for its Tag.
  mutable platform::NotCopied<KeptKey<int>> currentPriceKey_;
  mutable platform::NotCopied<KeptKey<int>> remainPriceKey_;
  mutable platform::NotCopied<KeptKey<int>> countKey_;
};

}  // namespace burrow
