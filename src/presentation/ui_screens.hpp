#pragma once
// The screens' state: the start screen and how play is started from it, the play screen, the
// settings pop-up with the haptic switch, the win and game-over screens, and the level map with
// its progress bar.

#include <cstdint>
#include <string>
#include <vector>

#include "levels/level_item_data.hpp"
#include "platform/anim/animator.hpp"
#include "platform/scene/not_copied.hpp"
#include "platform/scene/object.hpp"
#include "platform/scene/ref.hpp"
#include "platform/ui/ui_image.hpp"

namespace burrow {

// How play is started from the start screen.
enum class StartButton : std::int32_t {
  SIMPLE = 0,  // a button
  SLIDE = 1,   // a drag
};

// One screen: its root object, its show and hide animations, how long hiding takes.
struct UIScreenClass {
  std::string About;                                   // designer's label
  platform::Ref<platform::Object> ScreenObject;        // shown and hidden as a whole
  platform::Ref<platform::Animator> ScreenAnimatior;   // plays the show and hide states
  float Startdelay = 0;                                // not read
  float EndDelay = 0.5f;                               // [s] before a hidden screen is switched off
};

struct UiScreens {
  UIScreenClass StartScreen;
  UIScreenClass GameWinScreen;
  UIScreenClass GamePlayScreen;
  UIScreenClass GameOverScreen;
  UIScreenClass SettingScreen;
  StartButton currentStartButton = StartButton::SIMPLE;
  std::vector<platform::Ref<platform::Object>> startBtnObjectSimple;  // shown in SIMPLE mode
  std::vector<platform::Ref<platform::Object>> startBtnObjectSlide;   // shown in SLIDE mode
  platform::Ref<platform::UiImage> HapticImg;  // the haptic switch's icon
  std::string HapticOnSprite;
  std::string HapticOffSprite;
  platform::Ref<platform::UiImage> SoundImg;  // the sound switch's icon
  std::string SoundOnSprite;                  // while sounds play
  std::string SoundOffSprite;                 // while muted
  std::vector<platform::Ref<platform::Object>> WinParticleObject;  // on when a level is won
  platform::Ref<platform::UiImage> ProgressImage;      // the level's coin goal as a fill
  platform::Ref<platform::UiImage> ProgressStarImage;  // the star at the bar's end
  std::string YelloProgressSprite;  // the bar once the goal is met
  std::string YelloStarSprite;      // the star once the goal is met
  float StartAllRockCount = 4;        // rocks of the level; set when the level starts
  float StartCollectedRockCount = 4;  // rocks cleared so far
  platform::NotCopied<bool> isPressed;  // the restart or travel was used; the next waits for the reload
  platform::Ref<platform::Object> MapScreen;  // the level map; the leader stands while it shows
  int LevelCount = 0;                         // index of the last level on the map
  platform::Ref<platform::Object> LevelEntryL;  // map entry template for odd levels
  platform::Ref<platform::Object> LevelEntryR;  // map entry template for even levels
  platform::Ref<platform::Object> LevelItemParent;
  std::vector<std::string> levelItemHeader;  // entry header: [0] not passed yet, [1] passed
  // The map entries, index = level index.
  platform::NotCopied<std::vector<platform::Ref<LevelItemData>>> lDatas;
  platform::NotCopied<bool> isMapUp;        // the map is shown
  platform::NotCopied<bool> levelAdvanced;  // the win has counted this level; travel only reloads
  platform::NotCopied<bool> goalWarned;     // the level's goal was found unusable, once

  static constexpr float kStartDelay = 0.2f;  // [s] from the tap to PLAYING
};

}  // namespace burrow
