#pragma once
// Arcs for flying objects: cubes and gems thrown onto an ant's back or onto the sell pile, and the
// little hops of worker ants.

#include "platform/anim/animation_curve.hpp"
#include "platform/math/math.hpp"

namespace burrow {

struct EMath {
  // Straight from start to end by t (clamped to 0..1), lifted by curve(t) × height (t unclamped).
  [[nodiscard]] static platform::Vec3 ParabolaAnimationCurve(const platform::AnimationCurve& curve,
                                                             platform::Vec3 start,
                                                             platform::Vec3 end, float height,
                                                             float t);
  // x and z move straight towards end by at most t units; y moves towards end.y by at most t, plus
  // 4 × (height × t − height × t²).
  [[nodiscard]] static platform::Vec3 Parabola(platform::Vec3 start, platform::Vec3 end,
                                               float height, float t);
};

}  // namespace burrow
