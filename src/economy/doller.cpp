/*
 * Gives a cash bill two routes into the wallet. A placed bill touched by the cash collector goes
 * to the leader, while Move flies the bill off and banks it itself through CoinAdd once the shrink
 * is complete. CollectCash banks nothing and only frees the bill's body for a moment.
 */
#include "economy/doller.hpp"

#include "core/score_manager.hpp"
#include "core/tag_handler.hpp"
#include "levels/level_manager.hpp"
#include "platform/log/log.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/scene/object.hpp"
#include "platform/scene/scene.hpp"
#include "platform/tween/tween.hpp"
#include "player/player_controller.hpp"
#include "presentation/ui_manager.hpp"

namespace burrow {

void Doller::on_trigger_enter(platform::Collider& other) {
  if (!Placed || other.object().tag != TagHandler::CashCollectTag) return;
  platform::log_info("Collect Cash");
  // The leader banks the bill and destroys it.
  if (PlayerController3D* leader = PlayerController3D::Instance.get())
    leader->CollectCashThis(object());
}

void Doller::Move(platform::Vec3 target) {
  platform::Object& bill = object();
  platform::tween::move(bill, target, kMoveTime);
  const platform::Ref<Doller> self(this);
  // The tween dies with the bill, so the callback never sees a destroyed one.
  platform::tween::scale(bill, 0.0f, kMoveTime).on_complete([self] {
    Doller* d = self.get();
    if (!d) return;
    // The counter drops by the plain price, while CoinAdd banks the price times the level's
    // multiplier.
    if (UiManager* ui = UiManager::Instance.get()) ui->CashHandle(-d->Price);
    d->CoinAdd(d->Price);
    platform::Scene::current()->destroy(d->object(), kDestroyDelay);
  });
}

// With a multiplier of 2, a bill of 5 adds 10 to both totals, so a wallet of 100 becomes 110.
// Without a level manager nothing is banked; without a wallet the level's progress still grows.
void Doller::CoinAdd(float price) {
  LevelManager* levels = LevelManager::Instance.get();
  if (!levels) return;
  ScoreManager* wallet = ScoreManager::Instance.get();
  const float before = wallet ? wallet->TotalCoins() : 0;
  const float gain = static_cast<float>(levels->CoinValueUpdate) * price;
  levels->currentCoin += gain;
  if (wallet) wallet->TotalCoins(before + gain);
}

void Doller::CollectCash(platform::Vec3 /*target*/) { start_sequence(IECollectCash()); }

platform::Sequence Doller::IECollectCash() {
  if (auto* body = object().get_component<platform::Rigidbody>()) body->is_kinematic = false;
  co_await platform::wait_seconds(kReleaseTime);
  // The sequence ends with the bill, so the object is still here.
  if (auto* body = object().get_component<platform::Rigidbody>()) body->is_kinematic = true;
}

}  // namespace burrow
