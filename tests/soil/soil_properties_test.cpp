// Properties that must hold after every cut of a long random dig, whatever the shapes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <string>

#include "soil_fixture.hpp"

using burrow::DestructibleBlock;
using burrow::DestructibleTerrain;
using burrow::IntPoint;
using burrow::Polygon;
using burrow::PolygonSet;
using platform::Vec2;

namespace {

constexpr int kCells = 6;

struct DigCase {
  const char* name;
  float blockSize;
  float epsilonPercent;
  float minRadius, maxRadius;
  bool holes;  // the radii fit inside a cell: some cuts must leave holes
};

class SoilPropertiesTest : public burrow_test::SoilTest,
                           public ::testing::WithParamInterface<DigCase> {
 protected:
  static double outline(const PolygonSet& set) {
    double sum = 0;
    for (const Polygon& p : set)
      for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        sum += std::hypot(static_cast<double>(p[i].X - p[j].X), static_cast<double>(p[i].Y - p[j].Y));
    return sum / 1e5;
  }
  // The Y (or X) of every point of `set` lying on the line X = at (or Y = at).
  static std::set<std::int64_t> on_line(const PolygonSet& set, bool vertical, std::int64_t at) {
    std::set<std::int64_t> out;
    for (const Polygon& p : set)
      for (const IntPoint& q : p)
        if ((vertical ? q.X : q.Y) == at) out.insert(vertical ? q.Y : q.X);
    return out;
  }
};

TEST_P(SoilPropertiesTest, EveryCutOfARandomDigKeepsTheSoilSound) {
  const DigCase c = GetParam();
  DestructibleTerrain& t = terrain([&](DestructibleTerrain& d) {
    d.resolutionX = kCells;
    d.resolutionY = kCells;
    d.blockSize = c.blockSize;
    d.simplifyEpsilonPercent = c.epsilonPercent;
  });
  const std::int64_t S = t.blockSizeScaled;
  const float extent = c.blockSize * kCells;
  std::mt19937 rng(20240611);
  std::uniform_real_distribution<float> step(-0.35f, 0.35f);
  std::uniform_real_distribution<float> radius(c.minRadius, c.maxRadius);
  std::uniform_real_distribution<float> anywhere(-0.5f, extent + 0.5f);
  Vec2 at{extent * 0.5f, extent * 0.5f};

  const double tolerance = c.epsilonPercent / 100.0 * c.blockSize;
  std::vector<double> before(t.blocks.size()), perimeter(t.blocks.size());
  int holes_seen = 0;
  for (int cut_index = 0; cut_index < 400; ++cut_index) {
    for (std::size_t i = 0; i < t.blocks.size(); ++i) {
      before[i] = area(t.blocks[i]->Polygons());
      perimeter[i] = outline(t.blocks[i]->Polygons());
    }
    // A winding tunnel, with a jump now and then so the edges and corners get cut too.
    if (cut_index % 40 == 0) at = {anywhere(rng), anywhere(rng)};
    at = glm::clamp(at + Vec2(step(rng), step(rng)) * c.blockSize, Vec2(-0.5f), Vec2(extent + 0.5f));
    cut(t, at, radius(rng) * c.blockSize);

    for (int x = 0; x < kCells; ++x) {
      for (int y = 0; y < kCells; ++y) {
        const std::size_t i = static_cast<std::size_t>(x + kCells * y);
        const DestructibleBlock& b = *t.blocks[i];
        const std::string where = std::string(c.name) + " cut " + std::to_string(cut_index) +
                                  " cell " + std::to_string(x) + "," + std::to_string(y);
        const double now = area(b.Polygons());
        for (const Polygon& p : b.Polygons())
          if (burrow::BlockGeometry::TwiceArea(p) < 0) ++holes_seen;
        // Soil only goes. The simplifier replaces runs of points by chords, which on a concave
        // run bridges a little of the tunnel: at most the tolerance along the outline.
        EXPECT_LE(now, before[i] + tolerance * perimeter[i] + 1e-12) << where;
        for (const Polygon& p : b.Polygons())
          for (const IntPoint& q : p) {
            ASSERT_TRUE(q.X >= x * S && q.X <= (x + 1) * S && q.Y >= y * S && q.Y <= (y + 1) * S)
                << where << ": point " << q.X << "," << q.Y << " left its cell";
          }
        ASSERT_TRUE(b.mesh->valid()) << where;
        if (!b.isClear) {
          EXPECT_NEAR(top_face_area(*b.mesh), now, 2e-5 * c.blockSize) << where;
        }
        if (x + 1 < kCells) {
          const auto& right = t.blocks[i + 1]->Polygons();
          EXPECT_EQ(on_line(b.Polygons(), true, (x + 1) * S), on_line(right, true, (x + 1) * S))
              << where << ": the edge to the right";
        }
        if (y + 1 < kCells) {
          const auto& above = t.blocks[i + kCells]->Polygons();
          EXPECT_EQ(on_line(b.Polygons(), false, (y + 1) * S), on_line(above, false, (y + 1) * S))
              << where << ": the edge above";
        }
      }
    }
    if (HasFailure()) return;
  }
  // The dig really dug: a fifth of the soil or more is gone, and the holes case made holes.
  double total = 0;
  for (const auto& b : t.blocks) total += area(b->Polygons());
  EXPECT_LT(total, 0.8 * extent * extent);
  if (c.holes) {
    EXPECT_GT(holes_seen, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Digs, SoilPropertiesTest,
    ::testing::Values(DigCase{"exact", 1.0f, 0.0f, 0.6f, 0.6f, false},
                      DigCase{"simplified", 1.0f, 1.0f, 0.3f, 0.9f, false},
                      DigCase{"coarse", 0.5f, 5.0f, 0.2f, 1.2f, false},
                      DigCase{"small holes", 1.0f, 2.0f, 0.1f, 0.35f, true}),
    [](const ::testing::TestParamInfo<DigCase>& param) {
      std::string n = param.param.name;
      std::replace(n.begin(), n.end(), ' ', '_');
      return n;
    });

}  // namespace
