/*
 * Drives one worker ant through a loop of search, walk, pick-up, stacking and selling.
 * FindTheTarget, run on a timer and again after a pick-up or sale, chooses a cube and starts the
 * walk; update() watches the walk every frame and starts the pick-up on arrival. A taken cube is
 * replaced by a carried copy, and once that has landed AddObjects sends the worker to the next
 * cube or to the sell place, where a trigger starts the sale. The steps share target and
 * currentstateIndex, so a job that ends clears the one and resets the other before searching
 * again.
 */
#include "workers/ai_ant_bot.hpp"

#include <algorithm>
#include <cmath>

#include "core/e_math.hpp"
#include "core/game_manager.hpp"
#include "core/progress_keys.hpp"
#include "core/tag_handler.hpp"
#include "economy/ai_power_settings.hpp"
#include "economy/cabin_cash_out.hpp"
#include "levels/level_details.hpp"
#include "platform/log/log.hpp"
#include "platform/nav/nav_mesh.hpp"
#include "platform/physics/collider.hpp"
#include "platform/random/random.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/scene/scene.hpp"
#include "platform/tween/tween.hpp"
#include "player/ant.hpp"
#include "player/carried_stack.hpp"
#include "player/player_controller.hpp"
#include "presentation/ui_manager.hpp"
#include "soil/item.hpp"
#include "workers/ai_manager.hpp"

