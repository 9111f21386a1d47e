/*
 * Runs one unlockable cabin from its saved open state to its rock drops and its worker ant.
 * start() reads the stored state, mends it, sets the scene objects to match and schedules a
 * repeating CreateItem pass that drops nothing until isUnlocked is true. UnLockNewArea makes the
 * same change during play, then moves the tutorial on and offers the next cabin. The worker side
 * depends on the pad in MyAiRecruitPlace: its Tag picks the fruit list and the tier key, update()
 * decides when the pad shows, and AddAiAnt makes or upgrades the one ant held in AiAnt.
 */
#include "economy/cabin_unlock_recruiter.hpp"

#include <algorithm>

#include "core/game_manager.hpp"
#include "core/progress_keys.hpp"
#include "core/score_manager.hpp"
#include "economy/ai_upgrade.hpp"
#include "economy/pad_payment.hpp"
#include "economy/unlock_order.hpp"
#include "economy/upgrade_center_unlock.hpp"
#include "levels/level_details.hpp"
#include "levels/rock_item.hpp"
#include "platform/anim/animator.hpp"
#include "platform/log/log.hpp"
#include "platform/nav/nav_agent.hpp"
#include "platform/nav/nav_mesh.hpp"
#include "platform/random/random.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/particle_effect.hpp"
#include "platform/scene/object.hpp"
#include "platform/scene/scene.hpp"
#include "platform/time/clock.hpp"
#include "player/ant.hpp"
#include "player/player_controller.hpp"
#include "presentation/camera_animator.hpp"
#include "presentation/indicator.hpp"
#include "workers/ai_ant_bot.hpp"

