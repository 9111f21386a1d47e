// Selling: the carried copies fly one by one onto the sell pile and pay their price at once; and
// the cash bills that land on the cash stacks and are collected.

#include <limits>

#include "core/e_math.hpp"
#include "core/game_manager.hpp"
#include "core/progress_keys.hpp"
#include "core/score_manager.hpp"
#include "economy/doller.hpp"
#include "levels/level_details.hpp"
#include "levels/level_manager.hpp"
#include "platform/audio/sound.hpp"
#include "platform/format/number_text.hpp"
#include "platform/log/log.hpp"
#include "platform/random/random.hpp"
#include "platform/scene/scene.hpp"
#include "platform/tween/tween.hpp"
#include "player/ant.hpp"
#include "player/player_controller.hpp"
#include "presentation/effect_manager.hpp"
#include "presentation/indicator.hpp"
#include "presentation/ui_manager.hpp"

namespace burrow {

using platform::Object;
using platform::Ref;
using platform::Vec3;

namespace {

constexpr float kSettleDelay = 0.1f;  // [s] a copy rests on the pile's parent before flying
constexpr float kFlightHeight = 20;
constexpr float kBlastLife = 3;       // [s]
constexpr int kPileColumns = 9;
constexpr float kPileStep = 0.35f;
// Centres the grid: nine columns of 0.35 run from 1.4 down to 1.4 - 8 * 0.35 = -1.4. A change to
// the column count or the step needs a new edge.
constexpr float kPileEdge = 1.4f;
constexpr float kPileLayer = 0.25f;
constexpr float kBillWait = 1.2f;      // [s] before a new bill appears
constexpr float kBillToC2 = 0.5f;      // [s]
constexpr float kBillToC4 = 0.3f;      // [s]
constexpr float kBillSlide = 0.5f;     // [s] into its place on the stack
constexpr float kBillScale = 0.003f;
constexpr float kBillSpacing = 0.25f;

// Pays into the wallet; without a ScoreManager the coins are dropped, but the sound still plays.
void Earn(float price) {
  if (ScoreManager* wallet = ScoreManager::Instance.get())
    wallet->TotalCoins(wallet->TotalCoins() + price);
  platform::play_sound("Sale");
}

// Progress towards the level goal; returns what it added.
// The level's first-sale hint.
void FirstSellHint() {
  if (LevelDetails* level = LevelDetails::Instance.get()) level->FirstSell();
}

// Adds the level's fixed CoinValueUpdate, whatever the price was. The callers add the result to
// cashcount, so that field counts level units and not coins.
float EarnLevelProgress() {
  LevelManager* levels = LevelManager::Instance.get();
  if (!levels) return 0;
  const auto gain = static_cast<float>(levels->CoinValueUpdate);
  levels->currentCoin += gain;
  return gain;
}

}  // namespace

// An empty template spawns nothing, so effects may be left unset in the scene. The copy's removal
// is booked at once, and the caller has nothing to clean up.
void PlayerController3D::SpawnFor(const Ref<Object>& original, Vec3 position, float seconds) {
  const Object* o = original.get();
  if (!o) return;
  platform::Scene& scene = *platform::Scene::current();
  scene.destroy(scene.instantiate(*o, position, o->rotation()), seconds);
}

// --- delivery ------------------------------------------------------------------------------------

platform::Sequence PlayerController3D::SellCubes(Ref<Object> other) {
  sellOnebyOneDelay = 0;
  otherTrans = other;
  std::size_t last_count = 0;
  // Books every flight up front, each as its own sequence with a growing delay.
  for (std::size_t i = 0; i < allAnt.size(); ++i) {
    const Ant* ant = allAnt[i].get();
    const Object* stack = ant ? ant->StackParent.get() : nullptr;
    last_count = stack ? stack->child_count() : 0;
    if (stack) {
      // Copy the list: the flights take the copies off this parent later.
      const Object::Children copies = stack->children();
      for (Object* copy : copies) {
        sellOnebyOneDelay += WaitTimeSelling;
        start_sequence(MoveCubes(Ref<Object>(copy), other, sellOnebyOneDelay));
      }
    }
    // Set, not added to: the next ant starts one step after this one did, so the ants unload side
    // by side. At 0.1 s, the first ant's copies leave at 0.1, 0.2, 0.3 and the second's at 0.2,
    // 0.3, 0.4.
    sellOnebyOneDelay = WaitTimeSelling * static_cast<float>(i + 1);
  }
  const auto ants = static_cast<float>(allAnt.size());
  // The wait follows from the number of ants and the load of the last one. With 3 ants and 4
  // copies on the last it is 0.1 * 4 + 0.1 * 5 = 0.9 s, while that ant's final copy leaves at 0.6
  // s.
  co_await platform::wait_seconds(WaitTimeSelling * (ants + 1) +
                                  WaitTimeSelling * (static_cast<float>(last_count) + 1));
  lastAntIndex = 0;
  isBagFull = false;
  if (UiManager* ui = UiManager::Instance.get()) {
    ui->UpdateLevelProgress();
    ui->UpdateStackUIFill();
  }
  isSelling = false;
  if (Indicator* indicator = Indicator::Instance.get()) indicator->TurnOffSellIndicator();
  // MoveCubes takes each departing copy out of BagObjects, so this counts what is still carried,
  // including anything picked up during the delivery.
  if (static_cast<int>(BagObjects.size()) >= Capacity()) {
    isBagFull = true;
    BagFullEffect();
    if (Indicator* indicator = Indicator::Instance.get()) indicator->CheckForIndicatorchange();
  }
}

platform::Sequence PlayerController3D::MoveCubes(Ref<Object> cube, Ref<Object> /*other*/,
                                                 float delay) {
  co_await platform::wait_seconds(delay);
  // The copy may be destroyed during a wait, so the reference is resolved again after each one.
  Object* c = cube.get();
  Object* pile = CubeSellBag.get();
  if (!c || !pile) co_return;
  c->set_parent(pile, true);
  // Bag space is freed on departure, not on landing. As the copy has also left its ant's stack,
  // RemoveSnake can no longer pay for it a second time.
  std::erase_if(BagObjects, [c](const Ref<Object>& b) { return b.get() == c; });
  platform::tween::kill_tweens(*c);
  co_await platform::wait_seconds(kSettleDelay);

  c = cube.get();
  if (!c) co_return;
  const Vec3 from = c->local_position();
  const Vec3 to = CubePos();
  // The tween only runs progress t from 0 to 1; the parabola turns it into a position. Landing
  // calls PileCopyLanded, which raises cubeSoled, and that is what lets EggTimer start the queen's
  // meal.
  platform::tween::value(0.0f, 1.0f, itemCollectTime,
                         [cube, from, to, gm = GameManager::Instance](float t) {
                           if (Object* o = cube.get())
                             o->set_local_position(EMath::ParabolaAnimationCurve(
                                 GameManager::CurveOf(gm, &GameManager::CubeMovementCurve), from,
                                 to, kFlightHeight, t));
                         })
      .set_ease(platform::Ease::Linear)
      .set_target(*c)
      .on_complete([this, cube] { PileCopyLanded(cube); });

  // Paid as the flight starts, not when it lands.
  cashcount += PayForCopy(*c);
  // The key is only read here, so the hint is requested again at each sale until the key is set.
  if (cashcount > 0 && keys::FirstSell.get() == 0) FirstSellHint();
}

// Pays twice over: the copy's price goes to the wallet, and the level units are returned. A copy
// without an ItemDummy shows "$" with 0 but still counts towards the level.
float PlayerController3D::PayForCopy(const Object& copy) {
  if (UiManager* ui = UiManager::Instance.get()) ui->UpdateStackUIFill();
  const ItemDummy* dummy = copy.get_component<ItemDummy>();
  const float price = dummy ? dummy->priceForCube : 0;
  Object* place = EffectPlace.get();
  if (!place) place = &object();
  const Vec3 at = place->position();
  if (EffectManager* effects = EffectManager::Instance.get())
    effects->ExecuteTextUpEffect2(*place, "$" + platform::float_text(price));
  SpawnFor(CashBlast,
           at + Vec3(platform::Random::range(-0.5f, 0.5f), platform::Random::range(0.0f, 1.0f),
                     platform::Random::range(0.2f, 0.5f)),
           kBlastLife);
  Earn(price);
  return EarnLevelProgress();
}

// Turns slot number a into a place in layers of 9 by 9. Slot 100 gives column 1, running row 11
// (row 2 of its layer) and layer 1, so {1.05, 0.7, 0.25}. The number is taken before the flight
// starts, so copies in the air together get different slots; EatCubes lowers it again for each
// cube eaten.
Vec3 PlayerController3D::CubePos() {
  const int s = a;
  const int q = s / kPileColumns;
  const int layer = s / (kPileColumns * kPileColumns);
  SellPos = {kPileEdge - static_cast<float>(s % kPileColumns) * kPileStep,
             kPileEdge - static_cast<float>(q % kPileColumns) * kPileStep,
             static_cast<float>(layer) * kPileLayer};
  if (platform::log_writes()) platform::log_info("SellPos->" + platform::vec_text(SellPos));
  ++a;
  return SellPos;
}

// --- cash bills ----------------------------------------------------------------------------------

platform::Sequence PlayerController3D::IECreateCash(float cashvalue) {
  co_await platform::wait_seconds(kBillWait);
  const Object* original = CashTemplate.get();
  const Object* p1 = c1.get();
  if (!original || !p1) co_return;
  platform::Scene& scene = *platform::Scene::current();
  Ref<Object> bill(&scene.instantiate(*original, p1->position(),
                                      platform::quat_from_euler({0, 90, 0})));
  platform::TweenHandle flight;
  if (const Object* p2 = c2.get()) flight = platform::tween::move(*bill, p2->position(), kBillToC2);
  co_await platform::wait_seconds(kBillToC2);
  // Its last step would come later this frame, after the moves below: it ends now instead.
  flight.kill(true);

  Object* b = bill.get();
  if (!b) co_return;
  // From c2 to c3 the bill jumps instead of flying: it is moved while inactive, and its rotation
  // is reset.
  b->set_active(false);
  if (const Object* p3 = c3.get()) b->set_position_and_rotation(p3->position(), {1, 0, 0, 0});
  b->set_active(true);
  if (const Object* p4 = c4.get()) flight = platform::tween::move(*b, p4->position(), kBillToC4);
  co_await platform::wait_seconds(kBillToC4);
  flight.kill(true);

  b = bill.get();
  Object* box = CashBox.get();
  // With at least one stack present, the search below cannot leave smallest null.
  if (!b || !box || box->child_count() == 0) co_return;
  Object* smallest = nullptr;
  std::size_t fewest = std::numeric_limits<std::size_t>::max();
  for (Object* stack : box->children()) {
    if (stack->child_count() < fewest) {  // ties go to the first
      fewest = stack->child_count();
      smallest = stack;
    }
  }
  if (platform::log_writes()) platform::log_info(smallest->name + " is smallest");
  // Counted before the bill joins the stack, so the first bill gets 0. IECreateEgg writes k too,
  // but no wait lies between here and its last use below, so the value holds.
  k = static_cast<int>(fewest);
  b->set_parent(smallest, false);
  b->set_local_position({0, 0, static_cast<float>(k)});
  b->set_local_scale(Vec3(kBillScale));
  b->set_local_euler_angles({0, 90, -90});
  // The fourth bill (k = 3) slides from z = 3 to -0.75; the first stays at 0.
  flight = platform::tween::local_move(*b, {0, 0, -kBillSpacing * static_cast<float>(k)},
                                       kBillSlide);
  co_await platform::wait_seconds(kBillSlide);
  flight.kill(true);

  b = bill.get();
  if (!b) co_return;
  if (Doller* doller = b->get_component<Doller>()) {
    // The value is stored only once the bill lies in place, and before Placed is set.
    doller->Price = cashvalue;
    doller->Placed = true;
  }
  if (UiManager* ui = UiManager::Instance.get()) ui->CashHandle(cashvalue);
}

// The bill is destroyed last, since its position and price are read first. Progress is added even
// when the price is 0.
void PlayerController3D::CollectCashThis(Object& bill) {
  SpawnFor(CashBlast, bill.position(), kBlastLife);
  const Doller* doller = bill.get_component<Doller>();
  const float price = doller ? doller->Price : 0;
  Earn(price);
  cashcount += EarnLevelProgress();
  if (EffectManager* effects = EffectManager::Instance.get())
    effects->ExecuteTextUpEffect1(object().position(), "$" + platform::float_text(price));
  if (cashcount > 0 && keys::FirstSell.get() == 0) FirstSellHint();
  platform::Scene::current()->destroy(bill);
}

// Makes the same bag and display resets as the end of SellCubes, but at once. Flights already
// booked carry on, and isSelling is left as it is.
void PlayerController3D::StopCashOut() {
  lastAntIndex = 0;
  isBagFull = false;
  if (Indicator* indicator = Indicator::Instance.get()) indicator->TurnOffSellIndicator();
  if (UiManager* ui = UiManager::Instance.get()) {
    ui->UpdateLevelProgress();
    ui->UpdateStackUIFill();
  }
}

}  // namespace burrow
