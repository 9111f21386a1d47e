/*
 * Hides the booster pick-ups among the level's rocks and runs the level-wide hints, door, camera
 * tour and spawner timer. Placement waits until the rocks have filled roundClipperObjects, then
 * draws a different rock for each pick-up, with RandRockIndex remembering those taken. The other
 * actions run on request; they look up their singletons and objects at call time and skip the
 * effect when one is missing.
 */
#include "levels/level_details.hpp"

#include <algorithm>
#include <string>

#include "core/game_manager.hpp"
#include "core/progress_keys.hpp"
#include "core/score_manager.hpp"
#include "core/tutorial_manager.hpp"
#include "levels/rock_item.hpp"
#include "platform/anim/animator.hpp"
#include "platform/log/log.hpp"
#include "platform/random/random.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/singleton.hpp"
#include "presentation/camera_animator.hpp"
#include "presentation/indicator.hpp"
#include "presentation/ui_manager.hpp"

namespace burrow {

using platform::Object;
using platform::Ref;

void LevelDetails::awake() { platform::claim_instance(Instance, *this); }

void LevelDetails::start() {
  // The rocks register as they start, in this same pass; place the pick-ups once they all have.
  invoke([this] { PlacePowers(); }, 0);
}

int LevelDetails::LastUnlockedIndex() { return keys::LastUnlockedIndex.get(); }

int LevelDetails::GiveMeUniqueRockIndex() {
  const std::vector<Ref<Object>>& rocks = roundClipperObjects;
  const int count = static_cast<int>(rocks.size());
  const auto taken = [this](int r) {
    return std::find(RandRockIndex.begin(), RandRockIndex.end(), r) != RandRockIndex.end();
  };
  // Counting the free rocks first is what lets the draw below end: with every index taken, or no
  // rocks at all, it would loop forever.
  int free = 0;
  for (int r = 0; r < count; ++r) free += taken(r) ? 0 : 1;
  if (free == 0) {
    platform::log_warning("LevelDetails: every rock holds a pick-up already");
    return -1;
  }
  int r = 0;
  // The upper bound is exclusive, so 4 rocks give 0 to 3; a taken index is simply drawn again.
  do r = platform::Random::range(0, count);
  while (taken(r));
  RandRockIndex.push_back(r);
  return r;
}

void LevelDetails::PlacePowers() {
  const std::vector<Ref<Object>>& rocks = roundClipperObjects;
  const bool reveal = TutorialManager::TutorialDone();
  for (std::size_t i = 0; i < PowersObjects.size(); ++i) {
    Object* power = PowersObjects[i].get();
    // With 5 pick-ups and 3 rocks, the last two get no rock and are only hidden. An empty pick-up
    // slot still uses up a rock index.
    if (i < rocks.size()) {
      const int r = GiveMeUniqueRockIndex();
      if (r >= 0) {
        platform::log_error("rand : " + std::to_string(r));
        Object* rock = rocks[static_cast<std::size_t>(r)].get();
        if (power && rock) {
          power->set_position(rock->position());
          // The rock gets its link to the pick-up only once the tutorial is done; before that the
          // pick-up is still moved and hidden.
          if (RockItem* item = reveal ? rock->get_component<RockItem>() : nullptr)
            item->DestroyItemObject = Ref<Object>(power);
        }
      }
    }
    if (power) power->set_active(false);
  }
  // The rock total is taken from the list at this moment, so a rock that registers later is not in
  // it.
  if (UiManager* ui = UiManager::Instance.get()) {
    ui->StartCollectedRockCount = 0;
    ui->StartAllRockCount = static_cast<float>(rocks.size());
  }
}

void LevelDetails::FirstSell() {
  isFirstSellDone = true;
  ScoreManager* score = ScoreManager::Instance.get();
  const float coins = score ? score->TotalCoins() : keys::TotalCoins.get();
  // The hint is for a player with the strawberry key still at 0 and fewer than 40 coins;
  // isFirstSellDone is set even when no hint appears.
  if (keys::ItemStawbery.get() != 0 || coins >= 40) return;
  platform::log_info("FirstSell => ItemStawbery");
  platform::Scene* scene = platform::Scene::current();
  Object* cherry = scene ? scene->find("ItemCherry") : nullptr;
  if (!cherry) return;
  platform::log_info("ItemCherry got ");
  if (Indicator* indicator = Indicator::Instance.get())
    indicator->SetUpStartCirclularIndicatorDirect(*cherry, 0);
}

void LevelDetails::SetUp() {
  static_cast<void>(LastUnlockedIndex());
  start_sequence(SpwanRandomCollectableObject());
}

void LevelDetails::GoDownTutorialDoor() {
  if (platform::AnimationPlayer* lock = LockAnim.get()) lock->play();
  invoke([this] { DoorGoDown(); }, kDoorDelay);
}

void LevelDetails::DoorGoDown() {
  Object* door = TutorialDoor.get();
  if (platform::Animator* anim = door ? door->get_component<platform::Animator>() : nullptr)
    anim->set_bool("Down", true);
}

void LevelDetails::CabinUnlockedItem(int index) {
  const int count = static_cast<int>(CabinUnlockedItemList.size());
  CurrentCabinUnlockedItemIndex = index;
  // An index outside the list stays stored as given, without a tour. Otherwise the next one is
  // stored: with 5 cabins, index 1 stores 2 and tours to item 2, while index 4 stores 5 and shows
  // nothing.
  if (index < 0 || index >= count) return;
  const int next = index + 1;
  CurrentCabinUnlockedItemIndex = next;
  if (next >= count || !CabinUnlockedItemList[static_cast<std::size_t>(next)]) return;
  const Ref<Object>& item = CabinUnlockedItemList[static_cast<std::size_t>(next)];
  std::vector<Ref<Object>> tour;
  int fence = -1;
  // The fence number is the position of the index in fenceDownIndex: with {2, 5}, unlocking 5
  // gives fence 1 and the stops fence, item, item. Without a match it stays -1 and the item is the
  // only stop.
  if (auto it = std::find(fenceDownIndex.begin(), fenceDownIndex.end(), index);
      it != fenceDownIndex.end()) {
    fence = static_cast<int>(it - fenceDownIndex.begin());
    if (static_cast<std::size_t>(fence) < FenseTransform.size())
      tour.push_back(FenseTransform[static_cast<std::size_t>(fence)]);
    tour.push_back(item);
  }
  tour.push_back(item);
  // The fruit cabins and the upgrade centre name their building here once they exist.
  const Ref<Object> cabin;
  platform::log_info("MoveCamerasAroundOnUnlockingItem");
  if (CameraAnimator* cam = CameraAnimator::Instance.get())
    cam->start_sequence(cam->MoveCamerasAroundOnUnlockingItem(tour, fence, cabin));
}

platform::Sequence LevelDetails::SpwanRandomCollectableObject() {
  for (;;) {
    // The state is first tested after a wait of at least 5 s, and play ending is noticed only at
    // the next wake-up. Once ended, the sequence runs again only through another SetUp.
    co_await platform::wait_seconds(platform::Random::range(kSpawnMinWait, kSpawnMaxWait));
    isitemCreated = false;
    const GameManager* gm = GameManager::Instance.get();
    if (!gm || gm->currentGameState != GameStat::PLAYING) co_return;
    // Here an open fruit cabin with room drops a rock; the fruit cabins are not in the game yet.
  }
}

}  // namespace burrow
