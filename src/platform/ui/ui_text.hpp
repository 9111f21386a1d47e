#pragma once
// A text widget on the canvas (counters, price labels, pop-up titles).

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/math/math.hpp"
#include "platform/scene/component.hpp"

namespace platform {

enum class TextAlign : std::uint8_t { Left, Center, Right };

class UiText final : public Component {
 public:
  std::string text;
  Color color{1, 1, 1, 1};
  float font_size = 48;             // [canvas units] line height
  TextAlign align = TextAlign::Center;  // within the widget's rect, vertically centred
  // Set: drawn at the player's text size where that fits the rect, smaller where a line would run
  // past the rect's width or the lines past its height.
  bool shrink_to_fit = false;
};

}  // namespace platform
