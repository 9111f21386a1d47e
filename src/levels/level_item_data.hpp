#pragma once
// One entry of the level map: the level's number, a header that tells passed levels apart, and
// the travel button and road shown once the level before it is complete.

#include "platform/scene/behaviour.hpp"
#include "platform/scene/object.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_text.hpp"

namespace burrow {

class LevelItemData : public platform::Behaviour {
 public:
  platform::Ref<platform::UiText> levelNumber;
  platform::Ref<platform::UiImage> MapLevelHeader;
  platform::Ref<platform::Object> TravelButton;  // shown when the level before is complete
  platform::Ref<platform::Object> TravelRoad;    // likewise

  // Shows the entry for level `lindex`: number lindex + 1, the passed header below the level
  // being played.
  void SetUpLevel(int lindex);
  // The passed header: the level's goal is met.
  void EnableStarForLevel();
  // The travel button's call.
  void TravelButtonclicked();

 private:
  void ShowHeader(int which);
};

}  // namespace burrow
