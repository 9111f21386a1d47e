// Queen feeding: the queen eats the sell pile cube by cube, the egg timer runs once she has eaten
// her need, and each egg flies along the egg path into a free slot of an egg row.

#include <algorithm>
#include <cmath>
#include <limits>

#include "colony/queen_controller.hpp"
#include "core/game_manager.hpp"
#include "core/progress_keys.hpp"
#include "platform/format/number_text.hpp"
#include "platform/log/log.hpp"
#include "platform/scene/scene.hpp"
#include "platform/time/clock.hpp"
#include "platform/tween/tween.hpp"
#include "player/player_controller.hpp"
#include "presentation/camera_animator.hpp"
#include "presentation/haptic_manager.hpp"

namespace burrow {

using platform::Object;
using platform::Ref;
using platform::Vec3;

namespace {

constexpr float kToMouth = 0.3f;      // [s] an eaten cube's flight into the mouth
constexpr float kBite = 0.5f;         // [s] per cube eaten
constexpr float kAfterMeal = 1;       // [s] between an empty pile and the verdict
constexpr float kFirstEggTime = 1;    // [s] the very first egg timer
constexpr float kLayDelay = 0.415f;   // [s] into "Ant_LayEgg" the egg appears
constexpr float kToC1 = 0.5f;         // [s]
constexpr float kAlongPath = 1;       // [s] from c1 along the egg path
constexpr int kPathResolution = 10;
constexpr float kIntoSlot = 0.2f;     // [s]
constexpr float kFullRowsRetry = 0.25f;  // [s] between looks for a free slot
constexpr int kTutorialEggStep = 2;
// Slot j of a row lies at z = 1.2 − 1.5 j in the row's space.
constexpr float kSlotFirstZ = 1.2f;
constexpr float kSlotSpacing = 1.5f;

[[nodiscard]] int Need() { return QueenController::CubeNeedCount(); }

[[nodiscard]] Vec3 SlotPosition(int slot) {
  return {0, 0, kSlotFirstZ - kSlotSpacing * static_cast<float>(slot)};
}

[[nodiscard]] int SlotOf(const Object& egg) {
  return static_cast<int>(std::lround((kSlotFirstZ - egg.local_position().z) / kSlotSpacing));
}

// The egg template's root: the field points at its Eggpop, which this folder cannot see.
[[nodiscard]] const Object* EggRoot(const Ref<Eggpop>& egg) {
  const platform::Component* pop = Ref<platform::Component>::from_slot(egg.id()).get();
  return pop ? &pop->object() : nullptr;
}

}  // namespace

void PlayerController3D::SetQueenCounterText() {
  if (platform::UiText* text = CubeText.get())
    text->text = platform::int_text(cubeEaten) + "/" + platform::int_text(Need());
}

void PlayerController3D::PileCopyLanded(Ref<Object> copy) {
  ++cubeSoled;
  pileLanded.push_back(copy);
}

void PlayerController3D::EggTimer() {
  if (cubeSoled > 0 && currentQueenState == QueenAntState::IDLE) {
    currentQueenState = QueenAntState::EATING;
    start_sequence(EatCubes());
  }
  if (!timerstart) return;
  if (timeRemain <= 0) {
    timeRemain = 0;
    timerstart = false;
    start_sequence(IECreateEgg());
  } else {
    timeRemain -= platform::frame_time();
  }
  if (platform::UiImage* gauge = EggGauge.get())
    gauge->set_fill_amount((timetolayegg - timeRemain) / timetolayegg);
}

platform::Sequence PlayerController3D::EatCubes() {
  co_await platform::next_frame();
  // cubeSoled is read again after every cube: copies landing meanwhile join this meal.
  while (cubeSoled > 0) {
    Ref<Object> copy;
    while (!pileLanded.empty() && !copy) {
      copy = pileLanded.back();
      pileLanded.pop_back();
    }
    Object* pile = CubeSellBag.get();
    if (!copy && pile && a > 0 && static_cast<std::size_t>(a) <= pile->child_count())
      copy = Ref<Object>(pile->child(static_cast<std::size_t>(a - 1)));  // counted elsewhere
    a = std::max(a - 1, 0);
    --cubeSoled;
    ++cubeEaten;
    SetQueenCounterText();
    if (Object* c = copy.get()) {
      c->set_parent(nullptr, true);
      platform::tween::kill_tweens(*c);
      if (const Object* mouth = AntMouth.get())
        platform::tween::move(*c, mouth->position(), kToMouth);
    }
    co_await platform::wait_seconds(kBite);
    if (Object* c = copy.get()) platform::Scene::current()->destroy(*c);
  }
  co_await platform::wait_seconds(kAfterMeal);
  if (cubeEaten < Need()) {
    currentQueenState = QueenAntState::IDLE;
    co_return;
  }
  currentQueenState = QueenAntState::LYINGEGG;
  if (timerstart) co_return;
  if (keys::FirstEgg.get() != 0) {
    timeRemain = timetolayegg;
  } else {
    keys::FirstEgg.set(1);
    timeRemain = kFirstEggTime;
  }
  if (platform::log_writes()) platform::log_info("FirstEgg " + platform::float_text(timeRemain));
  timerstart = true;
}

Object* PlayerController3D::FreeEggSlot(int& slot) const {
  const Object* rows = EggPlacement.get();
  if (!rows) return nullptr;
  Object* best = nullptr;
  int fewest = std::numeric_limits<int>::max();
  for (Object* row : rows->children()) {
    int eggs = static_cast<int>(row->child_count());
    for (const EggRowClaim& claim : eggRowClaims)
      if (claim.row.get() == row) ++eggs;
    if (eggs >= EggRowSlots || eggs >= fewest) continue;
    // A row holds a few eggs, so asking each of them about each slot is cheap.
    const auto taken = [&](int j) {
      for (const Object* egg : row->children())
        if (SlotOf(*egg) == j) return true;
      for (const EggRowClaim& claim : eggRowClaims)
        if (claim.row.get() == row && claim.slot == j) return true;
      return false;
    };
    int free = 0;
    while (free < EggRowSlots && taken(free)) ++free;
    if (free == EggRowSlots) continue;  // eggs off their slots fill it all the same
    fewest = eggs;
    best = row;
    slot = free;
  }
  return best;
}

platform::Sequence PlayerController3D::IECreateEgg() {
  if (cubeEaten < Need()) co_return;
  int slot = 0;
  Object* row = FreeEggSlot(slot);
  while (!row) {
    const Object* rows = EggPlacement.get();
    if (!eggRowsFullLogged)
      platform::log_warning(rows && rows->child_count() > 0
                                ? "The egg rows are full: the next egg waits for a free slot"
                                : "The queen has no egg rows: the next egg waits for one");
    eggRowsFullLogged = true;
    co_await platform::wait_seconds(kFullRowsRetry);
    row = FreeEggSlot(slot);
  }
  eggRowsFullLogged = false;
  const Ref<Object> rowRef(row);
  eggRowClaims.push_back({rowRef, slot});
  const auto unclaim = [this, rowRef, slot] {
    const auto it = std::find_if(eggRowClaims.begin(), eggRowClaims.end(), [&](const EggRowClaim& c) {
      return c.row == rowRef && c.slot == slot;
    });
    if (it != eggRowClaims.end()) eggRowClaims.erase(it);
  };

  cubeEaten -= Need();
  SetQueenCounterText();
  if (platform::Animator* queen = QueenAnt.get()) queen->play("Ant_LayEgg", -1, 0);
  if (HapticManager* haptics = HapticManager::Instance.get()) haptics->ItemSoldHaptic();
  co_await platform::wait_seconds(kLayDelay);

  Ref<Object> egg;
  const Object* original = EggRoot(EggTemplate);
  const Object* bag = EggBag.get();
  if (original) {
    const Vec3 at = bag ? bag->position() : object().position();
    egg = Ref<Object>(&platform::Scene::current()->instantiate(*original, at, original->rotation()));
  }
  k = slot;
  if (const Object* r = rowRef.get(); r && platform::log_writes())
    platform::log_info(r->name + " is smallest");
  // Each flight is ended by hand when its wait is over: its last step would otherwise come after
  // what the sequence does next in this frame.
  platform::TweenHandle flight;
  if (Object* e = egg.get(); e && c1.get()) {
    flight = platform::tween::move(*e, c1->position(), kToC1);
    co_await platform::wait_seconds(kToC1);
    flight.kill(true);
  }

  // Whether or not the egg made it (the leader may hatch it in flight), the queen goes on.
  EggReachedC1();
  if (Object* e = egg.get()) {
    Eggpath.clear();
    for (const Ref<Object>* p : {&c1, &c2, &c3, &c4, &c5})
      if (const Object* point = p->get()) Eggpath.push_back(point->position());
    if (!Eggpath.empty()) {
      flight = platform::tween::path(*e, Eggpath, kAlongPath, platform::PathType::Linear,
                                     kPathResolution);
      co_await platform::wait_seconds(kAlongPath);
      flight.kill(true);
    }
  }

  Object* e = egg.get();
  Object* r = rowRef.get();
  if (!e || !r) {
    unclaim();
    co_return;
  }
  e->set_parent(r, true);
  e->set_local_euler_angles({90, 0, 180});
  flight = platform::tween::local_move(*e, SlotPosition(slot), kIntoSlot);
  co_await platform::wait_seconds(kIntoSlot);
  flight.kill(true);
  unclaim();

  GameManager* gm = GameManager::Instance.get();
  if (gm && gm->TutIndx() == kTutorialEggStep) {
    if (CameraAnimator* cam = CameraAnimator::Instance.get()) cam->DisableIndicator();
    if (gm->TutArrow.size() > kTutorialEggStep)
      if (Object* arrow = gm->TutArrow[kTutorialEggStep].get()) arrow->set_active(true);
    gm->SetTutorial();
    gm->BackToPlayer(1);
  }
}

void PlayerController3D::EggReachedC1() {
  if (platform::UiImage* gauge = EggGauge.get()) gauge->set_fill_amount(0);
  if (cubeEaten < Need()) {
    currentQueenState = QueenAntState::IDLE;
  } else {
    timerstart = true;
    timeRemain = timetolayegg;
  }
}

}  // namespace burrow