namespace burrow {

using platform::Object;
using platform::Ref;
using platform::Vec3;

namespace {

constexpr float kShrunk = 0.001f;
constexpr float kCarriedScale = 0.5f;
constexpr std::size_t kTrimPerFrame = 8;  // cube-list entries looked at per frame

void RefreshGauges() {
  if (UiManager* ui = UiManager::Instance.get()) {
    ui->UpdateLevelProgress();
    ui->UpdateStackUIFill();
  }
}

}  // namespace

// --- life cycle ----------------------------------------------------------------------------------

bool AiAntBot::CheckParts() {
  const std::string& name = object().name;
  if (!path) path = object().get_component<platform::NavAgent>();
  if (!path) {
    platform::log_warning("worker ant " + name + " has no NavAgent: it stays where it is");
    return false;
  }
  if (!CubeDummy) {
    platform::log_warning("worker ant " + name + " has no CubeDummy template: it stays where it is");
    return false;
  }
  // A missing GameManager gives null here too, so it has to exist before the worker starts.
  if (!GetCubeList_()) {
    platform::log_warning("worker ant " + name + " collects \"" + Tag +
                          "\", which is no fruit: it stays where it is");
    return false;
  }
  if (!StackParent) {
    platform::log_warning("worker ant " + name + " has no StackParent: cubes stack on its body");
    StackParent = &object();
  }
  return true;
}

void AiAntBot::start() {
  if (!rb) rb = object().get_component<platform::Rigidbody>();
  // Disabled before it enlists or sets its timer, so an incomplete worker reserves no cube.
  if (!CheckParts()) {
    set_enabled(false);
    return;
  }
  if (const AIPowerSettings* power = AIPowerSettings::Instance.get())
    powerWorkerAnt = power->AntAntDelayCount();
  // The roll is what lets other workers see this one's target; without it two of them could walk
  // to the same cube.
  if (AIManager* manager = AIManager::Instance.get()) manager->Enlist(*this);
  // The level's walkable ground is scanned once the first worker needs it.
  if (auto* nav = platform::Scene::current()->system<platform::NavMesh>();
      nav && !nav->built() && !nav->rescan_pending())
    nav->request_rescan();
  // Searches come at 1, 6, 11 s and so on. AddObjects and BackToWork also search on their own, so
  // the timer is what wakes a resting worker and repeats a missed draw.
  invoke_repeating([this] { FindTheTarget(); }, kFirstSearch, kSearchPeriod);
}

void AiAntBot::SetLook(const platform::Material& look) {
  // The carried copies keep their fruit's colour.
  const Object* stack = StackParent.get();
  // With the body itself as stack parent, the test below would skip the worker's own model parts,
  // so nothing is left out in that case.
  if (stack == &object()) stack = nullptr;
  object().for_each_component_in_children<platform::MeshRenderer>(
      [&](platform::MeshRenderer& r) {
        if (!stack || !r.object().is_child_of(*stack)) r.material = look;
      },
      true);
}

// --- search --------------------------------------------------------------------------------------

std::vector<Ref<Object>>* AiAntBot::GetCubeList_() const {
  GameManager* gm = GameManager::Instance.get();
  return gm ? gm->FruitList(Tag) : nullptr;
}

bool AiAntBot::ReservedByOther(const Object& cube) const {
  const AIManager* manager = AIManager::Instance.get();
  // Without a manager there is no roll, and a cube then counts as unreserved.
  if (!manager) return false;
  return manager->TargetOfAnother(cube, *this);
}

Object* AiAntBot::GiveMetargetObject(const std::string& tag) {
  std::vector<Ref<Object>>* list = GetCubeList_();
  const int c = list ? static_cast<int>(list->size()) : 0;
  if (platform::log_writes()) platform::log_info("GetCubeList_():" + std::to_string(c));
  if (c == 0) return nullptr;
  // A cube another worker walks to, or one a pick-up has taken, counts as missing: the pick
  // draws again, so two workers never go for the same cube.
  const auto free = [&](int i) {
    const Object* o = (*list)[static_cast<std::size_t>(i)].get();
    if (!o || o->destroy_pending()) return false;
    const Item* item = o->get_component<Item>();
    return !(item && item->isUsed) && !ReservedByOther(*o);
  };
  int i = platform::Random::range(0, c);
  // The draw above is the first of kDraws, so the loop adds at most five. All six can miss when
  // few cubes are free.
  for (int draw = 1; draw < kDraws && !free(i); ++draw) i = platform::Random::range(0, c);
  Object* o = (*list)[static_cast<std::size_t>(i)].get();
  // The loop ends without testing its last draw, hence free() once more. It also rules out a null
  // o before the name is read.
  if (!free(i) || o->name.find(tag) == std::string::npos) return nullptr;
  if (platform::log_writes()) platform::log_info("Targ " + o->name);
  return o;
}

void AiAntBot::FindTheTarget() {
  platform::log_info("FindTheTarget");
  // The target can be set while a pick-up or a stacking still runs; the branch further down then
  // stores it without walking. The walk starts here once the worker is idle.
  if (target && currentstateIndex == kIdle) {
    platform::log_info("FindTheTarget 2");
    platform::log_info("target Found");
    GoToDestinationObject();
    currentstateIndex = kToCube;
    return;
  }
  // Resting is the one state in which a set target does not mean busy, because Park() points the
  // target at the resting place.
  if (target && currentstateIndex != kResting) return;  // busy
  platform::log_info("FindTheTarget 1");
  std::vector<Ref<Object>>* list = GetCubeList_();
  const bool anyLeft = list && !list->empty();
  if (Object* cube = GiveMetargetObject(Tag)) {
    target = cube;
    if (currentstateIndex == kResting || currentstateIndex == kIdle) {
      platform::log_info("target Found");
      GoToDestinationObject();
      currentstateIndex = kToCube;
    }
    return;
  }
  // A draw that missed while cubes are left waits for the next search.
  if (!anyLeft) NothingToCollect();
}

void AiAntBot::NothingToCollect() {
  // The bag's content decides, not isBagFull: a worker with room for ten still goes to sell a
  // single cube when the field is empty.
  if (BagObjects.empty()) {
    platform::log_info("target not Found");
    Park();
  } else {
    platform::log_info("Go For Sell");
    GoForSell();
  }
}

// --- walking -------------------------------------------------------------------------------------

void AiAntBot::SetDestination(Object& t) {
  platform::NavAgent* agent = path.get();
  if (!agent) return;
  // All three go on together because disbalePathFind() turns all three off at a pick-up. The
  // position is handed over once, so this call does not track a target that moves later.
  agent->search_enabled = agent->follow_enabled = agent->smooth_enabled = true;
  if (platform::Rigidbody* body = rb.get()) body->velocity = {0, 0, 0};
  agent->set_destination(t.position());
}

void AiAntBot::disbalePathFind() {
  if (platform::NavAgent* agent = path.get())
    agent->search_enabled = agent->follow_enabled = agent->smooth_enabled = false;
  if (platform::Rigidbody* body = rb.get()) body->velocity = {0, 0, 0};
}

void AiAntBot::SetUp(Object& t) {
  PositionTransform = &t;
  SetDestination(t);
}

void AiAntBot::GoToDestinationObject() {
  Object* t = target.get();
  if (!t) return;
  SetUp(*t);
  SetBlend(1);
}

void AiAntBot::GoForSell() {
  const LevelDetails* level = LevelDetails::Instance.get();
  Object* place = level && !level->SellArea.empty() ? level->SellArea[0].get() : nullptr;
  if (!place) {
    // A parked worker with cubes on its back comes here again at each search of an empty field;
    // the flag keeps that to one warning.
    if (!warnedNoSellPlace_) {
      platform::log_warning("worker ant " + object().name + " finds no sell place: it keeps its cubes");
      warnedNoSellPlace_ = true;
    }
    Park();
    return;
  }
  // This state with a target counts as busy in FindTheTarget, so the periodic search does not draw
  // the worker off on its way.
  currentstateIndex = kToSell;
  target = place;
  SetUp(*place);
  SetBlend(1);
}

void AiAntBot::Park() {
  // Without a resting place it rests where it stands, so the frame check does not park it again.
  target = EndPlace ? EndPlace.get() : &object();
  currentstateIndex = kResting;
  GoToDestinationObject();
}

bool AiAntBot::Arrived() const {
  const Object* t = target.get();
  if (!t) return false;
  const Vec3 d = t->position() - object().position();
  // Height is left out: an offset of (0.3, 2, 0.3) gives about 0.42, which is under 0.5 and counts
  // as arrived.
  return std::sqrt(d.x * d.x + d.z * d.z) < kArrival;
}

void AiAntBot::SetBlend(float value) {
  if (platform::Animator* anim = playerController.get()) anim->set_float("Blend", value);
}

// --- the frame check -----------------------------------------------------------------------------

void AiAntBot::update() {
  std::vector<Ref<Object>>* list = GetCubeList_();
  Object* t = target.get();
  if (t && currentstateIndex == kToCube) {
    // A cube below this height leaves the registry and is destroyed, so no other worker picks it
    // either.
    if (t->position().y < kFallenY) {
      if (GameManager* gm = GameManager::Instance.get()) gm->RemoveCube(*t);
      platform::Scene::current()->destroy(*t);
      target = nullptr;
    } else if (const Item* item = t->get_component<Item>(); item && item->isUsed) {
      // Someone else took it first (the leader, or this worker's own touch).
      target = nullptr;
      currentstateIndex = kIdle;
    } else if (Arrived()) {
      platform::tween::scale(*t, Vec3(kShrunk), powerWorkerAnt);
      disbalePathFind();
      StackTheObject(item ? item->priceForCube : 0, *t);
    } else if (platform::NavAgent* agent = path.get(); agent && !agent->has_destination()) {
      // The agent holds no destination although the cube is not reached. Without a new one the
      // worker would stand still, with a target that marks it as busy.
      PositionTransform = t;
      SetDestination(*t);
      SetBlend(1);
    } else if (agent && agent->reached() && agent->path_partial()) {
      // Out of reach: give it up; the next search draws again.
      target = nullptr;
      currentstateIndex = kIdle;
      SetBlend(0);
    }
  } else if (t && (currentstateIndex == kResting || currentstateIndex == kToSell)) {
    // Arriving only ends the walking animation. The sale itself is started by PTriggerEnter, and a
    // rest is ended by a search.
    if (Arrived()) SetBlend(0);
  } else if (t && currentstateIndex == kStacking) {
    if (Arrived()) {
      currentstateIndex = kIdle;
      SetBlend(0);
    }
  }
  if (list) TrimCubeList(*list);
  // An emptied field is acted on at once instead of at the next timed search. Selling and parking
  // both set a target, so this does not repeat every frame.
  if (!target && list && list->empty()) NothingToCollect();
}

void AiAntBot::TrimCubeList(std::vector<Ref<Object>>& list) {
  // A few entries per frame keeps thirty workers on a field of hundreds of cubes cheap; the
  // registry drops taken cubes itself, this only catches cubes destroyed some other way.
  for (std::size_t n = 0; n < kTrimPerFrame && !list.empty(); ++n) {
    // The cursor is kept between frames so that the whole list gets its turn: 400 live entries
    // take 50 frames. It wraps here because the list may have shrunk since the last call.
    if (trimCursor_ >= list.size()) trimCursor_ = 0;
    if (!list[trimCursor_]) {
      // The next entry moves into the freed place, so the cursor stays put; advancing it would
      // skip that entry.
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(trimCursor_.get()));
    } else {
      ++trimCursor_;
    }
  }
}

