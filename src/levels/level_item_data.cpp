/*
 * Fills in one map entry from the level index and the stored progress, and passes the travel
 * button's press on to UiManager.
 */
#include "levels/level_item_data.hpp"

#include <string>

#include "levels/level_manager.hpp"
#include "presentation/ui_manager.hpp"

namespace burrow {

void LevelItemData::ShowHeader(int which) {
  const UiManager* ui = UiManager::Instance.get();
  platform::UiImage* header = MapLevelHeader.get();
  if (!ui || !header) return;
  // Only the upper bound is tested, so the index must not be negative; one past the list keeps the
  // current sprite.
  if (which < static_cast<int>(ui->levelItemHeader.size()))
    header->sprite = ui->levelItemHeader[static_cast<std::size_t>(which)];
}

void LevelItemData::SetUpLevel(int lindex) {
  object().set_active(true);
  if (platform::UiText* number = levelNumber.get()) number->text = std::to_string(lindex + 1);
  const LevelManager* levels = LevelManager::Instance.get();
  const int current = levels ? levels->CurrentLevelIndex() : 0;
  // With level index 3 being played, index 2 gets header 1 and index 3 gets header 0.
  ShowHeader(lindex < current ? 1 : 0);
}

void LevelItemData::EnableStarForLevel() { ShowHeader(1); }

void LevelItemData::TravelButtonclicked() {
  if (UiManager* ui = UiManager::Instance.get()) ui->OnPressedNextLevelButton();
}

}  // namespace burrow
