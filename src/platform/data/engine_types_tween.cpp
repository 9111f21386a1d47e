/*
 * Describes the tween component and the enumerations it uses to the type registry. Ease names come
 * from ease_name in a loop, while the shorter enumerations are spelled out by hand. The
 * enumerations are registered first, then the component whose fields use them.
 */
#include <string>
#include <utility>
#include <vector>

#include "platform/data/engine_type_groups.hpp"
#include "platform/data/ranges.hpp"
#include "platform/data/type_registry.hpp"
#include "platform/tween/ease.hpp"
#include "platform/tween/tween.hpp"
#include "platform/tween/tween_animation.hpp"

namespace platform {

void register_tween_types(TypeRegistry& r) {
  std::vector<std::pair<std::string, Ease>> eases;
  // Both ends are included, and the enumerators between them must have consecutive values. An ease
  // added after InOutBounce would stay unknown to files until this bound is moved.
  for (int e = static_cast<int>(Ease::Unset); e <= static_cast<int>(Ease::InOutBounce); ++e)
    eases.emplace_back(std::string(ease_name(static_cast<Ease>(e))), static_cast<Ease>(e));
  r.enumeration<Ease>("Ease", eases);
  r.enumeration<LoopType>("LoopType", {{"Restart", LoopType::Restart},
                                       {"Incremental", LoopType::Incremental},
                                       {"Yoyo", LoopType::Yoyo}});
  r.enumeration<RotateMode>("RotateMode",
                            {{"Shortest", RotateMode::Shortest}, {"Euler", RotateMode::Euler}});
  using Kind = TweenAnimationKind;
  // A new kind must be added to this list before a file can name it.
  r.enumeration<Kind>("TweenAnimationKind", {{"Move", Kind::Move},
                                             {"LocalMove", Kind::LocalMove},
                                             {"LocalRotate", Kind::LocalRotate},
                                             {"Scale", Kind::Scale},
                                             {"AnchoredPosition", Kind::AnchoredPosition}});
  // A single endValue serves whichever kind is picked. loops accepts -1 as its one negative value.
  r.component<TweenAnimation>("TweenAnimation")
      .field("kind", &TweenAnimation::kind)
      .field("target", &TweenAnimation::target)
      .field("endValue", &TweenAnimation::end_value)
      .field("relative", &TweenAnimation::relative)
      .field("duration", &TweenAnimation::duration)
      .range(ranges::kSeconds)
      .field("ease", &TweenAnimation::ease)
      .field("loops", &TweenAnimation::loops)
      .range(-1, 1000000)
      .field("loopType", &TweenAnimation::loop_type)
      .field("rotateMode", &TweenAnimation::rotate_mode)
      .field("autoplay", &TweenAnimation::autoplay);
}

}  // namespace platform
