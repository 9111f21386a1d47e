// The level map and the level's way out: the progress bar towards the coin goal, the map's
// entries, and the restart / travel control that moves on to the next level behind a fade.

#include <algorithm>
#include <string>

#include "core/game_manager.hpp"
#include "core/progress_keys.hpp"
#include "core/tutorial_manager.hpp"
#include "economy/booster.hpp"
#include "economy/power_settings.hpp"
#include "levels/level_details.hpp"
#include "levels/level_manager.hpp"
#include "platform/data/resources.hpp"
#include "platform/format/number_text.hpp"
#include "platform/log/log.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/ui_rect.hpp"
#include "presentation/ui_manager.hpp"

namespace burrow {

void UiManager::SetUpMap() {
  platform::Scene* scene = platform::Scene::current();
  platform::Object* parent = LevelItemParent.get();
  if (!scene || !parent) return;  // a scene without a map
  // The loop below includes this value, so it is the highest level index rather than a count. With
  // Maxlevels 5 the valid indices are 0 to 4, and a LevelCount of 7 is cut to 4.
  int last = LevelCount;
  if (const LevelManager* levels = LevelManager::Instance.get();
      levels && last > levels->Maxlevels - 1) {
    platform::log_warning("UiManager: LevelCount " + std::to_string(LevelCount) +
                          " is past the last level template; the map stops at level " +
                          std::to_string(levels->Maxlevels));
    last = levels->Maxlevels - 1;
  }
  std::vector<platform::Ref<LevelItemData>>& entries = lDatas;
  entries.clear();
  // Counts down and inserts at the front, so entries[i] ends up as level i. The progress methods
  // index the list by level and depend on that order.
  for (int i = last; i >= 0; --i) {
    // Odd levels use the L template and even ones the R template, so the entries alternate.
    const platform::Object* original = (i % 2 != 0 ? LevelEntryL : LevelEntryR).get();
    if (!original) {
      platform::log_warning("UiManager: no map entry template for level " + std::to_string(i) +
                            "; the map is left empty");
      entries.clear();
      return;
    }
    platform::Object& copy = scene->instantiate(*original, *parent);
    // Level 0 at the bottom, one entry height apart: a road climbing the map.
    if (auto* rect = copy.get_component<platform::UiRect>())
      rect->anchored_position.y += static_cast<float>(i) * rect->size.y;
    LevelItemData* entry = copy.get_component<LevelItemData>();
    if (entry) entry->SetUpLevel(i);
    // A copy without LevelItemData still adds a null reference, which keeps the later indices in
    // step; readers check for null.
    entries.insert(entries.begin(), platform::Ref<LevelItemData>(entry));
  }
}

void UiManager::ExecuteMap(bool on) {
  // A repeated call with the same value does nothing, so staying on the map cannot start the win
  // sequence twice.
  if (on == static_cast<bool>(isMapUp)) return;
  isMapUp = on;
  if (!on) {
    TurnOffMap();
    return;
  }
  TurnOnMap();
  // Walking into the map with the goal met is how a level is won.
  const GameManager* gm = GameManager::Instance.get();
  // The goal is tested when the map opens, not while it stays open, and a game in another state
  // than PLAYING does not win.
  if (gm && gm->currentGameState == GameStat::PLAYING && LevelGoalMet())
    start_sequence(GameWinScreenOn());
}

void UiManager::TurnOnMap() {
  if (platform::Object* map = MapScreen.get()) map->set_active(true);
}

void UiManager::TurnOffMap() {
  if (platform::Object* map = MapScreen.get()) map->set_active(false);
}

// Without a level manager the goal counts as unmet. Reaching RequireCoin exactly is enough.
bool UiManager::LevelGoalMet() const {
  const LevelManager* levels = LevelManager::Instance.get();
  return levels && levels->currentCoin >= levels->RequireCoin;
}

void UiManager::UpdateLevelProgress() {
  const LevelManager* levels = LevelManager::Instance.get();
  if (!levels) return;
  // The flag limits the warning to one per object, however often progress is updated.
  if (levels->RequireCoin <= 0 && !goalWarned) {
    goalWarned = true;
    platform::log_warning("LevelManager: RequireCoin is not positive; the level counts as complete");
  }
  // 30 of 40 coins fills the bar to 0.75. A goal of zero or less shows a full bar instead of
  // dividing by it.
  const float fill = levels->RequireCoin > 0 ? levels->currentCoin / levels->RequireCoin : 1.0f;
  if (platform::UiImage* bar = ProgressImage.get()) bar->set_fill_amount(fill);
  if (!LevelGoalMet()) return;
  if (platform::UiImage* bar = ProgressImage.get()) bar->sprite = YelloProgressSprite;
  if (platform::UiImage* star = ProgressStarImage.get()) star->sprite = YelloStarSprite;
  const std::vector<platform::Ref<LevelItemData>>& entries = lDatas;
  const int current = levels->CurrentLevelIndex();
  // The last level has no next entry to travel to, so it stops here: with 5 entries, index 4
  // returns. The size is cast to int before the subtraction, so an empty list gives -1 rather than
  // a huge unsigned number.
  if (current < 0 || current >= static_cast<int>(entries.size()) - 1) return;
  // The travel button belongs to the next level's entry, while the road and star belong to the
  // current one.
  if (const LevelItemData* next = entries[static_cast<std::size_t>(current) + 1].get())
    if (platform::Object* button = next->TravelButton.get()) button->set_active(true);
  if (LevelItemData* here = entries[static_cast<std::size_t>(current)].get()) {
    if (platform::Object* road = here->TravelRoad.get()) road->set_active(true);
    here->EnableStarForLevel();
  }
}

void UiManager::UpdateLevelProgressTutorial() {
  // Each call counts one more rock, so the caller must call it once per rock collected.
  StartCollectedRockCount += 1;
  const float fill =
      StartAllRockCount > 0 ? StartCollectedRockCount / StartAllRockCount : 1.0f;
  if (platform::UiImage* bar = ProgressImage.get()) bar->set_fill_amount(fill);
  if (StartCollectedRockCount < StartAllRockCount) return;
  if (platform::UiImage* bar = ProgressImage.get()) bar->sprite = YelloProgressSprite;
  if (platform::UiImage* star = ProgressStarImage.get()) star->sprite = YelloStarSprite;
  const LevelManager* levels = LevelManager::Instance.get();
  const std::vector<platform::Ref<LevelItemData>>& entries = lDatas;
  const int current = levels ? levels->CurrentLevelIndex() : 0;
  // Unlike UpdateLevelProgress, this accepts the last entry, because it switches on the current
  // entry's own button and needs no next one. Without a level manager it uses level 0.
  if (current < 0 || current >= static_cast<int>(entries.size())) return;
  if (const LevelItemData* here = entries[static_cast<std::size_t>(current)].get()) {
    if (platform::Object* button = here->TravelButton.get()) button->set_active(true);
    if (platform::Object* road = here->TravelRoad.get()) road->set_active(true);
  }
}

void UiManager::UpdateTargetProgression(int /*progress*/) {}

void UiManager::OnPressedRestart() {
  // A second press while the scene fades would advance the level again, so it is ignored.
  if (isPressed) return;
  if (TutorialManager* tutorial = TutorialManager::Instance.get())
    tutorial->isTutorialDone(1);
  else
    keys::isTutorialDone.set(1);
  // A won level has been counted already; travelling on from it must not skip the next one.
  LevelManager* levels = LevelManager::Instance.get();
  // From level 2 this moves to level 3; when levelAdvanced is set the index already points there
  // and stays.
  if (levels && !levelAdvanced) levels->CurrentLevelIndex(levels->CurrentLevelIndex() + 1);
  std::string line = "Next level " + std::to_string(levels ? levels->CurrentLevelIndex() : 0);
  if (const PowerSettings* power = PowerSettings::Instance.get()) {
    // Dig speed goes back to its starting value for the next level; the other upgrades are not
    // touched here.
    power->SetValue(Upgrade::Speed, power->startingAntDigSpeedCount);
    line += ", dig speed back to " + platform::float_text(power->startingAntDigSpeedCount);
  }
  platform::log_info(line);
  // Set before the reload is tried and not cleared if it fails, so pressing again cannot skip a
  // level.
  isPressed = true;
  platform::Scene* scene = platform::Scene::current();
  // No scene or no resource system leads to the same warning as a refused reload; the level index
  // has moved on by then.
  platform::Resources* resources = scene ? scene->system<platform::Resources>() : nullptr;
  if (!resources || !resources->reload_scene(platform::Color{0, 0, 0, 1}, 1))
    platform::log_warning("UiManager: the scene cannot be reloaded; the next level waits for a restart");
}

// Shares the restart path, and with it the isPressed guard, so pressing both buttons advances one
// level at most.
void UiManager::OnPressedNextLevelButton() { OnPressedRestart(); }

// The door and the key object are handled independently, so a missing one does not hold back the
// other.
void UiManager::openLevel1Bridge() {
  if (LevelDetails* level = LevelDetails::Instance.get()) level->GoDownTutorialDoor();
  if (Booster* booster = Booster::Instance.get()) booster->RemoveKeyObject();
}

}  // namespace burrow