// --- taking a cube -------------------------------------------------------------------------------

void AiAntBot::StackTheObject(float price, Object& cube) {
  // Stopping an earlier pick-up keeps two sequences from changing the state and the target against
  // each other.
  stop_sequence(pickUp_);
  pickUp_ = start_sequence(IEStackTheObject(price, Ref<Object>(&cube)));
}

// The cube comes as a Ref because it may be destroyed during the wait, which would leave a plain
// pointer dangling.
platform::Sequence AiAntBot::IEStackTheObject(float price, Ref<Object> cube) {
  SetBlend(0);
  currentstateIndex = kPicking;
  // Marked before the wait, so that from here on free(), on_trigger_enter and the frame checks of
  // other workers pass the cube over.
  if (Object* c = cube.get())
    if (Item* item = c->get_component<Item>()) item->isUsed = true;
  co_await platform::wait_seconds(0);
  Object* c = cube.get();
  if (!c || c->destroy_pending()) {
    // Gone while it shrank: look again.
    target = nullptr;
    currentstateIndex = kIdle;
    FindTheTarget();
  } else {
    if (GameManager* gm = GameManager::Instance.get()) gm->RemoveCube(*c);
    CollectItem(price, *c);
  }
  // disbalePathFind() had switched this off for the stop at the cube. The other two switches come
  // back with SetDestination() when a walk begins.
  if (platform::NavAgent* agent = path.get()) agent->follow_enabled = true;
}

