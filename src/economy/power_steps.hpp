#pragma once
// The upgrade step tables and the small records the shop and the drills use. A step table is a
// designer's list of rows, read with ApplyPassedSteps: the last row the purchase counter has
// passed gives the current step.

#include <string>
#include <vector>

#include "core/passed_steps.hpp"
#include "platform/math/math.hpp"
#include "platform/scene/object.hpp"
#include "platform/scene/ref.hpp"

namespace platform {
class UiButton;
class UiImage;
class UiText;
}  // namespace platform

namespace burrow {

struct PowerUpdateClass {
  std::string About;        // designer's note
  int afterLevelIndex = 0;  // applies once the purchase counter is above this
  int priceIncreseby = 0;   // [coins] added to the price per purchase
  int powerIncreseBy = 0;   // added to the value per purchase
};

struct PowerUpdateFloatClass {
  std::string About;           // designer's note
  int afterLevelIndex = 0;     // applies once the purchase counter is above this
  float priceIncreseby = 0;    // [coins] added to the price per purchase
  float powerIncreseBy = 0;    // added to the value per purchase
};

// The dig-speed table: one price step, a dig step and a walking step.
struct PowerUpdateClass2 {
  std::string About;               // designer's note
  int afterLevelIndex = 0;         // applies once the purchase counter is above this
  int priceIncreseby = 0;          // [coins] added to the price per purchase
  float powerDigIncreseBy = 0;     // added to the dig speed per purchase
  float powerRegularIncreseBy = 0; // walking-speed step; loaded, applied by no upgrade
};

// The worker delay table: an int price step and a float value step.
struct PowerUpdateClass3 {
  std::string About;        // designer's note
  int afterLevelIndex = 0;  // applies once the purchase counter is above this
  int priceIncreseby = 0;   // [coins] added to the price per purchase
  float powerIncreseBy = 0; // added to the value per purchase
};

// Speed-to-trail-gap row; rows go from the highest speed down.
struct SpeedGapClass {
  std::string About;     // designer's note
  float afterSpeed = 0;  // the row applies to speeds above this
  int Gap = 0;           // [trail points] between follower ants
};

// The drills of one dig level, one object per character in each hand.
struct DrillObjectClass {
  std::vector<platform::Ref<platform::Object>> LeftHandObjectData;
  std::vector<platform::Ref<platform::Object>> RightHandObjectData;
  std::vector<platform::Vec3> DrillRotate;  // [degrees per frame] local spin while digging
};

// One shop button and its decorations.
struct PowerButtonUi {
  platform::Ref<platform::UiButton> Btn;   // interactable while affordable
  platform::Ref<platform::UiImage> icon;   // half transparent while not affordable
  platform::Ref<platform::UiText> Title;
  platform::Ref<platform::UiText> Lvl;     // "Level " and the display level
  platform::Ref<platform::Object> Arrow;   // shown while affordable
};

}  // namespace burrow
