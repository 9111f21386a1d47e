/*
 * Fixes the text forms of numbers with tables of values and expected strings. The cases sit where
 * formatting tends to go wrong: exact halves, values that binary cannot hold exactly, carries into
 * a new digit, and small negatives that must not print as minus zero.
 */
#include <gtest/gtest.h>

#include "platform/format/number_text.hpp"

using namespace platform;

namespace {

// The text has just enough digits to read back as the same float, which for a third takes eight.
// Large values stay plain at 1e7 and have an exponent at 1e20.
TEST(NumberText, ShortestFloat) {
  const struct {
    float v;
    const char* text;
  } cases[] = {{150, "150"}, {12.5f, "12.5"}, {0, "0"}, {-0.0f, "0"}, {0.1f, "0.1"},
               {-2.25f, "-2.25"}, {10000, "10000"}, {1e7f, "10000000"}, {1.0f / 3, "0.33333334"},
               {1e20f, "1e+20"}};
  for (auto c : cases) EXPECT_EQ(float_text(c.v), c.text) << c.v;
}

TEST(NumberText, OneFixedDecimal) {
  const struct {
    float v;
    const char* text;
  } cases[] = {{12.97f, "13.0"}, {12.04f, "12.0"}, {12.25f, "12.3"}, {12.35f, "12.4"}, {0.45f, "0.4"},
               {0.05f, "0.1"},   {-1.25f, "-1.3"},  {-0.04f, "0.0"},  {150, "150.0"},
               {9.96f, "10.0"},  {0, "0.0"}};
  // 12.25 is an exact half: away from zero. 12.35f is 12.3500004 and 0.45f is 0.4499999881:
  // the float's true value decides, not its short text.
  for (auto c : cases) EXPECT_EQ(fixed1_text(c.v), c.text) << c.v;
}

TEST(NumberText, FixedDecimals) {
  const struct {
    double v;
    int decimals;
    const char* text;
  } cases[] = {{999.96, 1, "1000.0"},
               {-9.5, 0, "-10"},
               {9.4, 0, "9"},
               {-0.004, 2, "0.00"},
               {0.125, 2, "0.13"},
               {-99.995, 2, "-100.00"},
               {2.675, 2, "2.67"},
               {123456789.5, 0, "123456790"},
               {1e20, 2, "100000000000000000000.00"}};
  // As doubles, -99.995 is just past the half and 2.675 just short of it: the true value decides.
  for (auto c : cases) EXPECT_EQ(fixed_text(c.v, c.decimals), c.text) << c.v << " " << c.decimals;
}

TEST(NumberText, IntegerText) {
  EXPECT_EQ(int_text(0), "0");
  EXPECT_EQ(int_text(-42), "-42");
  EXPECT_EQ(int_text(2147483647), "2147483647");
}

// The value is not split into minutes of 60. It is rounded to a whole number and the colon goes
// before its last two digits: 125 reads 1:25, and 99.6 becomes 100 and reads 1:00.
TEST(NumberText, ClockPattern) {
  const struct {
    float v;
    const char* text;
  } cases[] = {{15, "0:15"}, {125, "1:25"}, {0, "0:00"}, {14.5f, "0:15"}, {14.4f, "0:14"},
               {-0.3f, "0:00"}, {5, "0:05"}, {1234, "12:34"}, {-125, "-1:25"}, {99.6f, "1:00"}};
  for (auto c : cases) EXPECT_EQ(clock_text(c.v), c.text) << c.v;
}

TEST(NumberText, VectorText) {
  EXPECT_EQ(vec_text(Vec2(0.5f, -0.25f)), "(0.50, -0.25)");
  EXPECT_EQ(vec_text(Vec3(1, 2, 3)), "(1.00, 2.00, 3.00)");
}

}  // namespace
