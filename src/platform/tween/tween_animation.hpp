#pragma once
// A tween prepared in the scene: set up once when its object is created, then restarted by game
// code (a spin played on every loop capture, a panel bounce). It is kept when it completes, so
// restart() can play it again from the start values it first read.

#include <string_view>

#include "platform/math/math.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/ref.hpp"
#include "platform/tween/tween.hpp"

namespace platform {

enum class TweenAnimationKind : std::uint8_t { Move, LocalMove, LocalRotate, Scale, AnchoredPosition };

class TweenAnimation : public Component {
 public:
  TweenAnimationKind kind = TweenAnimationKind::LocalRotate;  // what it drives
  Ref<Object> target;           // none: its own object
  Vec3 end_value{0, 0, 0};      // position, Euler degrees, scale or (x, y) anchored position
  bool relative = false;        // end_value is an offset from the start
  float duration = 1;           // [s] of one loop
  Ease ease = Ease::Unset;      // Unset plays OutQuad
  int loops = 1;                // -1: forever
  LoopType loop_type = LoopType::Restart;
  RotateMode rotate_mode = RotateMode::Euler;  // Euler so (0, 360, 0) relative is a full spin
  bool autoplay = false;        // plays once on creation

  // Plays from the start values; the first call reads them from the target.
  void restart();
  void pause();
  [[nodiscard]] bool is_playing() const noexcept { return handle_.playing(); }
  [[nodiscard]] TweenHandle handle() const noexcept { return handle_; }

 protected:
  void awake() override;
  void remap_refs(const CopyMap& map) override { target = map.map(target); }
  void on_destroy() override { handle_.kill(); }

 private:
  void prepare();
  // A copy is a fresh, unplayed animation: the tween belongs to the original.
  NotCopied<TweenHandle> handle_;
};

}  // namespace platform
