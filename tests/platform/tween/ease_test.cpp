/*
 * Pins down the easing curves through their public functions alone. A table of hand-worked points
 * fixes the shape of selected curves, then two loops over one shared list check what must hold for
 * each listed curve: exact ends, clamped input and a name that converts back to the same value.
 * Unset goes through all of this as a curve of its own.
 */
#include "platform/tween/ease.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform;

namespace {

// Kept by hand: a new Ease value missing here is silently skipped by both loops below.
constexpr Ease kAll[] = {
    Ease::Unset,     Ease::Linear,    Ease::InSine,    Ease::OutSine,    Ease::InOutSine,
    Ease::InQuad,    Ease::OutQuad,   Ease::InOutQuad, Ease::InCubic,    Ease::OutCubic,
    Ease::InOutCubic, Ease::InQuart,  Ease::OutQuart,  Ease::InOutQuart, Ease::InQuint,
    Ease::OutQuint,  Ease::InOutQuint, Ease::InExpo,   Ease::OutExpo,    Ease::InOutExpo,
    Ease::InCirc,    Ease::OutCirc,   Ease::InOutCirc, Ease::InBack,     Ease::OutBack,
    Ease::InOutBack, Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, Ease::InBounce,
    Ease::OutBounce, Ease::InOutBounce};

TEST(Ease, ValuesAtKnownPoints) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // Worked by hand, e.g. OutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375. InBack dips below zero, so
  // results must not be clamped to 0..1.
  const Case cases[] = {
      {Ease::Linear, 0.25f, 0.25f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.25f, 0.4375f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::Unset, 0.5f, 0.75f},  // no easing set plays ease-out quadratic
      {Ease::Unset, 0.25f, 0.4375f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.5f, 0.5f},
      {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::InSine, 0.5f, 1 - std::sqrt(0.5f)},
      {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
      {Ease::OutExpo, 0.5f, 0.96875f},
      {Ease::InBack, 0.5f, -0.0876975f},
      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InOutBounce, 0.5f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << ease_name(c.ease) << " at " << c.t);
    EXPECT_NEAR(ease_value(c.ease, c.t), c.expected, 1e-5f);
  }
}

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndClampsItsInput) {
  for (Ease e : kAll) {
    SCOPED_TRACE(ease_name(e));
    // Exact, not near: a tween lands on its end through these values.
    EXPECT_EQ(ease_value(e, 0), 0.0f);
    EXPECT_EQ(ease_value(e, 1), 1.0f);
    EXPECT_EQ(ease_value(e, -0.5f), 0.0f);
    EXPECT_EQ(ease_value(e, 1.5f), 1.0f);
    // NaN compares false with everything, so range checks alone could let it through.
    EXPECT_EQ(ease_value(e, std::nanf("")), 0.0f);
    // Close to the ends the curves approach them (no jump at either end).
    EXPECT_NEAR(ease_value(e, 1e-4f), 0.0f, 0.02f);
    // The circular curves need this tolerance: InCirc at 0.9999 is still about 0.014 short of 1.
    EXPECT_NEAR(ease_value(e, 1 - 1e-4f), 1.0f, 0.02f);
  }
}

TEST(Ease, NamesRoundTripAndUnknownNamesAreRefused) {
  for (Ease e : kAll) {
    SCOPED_TRACE(ease_name(e));
    // An empty optional never equals a value, so an unrecognised name fails here too, as would two
    // curves sharing one name.
    EXPECT_EQ(ease_from_name(ease_name(e)), e);
  }
  EXPECT_EQ(ease_from_name("InOutQuad"), Ease::InOutQuad);
  EXPECT_FALSE(ease_from_name("inoutquad").has_value());
  EXPECT_FALSE(ease_from_name("").has_value());
}

}  // namespace