namespace burrow {

using platform::Object;

int CabinUnlockRecruiter::isUnlockedString() const {
  return keys::CabinBought(CabinNamePP, CabinValueDefault).get();
}
void CabinUnlockRecruiter::isUnlockedString(int value) const {
  keys::CabinBought(CabinNamePP, CabinValueDefault).set(value);
}
int CabinUnlockRecruiter::RemainPrice() const {
  return keys::RemainPrice(CabinNamePP, PriceRecruite).get();
}

// A stored 7 reads as 3 and a stored -2 as 0. The setter writes the key alone, so Is_Opened keeps
// its old value until the next read.
int CabinUnlockRecruiter::isOpened() {
  const int stored = keys::IsOpenArea(CabinNamePP).get();
  // A damaged save: the nearest state there is (start() says so once and mends the key).
  Is_Opened = std::clamp(stored, 0, 3);
  return Is_Opened;
}
void CabinUnlockRecruiter::isOpened(int value) { keys::IsOpenArea(CabinNamePP).set(value); }

int CabinUnlockRecruiter::AiAvailable() const { return keys::AiAvailable(CabinNamePP).get(); }
void CabinUnlockRecruiter::AiAvailable(int value) const { keys::AiAvailable(CabinNamePP).set(value); }

const ComposedKey<int>& CabinUnlockRecruiter::TierKey() const {
  // Composed once per pad name: the frame tick reads the tier, and a long fruit name would make
  // the key's text on the heap every frame.
  const AiUpgrade* pad = MyAiRecruitPlace.get();
  const std::string_view tag = pad ? std::string_view(pad->Tag) : std::string_view();
  return tierKey_.of(keys::Tier, tag);
}
int CabinUnlockRecruiter::Tier() {
  Tire_ = TierKey().get();
  return Tire_;
}
void CabinUnlockRecruiter::Tier(int value) const { TierKey().set(value); }

bool CabinUnlockRecruiter::FruitKnown() {
  const AiUpgrade* pad = MyAiRecruitPlace.get();
  if (!pad) return false;
  GameManager* gm = GameManager::Instance.get();
  // Two cases end here: a known fruit gives true, and a missing game manager gives false without
  // using up the one warning, since the name could not be checked yet.
  if (!gm || gm->FruitList(pad->Tag)) return gm != nullptr;
  if (!fruitWarned_) {
    platform::log_warning("CabinUnlockRecruiter " + CabinNamePP + ": the worker pad's fruit \"" +
                          pad->Tag + "\" is none of StrawberryInit, Strawberry, Kiwi, Apple, Pear, "
                          "PearTwo; its worker pad stays hidden");
    fruitWarned_ = true;
  }
  return false;
}

// Hands out a pointer to the game manager's own list, or null without a pad, a manager or a known
// fruit, so callers test it before use.
std::vector<platform::Ref<Object>>* CabinUnlockRecruiter::GetCubeList_() const {
  const AiUpgrade* pad = MyAiRecruitPlace.get();
  GameManager* gm = GameManager::Instance.get();
  return pad && gm ? gm->FruitList(pad->Tag) : nullptr;
}

void CabinUnlockRecruiter::on_enable() { checkArrowStatus(); }

// The arrow needs the full price: at a price of 50, a wallet of 50 shows it and 49 hides it. Once
// the cabin is built the arrow is left as it is.
void CabinUnlockRecruiter::checkArrowStatus() {
  if (isUnlocked) return;
  if (Object* arrow = ArrowObject.get())
    arrow->set_active(WalletCoins() >= static_cast<float>(PriceRecruite));
}

void CabinUnlockRecruiter::start() {
  // Keep the configured price before the next line replaces it; the filler's share is worked out
  // from both values.
  startPrice = PriceRecruite;
  PriceRecruite = RemainPrice();
  PadPayment::Label(PriceTxt.get(), std::to_string(PriceRecruite));
  PadPayment::Fill(FillerImage.get(), PadPayment::Share(PriceRecruite, startPrice));
  // CreateItem tests isUnlocked, which the switch below sets for a built cabin; the delay puts the
  // first pass after that.
  invoke([this] { CreateFruitOnStart(); }, kStartDelay);

  const int stored = keys::IsOpenArea(CabinNamePP).get();
  int state = isOpened();
  if (stored != state) {
    platform::log_warning("CabinUnlockRecruiter " + CabinNamePP + ": the stored open state " +
                          std::to_string(stored) + " is outside 0 to 3; it reads " +
                          std::to_string(state));
    isOpened(state);
  }
  // A built flag without its open state (the run ended between the two): the cabin is built.
  if (state < 3 && isUnlockedString() == 1) {
    state = 3;
    isOpened(3);
  }
  // Asked after the built-flag repair, so a built cabin is not offered again. The new state 1 is
  // stored and also takes effect in the switch of this same start.
  if (state == 0 && UnlockInTurn(object())) {
    state = 1;
    isOpened(1);
  }
  Object* pad = AreaUnlock.get();
  // State 0 falls to the default and leaves the objects as the scene has them.
  switch (state) {
    case 1:
      if (pad) pad->set_active(true);
      if (Object* o = cabinObject.get()) o->set_active(true);
      if (Object* o = cabinObject2.get()) o->set_active(false);
      break;
    case 2:
      MoveBlock();
      if (pad) pad->set_active(false);
      if (Object* o = cabinObject.get()) o->set_active(true);
      if (Object* o = cabinObject2.get()) o->set_active(false);
      break;
    // Repeats the object changes of UnLockNewArea without its sign animation, rock drop, tutorial
    // step or next offer, so loading a built cabin does not replay the unlock.
    case 3:
      isUnlocked = true;
      if (Object* b = block.get()) b->set_active(false);
      for (auto& g : gate)
        if (Object* o = g.get()) o->set_active(false);
      if (pad) pad->set_active(false);
      if (Object* o = cabinObject.get()) o->set_active(false);
      if (Object* o = cabinObject2.get()) o->set_active(true);
      break;
    default:
      break;
  }
  invoke([this] { ScanPath(); }, kStartDelay);
  CreateAi();
}

// The heights are absolute and x and z are kept, so a second call leaves everything in the same
// place.
void CabinUnlockRecruiter::MoveBlock() {
  if (Object* b = block.get()) {
    platform::Vec3 p = b->position();
    b->set_position({p.x, kBlockDownY, p.z});
    if (auto* r = b->get_component<platform::MeshRenderer>()) r->material = UnlockedMat;
  }
  for (auto& g : gate) {
    Object* o = g.get();
    if (!o) continue;
    platform::Vec3 p = o->position();
    o->set_position({p.x, kGateDownY, p.z});
    if (auto* r = o->get_component<platform::MeshRenderer>()) r->material = UnlockedMat;
  }
}

Object* CabinUnlockRecruiter::DropRock() {
  const Object* original = FruitRock.get();
  if (!original) return nullptr;
  platform::Scene& scene = *platform::Scene::current();
  const platform::Vec3 at = object().position() +
                            platform::Vec3(platform::Random::range(-kDropSpread, kDropSpread),
                                           kDropHeight,
                                           platform::Random::range(-kDropSpread, kDropSpread));
  const platform::Quat none{1, 0, 0, 0};
  Object& rock = SpawnParent.get() ? scene.instantiate(*original, at, none, *SpawnParent.get())
                                   : scene.instantiate(*original, at, none);
  platform::Vec3 p = rock.position();
  // Only the height changes; the random offset stays. A cabin at x 10, z 5 with draws 1.5 and -0.5
  // asks for a rock at x 11.5, z 4.5, first at 10 above the cabin and then at world height 2.
  rock.set_position({p.x, kRockY, p.z});
  // The rock gives the slot back when it breaks or falls out of the play area.
  if (RockItem* item = rock.get_component<RockItem>()) item->itemOrigin = this;
  // Counted here and not in CreateItem, so the rock that UnLockNewArea drops also takes one of the
  // MaxSpawn slots.
  ++MaxSpawnCounter;
  return &rock;
}

void CabinUnlockRecruiter::UnLockNewArea() {
  if (Object* locked = cabinObject.get()) locked->set_active(false);
  if (Object* built = cabinObject2.get()) {
    built->set_active(true);
    if (auto* anim = built->get_component<platform::Animator>()) anim->play("SellSign");
  }
  // The CreateItem passes scheduled by start() keep testing this flag, so the drops begin with the
  // next pass and need no new start here.
  isUnlocked = true;
  isUnlockedString(1);
  if (Object* b = block.get()) b->set_active(false);
  for (auto& g : gate)
    if (Object* o = g.get()) o->set_active(false);
  platform::log_info("unlockItemIndex : " + std::to_string(unlockItemIndex));
  DropRock();
  TutorialAfterUnlock();
  OfferNextUnlock(object());
  // Requested after the block and gates are switched off, so that the rescan can take the opened
  // ground into account.
  ScanPath();
}

void CabinUnlockRecruiter::TutorialAfterUnlock() {
  GameManager* gm = GameManager::Instance.get();
  if (!gm) return;
  // Reads the tutorial index on each call, so the result moves on once the index is raised. A
  // negative index turns into a huge unsigned one and gives null, as does one past the end.
  auto place = [gm]() -> Object* {
    const auto step = static_cast<std::size_t>(gm->TutIndx());
    return step < gm->TutPlaces.size() ? gm->TutPlaces[step].get() : nullptr;
  };
  // Step 7 raises the index to 8, and the next block asks for more than 8, so one unlock does not
  // run both steps.
  if (gm->TutIndx() == 7) {
    if (CameraAnimator* cam = CameraAnimator::Instance.get()) cam->DisableIndicator();
    if (Object* p = place()) {
      p->set_active(true);
      if (Object* parent = p->parent())
        if (auto* centre = parent->get_component<UpgadeCenterUnlock>()) centre->isOpened(1);
    }
    if (Object* arrow = gm->TutArrow_.get()) arrow->set_active(true);
    gm->ArrowTarget = place();
    gm->TutIndx(gm->TutIndx() + 1);
  }
  const int count = static_cast<int>(gm->TutPlaces.size());
  // With 10 places, index 9 shows place 9 and becomes 10. That equals the count, so the check
  // below hides the arrow again in the same call.
  if (gm->TutIndx() > 8 && gm->TutIndx() < count) {
    Object* p = place();
    if (Object* parent = p ? p->parent() : nullptr) {
      parent->set_active(true);
      if (Object* grand = parent->parent())
        if (auto* cabin = grand->get_component<CabinUnlockRecruiter>()) cabin->isOpened(1);
    }
    if (Object* arrow = gm->TutArrow_.get()) arrow->set_active(true);
    gm->ArrowTarget = p;
    gm->TutIndx(gm->TutIndx() + 1);
  }
  if (gm->TutIndx() == count)
    if (Object* arrow = gm->TutArrow_.get()) arrow->set_active(false);
}

void CabinUnlockRecruiter::ScanPath() {
  if (auto* nav = platform::Scene::current()->system<platform::NavMesh>()) nav->request_rescan();
}

void CabinUnlockRecruiter::CreateFruitOnStart() { start_sequence(CreateItem()); }

// Each pass ends by starting the next one, even when nothing was dropped, so an unbuilt or full
// cabin keeps checking. With MaxSpawn at 2, a pass drops a rock only while 0 or 1 are counted.
platform::Sequence CabinUnlockRecruiter::CreateItem() {
  if (isUnlocked && MaxSpawnCounter < MaxSpawn) {
    if (LevelDetails* level = LevelDetails::Instance.get()) level->isitemCreated = true;
    if (Object* rock = DropRock()) {
      rock->name = CabinNamePP;
      if (keys::ItemStawbery.get() == 0 && WalletCoins() < 40)
        if (Indicator* ind = Indicator::Instance.get())
          ind->SetUpStartCirclularIndicator(*rock, unlockItemIndex);
      GameManager* gm = GameManager::Instance.get();
      if (gm && gm->TutIndx() == 0 && !gm->TutPlaces.empty()) {
        const platform::Ref<Object> rockRef(rock);
        gm->TutPlaces[0] = rockRef;
        if (Object* arrow = gm->TutArrow_.get()) arrow->set_active(true);
        gm->ArrowTarget = rockRef;
        // Raised before the wait, so a pass of another cabin during those two seconds no longer
        // finds index 0 and cannot replace the tutorial rock.
        gm->TutIndx(gm->TutIndx() + 1);
        co_await platform::wait_seconds(2);
        // The rock may have been broken during the wait.
        if (Object* r = rockRef.get()) {
          const platform::Vec3 p = r->position();
          if (!gm->TutArrow.empty())
            if (Object* first = gm->TutArrow[0].get()) first->set_local_position({p.x, 5, p.z});
          if (Indicator* ind = Indicator::Instance.get()) {
            ind->CircularTargetObject = rockRef;
            if (Object* dummy = ind->CircularDummyObject.get(); dummy && dummy->child_count() > 1)
              dummy->child(1)->set_active(true);
          }
        }
      }
    }
  }
  // With the default times the next pass comes 5 to 10 s later, or 7 to 12 s after the drop when
  // the tutorial wait came first.
  co_await platform::wait_seconds(platform::Random::range(minTime, maxTime));
  start_sequence(CreateItem());
}

void CabinUnlockRecruiter::CreateAi() {
  AiUpgrade* pad = MyAiRecruitPlace.get();
  if (pad) pad->object().set_active(Tier() <= kMaxTier && keys::isAiUnLocked.get() != 0 && FruitKnown());
  if (platform::log_writes())
    platform::log_info(object().name + " isAiAvailable : " + std::to_string(AiAvailable()));
  // The flag is saved but AiAnt is not, so in a new run a worker bought earlier is made afresh
  // here, and AddAiAnt gives it the stored tier.
  if (AiAvailable() != 0 && pad) start_sequence(AddAiAnt(pad->AiDestPos, pad->AiCreatePos, pad->Tag));
}

void CabinUnlockRecruiter::update() {
  AiUpgrade* pad = MyAiRecruitPlace.get();
  if (!pad) return;
  // This key carries no cabin name, so the first cabin to count 13 live cubes unlocks worker pads
  // for all, and the camera move is not started again. With 12 cubes nothing happens.
  if (keys::isAiUnLocked.get() == 0) {
    auto* cubes = GetCubeList_();
    if (cubes && static_cast<int>(cubes->size()) >= kWorkerPadCubes) {
      if (CameraAnimator* cam = CameraAnimator::Instance.get())
        cam->start_sequence(cam->MoveCamerasAroundOnUnlockingItem1(&pad->object(), &object()));
      keys::isAiUnLocked.set(1);
    }
  }
  Object& padObject = pad->object();
  // Runs in the same frame as the unlock above. Tier 3 is the last one, so the pad goes away once
  // it is reached.
  if (keys::isAiUnLocked.get() != 1 || Tier() > 2 || !FruitKnown()) {
    if (padObject.active_self()) padObject.set_active(false);
    return;
  }
  // The per-fruit key makes this a one-time reveal: if the pad is switched off later, update()
  // does not bring it back. In later runs CreateAi shows it.
  if (!padObject.active_self() && keys::AiUnLocked(pad->Tag).get() == 0) {
    padObject.set_active(true);
    if (platform::log_writes()) platform::log_info("isAiUnLocked" + pad->Tag);
    keys::AiUnLocked(pad->Tag).set(1);
  }
}

// Scales from the starting values and not from the ant's current ones, so repeated calls do not
// add up. At tier 2 the ant gets AntMat[1], and a starting capacity of 5 and speed of 3 become 10
// and 6. Tier 0 keeps the template's values.
void CabinUnlockRecruiter::TierLook(Object& ant) {
  const int t = Tier();
  if (t <= 0) return;
  if (t <= static_cast<int>(AntMat.size()))
    if (auto* r = ant.get_component_in_children<platform::MeshRenderer>())
      r->material = AntMat[static_cast<std::size_t>(t - 1)];
  if (auto* bot = ant.get_component<AiAntBot>())
    bot->stacksCapacity = static_cast<float>(StartingstacksCapacity * t);
  if (auto* agent = ant.get_component_in_children<platform::NavAgent>())
    agent->max_speed = StartingSpeed * static_cast<float>(t);
}

// The parameters are taken by value because the sequence outlives the call: its own copies stay
// valid across the waits.
platform::Sequence CabinUnlockRecruiter::AddAiAnt(platform::Ref<Object> myAiPlace,
                                                  platform::Ref<Object> MyAiCreatePos,
                                                  std::string myAiTag) {
  if (Object* ant = AiAnt.get()) {
    platform::log_info("Update Ai");
    TierLook(*ant);
    if (auto* bot = ant->get_component<AiAntBot>())
      if (auto* effect = bot->upgradeEffect.get()) effect->play();
    co_return;
  }
  platform::log_info("Add Ai");
  Object* places = myAiPlace.get();
  PlayerController3D* leader = PlayerController3D::Instance.get();
  const Object* original = leader ? leader->WorkerAntTemplate.get() : nullptr;
  Object* from = MyAiCreatePos.get();
  // Leaves before AiAvailable is set, so a worker that could not be made is not recorded as
  // existing.
  if (!places || !original || !from) co_return;
  const int count = static_cast<int>(places->child_count());
  const int pick = platform::Random::range(0, std::max(0, count - 1));
  Object* target = count > 0 ? places->child(static_cast<std::size_t>(pick)) : places;
  Object& ant = platform::Scene::current()->instantiate(*original, from->position(), from->rotation());
  AiAnt = &ant;
  if (auto* bot = ant.get_component<AiAntBot>()) {
    bot->Tag = myAiTag;
    bot->EndPlace = target;
  }
  if (auto* a = ant.get_component_in_children<Ant>())
    if (auto* anim = a->anim.get()) anim->set_float("Blend", 1);
  TierLook(ant);
  AiAvailable(1);
  // The walk spans many frames in which the goal may be destroyed, so it is held as a Ref and
  // looked up again each time.
  const platform::Ref<Object> targetRef(target);
  for (int moves = 0; moves < kWalkMoves; ++moves) {
    Object* walker = AiAnt.get();
    Object* goal = targetRef.get();
    if (!walker || !goal) co_return;
    const platform::Vec3 to = goal->position();
    const platform::Vec3 p = walker->position();
    if (glm::distance(p, to) < kWalkTarget) co_return;
    // Covers a share of the remaining way, so the ant slows as it nears the goal. At 0.02 s a
    // frame that is 4%: 5 units become 4.8, and about 79 moves bring it within 0.2. The cap of 200
    // ends the walk if the goal stays out of reach.
    walker->set_position(p + 2.0f * platform::frame_time() * (to - p));
    walker->look_at(to);
    co_await platform::end_of_frame();
  }
}

}  // namespace burrow
