/*
 * Evaluates a curve of timed keys: times outside the keys take the end values, and times between
 * two keys blend both values and tangents. The two factories build key lists for evaluate().
 */
#include "platform/anim/animation_curve.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

float AnimationCurve::evaluate(float time) const {
  if (keys.empty()) return 0;
  // Written as a negation so that a NaN time returns here too.
  if (keys.size() == 1 || !(time > keys.front().time)) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                     [](float t, const CurveKey& k) { return t < k.time; });
  const CurveKey& a = *(next - 1);
  const CurveKey& b = *next;
  const float span = b.time - a.time;
  if (span <= 0) return b.value;
  const float u = (time - a.time) / span;
  const float u2 = u * u, u3 = u2 * u;
  const float h00 = 2 * u3 - 3 * u2 + 1;
  const float h10 = u3 - 2 * u2 + u;
  const float h01 = -2 * u3 + 3 * u2;
  const float h11 = u3 - u2;
  // A tangent may be infinite (a step); then the curve holds the left value.
  if (!std::isfinite(a.out_tangent) || !std::isfinite(b.in_tangent)) return a.value;
  // Tangents are slopes per second while u runs from 0 to 1, so span rescales them.
  return h00 * a.value + h10 * span * a.out_tangent + h01 * b.value + h11 * span * b.in_tangent;
}

AnimationCurve AnimationCurve::linear(float t0, float v0, float t1, float v1) {
  const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
  return AnimationCurve{{{t0, v0, slope, slope}, {t1, v1, slope, slope}}};
}

AnimationCurve AnimationCurve::arc(float peak) {
  // With peak 1, time 0.25 gives 0.25 + 0.5 = 0.75.
  return AnimationCurve{{{0, 0, 0, 4 * peak}, {0.5f, peak, 0, 0}, {1, 0, -4 * peak, 0}}};
}

}  // namespace platform
