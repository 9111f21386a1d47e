/*
 * Checks the conversion between float vectors and Clipper's integer points, and the circle that
 * AntClipper cuts out of the terrain. The circle follows from clipPosition, radius and
 * segmentCount; RuntimeClipping first derives clipPosition from the object's and the terrain's
 * positions and then cuts the cells it touches. Radius is itself set from diameter during
 * start-up, so it matters whether a test steps frames.
 */
#include "soil/ant_clipper.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "soil_fixture.hpp"
#include "soil/vector_ex.hpp"

using burrow::AntClipper;
using burrow::IntPoint;
using burrow::VectorEx;
using platform::Vec2;

namespace {

// One unit is 100000 steps, so 1.5 becomes 150000. NaN turns into 0, and infinities or finite
// values too large for the range stop at plus or minus kMaxCoordinate, which keeps the integer
// conversion defined.
TEST(VectorExTest, FixedPointTruncatesTowardZeroAndClampsBrokenInput) {
  struct Case {
    Vec2 v;
    IntPoint p;
  };
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  constexpr std::int64_t M = VectorEx::kMaxCoordinate;
  const Case cases[] = {
      {{1.5f, -2.25f}, {150000, -225000}},
      {{0.000019f, -0.000019f}, {1, -1}},  // 1.9 units: truncated, not rounded
      {{kNaN, 1}, {0, 100000}},
      {{kInf, -kInf}, {M, -M}},
      {{1e30f, -1e30f}, {M, -M}},
  };
  for (const Case& c : cases) {
    const IntPoint p = VectorEx::ToVector2i(c.v);
    EXPECT_EQ(p.X, c.p.X) << c.v.x;
    EXPECT_EQ(p.Y, c.p.Y) << c.v.y;
  }
  EXPECT_EQ(VectorEx::ToVector2f({150000, -225000}), Vec2(1.5f, -2.25f));
  EXPECT_EQ(VectorEx::ToVector3f(IntPoint{50000, 100000}), platform::Vec3(0.5f, 1, 0));
}

class AntClipperTest : public burrow_test::SoilTest {};

// Ten segments make steps of 36 degrees from straight down. The second point is (-1.2 sin 36°,
// -1.2 cos 36°), about (-0.70534, -0.97082), which becomes (-70534, -97082).
TEST_F(AntClipperTest, CircleStartsBelowTheCentreAndGoesClockwise) {
  AntClipper& c = clipper();
  ASSERT_EQ(c.segmentCount, 10);
  ASSERT_FLOAT_EQ(c.radius, 1.2f);
  const burrow::Polygon& v = c.GetVertices();
  ASSERT_EQ(v.size(), 10u);
  EXPECT_EQ(v[0], IntPoint(0, -120000));
  EXPECT_EQ(v[1], IntPoint(-70534, -97082));
  EXPECT_EQ(v[2], IntPoint(-114126, -37082));
  // Clockwise in the terrain plane: Clipper's orientation test says so.
  EXPECT_FALSE(ClipperLib::Orientation(v));
}

TEST_F(AntClipperTest, BoundsAreTheSquareAroundTheCircle) {
  AntClipper& c = clipper();
  c.clipPosition = {3, -1};
  c.radius = 0.5f;
  const burrow::ClipBounds b = c.GetBounds();
  EXPECT_EQ(b.lowerPoint, Vec2(2.5f, -1.5f));
  EXPECT_EQ(b.upperPoint, Vec2(3.5f, -0.5f));
}

// The limit is 1.2 + 0.5 = 1.7 and is tested per axis, not as a distance: a cell centre at (1.69,
// 1.69) is about 2.39 away and still counts.
TEST_F(AntClipperTest, OverlapIsStrictAtRadiusPlusHalfACell) {
  AntClipper& c = clipper();
  c.clipPosition = {0, 0};
  c.radius = 1.2f;
  struct Case {
    Vec2 cell;
    bool touched;
  };
  const Case cases[] = {
      {{1.7f, 0}, false},     // exactly radius + size / 2 away along x
      {{1.69f, 0}, true},
      {{0, -1.7f}, false},    // and along y
      {{1.69f, 1.69f}, true},  // both axes inside the square: the corner counts
      {{1.69f, 1.71f}, false},
  };
  for (const Case& k : cases)
    EXPECT_EQ(c.CheckBlockOverlapping(k.cell, 1.0f), k.touched) << k.cell.x << "," << k.cell.y;
}

// The start-up sequence reads diameter once, about 0.2 s in, and halves it: 0.8 gives 0.4. The
// later 2.0 has no effect until UpdateDiameter turns it into 1.0.
TEST_F(AntClipperTest, RadiusFollowsTheDiameterFromTheBeginSequenceOn) {
  AntClipper& c = clipper();
  c.diameter = 0.8f;
  frames(6);  // 0.1 s: the start-up radius holds
  EXPECT_FLOAT_EQ(c.radius, 1.2f);
  frames(9);  // past 0.2 s
  EXPECT_FLOAT_EQ(c.radius, 0.4f);
  c.diameter = 2.0f;
  frames(2);
  EXPECT_FLOAT_EQ(c.radius, 0.4f) << "only UpdateDiameter follows later changes";
  c.UpdateDiameter();
  EXPECT_FLOAT_EQ(c.radius, 1.0f);
}

TEST_F(AntClipperTest, RuntimeClippingCutsAtTheObjectRelativeToTheTerrain) {
  burrow::DestructibleTerrain& t = terrain();
  // The terrain's (x, y) is the plane's offset: the clip lands at (P.x − T.x, P.z − T.y).
  t.object().set_position({-2, 1, 0});
  AntClipper& c = clipper();
  // No frame runs in this test, so the start-up sequence can't replace this radius with half the
  // diameter.
  c.radius = 0.3f;
  c.object().set_position({0, 5, 3});
  c.RuntimeClipping();
  EXPECT_EQ(c.clipPosition, Vec2(2, 2));
  EXPECT_EQ(c.terrain.get(), &t) << "the empty terrain is filled from the singleton";
  // A small circle at the corner of cells (1,1), (2,1), (1,2), (2,2) bites each of them.
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 4; ++y) {
      const bool bitten = (x == 1 || x == 2) && (y == 1 || y == 2);
      // A whole cell has area 1, so anything less means the circle took a piece. The other twelve
      // cells are checked as well, to show that the cut stays local.
      EXPECT_EQ(area(block(t, x, y).Polygons()) < 1.0, bitten) << x << "," << y;
    }
}

// No terrain is created here, so the singleton lookup finds nothing and the call has to return
// without cutting.
TEST_F(AntClipperTest, WithoutATerrainNothingHappens) {
  AntClipper& c = clipper();
  c.RuntimeClipping();
  EXPECT_FALSE(c.terrain);
}

}  // namespace
