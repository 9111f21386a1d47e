#pragma once
// Draws a Bézier curve through the world positions of its control points on a line, flat at
// height 0.6, redrawn every frame so moving a control point bends the curve.

#include <span>
#include <vector>

#include "platform/math/math.hpp"
#include "platform/render/line_renderer.hpp"
#include "platform/scene/behaviour.hpp"
#include "platform/scene/object.hpp"
#include "platform/scene/ref.hpp"

namespace burrow {

class BezierCurveMover : public platform::Behaviour {
 public:
  static constexpr float kCurveHeight = 0.6f;  // [world units] whatever the points' heights
  static constexpr float kLineWidth = 0.1f;    // [world units]

  std::vector<platform::Ref<platform::Object>> controlPoints;
  int numPoints = 100;   // points on the line [Limit: >= 2]
  float moveSpeed = 1;   // [radians per second] of MoveControlPoints' circling
  platform::Ref<platform::LineRenderer> lineRenderer;

  void DrawBezierCurve();
  // Nudges every control point along a small circle (bound to a scene event).
  void MoveControlPoints();

  // The Bernstein sum of the points' x and z at t, at the curve's height; the origin's x and z
  // without points.
  [[nodiscard]] static platform::Vec3 CalculateBezierPoint(
      std::span<const platform::Ref<platform::Object>> points, float t);
  [[nodiscard]] static float BinomialCoefficient(int n, int k);

 protected:
  void start() override;
  void update() override;
};

}  // namespace burrow
