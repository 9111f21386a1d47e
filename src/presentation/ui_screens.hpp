#pragma once
// The screens' state: the start screen and how play is started from it, the play screen, and
// the level map.

#include <cstdint>
#include <string>

#include "platform/scene/object.hpp"
#include "platform/scene/ref.hpp"

namespace burrow {

// How play is started from the start screen.
enum class StartButton : std::int32_t {
  SIMPLE = 0,  // a button
  SLIDE = 1,   // a drag
};

// One screen: its root object and how long its hide animation takes.
struct UIScreenClass {
  std::string About;                          // designer's label
  platform::Ref<platform::Object> ScreenObject;  // shown and hidden as a whole
  float Startdelay = 0;                       // not read
  float EndDelay = 0.5f;                      // [s] before a hidden screen is switched off
};

struct UiScreens {
  UIScreenClass StartScreen;
  UIScreenClass GamePlayScreen;
  StartButton currentStartButton = StartButton::SIMPLE;
  platform::Ref<platform::Object> MapScreen;  // the level map; the leader stands while it shows

  static constexpr float kStartDelay = 0.2f;  // [s] from the tap to PLAYING
};

}  // namespace burrow