void AiAntBot::CollectItem(float price, Object& cube) {
  const Item* item = cube.get_component<Item>();
  const platform::MeshRenderer* look = cube.get_component_in_children<platform::MeshRenderer>(true);
  // Position, Zonename, material and price are read while the cube still lives; it is destroyed
  // only after this call.
  AddNewObjectInCube(cube.position(), 0, item ? item->Zonename : std::string(),
                     look ? look->material : platform::default_material(), price);
  platform::Scene::current()->destroy(cube);
  // The copy's flight may already have sent the worker on (a full stack): keep that.
  if (currentstateIndex == kPicking) currentstateIndex = kStacking;
  if (target) {
    platform::log_info("CubeCall1");
  } else {
    platform::log_info("CubeCall2");
    currentstateIndex = kIdle;
    FindTheTarget();
  }
  isNearItemUsed = false;
}

void AiAntBot::AddNewObjectInCube(Vec3 Pos, int /*stackCount*/, const std::string& Zonename,
                                  const platform::Material& mat, float priceForCube) {
  const Object* original = CubeDummy.get();
  if (!isBagFull && original) {
    Object& copy = MakeCarriedCopy(*original, Pos, Zonename, mat, priceForCube);
    BagObjects.emplace_back(&copy);
    // With stacksCapacity 3 the third copy makes the size 3, and 3 <= 3 marks the bag full. That
    // copy still flies onto the back, and AddObjects acts on the flag after the landing.
    if (stacksCapacity <= static_cast<float>(BagObjects.size())) isBagFull = true;
    // Started last: a stack with no room sends the worker to sell at once.
    start_sequence(AddObjects(Ref<Object>(&copy)));
  }
  if (UiManager* ui = UiManager::Instance.get()) ui->UpdateStackUIFill();
}

