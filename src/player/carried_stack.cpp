// The carried stack: the pick-up paths, the copy's flight onto an ant's back, the capacity and the
// bag-full signal, and gems.

#include "core/e_math.hpp"
#include "core/game_manager.hpp"
#include "core/progress_keys.hpp"
#include "core/score_manager.hpp"
#include "core/tag_handler.hpp"
#include "economy/booster.hpp"
#include "economy/power_settings.hpp"
#include "platform/audio/sound.hpp"
#include "platform/log/log.hpp"
#include "platform/random/random.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/scene/scene.hpp"
#include "platform/tween/tween.hpp"
#include "player/ant.hpp"
#include "soil/item.hpp"
#include "player/player_controller.hpp"
#include "presentation/indicator.hpp"
#include "presentation/ui_manager.hpp"
#include "soil/destructible_terrain.hpp"

namespace burrow {

using platform::Object;
using platform::Ref;
using platform::Vec3;

namespace {

constexpr float kCollectDelayMin = 0.5f;  // [s] a touched cube waits this long at least
constexpr float kCollectDelayMax = 1.0f;
constexpr float kFlightHeight = 20;
constexpr float kCarriedScale = 0.2f;
constexpr float kGemShrinkTime = 0.01f;  // [s]

// The slot of the n-th copy (from 1) on an ant's back: one column, 0.13 apart.
Vec3 StackSlot(std::size_t n) {
  // n must be at least 1, since n - 1 is unsigned and would wrap at 0. The first copy sits at y
  // -0.2, the third at 2 * 0.13 - 0.2 = 0.06.
  return {-0.2f, static_cast<float>(n - 1) * 0.13f - 0.2f, 0.2f};
}

bool IsItem(const Object& o) { return o.tag == TagHandler::ItemTag; }
bool IsItemOrItem1(const Object& o) {
  return o.tag == TagHandler::ItemTag || o.tag == TagHandler::ItemTag1;
}

void SetMaterial(Object& o, const platform::Material& mat) {
  o.for_each_component_in_children<platform::MeshRenderer>(
      [&mat](platform::MeshRenderer& r) { r.material = mat; }, true);
}

}  // namespace

// Four trail records at 5 copies each give 20. Without PowerSettings the result is 0, which makes
// BagCheck report even an empty bag as full.
int PlayerController3D::Capacity() const {
  const PowerSettings* power = PowerSettings::Instance.get();
  return static_cast<int>(allAnt.size()) * (power ? power->AntUpdateCount() : 0);
}

// The most copies one ant's back takes, booster included: 5 per ant at factor 3 gives 15.
// Capacity() leaves that factor out, so the two limits differ while a booster runs.
int PlayerController3D::StackHeight() const {
  const PowerSettings* power = PowerSettings::Instance.get();
  const int h = power ? power->AntUpdateCount() : 0;
  return h * Booster::CapacityFactor();
}

// Raises the flag but does not lower it when there is room, and leaves out the text and sound of
// BagFullEffect, so contact handlers can call it on every touch.
void PlayerController3D::BagCheck() {
  if (static_cast<int>(BagObjects.size()) < Capacity()) return;
  isBagFull = true;
  if (Indicator* indicator = Indicator::Instance.get()) indicator->CheckForIndicatorchange();
}

// One cube can be reached by several volumes and by sequences still waiting, so this is asked
// right before taking. `isUsed` and the pending destroy turn away whoever comes second.
bool PlayerController3D::CanTake(const Object& cube) const {
  const Item* item = cube.get_component<Item>();
  return item && !cube.destroy_pending() && !isBagFull && item->isPickable && !item->isUsed;
}

// Call only after CanTake has passed: the Item is used here without a null check.
void PlayerController3D::TakeCube(Object& cube) {
  Item* item = cube.get_component<Item>();
  // Marked first, so that any other pick-up still waiting on this cube fails CanTake and the cube
  // is not counted twice.
  item->isUsed = true;
  // Position, look and price are read off the cube while it still exists; the carried copy is a
  // separate object that outlives it.
  const platform::MeshRenderer* look = cube.get_component_in_children<platform::MeshRenderer>(true);
  AddNewObjectInCube(cube.position(), 0, item->Zonename,
                     look ? look->material : platform::default_material(), item->priceForCube);
  if (GameManager* gm = GameManager::Instance.get()) gm->RemoveCube(cube);
  platform::log_info("RemoveCube");
  platform::play_sound("PickUp");
  // Even when the bag turned out full: the cube is gone either way.
  platform::Scene::current()->destroy(cube);
}

// Holds a Ref, not a reference, because the cube may be destroyed during the wait. Tag and CanTake
// are tested after it, as another path may have taken the cube or the bag may have filled.
platform::Sequence PlayerController3D::CollectItem(Ref<Object> cube) {
  co_await platform::wait_seconds(platform::Random::range(kCollectDelayMin, kCollectDelayMax));
  Object* c = cube.get();
  if (!c || !IsItemOrItem1(*c) || !CanTake(*c)) co_return;
  TakeCube(*c);
}

platform::Sequence PlayerController3D::CollectItemRound(Ref<Object> cube) {
  co_await platform::next_frame();
  Object* c = cube.get();
  if (!c || !IsItemOrItem1(*c) || !CanTake(*c)) co_return;
  TakeCube(*c);
}

void PlayerController3D::Magnettrigger(Object& other) {
  if (IsItem(other)) {
    if (CanTake(other)) TakeCube(other);
    return;
  }
  // Other tags go through the delayed path, which drops anything that is not an item once its wait
  // is over.
  start_sequence(CollectItem(Ref<Object>(&other)));
}

// Sums the prices stored on the copies, so the picked cubes need not exist any more. Copies that
// are gone or carry no ItemDummy count as nothing.
float PlayerController3D::LoadValue() const {
  float value = 0;
  for (const Ref<Object>& copy : BagObjects)
    if (const ItemDummy* dummy = copy ? copy->get_component<ItemDummy>() : nullptr)
      value += dummy->priceForCube;
  return value;
}

void PlayerController3D::AddNewObjectInCube(Vec3 Pos, int /*stackCount*/,
                                            const std::string& Zonename,
                                            const platform::Material& mat, float priceForCube) {
  const int capacity = Capacity();
  // Tested before anything is made: at capacity no copy appears, and the call only raises the
  // signal and refreshes the stack display.
  if (static_cast<int>(BagObjects.size()) >= capacity) {
    isBagFull = true;
    BagFullEffect();
    if (Indicator* indicator = Indicator::Instance.get()) indicator->CheckForIndicatorchange();
  }
  const Object* original = bagSetting.CubeDummy.get();
  if (!isBagFull && original) {
    Object& copy = MakeCarriedCopy(*original, Pos, Zonename, mat, priceForCube);
    start_sequence(AddObjects(Ref<Object>(&copy)));
    BagObjects.emplace_back(&copy);
    // Counted after adding, so with a capacity of 20 the 20th copy itself raises the signal,
    // without waiting for a 21st pick-up.
    const int count = static_cast<int>(BagObjects.size());
    // The triple box lets ants stack higher: the copy that reaches the plain capacity is no
    // signal while it runs.
    const int factor = Booster::CapacityFactor();
    const bool tripled = factor != 1 && count < capacity * factor;
    if (count >= capacity && !tripled) {
      isBagFull = true;
      BagFullEffect();
      if (Indicator* indicator = Indicator::Instance.get()) indicator->CheckForIndicatorchange();
    }
  }
  if (UiManager* ui = UiManager::Instance.get()) ui->UpdateStackUIFill();
}

Object& MakeCarriedCopy(const Object& original, Vec3 at, const std::string& Zonename,
                        const platform::Material& mat, float priceForCube) {
  Object& copy = platform::Scene::current()->instantiate(original, at, platform::Quat(1, 0, 0, 0));
  if (ItemDummy* dummy = copy.get_component<ItemDummy>()) dummy->priceForCube = priceForCube;
  SetMaterial(copy, mat);
  // Runs after the general look is applied, so the zone-2 material wins; without a terrain
  // instance the copy keeps the look passed in.
  if (Zonename == "Zone2") {
    if (auto* animator = copy.get_component_in_children<platform::Animator>(true))
      animator->set_enabled(false);
    if (const DestructibleTerrain* terrain = DestructibleTerrain::Instance.get())
      SetMaterial(copy, terrain->Zone2Blockmaterial2);
  }
  return copy;
}

// One sequence runs per copy and several can be in flight at once, sharing `lastAntIndex`. It
// looks for an ant with room, starting from the one being loaded, then flies the copy over and
// settles it on that back.
platform::Sequence PlayerController3D::AddObjects(Ref<Object> go) {
  // Clamped because a negative height would turn into a huge unsigned number and no ant would ever
  // count as full. At 0 every ant is full and the loop runs out.
  const std::size_t height = static_cast<std::size_t>(std::max(StackHeight(), 0));
  for (;;) {
    Ant* ant = TrailRecord(static_cast<std::size_t>(lastAntIndex));
    Object* stack = ant ? ant->StackParent.get() : nullptr;
    Object* copy = go.get();
    if (!copy) co_return;
    // A missing ant or stack is handled like a full one: the search moves on.
    if (stack && stack->child_count() < height) {
      // Parented before the flight, not after it, so the child count already includes this copy. A
      // second copy picked up meanwhile sees the place as taken and gets the next slot.
      copy->set_parent(stack, true);
      const Vec3 slot = StackSlot(stack->child_count());
      platform::log_error("here");
      const Vec3 from = copy->position();
      // The flight aims at the first trail ant, whichever ant will hold the copy.
      platform::TweenHandle flight =
          platform::tween::value(
              0.0f, 1.0f, itemCollectTime,
              [this, go, from, gm = GameManager::Instance](float t) {
                // Looked up again on every step, since the copy or the first ant can disappear
                // during the flight.
                Object* c = go.get();
                const Object* first = TrailAnt(0);
                if (!c || !first) return;
                c->set_position(EMath::ParabolaAnimationCurve(
                    GameManager::CurveOf(gm, &GameManager::CubeMovementCurvePick), from,
                    first->position(), kFlightHeight, t));
              })
              .set_ease(platform::Ease::Linear)
              .set_target(*copy);
      // A Ref, because the ant's stack may be destroyed during the wait and the raw pointer would
      // then dangle.
      const Ref<Object> holder(stack);
      co_await platform::wait_seconds(itemCollectTime);
      flight.kill();  // its last step, later this frame, would put it back on the first ant
      // Sold while still flying: the pile has placed it, not this ant.
      Object* c = go.get();
      if (c && holder && c->parent() == holder.get()) {
        c->set_local_euler_angles(bagSetting.EndRotation);
        c->set_local_scale(Vec3(kCarriedScale));
        c->set_local_position(slot);
      }
      co_return;
    }
    // That ant is full: try the next; past the last one the copy stays where it was made.
    ++lastAntIndex;
    // With three ants, index 2 full leads to 3, which wraps to 0 and ends the search. The next
    // copy starts again at the front, where room may have opened up. The copy that found no place
    // still counts in BagObjects.
    if (lastAntIndex >= static_cast<int>(allAnt.size())) {
      lastAntIndex = 0;
      co_return;
    }
  }
}

void PlayerController3D::BagFullEffect() {
  if (platform::Animator* text = FullTextAnim.get()) text->play("BagFullText");
  platform::play_sound("BagFull");
}

platform::Sequence PlayerController3D::CollectGem(Ref<Object> gem) {
  if (platform::ParticleEffect* effect = GemEffect.get()) effect->play();
  // The shrink lasts exactly as long as the wait below, so the gem has had its time to vanish
  // before it is destroyed.
  if (Object* g = gem.get()) platform::tween::scale(*g, 0.0f, kGemShrinkTime);
  co_await platform::wait_seconds(kGemShrinkTime);
  if (ScoreManager* wallet = ScoreManager::Instance.get())
    wallet->TotalGems(wallet->TotalGems() + 1);
  if (Object* g = gem.get()) platform::Scene::current()->destroy(*g);
  // The key is set after the check, so the upgrade tutorial starts with the first gem and later
  // gems skip it.
  if (FirstGemCollect() == 0) {
    if (GameManager* gm = GameManager::Instance.get()) gm->IEBattleAntUpgradeTut();
    FirstGemCollect(1);
  }
}

int PlayerController3D::FirstGemCollect() { return keys::FirstGemCollect.get(); }

void PlayerController3D::FirstGemCollect(int /*value*/) { keys::FirstGemCollect.set(1); }

}  // namespace burrow
