#pragma once
// A curve of keys with tangents, evaluated by time: cubic Hermite between keys, flat (clamped) past
// the first and last key. The flight curves of cubes and gems are these.

#include <vector>

namespace platform {

struct CurveKey {
  float time = 0;
  float value = 0;
  float in_tangent = 0;   // slope arriving at the key [value per second]
  float out_tangent = 0;  // slope leaving the key [value per second]
};

struct AnimationCurve {
  std::vector<CurveKey> keys;  // sorted by time

  // No keys: 0. One key: its value everywhere.
  [[nodiscard]] float evaluate(float time) const;

  // Two keys from (t0, v0) to (t1, v1), straight.
  [[nodiscard]] static AnimationCurve linear(float t0, float v0, float t1, float v1);
  // 0 at 0, `peak` at 0.5, 0 at 1, smooth: the usual arc of a thrown object.
  [[nodiscard]] static AnimationCurve arc(float peak = 1.0f);
};

}  // namespace platform