platform::Sequence AiAntBot::AddObjects(Ref<Object> go) {
  Object* stack = StackParent.get();
  Object* copy = go.get();
  // Counted before the copy is parented: with a capacity of 3, a stack of 2 takes one more, and a
  // stack of 3 leads to the else branch.
  if (stack && copy && static_cast<float>(stack->child_count()) < stacksCapacity) {
    copy->set_parent(stack, true);
    // The copy is already among the children, hence the minus one: on an empty stack the first
    // lands at 0, the third at 2 * 0.5 = 1.
    const Vec3 slot{0, static_cast<float>(stack->child_count() - 1) * kStackStep, 0};
    platform::log_error("here");
    // The tween runs beside this sequence for the same itemCollectTime. It holds the copy as a
    // Ref, so one destroyed in flight is skipped.
    platform::tween::value(0.0f, 1.0f, itemCollectTime,
                           [go, slot](float t) {
                             if (Object* c = go.get())
                               c->set_local_position(
                                   EMath::Parabola(c->local_position(), slot, kFlightHeight, t));
                           })
        .set_ease(platform::Ease::Linear)
        .set_target(*copy);
    copy->set_local_rotation(platform::Quat(1, 0, 0, 0));
    const Ref<Object> holder(stack);
    co_await platform::wait_seconds(itemCollectTime);
    // Sold while it flew: the pile holds it now.
    Object* c = go.get();
    if (c && holder && c->parent() == holder.get()) {
      c->set_local_scale(Vec3(kCarriedScale));
      c->set_local_position(slot);
    }
  } else {
    isBagFull = true;
  }
  if (isBagFull) {
    platform::log_error("bag full go for sell");
    GoForSell();
  } else {
    // This also runs for a cube touched on the way to another: the walk under way is dropped and a
    // new cube is drawn.
    target = nullptr;
    currentstateIndex = kIdle;
    FindTheTarget();
  }
}

// A second way to take a cube, by touch, with no shrinking and no change of state here; AddObjects
// settles the state when the copy has landed.
void AiAntBot::on_trigger_enter(platform::Collider& other) {
  Object& cube = other.object();
  if (cube.tag != TagHandler::ItemTag1) return;
  platform::log_error("ItemAI");
  Item* item = cube.get_component<Item>();
  // All tests come before the cube is marked, so a worker with a full bag leaves it for others.
  if (isBagFull || !item || !item->isPickable || item->isUsed || cube.destroy_pending()) return;
  item->isUsed = true;
  const platform::MeshRenderer* look = cube.get_component_in_children<platform::MeshRenderer>(true);
  AddNewObjectInCube(cube.position(), 0, item->Zonename,
                     look ? look->material : platform::default_material(), item->priceForCube);
  if (GameManager* gm = GameManager::Instance.get()) gm->RemoveCube(cube);
  platform::log_info("RemoveCubeAI");
  platform::Scene::current()->destroy(cube);
}

// --- selling -------------------------------------------------------------------------------------

void AiAntBot::PTriggerEnter(Object& other) {
  // Passing the sell place with nothing on the back does not break off a walk.
  if (other.tag != TagHandler::SellCabinTag || isSelling || BagObjects.empty()) return;
  isSelling = true;
  // SellCubes clears isSelling before its closing wait, so a worker can enter again while the old
  // sale still runs. Stopping it keeps its clean-up from emptying the bag in the middle of the new
  // sale.
  stop_sequence(sale_);
  sale_ = start_sequence(SellCubes(Ref<Object>(&other)));
}

