#include <gtest/gtest.h>

#include "core/e_math.hpp"

using namespace burrow;
using platform::AnimationCurve;
using platform::Vec3;

namespace {

TEST(EMath, CurveArcRisesByTheCurveTimesHeight) {
  const AnimationCurve arc = AnimationCurve::arc(1.0f);
  const Vec3 a(0, 0, 0), b(10, 2, 0);
  const Vec3 mid = EMath::ParabolaAnimationCurve(arc, a, b, 20, 0.5f);
  EXPECT_FLOAT_EQ(mid.x, 5);
  EXPECT_FLOAT_EQ(mid.y, 1 + 20);  // halfway up the line, plus the peak
  EXPECT_EQ(EMath::ParabolaAnimationCurve(arc, a, b, 20, 0), a);
  EXPECT_EQ(EMath::ParabolaAnimationCurve(arc, a, b, 20, 1), b);
  // Past the end the position stays at the end; the curve (clamped by its last key) adds 0.
  EXPECT_EQ(EMath::ParabolaAnimationCurve(arc, a, b, 20, 1.5f), b);
}

TEST(EMath, CurveLiftUsesTheUnclampedTime) {
  // A curve still rising past t = 1 lifts the end point even though the line stops there.
  const AnimationCurve rising = AnimationCurve::linear(0, 0, 2, 2);
  const Vec3 p = EMath::ParabolaAnimationCurve(rising, {0, 0, 0}, {4, 0, 0}, 1, 1.5f);
  EXPECT_FLOAT_EQ(p.x, 4);
  EXPECT_FLOAT_EQ(p.y, 1.5f);
}

TEST(EMath, ParabolaStepsByAtMostT) {
  const Vec3 p = EMath::Parabola({0, 0, 0}, {3, 5, 4}, 0.15f, 1);
  EXPECT_NEAR(p.x, 0.6f, 1e-6);  // 1 unit along the 3-4-5 ground line
  EXPECT_NEAR(p.z, 0.8f, 1e-6);
  EXPECT_NEAR(p.y, 1.0f, 1e-6);  // 4 × (0.15 − 0.15) = 0 at t = 1
  const Vec3 q = EMath::Parabola({0, 0, 0}, {3, 0, 4}, 0.15f, 0.5f);
  EXPECT_NEAR(q.y, 4 * (0.075f - 0.0375f), 1e-6);
  const Vec3 near_end = EMath::Parabola({0, 1, 0}, {0.1f, 1, 0}, 0, 0.5f);
  EXPECT_EQ(near_end, Vec3(0.1f, 1, 0)) << "an end closer than t is reached";
  const Vec3 same = EMath::Parabola({2, 0, 2}, {2, 0, 2}, 0, 0.3f);
  EXPECT_EQ(same, Vec3(2, 0, 2));
}

}  // namespace
