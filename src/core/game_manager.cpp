#include "core/game_manager.hpp"

#include <algorithm>

#include "core/progress_keys.hpp"
#include "platform/log/log.hpp"
#include "platform/random/random.hpp"
#include "platform/scene/singleton.hpp"
#include "platform/time/clock.hpp"
#include "economy/shop_pads.hpp"
#include "presentation/camera_animator.hpp"
#include "soil/item.hpp"

namespace burrow {

using platform::Object;
using platform::Ref;

void GameManager::awake() {
  platform::claim_instance(Instance, *this);
  platform::set_target_frame_rate(60);
  if (!isDebugEnable) platform::set_log_enabled(false);
}

void GameManager::update() {
  Object* arrow = TutArrow_.get();
  Object* target = ArrowTarget.get();
  if (!target) {
    if (arrow) arrow->set_active(false);
    return;
  }
  Object* aim = TargetObj.get();
  if (!arrow || !aim) return;
  const platform::Vec3 t = target->position();
  aim->set_local_position({t.x, arrow->position().y, t.z});
  arrow->look_at(aim->position());
}

int GameManager::TutIndx() const { return keys::TutorialQueen.get(); }
void GameManager::TutIndx(int value) { keys::TutorialQueen.set(value); }

std::vector<Ref<Object>>* GameManager::FruitList(std::string_view fruitName) {
  // Compared in this order; the first match wins.
  if (fruitName == "StrawberryInit") return &StrawberryInit;
  if (fruitName == "Strawberry") return &Strawberry;
  if (fruitName == "Kiwi") return &Kiwi;
  if (fruitName == "Apple") return &Apple;
  if (fruitName == "Pear") return &Pear;
  if (fruitName == "PearTwo") return &PearTwo;
  return nullptr;
}

void GameManager::SetCubeList(std::string_view fruitName, Object& cube) {
  if (auto* list = FruitList(fruitName)) list->emplace_back(&cube);
}

void GameManager::RemoveCube(Object& cube) {
  const Item* item = cube.get_component<Item>();
  if (!item) return;
  auto* list = FruitList(item->fruitName);
  if (!list) return;
  const Ref<Object> ref(&cube);
  if (auto it = std::find(list->begin(), list->end(), ref); it != list->end()) list->erase(it);
}

const platform::AnimationCurve& GameManager::CurveOf(const Ref<GameManager>& gm,
                                                     platform::AnimationCurve GameManager::*curve) {
  static const platform::AnimationCurve kFlat;
  const GameManager* g = gm.get();
  return g ? g->*curve : kFlat;
}

Object* GameManager::TargetPlace() const {
  // The integer range excludes its top, so the last place never comes up; with one place the
  // range is 0..0 and that place is used.
  if (Places.empty()) return nullptr;
  const int i = platform::Random::range(0, static_cast<int>(Places.size()) - 1);
  return Places[static_cast<std::size_t>(i)].get();
}

// The camera director's tours run on this object, so they end with the scene.
void GameManager::SetTutorial() {
  const int step = TutIndx();
  if (step < 0 || static_cast<std::size_t>(step) >= TutPlaces.size()) return;
  if (Object* place = TutPlaces[static_cast<std::size_t>(step)].get()) SetTutorial(*place);
}

void GameManager::SetTutorial(Object& unlockItem) {
  if (CameraAnimator* cam = CameraAnimator::Instance.get())
    start_sequence(cam->MoveCameraAroundUnlockedObjs(Ref<Object>(&unlockItem)));
}

void GameManager::BackToPlayer(float timewait) {
  if (CameraAnimator* cam = CameraAnimator::Instance.get())
    start_sequence(cam->MoveCameraBackToPlayer(timewait));
}

void GameManager::BackToPlayer2(float timewait) {
  if (CameraAnimator* cam = CameraAnimator::Instance.get())
    start_sequence(cam->MoveCameraBackToPlayer2(timewait));
}

void GameManager::IEBattleAntUpgradeTut() { start_sequence(BattleAntUpgradeTut()); }

platform::Sequence GameManager::BattleAntUpgradeTut() {
  // The open flags are kept in the save whether or not the pads are in this scene, so the shops
  // are offered from the next visit on.
  QueenRecruiter::isOpened(1);
  if (Object* marker = QueenUpgrade.get()) SetTutorial(*marker);
  co_await platform::wait_seconds(2);
  burrow::BattleAntUpgrade::isOpened(1);
  if (Object* marker = BattleAntUpgrade.get()) SetTutorial(*marker);
  BackToPlayer2(2);
}

}  // namespace burrow
