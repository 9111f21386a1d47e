/*
 * Checks the integer and float ranges of Random and its seeding. The calls go through the class
 * and not an object, so the tests share one generator, and those that need a repeatable run seed
 * it first. Integer ranges leave out their top, while float ranges may return it.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/random/random.hpp"

using platform::Random;

namespace {

TEST(Random, IntRangeExcludesItsTop) {
  Random::seed(7);
  std::set<int> seen;
  // With three possible values, 2000 draws all but rule out missing one, so the set shows both
  // what comes up and that 3 does not.
  for (int i = 0; i < 2000; ++i) seen.insert(Random::range(0, 3));
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
}

TEST(Random, IntRangeWithNoRoomReturnsItsBottom) {
  const struct {
    int a, b;
  } cases[] = {{0, 0}, {5, 5}, {3, 1}, {0, -1}, {-4, -4}};
  for (auto c : cases) EXPECT_EQ(Random::range(c.a, c.b), c.a);
  EXPECT_EQ(Random::range(-2, -1), -2);
}

TEST(Random, IntRangeSpansExtremes) {
  for (int i = 0; i < 100; ++i) {
    // The span here is 2^32 − 1, more than a signed 32-bit subtraction can hold.
    const int v = Random::range(INT32_MIN, INT32_MAX);
    EXPECT_LT(v, INT32_MAX);
  }
}

TEST(Random, FloatRangeIncludesBothEnds) {
  Random::seed(1);
  float lo = 1, hi = 0;
  for (int i = 0; i < 200000; ++i) {
    const float v = Random::range(0.5f, 1.0f);
    ASSERT_GE(v, 0.5f);
    ASSERT_LE(v, 1.0f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_LT(lo, 0.5001f);
  EXPECT_GT(hi, 0.9999f);
  EXPECT_EQ(Random::range(2.0f, 2.0f), 2.0f);
  const float reversed = Random::range(3.0f, 1.0f);
  EXPECT_GE(reversed, 1.0f);
  EXPECT_LE(reversed, 3.0f);
}

TEST(Random, SameSeedSameSequence) {
  Random::seed(99);
  std::vector<int> a;
  for (int i = 0; i < 20; ++i) a.push_back(Random::range(0, 1000));
  Random::seed(99);
  std::vector<int> b;
  for (int i = 0; i < 20; ++i) b.push_back(Random::range(0, 1000));
  EXPECT_EQ(a, b);
  Random::seed(100);
  std::vector<int> c;
  for (int i = 0; i < 20; ++i) c.push_back(Random::range(0, 1000));
  EXPECT_NE(a, c);
}

}  // namespace
