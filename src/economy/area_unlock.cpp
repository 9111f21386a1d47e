#include "economy/area_unlock.hpp"

#include <algorithm>

#include "colony/spider_control.hpp"
#include "core/game_manager.hpp"
#include "core/progress_keys.hpp"
#include "core/score_manager.hpp"
#include "core/tag_handler.hpp"
#include "economy/cabin_unlock_recruiter.hpp"
#include "economy/pad_payment.hpp"
#include "platform/log/log.hpp"
#include "platform/nav/nav_mesh.hpp"
#include "platform/physics/collider.hpp"
#include "platform/scene/scene.hpp"
#include "platform/store/progress_store.hpp"
#include "platform/tween/tween.hpp"
#include "presentation/camera_animator.hpp"

namespace burrow {

int AreaUnlock::RemainAreaPrice() const {
  return remainPriceKey_.of(keys::RemainAreaPrice, Tag, AreaInitPrice).get();
}
void AreaUnlock::RemainAreaPrice(int value) const {
  remainPriceKey_.of(keys::RemainAreaPrice, Tag, AreaInitPrice).set(value);
}
int AreaUnlock::CurrentAreaPrice() const {
  return currentPriceKey_.of(keys::CurrentAreaPrice, Tag, AreaInitPrice).get();
}

void AreaUnlock::on_enable() {
  AreaPrice = RemainAreaPrice();
  if (AreaPrice < 0) {
    // A damaged save: a debt below nothing would open the area for free.
    platform::log_warning("AreaUnlock " + Tag + ": the stored price " + std::to_string(AreaPrice) +
                          " is negative; the full price " + std::to_string(AreaInitPrice) +
                          " is owed again");
    AreaPrice = AreaInitPrice;
    RemainAreaPrice(AreaPrice);
  }
  ShowPrice();
}

CabinUnlockRecruiter* AreaUnlock::Cabin() const {
  const SpiderControl* spider =
      Spider.get() ? Spider.get()->get_component<SpiderControl>() : nullptr;
  if (spider && spider->cabinrecruiter.get()) return spider->cabinrecruiter.get();
  // An area without its spider yet: the cabin the pad stands in front of.
  return object().get_component_in_parent<CabinUnlockRecruiter>();
}

void AreaUnlock::start() {
  // Paid off but not opened: the run ended between the last bill and its landing.
  if (AreaPrice > 0 || IsOpened) return;
  if (CabinUnlockRecruiter* cabin = Cabin(); cabin && cabin->isOpened() < 2)
    start_sequence(IEOpenBlock());
}

void AreaUnlock::ShowPrice() {
  PadPayment::PriceLabel(AreaPriceTxt.get(), AreaPrice);
  PadPayment::Fill(FillImg.get(), PadPayment::Share(AreaPrice, CurrentAreaPrice()));
}

void AreaUnlock::on_trigger_stay(platform::Collider& other) {
  if (other.object().tag != TagHandler::AiUpgradeTag || !isClosed || WalletCoins() < 0) return;
  CheckAndDeductCoins(other.object());
  if (GameManager* gm = GameManager::Instance.get()) gm->ArrowTarget = {};
  isClosed = false;
}

void AreaUnlock::on_trigger_exit(platform::Collider& other) {
  if (other.object().tag != TagHandler::AiUpgradeTag || CRCheckAndDeductCoins.empty()) return;
  isClosed = true;
  // Bills already flying land and finish on their own.
  stop_sequence(CRCheckAndDeductCoins);
}

void AreaUnlock::CheckAndDeductCoins(platform::Object& body) {
  if (!CRCheckAndDeductCoins.empty()) stop_sequence(CRCheckAndDeductCoins);
  CRCheckAndDeductCoins = start_sequence(IECheckAndDeductCoins(platform::Ref<platform::Object>(&body)));
}

void AreaUnlock::StopCheckAndDeductCoins() {
  if (CRCheckAndDeductCoins.empty()) return;
  isClosed = true;
  stop_sequence(CRCheckAndDeductCoins);
}

void AreaUnlock::OpenBlock() { start_sequence(IEOpenBlock()); }

platform::Sequence AreaUnlock::IECheckAndDeductCoins(platform::Ref<platform::Object> body) {
  co_await platform::wait_seconds(PadPayment::kStartDelay);
  const int steps = PadPayment::Steps(AreaPrice, WalletCoins(), true);
  const platform::Ref<AreaUnlock> self(this);
  for (int i = 0; i < steps; ++i) {
    co_await platform::wait_seconds(PadPayment::kStepDelay);
    // The body may have gone during the wait (a reload, a destroyed sensor).
    platform::Object* b = body.get();
    if (!b) co_return;
    int taken = 0;
    {
      platform::ProgressStore::WriteGroup together(platform::ProgressStore::current());
      taken = PadPayment::PayStep(AreaPrice, true);
      if (taken > 0) RemainAreaPrice(AreaPrice);
    }
    // Coins were spent elsewhere meanwhile: nothing left to throw.
    if (taken == 0) co_return;
    ShowPrice();
    // Every bill that lands once nothing is owed opens the area (only the first one acts).
    auto land = [self] {
      AreaUnlock* pad = self.get();
      if (pad && pad->AreaPrice <= 0) pad->start_sequence(pad->IEOpenBlock());
    };
    platform::Object* bill = PadPayment::ThrowBill(b->position());
    if (!bill) {
      land();
      continue;
    }
    const platform::Ref<platform::Object> billRef(bill);
    platform::tween::move(*bill, b->position() - platform::Vec3(0, 0.5f, 0), PadPayment::kFlightTime)
        .on_complete([land, billRef] {
          land();
          if (platform::Object* o = billRef.get()) platform::Scene::current()->destroy(*o);
        });
  }
}

platform::Sequence AreaUnlock::IEOpenBlock() {
  if (IsOpened) co_return;
  IsOpened = true;
  if (CabinUnlockRecruiter* cabin = Cabin()) {
    cabin->isOpened(2);
    // The way in sinks now, as it would on the next load, so soldiers can reach the spider.
    cabin->MoveBlock();
  }
  platform::log_info("Remove Block");
  platform::Object& pad = object();
  if (pad.child_count() > 0) pad.child(0)->set_active(false);
  if (pad.child_count() > 1) pad.child(1)->set_active(true);
  if (auto* smoke = Smoke.get()) smoke->play();
  co_await platform::wait_seconds(kSmokeTime);
  if (pad.child_count() > 1) pad.child(1)->set_active(false);
  co_await platform::wait_seconds(kRescanDelay);
  if (auto* nav = platform::Scene::current()->system<platform::NavMesh>()) nav->request_rescan();
  // The spider may have gone during the waits.
  SpiderControl* spider = Spider.get() ? Spider.get()->get_component<SpiderControl>() : nullptr;
  if (spider) {
    spider->isUnlocked = true;
    if (GameManager* gm = GameManager::Instance.get()) gm->Spider = platform::Ref<SpiderControl>(spider);
  }
  co_await platform::wait_seconds(kTutorialDelay);
  GameManager* gm = GameManager::Instance.get();
  if (!gm) co_return;
  if (gm->TutIndx() == 5) {
    gm->ArrowTarget = {};
    if (CameraAnimator* cam = CameraAnimator::Instance.get()) cam->DisableIndicator();
    if (platform::Object* arrow = gm->TutArrow_.get()) arrow->set_active(true);
    const auto step = static_cast<std::size_t>(gm->TutIndx());
    if (step < gm->TutPlaces.size()) gm->ArrowTarget = gm->TutPlaces[step];
    gm->TutIndx(gm->TutIndx() + 1);
  }
  if (gm->TutIndx() > 8) gm->ArrowTarget = {};
}

}  // namespace burrow
