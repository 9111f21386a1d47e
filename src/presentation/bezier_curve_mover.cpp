/*
 * Samples a Bézier curve at evenly spaced parameters and writes the results to a LineRenderer.
 * Each update calls DrawBezierCurve, which asks CalculateBezierPoint for every line point, and
 * that weights the control points through BinomialCoefficient. Control points are read afresh on
 * each draw, so a shift by MoveControlPoints shows at the next one.
 */
#include "presentation/bezier_curve_mover.hpp"

#include <algorithm>
#include <cmath>

#include "platform/format/number_text.hpp"
#include "platform/log/log.hpp"
#include "platform/time/clock.hpp"

namespace burrow {

void BezierCurveMover::start() {
  platform::LineRenderer* line = lineRenderer.get();
  if (!line) return;
  // A negative count must be raised to 0 before the cast, which would turn it into a huge size.
  line->set_point_count(static_cast<std::size_t>(std::max(numPoints, 0)));
  line->start_width = kLineWidth;
  line->end_width = kLineWidth;
}

void BezierCurveMover::update() { DrawBezierCurve(); }

void BezierCurveMover::DrawBezierCurve() {
  platform::log_info("numPoints " + platform::int_text(numPoints));
  platform::LineRenderer* line = lineRenderer.get();
  if (!line || numPoints <= 0) return;
  // numPoints may change after start, so the line is resized before its points are written.
  if (line->point_count() != static_cast<std::size_t>(numPoints))
    line->set_point_count(static_cast<std::size_t>(numPoints));
  // A single point would divide by zero: it sits at the curve's start.
  const float last = numPoints > 1 ? static_cast<float>(numPoints - 1) : 1.0f;
  for (int i = 0; i < numPoints; ++i)
    line->set_point(static_cast<std::size_t>(i),
                    CalculateBezierPoint(controlPoints, static_cast<float>(i) / last));
}

platform::Vec3 BezierCurveMover::CalculateBezierPoint(
    std::span<const platform::Ref<platform::Object>> points, float t) {
  const int n = static_cast<int>(points.size());
  float x = 0, z = 0;
  for (int k = 0; k < n; ++k) {
    const platform::Object* p = points[static_cast<std::size_t>(k)].get();
    if (!p) continue;  // a removed point weighs nothing
    // With three points at t = 0.5 the weights are 0.25, 0.5 and 0.25. At t = 0 or 1 std::pow(0,
    // 0) gives 1, so the curve meets its end points exactly.
    const float w = BinomialCoefficient(n - 1, k) * std::pow(t, static_cast<float>(k)) *
                    std::pow(1 - t, static_cast<float>(n - 1 - k));
    x += w * p->position().x;
    z += w * p->position().z;
  }
  return {x, kCurveHeight, z};
}

float BezierCurveMover::BinomialCoefficient(int n, int k) {
  float c = 1;
  // Builds the coefficient without factorials: n = 4, k = 2 gives 3/1 * 4/2 = 6, and k = 0 leaves
  // 1.
  for (int i = 1; i <= k; ++i) c *= static_cast<float>(n - k + i) / static_cast<float>(i);
  return c;
}

void BezierCurveMover::MoveControlPoints() {
  const auto time = static_cast<float>(platform::game_time());
  const platform::Vec3 step(0.5f * std::sin(time * moveSpeed), 0.5f * std::cos(time * moveSpeed), 0);
  for (const auto& ref : controlPoints)
    if (platform::Object* p = ref.get()) p->set_position(p->position() + step);
}

}  // namespace burrow
