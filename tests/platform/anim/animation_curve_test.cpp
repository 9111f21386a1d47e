#include <gtest/gtest.h>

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

}  // namespace