void AiAntBot::PTriggerExit(Object& other) {
  // Leaving a cabin counts only if it carries a CabinCashOut; the current job then ends through
  // BackToWork().
  if (other.tag != TagHandler::CabinTag || !other.get_component<CabinCashOut>()) return;
  isCashing = false;
  StopCashOut();
}

void AiAntBot::StopCashOut() {
  BackToWork();
}

void AiAntBot::BackToWork() {
  isBagFull = false;
  RefreshGauges();
  // Target and state must both be reset before the search. With the sell place still as target,
  // FindTheTarget would return as busy, or walk there again if only the state were idle.
  target = nullptr;
  isCashing = false;
  currentstateIndex = kIdle;
  FindTheTarget();
  // SellCubes has tested the sum before it calls this, so the next sale can count from zero.
  cashcount = 0;
}

platform::Sequence AiAntBot::SellCubes(Ref<Object> other) {
  if (const Object* place = other.get()) platform::log_info("IECashOut : " + place->name);
  const std::size_t c = StackParent ? StackParent->child_count() : 0;
  // The number of passes is fixed before copies start to leave. Five copies take 5 * 0.1 = 0.5 s,
  // and with the default cashouttimer of 2 the worker is back at work after about 2.5 s.
  for (std::size_t i = 0; i < c; ++i) {
    Object* stack = StackParent.get();
    if (!stack || stack->child_count() == 0) continue;
    // The last child goes first. MoveCubes takes it off the stack before its own first wait, so
    // the next pass finds another one at the back.
    start_sequence(MoveCubes(Ref<Object>(stack->children().back())));
    co_await platform::wait_seconds(kSellStep);
  }
  isSelling = false;
  // The last copy is paid for 0.03 s after it leaves, well within the 0.1 s step before this wait,
  // so cashcount is complete when it is tested below.
  co_await platform::wait_seconds(cashouttimer);
  platform::Scene& scene = *platform::Scene::current();
  for (const Ref<Object>& copy : BagObjects)
    if (Object* o = copy.get()) scene.destroy(*o);
  BagObjects.clear();
  if (cashcount > 0)
    if (LevelDetails* level = LevelDetails::Instance.get()) level->FirstSell();
  BackToWork();
}

platform::Sequence AiAntBot::MoveCubes(Ref<Object> cube) {
  PlayerController3D* leader = PlayerController3D::Instance.get();
  Object* c = cube.get();
  Object* pile = leader ? leader->CubeSellBag.get() : nullptr;
  // Without a leader or a pile the copy stays in BagObjects, and SellCubes destroys it at the end.
  if (!c || !pile) co_return;
  c->set_parent(pile, true);
  // Taken off the list so that the clean-up in SellCubes does not destroy what the pile now holds.
  std::erase_if(BagObjects, [c](const Ref<Object>& b) { return b.get() == c; });
  // The flight onto the back may still be running; it would go on moving the copy to its stack
  // slot, now measured from the pile.
  platform::tween::kill_tweens(*c);
  co_await platform::wait_seconds(kPileSettle);
  // Both are looked up again because either may have gone during the wait.
  c = cube.get();
  leader = PlayerController3D::Instance.get();
  if (!c || !leader) co_return;
  // The flight outlasts this sequence, so the callback holds the leader by Ref and checks it on
  // landing.
  const Ref<PlayerController3D> payee(leader);
  platform::tween::local_move(*c, leader->CubePos(), kPileFlight)
      .set_ease(platform::Ease::Linear)
      .on_complete([payee] {
        if (PlayerController3D* p = payee.get()) ++p->cubeSoled;
      });
  // The leader's own payment: the same text, burst, wallet and level progress.
  cashcount += leader->PayForCopy(*c);
  // Reported with the payment instead of at the end of the sale, as long as the stored key still
  // reads 0.
  if (cashcount > 0 && keys::FirstSell.get() == 0)
    if (LevelDetails* level = LevelDetails::Instance.get()) level->FirstSell();
}

}  // namespace burrow
