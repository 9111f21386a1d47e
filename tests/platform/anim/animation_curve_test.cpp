#include <gtest/gtest.h>

#include <limits>

#include "platform/anim/animation_curve.hpp"

using platform::AnimationCurve;
using platform::CurveKey;

namespace {

TEST(AnimationCurve, HitsItsKeysAndClampsItsEnds) {
  const AnimationCurve c{{{0, 1, 0, 0}, {1, 3, 0, 0}, {2, 0, 0, 0}}};
  EXPECT_FLOAT_EQ(c.evaluate(0), 1);
  EXPECT_FLOAT_EQ(c.evaluate(1), 3);
  EXPECT_FLOAT_EQ(c.evaluate(2), 0);
  EXPECT_FLOAT_EQ(c.evaluate(-5), 1);
  EXPECT_FLOAT_EQ(c.evaluate(7), 0);
  // Flat tangents: the half-way point is the mean of the two keys.
  EXPECT_FLOAT_EQ(c.evaluate(0.5f), 2);
}

TEST(AnimationCurve, TangentsShapeTheSpan) {
  const AnimationCurve straight = AnimationCurve::linear(0, 0, 1, 1);
  for (float t : {0.1f, 0.25f, 0.5f, 0.9f}) EXPECT_NEAR(straight.evaluate(t), t, 1e-6);
  const AnimationCurve steep{{{0, 0, 0, 4}, {1, 0, -4, 0}}};
  EXPECT_NEAR(steep.evaluate(0.5f), 1.0f, 1e-6);  // the arc's peak
  EXPECT_GT(steep.evaluate(0.25f), 0);
}

TEST(AnimationCurve, EmptyAndSingleKeyCurves) {
  EXPECT_EQ(AnimationCurve{}.evaluate(0.3f), 0);
  const AnimationCurve one{{{0.5f, 7, 0, 0}}};
  EXPECT_EQ(one.evaluate(-1), 7);
  EXPECT_EQ(one.evaluate(9), 7);
}

TEST(AnimationCurve, FlightArcBetweenItsKeysAndAStepTangent) {
  const AnimationCurve arc = AnimationCurve::arc(1.0f);  // 0 → 1 at 0.5 → 0
  struct Case {
    float time;
    float expected;
  };
  // Hermite between (0, 0, out 4) and (0.5, 1, in 0) at u = 0.5: 0.125 · 0.5 · 4 + 0.5 = 0.75.
  for (const Case c : {Case{0.25f, 0.75f}, Case{0.5f, 1}, Case{0.75f, 0.75f}, Case{1.7f, 0}}) {
    SCOPED_TRACE(c.time);
    EXPECT_NEAR(arc.evaluate(c.time), c.expected, 1e-6f);
  }
  // An infinite tangent is a step: the left key's value holds up to the right key.
  const float inf = std::numeric_limits<float>::infinity();
  const AnimationCurve step{{{0, 1, 0, inf}, {1, 5, inf, 0}}};
  EXPECT_EQ(step.evaluate(0.99f), 1.0f);
  EXPECT_EQ(step.evaluate(1.0f), 5.0f);
}

}  // namespace
