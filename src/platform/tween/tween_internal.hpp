#pragma once
// Private to src/platform/tween: the record behind every tween handle and the small vector
// conversions the tween sources share. Nothing outside this folder includes it.

#include <cstdint>
#include <vector>

#include "platform/math/math.hpp"
#include "platform/memory/small_blocks.hpp"
#include "platform/scene/object.hpp"
#include "platform/scene/ref.hpp"
#include "platform/tween/tween.hpp"
#include "platform/ui/ui_rect.hpp"

namespace platform {
namespace tween_detail {

// Value tweens hand their value to a callback; every other kind moves an object.
[[nodiscard]] inline bool drives_object(TweenKind kind) noexcept {
  return kind != TweenKind::Float && kind != TweenKind::Vector2 && kind != TweenKind::Vector3;
}


inline Vec3 xyz(Vec4 v) { return {v.x, v.y, v.z}; }
inline Vec4 v4(Vec3 v) { return {v.x, v.y, v.z, 0}; }
inline Vec4 v4(Vec2 v) { return {v.x, v.y, 0, 0}; }

}  // namespace tween_detail

// Records are made while more tweens run at once than ever before; small blocks keep that off
// the heap as the colony grows.
struct TweenSystem::Record : RecycledMemory {
  std::uint32_t generation = 0;
  TweenKind kind = TweenKind::Float;
  Ease ease = Ease::Unset;
  LoopType loop_type = LoopType::Restart;
  RotateMode rotate_mode = RotateMode::Shortest;
  PathType path_type = PathType::Linear;
  Axis axis = Axis::X;
  bool alive = false;
  bool playing = false;
  bool complete = false;
  bool captured = false;  // start values read
  bool auto_kill = true;
  bool relative = false;
  bool has_target = false;
  bool backwards = false;  // a yoyo loop on its way back
  int loops = 1;           // < 0: forever
  int completed_loops = 0;
  int resolution = 10;
  std::int64_t hold_frame = 0;  // made or restarted in this frame: first advance is the next
  float duration = 0;
  double elapsed = 0;  // double: 1/60 s steps must add up to the duration exactly enough

  Ref<Object> target;
  Ref<UiRect> rect;
  Vec4 end{0};          // as given (an offset when relative)
  Vec4 from{0}, to{0};  // this loop's ends
  Vec4 first_from{0}, first_to{0};
  Quat q_from{1, 0, 0, 0}, q_to{1, 0, 0, 0};
  Quat q_first_from{1, 0, 0, 0}, q_first_to{1, 0, 0, 0};
  std::vector<Vec3> points;    // path points as given
  std::vector<Vec3> samples;   // the path from the start, as a polyline
  std::vector<float> lengths;  // distance along the polyline at each sample
  Vec3 path_shift{0};          // incremental path loops move the whole path

  ValueFn on_value;
  TweenCallback on_update;
  TweenCallback on_complete;
};

}  // namespace platform
