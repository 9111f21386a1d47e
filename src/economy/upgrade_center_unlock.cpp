/*
 * Sells an upgrade centre for coins, paid in steps while the depositor stands on the pad. Start
 * restores the saved state and offers the centre if its turn has come; staying on the pad starts
 * the payment sequence, and leaving it stops that sequence. Once the price reaches zero the
 * purchase is saved, the models are swapped, the next listed item is offered and, at one tutorial
 * step, the tutorial moves on.
 */
#include "economy/upgrade_center_unlock.hpp"

#include <cmath>

#include "core/game_manager.hpp"
#include "core/progress_keys.hpp"
#include "core/score_manager.hpp"
#include "core/tag_handler.hpp"
#include "economy/cabin_unlock_recruiter.hpp"
#include "economy/pad_payment.hpp"
#include "economy/unlock_order.hpp"
#include "platform/log/log.hpp"
#include "platform/physics/collider.hpp"
#include "platform/scene/scene.hpp"
#include "platform/tween/tween.hpp"
#include "presentation/camera_animator.hpp"
#include "workers/ai_manager.hpp"

namespace burrow {

int UpgadeCenterUnlock::isUnlockedString() const {
  return keys::CabinBought(CabinNamePP, CabinValueDefault).get();
}
void UpgadeCenterUnlock::isUnlockedString(int value) const {
  keys::CabinBought(CabinNamePP, CabinValueDefault).set(value);
}
int UpgadeCenterUnlock::isOpened() const { return keys::IsOpenArea(CabinNamePP).get(); }
void UpgadeCenterUnlock::isOpened(int value) const { keys::IsOpenArea(CabinNamePP).set(value); }

void UpgadeCenterUnlock::start() {
  // The starting price has to be kept before the first ShowPrice, which measures the filler
  // against it.
  startPrice = PriceRecruite;
  ShowPrice();
  if (isUnlockedString() == 1) {
    isUnlocked = true;
    if (auto* o = cabinObject.get()) o->set_active(false);
    if (auto* o = cabinObject2.get()) o->set_active(true);
    if (CenterName == "AiUpgrade")
      if (AIManager* ai = AIManager::Instance.get()) ai->SetUp();
  }
  int state = isOpened();
  // State 0 is hidden, 1 offered and 2 bought. The isUnlocked test keeps a centre already bought
  // from being put back on offer.
  if (state == 0 && !isUnlocked && UnlockInTurn(object())) {
    state = 1;
    isOpened(1);
  }
  if (state == 1 || state == 2) {
    Is_Opened = true;
    if (auto* o = cabinObject.get()) o->set_active(state == 1);
    if (auto* o = cabinObject2.get()) o->set_active(state == 2);
  }
}

void UpgadeCenterUnlock::ShowPrice() {
  PadPayment::Label(PriceTxt.get(), std::to_string(PriceRecruite));
  PadPayment::Fill(FillerImage.get(), PadPayment::Share(PriceRecruite, startPrice));
}

void UpgadeCenterUnlock::on_trigger_stay(platform::Collider& other) {
  // This is called repeatedly while the body stays, so the flag lets only one payment start until
  // that payment ends or is stopped.
  if (other.object().tag != TagHandler::CashDipositTag || coindeductstarted || isUnlocked) return;
  const platform::Object* locked = cabinObject.get();
  if (!locked || !locked->active_in_hierarchy()) return;
  coindeductstarted = true;
  CheckAndDeductCoins(other.object());
}

void UpgadeCenterUnlock::on_trigger_exit(platform::Collider& other) {
  if (other.object().tag != TagHandler::PlayerTag) return;
  // An exit reported while the player is still within the pad is ignored, so the payment goes on.
  if (PadPayment::Inside(object(), other.object())) {
    platform::log_info("point is inside collider");
    return;
  }
  if (CRCheckAndDeductCoins.empty()) return;
  // Clearing the flag lets the next stay begin a new payment.
  coindeductstarted = false;
  stop_sequence(CRCheckAndDeductCoins);
}

void UpgadeCenterUnlock::CheckAndDeductCoins(platform::Object& body) {
  if (!CRCheckAndDeductCoins.empty()) stop_sequence(CRCheckAndDeductCoins);
  CRCheckAndDeductCoins = start_sequence(IECheckAndDeductCoins(platform::Ref<platform::Object>(&body)));
}

platform::Sequence UpgadeCenterUnlock::IECheckAndDeductCoins(platform::Ref<platform::Object> body) {
  co_await platform::wait_seconds(PadPayment::kStartDelay);
  // Taken before the first step because paying empties the wallet. Only a payment that could not
  // cover the price from the start may clear a remainder below: with 0.6 coins left, the wallet
  // goes to 0.
  const bool full = WalletCoins() >= static_cast<float>(PriceRecruite);
  const int steps = PadPayment::Steps(PriceRecruite, WalletCoins(), false);
  const platform::Ref<UpgadeCenterUnlock> self(this);
  for (int i = 0; i < steps; ++i) {
    co_await platform::wait_seconds(PadPayment::kStepDelay);
    platform::Object* b = body.get();
    // The body may have been destroyed during the wait, so it is looked up again at each step.
    // Leaving the loop by break still reaches the code below that resets the flag.
    if (!b || PadPayment::PayStep(PriceRecruite, false) == 0) break;
    ShowPrice();
    platform::Object* bill = PadPayment::ThrowBill(b->position());
    // The step is already paid here; without a bill only the flight is skipped.
    if (!bill) continue;
    if (platform::Object* icon = CashIcon.get()) bill->set_parent(icon);
    bill->set_local_scale(platform::Vec3(kBillScale));
    const platform::Vec3 to = CashIcon.get() ? CashIcon.get()->position() : object().position();
    const platform::Ref<platform::Object> billRef(bill);
    // The bill lands after later steps may have run, or after the centre is gone, so both are held
    // as references and checked on arrival. The label goes once a landing bill finds nothing left
    // to pay.
    platform::tween::move(*bill, to, PadPayment::kFlightTime).on_complete([self, billRef] {
      UpgadeCenterUnlock* centre = self.get();
      if (centre && centre->PriceRecruite <= 0)
        if (platform::Object* label = centre->PriceTxt.get()) label->set_active(false);
      if (platform::Object* o = billRef.get()) platform::Scene::current()->destroy(*o);
    });
  }
  if (PriceRecruite <= 0 && !isUnlocked) {
    Bought();
  } else if (!full) {
    // What is left of the wallet is less than a coin; it goes with the payment.
    const float left = WalletCoins();
    if (left > 0 && left < 1) WalletCoins(0);
  }
  coindeductstarted = false;
}

void UpgadeCenterUnlock::Bought() {
  isUnlocked = true;
  isUnlockedString(1);
  if (auto* o = cabinObject.get()) o->set_active(false);
  if (auto* o = cabinObject2.get()) o->set_active(true);
  keys::FirstSell.set(1);
  if (CenterName == "AiUpgrade")
    if (AIManager* ai = AIManager::Instance.get()) ai->SetUp();
  // UnlockInTurn reads this 2 when the following item starts, so that item's turn also holds on
  // later loads.
  isOpened(2);
  OfferNextUnlock(object());
  GameManager* gm = GameManager::Instance.get();
  // The rest runs only at tutorial index 8.
  if (!gm || gm->TutIndx() != 8) return;
  if (CameraAnimator* cam = CameraAnimator::Instance.get()) cam->DisableIndicator();
  const auto step = static_cast<std::size_t>(gm->TutIndx());
  // Index 8 needs at least nine places in the list. With fewer, place is null: the arrow gets no
  // target and no cabin is offered, yet the index still moves on to 9.
  platform::Object* place = step < gm->TutPlaces.size() ? gm->TutPlaces[step].get() : nullptr;
  if (platform::Object* parent = place ? place->parent() : nullptr) {
    parent->set_active(true);
    if (platform::Object* grand = parent->parent())
      if (auto* cabin = grand->get_component<CabinUnlockRecruiter>()) cabin->isOpened(1);
  }
  if (platform::Object* arrow = gm->TutArrow_.get()) arrow->set_active(true);
  gm->ArrowTarget = place;
  gm->TutIndx(gm->TutIndx() + 1);
}

}  // namespace burrow
