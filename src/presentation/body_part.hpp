#pragma once
// Records for the outfit editor: a named set of interchangeable body parts and a named suit. The
// game itself reads neither.

#include <string>
#include <vector>

#include "platform/scene/object.hpp"
#include "platform/scene/ref.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_text.hpp"

namespace burrow {

struct BodyPart {
  std::string bodyName;                                 // shown in the editor
  std::vector<platform::Ref<platform::Object>> bodyParts;  // the choices, one shown at a time
  platform::Ref<platform::UiButton> nextBodyPart, previosBodyPart;
  platform::Ref<platform::UiText> bodyNameDisplay;
  int currentIndex = 0;      // the choice shown
  bool visibleInSuit = false;
};

struct BodySuit {
  std::string suitName;
  platform::Ref<platform::Object> suitParts;  // the suit's root
};

}  // namespace burrow
