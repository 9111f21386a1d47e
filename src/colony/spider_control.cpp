/*
 * Runs a spider's fight from its first victim to the opening of a new area. FindTheTarget
 * repeatedly looks for a victim among the leader's fighting soldiers; on_trigger_stay starts a
 * strike when that victim is in reach, and canAttack keeps strikes from overlapping. Soldiers
 * lower Health directly and update notices: UpdateHealth refreshes the bar and, at zero, stops the
 * strikes and starts UnLockNewArea, which scatters gems, clears the leader's soldiers, opens the
 * cabin and destroys the spider.
 */
#include "colony/spider_control.hpp"

#include <algorithm>

#include "colony/soldier_ant.hpp"
#include "core/e_math.hpp"
#include "core/game_manager.hpp"
#include "platform/log/log.hpp"
#include "platform/physics/collider.hpp"
#include "platform/random/random.hpp"
#include "platform/scene/scene.hpp"
#include "platform/tween/tween.hpp"
#include "player/player_controller.hpp"

namespace burrow {

using platform::Object;
using platform::Ref;
using platform::Vec3;

namespace {

constexpr float kGemScale = 0.3f;

template <class T>
void Remove(std::vector<Ref<T>>& list, const T* item) {
  std::erase_if(list, [item](const Ref<T>& r) { return r.get() == item || !r.get(); });
}

}  // namespace

void SpiderControl::awake() {
  if (const Object* dummy = Dummy.get())
    for (const Ref<Object>& spot : places)
      if (Object* p = spot.get()) p->look_at(dummy->position());
  CabinUnlockRecruiter* cabin = cabinrecruiter.get();
  // State 2 makes this spider the game manager's current one, so soldiers sent to fight choose it
  // over the first tagged one.
  if (cabin && cabin->isOpened() == 2) {
    if (GameManager* gm = GameManager::Instance.get()) gm->Spider = Ref<SpiderControl>(this);
    isUnlocked = true;
  }
}

void SpiderControl::start() {
  if (places.empty())
    platform::log_warning("SpiderControl '" + object().name +
                          "': no attack spots (places); soldiers sent to it stay where they are");
  if (Health <= 0)
    platform::log_warning("SpiderControl '" + object().name + "': starts with no health");
  // Whatever was configured is overwritten: a full bar means the Health at this moment.
  inithealth = Health;
  if (platform::UiImage* bar = LifeBar.get()) bar->set_fill_amount(1);
  Attack();
}

void SpiderControl::update() {
  if (!died) UpdateHealth();
}

void SpiderControl::Attack() {
  invoke_repeating([this] { FindTheTarget(); }, 1, 5);
}

void SpiderControl::UpdateHealth() {
  // Health 30 of inithealth 120 shows 0.25. A starting value of 0 can't be divided by, so it shows
  // an empty bar.
  if (platform::UiImage* bar = LifeBar.get())
    bar->set_fill_amount(inithealth > 0 ? static_cast<float>(Health) / static_cast<float>(inithealth)
                                        : 0.0f);
  if (Health > 0) return;
  if (platform::Animator* a = spiderAnim.get()) a->play("Spider_Death");
  // The strike has to stop here, as its end would set canAttack again. died keeps update from
  // coming back, so UnLockNewArea starts once.
  StopAttackOnAnt();
  canAttack = false;
  died = true;
  start_sequence(UnLockNewArea());
}

void SpiderControl::FindTheTarget() {
  platform::log_info("FindTheTarget");
  // A victim is kept until it is killed or gone. isUnlocked comes from awake or from a soldier
  // taking an attack spot.
  if (target.get() || !isUnlocked) return;
  PlayerController3D* leader = PlayerController3D::Instance.get();
  if (!leader) return;
  std::erase_if(leader->solantsB, [](const Ref<SoldierAnt>& s) { return !s.get(); });
  if (leader->solantsB.empty()) return;
  const int count = static_cast<int>(leader->solantsB.size());
  SoldierAnt* victim = leader->solantsB[static_cast<std::size_t>(platform::Random::range(0, count))].get();
  target = Ref<Object>(&victim->object());
  look = true;
}

// This is called while a body stays inside, so a victim already in reach when chosen is still
// caught. It has to be in ATTACK: one still walking to its spot isn't struck.
void SpiderControl::on_trigger_stay(platform::Collider& other) {
  Object& body = other.object();
  if (died || target.get() != &body || !canAttack) return;
  const SoldierAnt* soldier = body.get_component<SoldierAnt>();
  if (!soldier || soldier->CurrentState != AntState::ATTACK) return;
  AttackOnAnt(body);
  canAttack = false;
}

void SpiderControl::AttackOnAnt(Object& other) {
  StopAttackOnAnt();
  AttackOnAntSequence = start_sequence(AttackOnAntRoutine(Ref<SoldierAnt>(other.get_component<SoldierAnt>())));
}

void SpiderControl::StopAttackOnAnt() { stop_sequence(AttackOnAntSequence); }

// The victim is passed as a Ref and looked up again after the waits, as it may be destroyed in
// between. A strike at AttackSpeed 3 takes 3 / 3 = 1 s of pause, 1 s of swing and 0.8 s of
// recovery, 2.8 s in all; the first one on a new victim adds 1.1 s for turning.
platform::Sequence SpiderControl::AttackOnAntRoutine(Ref<SoldierAnt> victim) {
  if (look) {
    Object* dummy = Dummy.get();
    const SoldierAnt* v = victim.get();
    if (dummy && v) {
      dummy->look_at(v->object().position());
      platform::tween::local_rotate(object(), platform::euler_from_quat(dummy->rotation()), 1);
    }
    co_await platform::wait_seconds(1.1f);
    look = false;
  }
  co_await platform::wait_seconds(3.0f / static_cast<float>(std::max(AttackSpeed, 1)));
  if (platform::Animator* a = spiderAnim.get()) a->play("Spider_Attack", -1, 0);
  co_await platform::wait_seconds(1);
  // The victim may be gone by now (the spider's own death ends this sequence first).
  if (SoldierAnt* v = victim.get()) {
    v->Health -= Power;
    if (v->Health <= 0) {
      if (platform::Animator* a = v->AntAnim.get()) a->play("Death");
      v->CurrentState = AntState::DEAD;
      if (PlayerController3D* leader = PlayerController3D::Instance.get()) {
        // Taken off both lists at once, so FindTheTarget can't choose the dying soldier again.
        Remove(leader->solants, v);
        Remove(leader->solantsB, v);
      }
      // Gives back the attack spot the soldier took out of places; the check keeps it from being
      // listed twice.
      if (Object* spot = v->target.get())
        if (std::none_of(places.begin(), places.end(),
                         [spot](const Ref<Object>& p) { return p.get() == spot; }))
          places.emplace_back(spot);
      // Scheduled apart from this sequence, so a spider that dies meanwhile leaves no corpse.
      if (platform::Scene* scene = platform::Scene::current()) scene->destroy(v->object(), 1.5f);
      // The soldier is destroyed at about the end of this wait, so v isn't used past it.
      co_await platform::wait_seconds(1.5f);
      platform::log_info("Destroyrd this");
      target = Ref<Object>();
      co_await platform::wait_seconds(0.8f);
    } else {
      if (platform::Animator* a = v->AntAnim.get()) a->play("Hit", -1, 0);
      co_await platform::wait_seconds(0.8f);
    }
  } else {
    target = Ref<Object>();
  }
  // target stays set after a hit that didn't kill, so the same soldier is struck again.
  canAttack = true;
}

// Takes 2 + 2 + 1.1 = 5.1 s. The spider is destroyed last because its members are used up to then.
platform::Sequence SpiderControl::UnLockNewArea() {
  platform::log_info("DiaCall");
  co_await platform::wait_seconds(2);
  if (const Object* gem = Diamond.get())
    for (int i = 0; i < GemCount; ++i) ScatterGem(*gem);
  PlayerController3D* leader = PlayerController3D::Instance.get();
  if (platform::Scene* scene = platform::Scene::current(); scene && leader) {
    for (const Ref<SoldierAnt>& s : leader->solantsB)
      if (SoldierAnt* soldier = s.get()) scene->destroy(soldier->object());
    leader->solantsB.clear();
    for (const Ref<SoldierAnt>& s : leader->solants)
      if (SoldierAnt* soldier = s.get()) scene->destroy(soldier->object());
    leader->solants.clear();
    leader->BattleAnts.clear();
  }
  if (GameManager* gm = GameManager::Instance.get())
    if (gm->Spider.get() == this) gm->Spider = Ref<SpiderControl>();
  co_await platform::wait_seconds(2);
  platform::tween::move_axis(object(), platform::Axis::Y, -1, 1);
  co_await platform::wait_seconds(1.1f);
  if (CabinUnlockRecruiter* cabin = cabinrecruiter.get()) {
    cabin->UnLockNewArea();
    cabin->isOpened(3);
    const std::string& name = cabin->object().name;
    if (platform::log_writes()) platform::log_info("Name : " + name);
    if (name == "UnlockedItem1_pear Second") platform::log_info(name);
    if (cabin->CabinNamePP == "Itemkiwi") platform::log_info("KiwiUnlocked");
  }
  if (platform::Scene* scene = platform::Scene::current()) scene->destroy(object());
}

// Each gem uses up one landing place, so GemCount 10 with 4 places gives 4 gems and the other
// calls return early.
void SpiderControl::ScatterGem(const Object& gem) {
  std::erase_if(Places2, [](const Ref<Object>& p) { return !p.get(); });
  if (Places2.empty()) return;
  platform::Scene* scene = platform::Scene::current();
  if (!scene) return;
  const Vec3 from = object().position();
  Object& copy = scene->instantiate(gem, from, gem.rotation());
  copy.set_local_scale(Vec3(kGemScale));
  const int count = static_cast<int>(Places2.size());
  const std::size_t index = static_cast<std::size_t>(platform::Random::range(0, count - 1));
  const Vec3 to = Places2[index]->position();
  Places2.erase(Places2.begin() + static_cast<std::ptrdiff_t>(index));
  // The flight outlives this call, so it holds copies and a reference that is tested on every
  // step, in case the gem is destroyed first.
  Ref<Object> flying(&copy);
  platform::tween::value(
      0.0f, 1.0f, 1.0f,
      [flying, from, to, gm = GameManager::Instance](float t) {
        if (Object* o = flying.get())
          o->set_position(EMath::ParabolaAnimationCurve(
              GameManager::CurveOf(gm, &GameManager::CubeMovementCurve), from, to, 20, t));
      })
      .set_ease(platform::Ease::Linear)
      .set_target(copy);
  platform::tween::scale(copy, kGemScale, 1.5f);
}

}  // namespace burrow
