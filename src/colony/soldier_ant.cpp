/*
 * Drives one ant through the AntState machine. awake joins the game manager's list, and PlaceAnt
 * sends the ant to a stand spot; the spot's trigger, or update when the path is partial, calls
 * Placed, which starts the strolling rounds. For a fight the caller sets ACTIVE and calls
 * FindTheTarget, which takes an attack spot out of the spider's list; update sees the arrival and
 * starts the strikes. The spider lowers Health and sets DEAD from its side.
 */
#include "colony/soldier_ant.hpp"

#include <algorithm>

#include "colony/spider_control.hpp"
#include "core/game_manager.hpp"
#include "core/tag_handler.hpp"
#include "economy/cabin_unlock_recruiter.hpp"
#include "economy/power_settings.hpp"
#include "platform/format/number_text.hpp"
#include "platform/log/log.hpp"
#include "platform/physics/collider.hpp"
#include "platform/random/random.hpp"
#include "platform/scene/scene.hpp"
#include "player/player_controller.hpp"
#include "presentation/camera_animator.hpp"
#include "presentation/effect_manager.hpp"

namespace burrow {

using platform::Object;
using platform::Ref;
using platform::Vec3;

namespace {

constexpr float kArrive = 0.1f;  // [m] in the ground plane: at the attack spot

// Height is left out, so a spot above or below the ant's own origin can still count as reached.
float FlatDistance(Vec3 a, Vec3 b) { return glm::length(platform::Vec2(a.x - b.x, a.z - b.z)); }

Object* FirstBug() {
  const platform::Scene* scene = platform::Scene::current();
  return scene ? scene->find_with_tag(TagHandler::BugTag) : nullptr;
}

void FaceFlat(Object& self, Vec3 at) {
  const Vec3 p = self.position();
  // Two points this close give no direction to look in. Aiming at a point of the ant's own height
  // turns it without tilting it.
  if (FlatDistance(p, at) > 1e-4f) self.look_at({at.x, p.y, at.z});
}

}  // namespace

// --- creation and start --------------------------------------------------------------------------

void SoldierAnt::awake() {
  if (GameManager* gm = GameManager::Instance.get()) gm->solAnt.emplace_back(this);
  // A first guess only; FindTheTarget replaces it with the game manager's spider when there is
  // one.
  enemy = Ref<Object>(FirstBug());
  gap = {platform::Random::range(-0.2f, 0.0f), 0, platform::Random::range(0.2f, 1.0f)};
  if (!path.get()) WarnNoAgent();
  PlaceAnt();
}

void SoldierAnt::start() {
  GameManager* gm = GameManager::Instance.get();
  if (!gm || gm->TutIndx() != 3) return;
  if (CameraAnimator* cam = CameraAnimator::Instance.get()) cam->DisableIndicator();
  // Slot 3 is replaced, so the size stays the same and slot 4, which Placed reads, keeps its
  // index.
  if (gm->TutPlaces.size() > 3) {
    gm->TutPlaces.erase(gm->TutPlaces.begin() + 3);
    gm->TutPlaces.insert(gm->TutPlaces.begin() + 3, Ref<Object>(&object()));
  }
  gm->SetTutorial();
}

void SoldierAnt::PlaceAnt() {
  if (CurrentState != AntState::BORN) return;
  GameManager* gm = GameManager::Instance.get();
  Object* spot = gm ? gm->TargetPlace() : nullptr;
  target = Ref<Object>(spot);
  if (!spot) {
    platform::log_warning("SoldierAnt '" + object().name +
                          "': the game manager has no stand spots (Places); it stays where it hatched");
    return;
  }
  GoToDestinationObject();
  CurrentState = AntState::GOTOPLACE;
}

// --- walking -------------------------------------------------------------------------------------

void SoldierAnt::GoToDestinationObject() {
  Play("Run");
  if (Object* t = target.get()) {
    PositionTransform = target;
    SetDestination(*t);
  }
}

void SoldierAnt::SetUp(Object& t) {
  PositionTransform = Ref<Object>(&t);
  SetDestination(t);
}

void SoldierAnt::SetDestination(Object& t) {
  platform::NavAgent* agent = path.get();
  if (!agent) {
    // Nothing to walk with: step straight there, so arrival still happens.
    object().set_position(t.position());
    return;
  }
  agent->set_destination(t.position());
  EnablePathFind();
  agent->set_destination(t.position());
}

void SoldierAnt::EnablePathFind() { SwitchPathFind(true); }

void SoldierAnt::disbalePathFind() { SwitchPathFind(false); }

void SoldierAnt::SwitchPathFind(bool on) {
  if (platform::NavAgent* agent = path.get()) {
    agent->search_enabled = on;
    agent->follow_enabled = on;
    agent->smooth_enabled = on;
  }
  // Clears leftover speed, which would otherwise go on pushing the ant after a stop or against its
  // new path.
  if (platform::Rigidbody* body = rb.get()) body->velocity = {0, 0, 0};
}

void SoldierAnt::WarnNoAgent() {
  if (warned_) return;
  warned_ = true;
  platform::log_warning("SoldierAnt '" + object().name +
                        "': no NavAgent in 'path'; it steps straight to its spots");
}

// --- the stand spots -----------------------------------------------------------------------------

void SoldierAnt::on_trigger_enter(platform::Collider& other) {
  if (CurrentState != AntState::GOTOPLACE) return;
  Object& spot = other.object();
  if (target.get() != &spot) return;
  Placed(spot);
}

void SoldierAnt::Placed(Object& spot) {
  if (platform::log_writes()) platform::log_info("Placed " + spot.name);
  Play("Idel");
  FaceFlat(object(), spot.position());
  target = Ref<Object>();
  if (GameManager* gm = GameManager::Instance.get()) {
    // Not an either-or: reaching a spot at step 3 moves on to step 4, and the next test then
    // handles step 4 in the same call.
    if (gm->TutIndx() == 3) gm->TutIndx(4);
    if (gm->TutIndx() == 4 && gm->TutPlaces.size() > 4) {
      if (Object* step = gm->TutPlaces[4].get()) {
        step->set_active(true);
        Object* parent = step->parent();
        CabinUnlockRecruiter* cabin = parent ? parent->get_component<CabinUnlockRecruiter>() : nullptr;
        if (cabin) cabin->isOpened(1);
        if (Object* arrow = gm->TutArrow_.get()) arrow->set_active(true);
        gm->ArrowTarget = cabin ? cabin->AreaUnlock : Ref<Object>();
        gm->BackToPlayer(0.1f);
      }
    }
  }
  // Set before the stroll starts, because MoveAndStop ends at once in any other state.
  CurrentState = AntState::PLACED;
  IEMoveAndStop();
}

void SoldierAnt::StopMoveAnt() { stop_sequence(CRMoveAndStop); }

void SoldierAnt::IEMoveAndStop() { CRMoveAndStop = start_sequence(MoveAndStop()); }

// One round waits 3 to 5 s, asks for a spot and walks there, waits 3 to 5 s more and starts the
// next round, so a new spot is asked for every 6 to 10 s. The state is tested only when a round
// begins: code that takes the ant out of PLACED must call StopMoveAnt, or a waiting round still
// overwrites target and walks off.
platform::Sequence SoldierAnt::MoveAndStop() {
  if (CurrentState != AntState::PLACED) co_return;
  co_await platform::wait_seconds(platform::Random::range(3.0f, 5.0f));
  DummyTarget = target;
  GameManager* gm = GameManager::Instance.get();
  target = Ref<Object>(gm ? gm->TargetPlace() : nullptr);
  if (target.get()) GoToDestinationObject();
  co_await platform::wait_seconds(platform::Random::range(3.0f, 5.0f));
  // Starting the next one replaces this sequence's handle; this one ends right after.
  IEMoveAndStop();
}

// --- the frame tick ------------------------------------------------------------------------------

void SoldierAnt::update() {
  const platform::NavAgent* agent = path.get();
  switch (CurrentState) {
    case AntState::GOTOPLACE: {
      Object* spot = target.get();
      if (!spot) {
        // Its spot went away: choose again rather than wait for it.
        CurrentState = AntState::BORN;
        PlaceAnt();
      } else if (agent && agent->reached() && agent->path_partial()) {
        // The spot's volume lies out of reach: the nearest point is as close as it gets.
        Placed(*spot);
      }
      break;
    }
    case AntState::GOTOENEMY: {
      const Object* spot = target.get();
      if (!spot) break;
      // Attack spots are tested by distance, not by trigger. An ant without an agent was moved
      // right onto its spot, so it passes at the next update.
      const bool there = FlatDistance(object().position(), spot->position()) < kArrive;
      if (there || (agent && agent->reached() && agent->path_partial())) ReachAttackSpot();
      break;
    }
    case AntState::PLACED:
      // This runs on every update while the ant stands there. Play keeps the time of a state that
      // is already playing, so the idle isn't restarted.
      if (const Object* spot = target.get())
        if (FlatDistance(object().position(), spot->position()) < kArrive) Play("Idel");
      break;
    default:
      break;
  }
}

// --- the fight -----------------------------------------------------------------------------------

SpiderControl* SoldierAnt::Spider() const {
  const Object* e = enemy.get();
  return e ? e->get_component<SpiderControl>() : nullptr;
}

// Does nothing outside ACTIVE, and leaves the state ACTIVE when there is no spider or no free
// spot, so it can be called again.
void SoldierAnt::FindTheTarget() {
  if (CurrentState != AntState::ACTIVE) return;
  if (const PowerSettings* power = PowerSettings::Instance.get()) {
    Health = power->BattleAntHealth();
    Power = power->BattleAntPower();
  }
  // Every guarded area has its spider: the one the leader is fighting is the game manager's,
  // whatever spider this soldier saw first.
  const GameManager* gm = GameManager::Instance.get();
  if (SpiderControl* live = gm ? gm->Spider.get() : nullptr) enemy = Ref<Object>(&live->object());
  if (!enemy.get()) enemy = Ref<Object>(FirstBug());
  SpiderControl* spider = Spider();
  if (!spider) return;
  // Drop spots that no longer exist, so a destroyed spot is never handed out.
  std::erase_if(spider->places, [](const Ref<Object>& p) { return !p.get(); });
  if (spider->places.empty()) return;
  const int count = static_cast<int>(spider->places.size());
  const int index = platform::Random::range(0, count - 1);
  // The spider picks no victim until isUnlocked is set, so a soldier that gets a spot here can be
  // the one that wakes it.
  if (CabinUnlockRecruiter* cabin = spider->cabinrecruiter.get())
    if (cabin->isOpened() == 1) spider->isUnlocked = true;
  // Copied before the erase, which shifts the list. The spot stays out of the list while this
  // soldier holds it; the spider puts it back when it kills the soldier.
  target = spider->places[static_cast<std::size_t>(index)];
  spider->places.erase(spider->places.begin() + index);
  if (PlayerController3D* leader = PlayerController3D::Instance.get())
    leader->solantsB.emplace_back(this);
  GoToDestinationObject();
  CurrentState = AntState::GOTOENEMY;
}

void SoldierAnt::ReachAttackSpot() {
  isActive = true;
  if (platform::Rigidbody* body = rb.get()) body->velocity = {0, 0, 0};
  if (platform::NavAgent* agent = path.get()) agent->follow_enabled = false;
  if (const Object* e = enemy.get()) FaceFlat(object(), e->position());
  Play("Idel");
  start_sequence(AttackLoop());
  CurrentState = AntState::ATTACK;
}

// The first strike comes 1 s after arrival. Health isn't clamped: 10 with Power 3 goes 7, 4, 1,
// -2, and the spider's own update takes the fourth strike as its death.
platform::Sequence SoldierAnt::AttackLoop() {
  for (;;) {
    co_await platform::wait_seconds(1);
    // Looked up after each wait, since the spider may have been destroyed, or this soldier killed,
    // in that second.
    SpiderControl* spider = Spider();
    if (CurrentState == AntState::DEAD || !spider || spider->died) co_return;
    Play("Attack", true);
    spider->Health -= Power;
    if (EffectManager* effects = EffectManager::Instance.get())
      effects->ExecuteLifeTextEffect(object().position(), platform::int_text(Power));
  }
}

void SoldierAnt::Play(std::string_view state, bool again) {
  if (platform::Animator* a = AntAnim.get())
    a->play(state, -1, again ? 0.0f : platform::Animator::kKeepTime);
}

void SoldierAnt::PlayUpgradeEffect() {
  if (platform::ParticleEffect* effect = UpgradeEeffect.get()) effect->play();
}

}  // namespace burrow
