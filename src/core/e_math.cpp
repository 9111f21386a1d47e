/*
 * Computes points on arcs from plain arguments, keeping no state between calls.
 */
#include "core/e_math.hpp"

#include <algorithm>

namespace burrow {

using platform::Vec2;
using platform::Vec3;

Vec3 EMath::ParabolaAnimationCurve(const platform::AnimationCurve& curve, Vec3 start, Vec3 end,
                                   float height, float t) {
  const float u = std::clamp(t, 0.0f, 1.0f);
  Vec3 p = start + (end - start) * u;
  p.y += curve.evaluate(t) * height;
  return p;
}

Vec3 EMath::Parabola(Vec3 start, Vec3 end, float height, float t) {
  const Vec2 from(start.x, start.z), to(end.x, end.z);
  Vec2 flat = to;
  const float dist = glm::length(to - from);
  // A step of dist or more lands exactly on the end, and dist > 0 prevents division by zero.
  if (dist > t && dist > 0) flat = from + (to - from) / dist * t;
  // With height 2, t = 0.5 lifts by 4 × (1 − 0.5) = 2, and t = 1 by 0.
  const float y = platform::move_towards(start.y, end.y, t) + 4 * (height * t - height * t * t);
  return {flat.x, y, flat.y};
}

}  // namespace burrow
