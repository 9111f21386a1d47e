#pragma once
// The upgrade centre's pad: standing in it pays for the centre one coin a bill; paid off, the
// locked model gives way to the built one (and a worker centre sets up its worker ants). The
// price still owed lives in memory only: a restart asks the full price again.

#include <string>

#include "platform/scene/behaviour.hpp"
#include "platform/scene/ref.hpp"
#include "platform/sequence/sequence.hpp"

namespace burrow {

class UpgadeCenterUnlock final : public platform::Behaviour {
 public:
  static constexpr float kBillScale = 0.012f;  // a bill's size as it flies to the cash icon

  std::string CabinNamePP;     // key of the bought flag, prefix of the open-state key
  int CabinValueDefault = 0;   // the bought flag's default
  bool Is_Opened = false;      // the stored open state was 1 or 2
  int PriceRecruite = 0;       // [coins] [Limit: > 0] still owed; the scene's price at start
  bool isUnlocked = false;     // the centre is bought
  platform::Ref<platform::Object> PriceTxt;     // price label
  platform::Ref<platform::Object> cabinObject;  // the locked centre with its pad
  platform::Ref<platform::Object> cabinObject2; // the built centre
  platform::Ref<platform::Object> FillerImage;  // paid-share ring
  std::string CenterName = "center";            // "AiUpgrade": the worker ants' centre
  int startPrice = 0;                           // [coins] the full price, kept at start
  platform::Ref<platform::Object> CashIcon;     // where the bills fly to
  platform::SequenceHandle CRCheckAndDeductCoins;
  bool coindeductstarted = false;               // a payment runs

  // CabinNamePP: 1 once bought.
  [[nodiscard]] int isUnlockedString() const;
  void isUnlockedString(int value) const;
  // CabinNamePP + "IsOpenArea": 0 as placed, 1 offered, 2 bought.
  [[nodiscard]] int isOpened() const;
  void isOpened(int value) const;

  void CheckAndDeductCoins(platform::Object& body);
  platform::Sequence IECheckAndDeductCoins(platform::Ref<platform::Object> body);

 protected:
  void start() override;
  void on_trigger_stay(platform::Collider& other) override;
  void on_trigger_exit(platform::Collider& other) override;

 private:
  void ShowPrice();
  void Bought();
};

}  // namespace burrow
