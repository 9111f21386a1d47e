/*
 * Raises the object and dims its text by age, measured from the moment on_enable stored.
 */
#include "presentation/text_up.hpp"

#include <algorithm>

#include "platform/scene/object.hpp"
#include "platform/time/clock.hpp"
#include "platform/ui/world_text.hpp"

namespace burrow {

void TextUp::on_enable() {
  shownAt_ = platform::game_time();
  if (auto* text = object().get_component_in_children<platform::WorldText>(true)) {
    // A reused copy comes back faded: it shows at its first alpha again.
    if (!baseKnown_) baseAlpha_ = text->color.a;
    // Set after the first capture, so a later enable cannot take a faded alpha as the base.
    baseKnown_ = true;
    text->color.a = baseAlpha_;
  }
}

void TextUp::update() {
  object().translate({0, riseSpeed * platform::frame_time(), 0});
  auto* text = object().get_component_in_children<platform::WorldText>(true);
  if (!text) return;
  const float age = static_cast<float>(platform::game_time() - shownAt_);
  // With the defaults, age 0.85 gives (0.85 - 0.6) / 0.5 = 0.5, half the base alpha.
  const float fade = fadeTime > 0 ? std::clamp((age - fadeAfter) / fadeTime, 0.0f, 1.0f) : 1.0f;
  text->color.a = baseAlpha_ * (1 - fade);
}

}  // namespace burrow
