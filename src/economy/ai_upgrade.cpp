/*
 * Sells worker ants at a pad, one throw of bills at a time. A body tagged AiUpgradeTag standing on
 * the pad opens a visit, which fills the shop texts and starts the paying sequence; leaving closes
 * the visit and stops it. PayOne takes the money and saves what is still owed, so a part payment
 * carries over to the next visit. When nothing is owed, AiAntRecruit raises the price and the
 * cabin's tier and sends out the ant. isClosed is true between visits and keeps a visit from
 * starting twice.
 */
#include "economy/ai_upgrade.hpp"

#include "core/game_manager.hpp"
#include "core/progress_keys.hpp"
#include "core/score_manager.hpp"
#include "core/tag_handler.hpp"
#include "economy/cabin_unlock_recruiter.hpp"
#include "economy/pad_payment.hpp"
#include "economy/power_settings.hpp"
#include "platform/log/log.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene/scene.hpp"
#include "platform/store/progress_store.hpp"
#include "platform/tween/tween.hpp"
#include "platform/ui/ui_text.hpp"
#include "presentation/haptic_manager.hpp"
#include "presentation/ui_manager.hpp"

namespace burrow {

// CurrentAiPrice is the full price of the next worker and RemainAiPrice the part still owed;
// PriceAiRecruit is the working copy of the latter.
int AiUpgrade::CurrentAiPrice() const {
  return currentPriceKey_.of(keys::CurrentAiPrice, Tag, AiInitPrice).get();
}
void AiUpgrade::CurrentAiPrice(int value) const {
  currentPriceKey_.of(keys::CurrentAiPrice, Tag, AiInitPrice).set(value);
}
int AiUpgrade::AiCount() const { return countKey_.of(keys::AiCount, Tag).get(); }
void AiUpgrade::AiCount(int value) const { countKey_.of(keys::AiCount, Tag).set(value); }
int AiUpgrade::RemainAiPrice() const {
  return remainPriceKey_.of(keys::RemainAiPrice, Tag, AiInitPrice).get();
}
void AiUpgrade::RemainAiPrice(int value) const {
  remainPriceKey_.of(keys::RemainAiPrice, Tag, AiInitPrice).set(value);
}

void AiUpgrade::on_enable() {
  PriceAiRecruit = RemainAiPrice();
  // A negative rest is replaced by the full price and saved at once, so the next enable does not
  // meet it again.
  if (PriceAiRecruit < 0) {
    platform::log_warning("AiUpgrade " + Tag + ": the stored price " +
                          std::to_string(PriceAiRecruit) + " is negative; the worker costs " +
                          std::to_string(CurrentAiPrice()) + " again");
    PriceAiRecruit = CurrentAiPrice();
    RemainAiPrice(PriceAiRecruit);
  }
  ShowPrice();
}

void AiUpgrade::ShowPrice() {
  PadPayment::PriceLabel(AiPriceTxt.get(), PriceAiRecruit);
  PadPayment::Fill(FillImg.get(), PadPayment::Share(PriceAiRecruit, CurrentAiPrice()));
}

// Runs repeatedly while the body touches the pad, so isClosed lets only the first accepted call
// through. Touching is not enough: the body must also pass PadPayment::Inside.
void AiUpgrade::on_trigger_stay(platform::Collider& other) {
  platform::Object& body = other.object();
  if (body.tag != TagHandler::AiUpgradeTag || !isClosed || !PadPayment::Inside(object(), body)) return;
  if (platform::log_writes())
    platform::log_info("CurrentAiPrice : " + std::to_string(CurrentAiPrice()));
  // Returns before isClosed is cleared, so the visit can still open on a later call once the
  // balance is no longer negative. A balance of 0 passes.
  if (WalletCoins() < 0) return;
  if (UiManager* ui = UiManager::Instance.get()) {
    if (auto* t = ui->AiRecruitePriceText.get()) t->text = "Buy \n $" + std::to_string(CurrentAiPrice());
    if (auto* t = ui->AiRecruiteLvl.get()) t->text = "Level " + std::to_string(AiCount());
  }
  PowerSettings* power = PowerSettings::Instance.get();
  if (power) power->SetVisibility();
  CheckAndDeductCoins(body);
  if (power) power->CurrentRecruit = this;
  isClosed = false;
}

void AiUpgrade::on_trigger_exit(platform::Collider& other) {
  platform::Object& body = other.object();
  if (body.tag != TagHandler::AiUpgradeTag) return;
  // An exit that arrives while the body still counts as inside does not end the visit: paying goes
  // on and isClosed stays false.
  if (PadPayment::Inside(object(), body)) {
    platform::log_info("point is inside collider");
    return;
  }
  isClosed = true;
  platform::log_info("AiUpgrade Exit");
  if (GameManager* gm = GameManager::Instance.get())
    if (auto* sprite = object().get_component<platform::SpriteRenderer>())
      sprite->color = gm->AiUpgradeColorExit;
  if (UiManager* ui = UiManager::Instance.get()) ui->ExecuteAIUpgradeShop(false);
  if (!CRCheckAndDeductCoins.empty()) stop_sequence(CRCheckAndDeductCoins);
}

void AiUpgrade::CheckAndDeductCoins(platform::Object& body) {
  // Ends an earlier run first, so that two sequences never charge for the same price side by side.
  if (!CRCheckAndDeductCoins.empty()) stop_sequence(CRCheckAndDeductCoins);
  CRCheckAndDeductCoins = start_sequence(IECheckAndDeductCoins(platform::Ref<platform::Object>(&body)));
}

// Leaves isClosed as it is, so a body that stays on the pad does not restart the payment; it has
// to leave and come back.
void AiUpgrade::StopCheckAndDeductCoins() {
  if (!CRCheckAndDeductCoins.empty()) stop_sequence(CRCheckAndDeductCoins);
}

int AiUpgrade::PayOne() {
  int taken = 0;
  {
    // The charge and the new rest are written inside one group, so they belong together in the
    // store. The inner block closes the group before the label is redrawn or a worker is
    // recruited.
    platform::ProgressStore::WriteGroup together(platform::ProgressStore::current());
    taken = PadPayment::PayStep(PriceAiRecruit, false);
    if (taken > 0) RemainAiPrice(PriceAiRecruit);
  }
  // 0 tells the sequence that nothing could be taken; the saved rest and the label stay as they
  // were.
  if (taken == 0) return 0;
  ShowPrice();
  // Only the coin that paid the price off buys; later bills find nothing owed.
  if (PriceAiRecruit <= 0) AiAntRecruit();
  return taken;
}

platform::Sequence AiUpgrade::IECheckAndDeductCoins(platform::Ref<platform::Object> body) {
  // Stepping off during this wait stops the sequence before any coin is taken.
  co_await platform::wait_seconds(PadPayment::kStartDelay);
  // A full payment takes each coin as its bill lands, a partial one as it is thrown.
  const bool full = WalletCoins() >= static_cast<float>(PriceAiRecruit);
  // The number of bills is fixed here from the price and balance of this moment; later changes do
  // not add throws.
  const int steps = PadPayment::Steps(PriceAiRecruit, WalletCoins(), false);
  const platform::Ref<AiUpgrade> self(this);
  for (int i = 0; i < steps; ++i) {
    co_await platform::wait_seconds(PadPayment::kStepDelay);
    // The body is looked up anew after each wait, since it may be gone by then; without it there
    // is no place to throw from.
    platform::Object* b = body.get();
    if (!b) co_return;
    // Coins spent elsewhere meanwhile: nothing left to throw.
    if (!full && PayOne() == 0) co_return;
    platform::Object* bill = PadPayment::ThrowBill(b->position());
    if (!bill) {
      // With no bill there is no landing to take the money, so a full payment takes it now. A
      // partial one has already paid above.
      if (full) PayOne();
      continue;
    }
    const platform::Ref<platform::Object> billRef(bill);
    // The callback holds Refs because the pad or the bill may be gone when the flight ends. The
    // bill is removed even if the pad no longer exists.
    platform::tween::move(*bill, b->position() - platform::Vec3(0, 0.5f, 0), PadPayment::kFlightTime)
        .on_complete([self, billRef, full] {
          // Runs even after the payment was stopped: a thrown bill still pays its coin.
          if (AiUpgrade* pad = self.get(); pad && full) pad->PayOne();
          if (platform::Object* o = billRef.get()) platform::Scene::current()->destroy(*o);
        });
  }
}

void AiUpgrade::AiAntRecruit() {
  // Each worker adds AiInitPrice to the price: with 50, a price of 50 becomes 100, then 150.
  // RemainAiPrice is set after it, so the new worker starts with its full price owed.
  CurrentAiPrice(CurrentAiPrice() + AiInitPrice);
  RemainAiPrice(CurrentAiPrice());
  AiCount(AiCount() + 1);
  PriceAiRecruit = RemainAiPrice();
  ShowPrice();
  CabinUnlockRecruiter* cabin = CbnRcrte.get();
  if (cabin) {
    cabin->Tier(cabin->Tier() + 1);
    // On the cabin: the pad may switch itself off below, which would end the worker's walk.
    cabin->start_sequence(cabin->AddAiAnt(AiDestPos, AiCreatePos, Tag));
  }
  if (HapticManager* h = HapticManager::Instance.get()) h->ItemUpgrade();
  // Uses the tier raised above: going from 1 to 2 leaves the pad on, going from 2 to 3 switches it
  // off. A pad without a cabin stays on.
  if (cabin && cabin->Tier() > 2) object().set_active(false);
}

}  // namespace burrow
