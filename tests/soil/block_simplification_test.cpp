#include "soil/block_simplification.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "soil/block_geometry.hpp"

using burrow::BlockGeometry;
using burrow::BlockSimplification;
using burrow::IntPoint;
using burrow::Polygon;
using burrow::WallStrips;

namespace {

constexpr std::int64_t S = 100000;

// An inner cell [S, 2S]²: every one of its edges is shared with a neighbour.
class BlockSimplificationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BlockSimplification::currentLowerPoint = {S, S};
    BlockSimplification::currentUpperPoint = {2 * S, 2 * S};
    BlockSimplification::epsilon = 0;
  }
};

TEST_F(BlockSimplificationTest, MaskMarksEachBoundThePointLiesOn) {
  struct Case {
    IntPoint p;
    int mask;
  };
  const Case cases[] = {
      {{S, S}, 1 | 4},         {{2 * S, 2 * S}, 2 | 8}, {{S, S + 5}, 1},
      {{2 * S, S + 5}, 2},     {{S + 5, S}, 4},         {{S + 5, 2 * S}, 8},
      {{S + 5, S + 5}, 0},     {{S - 1, S}, 4},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BlockSimplification::GetMask(c.p), c.mask) << c.p.X << "," << c.p.Y;
}

TEST_F(BlockSimplificationTest, PointsWithinTheToleranceOfABoundAreProtected) {
  BlockSimplification::epsilon = 100;
  struct Case {
    IntPoint p;
    bool free;
  };
  const Case cases[] = {
      {{S + 101, S + 500}, true},   // 101 from the left bound: more than e + 1 away
      {{S + 100, S + 500}, false},  // exactly e
      {{S + 500, S + 100}, false},  // e above the bottom
      {{2 * S - 101, S + 500}, true},
      {{2 * S - 100, S + 500}, false},
      {{S + 500, 2 * S - 100}, false},
      {{S + 500, S + 500}, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BlockSimplification::PointNotLieOnEdges(c.p), c.free) << c.p.X << "," << c.p.Y;
}

TEST_F(BlockSimplificationTest, FewerThanTwoPointsIsDroppedTwoAreKept) {
  WallStrips walls;
  EXPECT_EQ(BlockSimplification::Execute({}, walls), nullptr);
  EXPECT_EQ(BlockSimplification::Execute({{S + 5, S + 5}}, walls), nullptr);
  const Polygon two{{S + 5, S + 5}, {S + 50, S + 50}};
  const Polygon* r = BlockSimplification::Execute(two, walls);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(*r, two);
}

// The lower-right half of the cell, cut along the diagonal with a slight wobble: the wobble's
// points lie 212 and 283 units off the straight cut, far from every bound.
Polygon diagonal_cut() {
  return {{S, S},
          {2 * S, S},
          {2 * S, 2 * S},
          {S + 70000, S + 70300},
          {S + 50000, S + 49600},
          {S + 30000, S + 30300}};
}

TEST_F(BlockSimplificationTest, ZeroToleranceRemovesNothing) {
  WallStrips walls;
  const Polygon p = diagonal_cut();
  const Polygon* r = BlockSimplification::Execute(p, walls);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(*r, p);
}

TEST_F(BlockSimplificationTest, ToleranceRemovesInnerPointsCloseToTheCut) {
  const Polygon p = diagonal_cut();
  struct Case {
    std::int64_t epsilon;
    Polygon kept;
  };
  const Case cases[] = {
      {500, {p[0], p[1], p[2], p[5]}},        // both wobble points within e of the chord
      {400, {p[0], p[1], p[2], p[4], p[5]}},  // the deeper one is 435 from its chord
      {300, p},
  };
  for (const Case& c : cases) {
    BlockSimplification::epsilon = c.epsilon;
    WallStrips walls;
    const Polygon* r = BlockSimplification::Execute(p, walls);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(*r, c.kept) << "epsilon " << c.epsilon;
  }
}

TEST_F(BlockSimplificationTest, PointsNearABoundStayWhateverTheTolerance) {
  // A dent 300 deep into the top edge: with e = 500 it is within e of the chord, and within e
  // of the bound, so it stays and the neighbour above keeps a matching edge.
  BlockSimplification::epsilon = 500;
  const Polygon p{{S, 2 * S},         {S, S},
                  {2 * S, S},         {2 * S, 2 * S},
                  {S + 60000, 2 * S}, {S + 50000, 2 * S - 300},
                  {S + 40000, 2 * S}};
  WallStrips walls;
  const Polygon* r = BlockSimplification::Execute(p, walls);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(*r, p);
}

TEST_F(BlockSimplificationTest, WallsRunOnlyAlongSegmentsOffTheCellBounds) {
  WallStrips walls;
  // Untouched inner cell: every segment runs along a bound, so no walls at all.
  const Polygon square{{S, 2 * S}, {S, S}, {2 * S, S}, {2 * S, 2 * S}};
  ASSERT_NE(BlockSimplification::Execute(square, walls), nullptr);
  EXPECT_EQ(walls.size(), 0u);

  // The diagonal cut: one strip from the top-right corner along the cut to the bottom-left.
  ASSERT_NE(BlockSimplification::Execute(diagonal_cut(), walls), nullptr);
  ASSERT_EQ(walls.size(), 1u);
  const auto strip = walls.strip(0);
  ASSERT_EQ(strip.size(), 5u);
  EXPECT_EQ(strip.front(), platform::Vec2(2, 2));
  EXPECT_EQ(strip.back(), platform::Vec2(1, 1));
}

TEST_F(BlockSimplificationTest, AnIslandInsideTheCellIsOneClosedStrip) {
  WallStrips walls;
  const Polygon island{{S + 100, S + 100}, {S + 900, S + 100}, {S + 900, S + 900}};
  ASSERT_NE(BlockSimplification::Execute(island, walls), nullptr);
  ASSERT_EQ(walls.size(), 1u);
  const auto strip = walls.strip(0);
  ASSERT_EQ(strip.size(), 4u);  // closed: the first point again at the end
  EXPECT_EQ(strip.front(), strip.back());
}

TEST_F(BlockSimplificationTest, OutlineWhoseEndsMeetIsNotCollapsed) {
  // The first and last points coincide (a ring touching itself): the line between them has no
  // direction, and the far points must still count as far.
  BlockSimplification::epsilon = 500;
  WallStrips walls;
  const Polygon p{{S + 10000, S + 10000}, {S + 50000, S + 10000}, {S + 50000, S + 50000},
                  {S + 10000, S + 10000}};
  const Polygon* r = BlockSimplification::Execute(p, walls);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->size(), p.size());
}

}  // namespace

TEST_F(BlockSimplificationTest, OutlinesACutNoLongerNeedsAreKeptForTheNextSplit) {
  // Two islands in the cell, then one, then two again.
  const Polygon left{
      {S + 100, S + 100}, {S + 400, S + 100}, {S + 400, S + 400}, {S + 100, S + 400}};
  const Polygon right{
      {S + 600, S + 100}, {S + 900, S + 100}, {S + 900, S + 400}, {S + 600, S + 400}};
  const burrow::PolygonSet both{left, right};
  const burrow::PolygonSet one{left};
  burrow::PolygonSet out, spare;
  WallStrips walls;

  BlockGeometry::Simplify(both, out, walls, spare);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_TRUE(spare.empty());

  BlockGeometry::Simplify(one, out, walls, spare);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0], left);
  ASSERT_EQ(spare.size(), 1u);
  const IntPoint* kept = spare[0].data();

  BlockGeometry::Simplify(both, out, walls, spare);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[1], right);
  EXPECT_EQ(out[1].data(), kept) << "the second island reuses the outline set aside";
  EXPECT_TRUE(spare.empty());
}
