#include "soil/destructible_terrain.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "core/game_manager.hpp"
#include "core/progress_keys.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "soil_fixture.hpp"

using burrow::DestructibleBlock;
using burrow::DestructibleTerrain;
using burrow::IntPoint;
using burrow::Polygon;
using burrow::PolygonSet;
using burrow_test::RingClip;
using platform::Vec2;
using platform::Vec3;

namespace {

class DestructibleTerrainTest : public burrow_test::SoilTest {
 protected:
  // Every block's soil, to compare before and after a cut.
  static std::vector<PolygonSet> soil(const DestructibleTerrain& t) {
    std::vector<PolygonSet> out;
    for (const auto& b : t.blocks) out.push_back(b->Polygons());
    return out;
  }
  static bool untouched(const DestructibleBlock& b, int x, int y) {
    const std::int64_t S = 100000;
    const PolygonSet square{{{x * S, (y + 1) * S}, {x * S, y * S}, {(x + 1) * S, y * S},
                             {(x + 1) * S, (y + 1) * S}}};
    return b.Polygons() == square;
  }
};

TEST_F(DestructibleTerrainTest, InitializeBuildsTheGridOfSquares) {
  DestructibleTerrain& t = terrain([](DestructibleTerrain& d) {
    d.resolutionX = 3;
    d.resolutionY = 2;
    d.blockSize = 0.5f;
    d.block2Offset = {0.25f, -1};
  });
  EXPECT_EQ(DestructibleTerrain::Instance.get(), &t);
  EXPECT_EQ(t.blockSizeScaled, 50000);
  ASSERT_EQ(t.blocks.size(), 6u);
  ASSERT_EQ(t.blocks2.size(), 6u);
  EXPECT_EQ(t.blocknumbers, 6);
  for (int x = 0; x < 3; ++x) {
    for (int y = 0; y < 2; ++y) {
      const std::size_t i = static_cast<std::size_t>(x + 3 * y);
      const DestructibleBlock& b = *t.blocks[i];
      const std::int64_t S = 50000;
      const PolygonSet square{{{x * S, (y + 1) * S}, {x * S, y * S}, {(x + 1) * S, y * S},
                               {(x + 1) * S, (y + 1) * S}}};
      EXPECT_EQ(b.Polygons(), square) << i;
      EXPECT_EQ(b.object().name, "DestructableBlock");
      EXPECT_EQ(b.object().tag, "Terrain");
      EXPECT_EQ(b.object().layer, 7);
      EXPECT_EQ(b.object().parent(), &t.object());
      EXPECT_EQ(b.object().local_position(), Vec3(0));
      EXPECT_FALSE(b.isClear);
      EXPECT_EQ(b.boxName, "") << "only the saved-shape check names a block";
      const Vec3 m = t.blocks2[i]->position();
      EXPECT_FLOAT_EQ(m.x, 0.25f + static_cast<float>(x) - 1.5f) << i;
      EXPECT_FLOAT_EQ(m.y, static_cast<float>(y) + 2.0f - 1.0f) << i;
      EXPECT_EQ(m.z, 0);
      EXPECT_EQ(t.blocks2[i]->parent(), nullptr);
    }
  }
  // Lying in the ground plane: a block's local (x, y, depth) is world (x, −depth, y).
  const Vec3 corner = block(t, 2, 1).object().transform_point({1.5f, 1.0f, 1.0f});
  EXPECT_NEAR(corner.x, 1.5f, 1e-6f);
  EXPECT_NEAR(corner.y, -1.0f, 1e-6f);
  EXPECT_NEAR(corner.z, 1.0f, 1e-6f);
  // A second Initialize builds nothing more.
  t.Initialize();
  EXPECT_EQ(t.blocks.size(), 6u);
}

TEST_F(DestructibleTerrainTest, RowsAboveTheThresholdAreZoneTwo) {
  struct Case {
    int threshold;
    int first_zone2_row;  // 10: none
  };
  for (const Case c : {Case{12, 10}, Case{4, 5}, Case{-1, 0}}) {
    scene().clear();
    DestructibleTerrain& t = terrain([&](DestructibleTerrain& d) {
      d.resolutionX = 10;
      d.resolutionY = 10;
      d.YValueDiffrentColor = c.threshold;
    });
    for (int y = 0; y < 10; ++y) {
      for (int x : {0, 9}) {
        const DestructibleBlock& b = block(t, x, y);
        const bool zone2 = y >= c.first_zone2_row;
        EXPECT_EQ(b.ZoneName, zone2 ? "Zone2" : "Zone1") << c.threshold << " row " << y;
        EXPECT_EQ(b.meshRenderer->material.name, zone2 ? "Soil2" : "Soil1");
      }
    }
  }
}

TEST_F(DestructibleTerrainTest, ACircleOnACellCornerCutsTheFourCellsAroundIt) {
  DestructibleTerrain& t = terrain();
  cut(t, {2, 2}, 0.6f);
  for (int x = 0; x < 4; ++x) {
    for (int y = 0; y < 4; ++y) {
      const bool around = (x == 1 || x == 2) && (y == 1 || y == 2);
      EXPECT_EQ(!untouched(block(t, x, y), x, y), around) << x << "," << y;
    }
  }
  // Each of the four lost the same quarter of the 10-gon.
  const double quarter = 0.25 * 0.5 * 10 * 0.6 * 0.6 * std::sin(2 * M_PI / 10);
  for (auto [x, y] : {std::pair{1, 1}, {2, 1}, {1, 2}, {2, 2}})
    EXPECT_NEAR(area(block(t, x, y).Polygons()), 1.0 - quarter, 1e-4) << x << "," << y;
}

TEST_F(DestructibleTerrainTest, ACellDugForTheFirstTimeKeepsTheStorageItWasBuiltWith) {
  DestructibleTerrain& t = terrain();
  const DestructibleBlock& b = block(t, 1, 1);
  const platform::Mesh& m = *b.mesh;
  const void* before[] = {m.vertices.data(), m.normals.data(), m.uv.data(), m.triangles.data()};
  // A round cut turns the plain square's 4 corners into a dozen and the walls come in: all of it
  // fits the room the level gave the cell.
  cut(t, {2, 2}, 0.6f);
  ASSERT_FALSE(untouched(b, 1, 1));
  ASSERT_GT(m.vertices.size(), 16u);
  const void* after[] = {m.vertices.data(), m.normals.data(), m.uv.data(), m.triangles.data()};
  const char* names[] = {"vertices", "normals", "uv", "triangles"};
  for (std::size_t i = 0; i < std::size(names); ++i) EXPECT_EQ(after[i], before[i]) << names[i];
}

TEST_F(DestructibleTerrainTest, SideWallsFollowTheCutAndTheTerrainsOuterEdge) {
  DestructibleTerrain& t = terrain();
  // Untouched corner cell (0,0): its left and bottom edges are the terrain's outer faces.
  auto wall_points = [](const DestructibleBlock& b) {
    std::vector<Vec3> deep;
    for (const Vec3& v : b.mesh->vertices)
      if (v.z != 0) deep.push_back(v);
    return deep;
  };
  auto inner = wall_points(block(t, 1, 1));
  EXPECT_TRUE(inner.empty()) << "an uncut inner cell has no walls";
  auto corner = wall_points(block(t, 0, 0));
  ASSERT_EQ(corner.size(), 4u) << "two outer edges, two wall segments, two deep points each";
  for (const Vec3& v : corner) {
    EXPECT_TRUE(v.x == 0 || v.y == 0) << v.x << "," << v.y;
    EXPECT_FLOAT_EQ(v.z, t.depth);
  }

  // A small circle inside cell (1,1): walls only around the hole, and the top face leaves it
  // open.
  cut(t, {1.5f, 1.5f}, 0.25f);
  const DestructibleBlock& holed = block(t, 1, 1);
  auto hole = wall_points(holed);
  ASSERT_EQ(hole.size(), 10u * 2) << "one wall segment per side of the 10-gon";
  for (const Vec3& v : hole) EXPECT_NEAR(std::hypot(v.x - 1.5f, v.y - 1.5f), 0.25f, 1e-4f);
  const double ten_gon = 0.5 * 10 * 0.25 * 0.25 * std::sin(2 * M_PI / 10);
  EXPECT_NEAR(top_face_area(*holed.mesh), 1.0 - ten_gon, 1e-5);
  EXPECT_NEAR(area(holed.Polygons()), 1.0 - ten_gon, 1e-5);

  // At the outer edge the cut's walls join the terrain's outer faces.
  cut(t, {0, 2.5f}, 0.3f);
  for (const Vec3& v : wall_points(block(t, 0, 2))) {
    const bool on_circle = std::fabs(std::hypot(v.x, v.y - 2.5f) - 0.3f) < 1e-4f;
    EXPECT_TRUE(on_circle || v.x == 0) << v.x << "," << v.y;
  }
}

TEST_F(DestructibleTerrainTest, WallsFaceIntoTheTunnelAndTheTopFaceUp) {
  DestructibleTerrain& t = terrain();
  cut(t, {1.5f, 1.5f}, 0.25f);
  const DestructibleBlock& b = block(t, 1, 1);
  const platform::Mesh& m = *b.mesh;
  std::size_t top = 0;
  for (const Polygon& p : b.Polygons()) top += p.size();
  ASSERT_EQ(top, 14u) << "the cell's square and the hole's ten corners";
  ASSERT_EQ(m.normals.size(), m.vertices.size());
  ASSERT_EQ(m.vertices.size(), top + 40);
  for (std::size_t i = 0; i < top; ++i) {
    EXPECT_EQ(m.vertices[i].z, 0);
    EXPECT_NEAR(m.normals[i].z, -1, 1e-5f) << "local -z is world up";
    EXPECT_FLOAT_EQ(m.uv[i].x, m.vertices[i].x / t.width);
    EXPECT_FLOAT_EQ(m.uv[i].y, m.vertices[i].y / t.height);
  }
  for (std::size_t i = top; i < m.vertices.size(); ++i) {
    const Vec3 v = m.vertices[i];
    const Vec2 to_centre = Vec2(1.5f, 1.5f) - Vec2(v.x, v.y);
    EXPECT_GT(glm::dot(Vec2(m.normals[i].x, m.normals[i].y), to_centre), 0) << i;
    EXPECT_NEAR(m.normals[i].z, 0, 1e-5f);
    EXPECT_EQ(m.uv[i], Vec2(0));
  }
  // Quads in the fixed pattern: a, b at the top and their deep twins.
  const std::size_t w = m.triangles.size() - 60;
  for (std::size_t q = 0; q < 10; ++q) {
    const auto v = static_cast<std::uint32_t>(top + 4 * q);
    const std::vector<std::uint32_t> quad(m.triangles.begin() + static_cast<long>(w + 6 * q),
                                          m.triangles.begin() + static_cast<long>(w + 6 * q + 6));
    EXPECT_EQ(quad, (std::vector<std::uint32_t>{v, v + 2, v + 1, v + 2, v + 3, v + 1}));
    EXPECT_EQ(m.vertices[v + 1], m.vertices[v] + Vec3(0, 0, t.depth));
  }
}

TEST_F(DestructibleTerrainTest, BoundsBeforeTheGridStartAreClampedToColumnAndRowZero) {
  for (const Vec2 centre : {Vec2(-0.3f, 0.5f), Vec2(0.5f, -0.3f)}) {
    scene().clear();
    DestructibleTerrain& t = terrain();
    cut(t, centre, 0.6f);  // the box starts at -0.9
    EXPECT_LT(area(block(t, 0, 0).Polygons()), 0.9) << centre.x << "," << centre.y;
    EXPECT_TRUE(untouched(block(t, 1, 1), 1, 1));
    EXPECT_FALSE(logged("Nope"));
  }
}

TEST_F(DestructibleTerrainTest, IsInTerrainWhenTheBoxOverlapsTheGrid) {
  DestructibleTerrain& t = terrain();
  {
    burrow::AntClipper& c = clipper();
    c.radius = 0.5f;
    struct Case {
      Vec2 centre;
      bool in;
    };
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {{-3, 2}, false},    // upper x = −2.5: left of the grid
        {{-0.8f, 2}, false},  // upper x = −0.3: still left, if only by a little
        {{-0.4f, 2}, true},
        {{2, 2}, true},
        {{4.6f, 2}, false},  // lower x past the last column
        {{2, -0.8f}, false},
        {{2, 4.4f}, true},
        {{kNaN, 2}, false},
        {{1e30f, 2}, false},
    };
    for (const Case& k : cases) {
      c.clipPosition = k.centre;
      EXPECT_EQ(t.isInTerrain(c), k.in) << k.centre.x << "," << k.centre.y;
    }
  }
}

TEST_F(DestructibleTerrainTest, CuttingABlockAwayClearsItAndDropsItsCollider) {
  DestructibleTerrain& t = terrain();
  DestructibleBlock& b = block(t, 1, 1);
  frames(1);
  ASSERT_TRUE(b.MC);
  platform::Collider* mc = b.MC.get();
  EXPECT_TRUE(mc->in_simulation());
  EXPECT_FALSE(mc->empty());
  const std::size_t colliders_before = scene().system<platform::PhysicsWorld>()->collider_count();

  cut(t, {1.5f, 1.5f}, 2.0f);  // the 10-gon's inner radius is 1.9: the cell is inside it
  EXPECT_TRUE(b.isClear);
  EXPECT_TRUE(b.Polygons().empty());
  EXPECT_TRUE(b.mesh->vertices.empty());
  EXPECT_TRUE(b.mesh->triangles.empty());
  EXPECT_FALSE(b.MC);
  EXPECT_FALSE(mc->in_simulation()) << "the collider leaves the world at once";
  frames(1);
  EXPECT_EQ(b.object().get_component<platform::Collider>(), nullptr);
  EXPECT_LT(scene().system<platform::PhysicsWorld>()->collider_count(), colliders_before);

  // A cleared block never gets soil back, and later cuts pass over it.
  const std::uint64_t version = b.mesh->version();
  b.UpdateGeometryWithMoreVertices({{{100000, 100000}, {200000, 100000}, {200000, 200000}}},
                                   1, 1, 1);
  cut(t, {1.5f, 1.5f}, 0.2f);
  EXPECT_TRUE(b.Polygons().empty());
  EXPECT_EQ(b.mesh->version(), version);
  EXPECT_FALSE(b.object().get_component<platform::Collider>());
}

TEST_F(DestructibleTerrainTest, TheColliderIsTheSoilsHullDownToTheWallDepth) {
  DestructibleTerrain& t = terrain([](DestructibleTerrain& d) { d.depth = 0.5f; });
  // Cut the upper-right half of cell (0,0) off with a big triangle.
  RingClip half({{0.5f, 2}, {2, 0.5f}, {2, 2}});
  // Its box overlaps more cells than the triangle does: those keep their soil.
  t.ExecuteClip(half);
  const DestructibleBlock& b = block(t, 1, 1);
  ASSERT_TRUE(b.MC);
  const auto& hull = b.MC->points();
  ASSERT_FALSE(hull.empty());
  for (const Vec3& p : hull) {
    EXPECT_TRUE(p.z == 0 || p.z == 0.5f);
    EXPECT_LE(p.x + p.y, 2.5f + 1e-5f) << "no hull point lies in the cut-away half";
    EXPECT_GE(p.x, 1 - 1e-6f);
    EXPECT_GE(p.y, 1 - 1e-6f);
  }
  EXPECT_FALSE(b.MC->empty());
}

TEST_F(DestructibleTerrainTest, ACandidateCellTheShapeMissesIsSkippedWithNope) {
  DestructibleTerrain& t = terrain();
  const auto before = soil(t);
  // The box ends exactly on the edge x = 2: column 2 is a candidate the strict test refuses.
  burrow::AntClipper& c = clipper();
  c.clipPosition = {1.5f, 1.5f};
  c.radius = 0.5f;
  t.ExecuteClip(c);
  EXPECT_TRUE(untouched(block(t, 2, 1), 2, 1));
  const auto nope = std::find_if(log_.begin(), log_.end(),
                                 [](const platform::LogLine& l) { return l.text == "Nope"; });
  ASSERT_NE(nope, log_.end());
  EXPECT_EQ(nope->level, platform::LogLevel::Error);
  // ExecuteRoundColorClip walks the same cells and changes nothing.
  const auto after_clip = soil(t);
  log_.clear();
  t.ExecuteRoundColorClip(c);
  t.ExecuteRoundClip(c);
  EXPECT_TRUE(logged("Nope"));
  EXPECT_EQ(soil(t), after_clip);
  EXPECT_NE(before, after_clip);
}

TEST_F(DestructibleTerrainTest, ACutThatRemovesNothingLeavesTheBlockAsItIs) {
  DestructibleTerrain& t = terrain([](DestructibleTerrain& d) { d.simplifyEpsilonPercent = 2; });
  cut(t, {1.5f, 1.2f}, 0.6f);
  const DestructibleBlock& b = block(t, 1, 1);
  const PolygonSet once = b.Polygons();
  const std::uint64_t version = b.mesh->version();
  // The same circle again: Clipper finds nothing to take, so nothing is rebuilt or thinned.
  cut(t, {1.5f, 1.2f}, 0.6f);
  EXPECT_EQ(b.Polygons(), once);
  EXPECT_EQ(b.mesh->version(), version);
  // A smaller circle inside the first one takes nothing either.
  cut(t, {1.5f, 1.2f}, 0.3f);
  EXPECT_EQ(b.mesh->version(), version);
}

TEST_F(DestructibleTerrainTest, RebuildingFromItsOwnSoilKeepsIt) {
  DestructibleTerrain& t = terrain();
  cut(t, {1.5f, 1.5f}, 0.25f);
  DestructibleBlock& b = block(t, 1, 1);
  const PolygonSet soil = b.Polygons();
  const std::size_t triangles = b.mesh->triangles.size();
  t.UpdateBlockBounds(1, 1);
  b.UpdateGeometryWithMoreVertices(b.Polygons(), t.width, t.height, t.depth);
  EXPECT_EQ(b.Polygons(), soil);
  EXPECT_EQ(b.mesh->triangles.size(), triangles);
}

TEST_F(DestructibleTerrainTest, SavedShapeMarkerRebuildsFromTheSavedSoil) {
  {
    scene().create_object("GameManager").add_component<burrow::GameManager>(
        [](burrow::GameManager& g) { g.isTDataSave = true; });
  }
  burrow::keys::BlockShape("5").set("saved");
  DestructibleTerrain& t = terrain();
  for (std::size_t i = 0; i < t.blocks.size(); ++i) {
    const DestructibleBlock& b = *t.blocks[i];
    EXPECT_EQ(b.boxName, std::to_string(i));
    // Nothing fills the saved soil, so a marked block comes up empty: clear.
    EXPECT_EQ(b.isClear, i == 5) << i;
  }
  EXPECT_EQ(t.blocks[5]->Data(), "saved");
  EXPECT_EQ(t.blocks[6]->Data(), "DF");
  t.blocks[6]->Data("x");
  EXPECT_EQ(burrow::keys::BlockShape("6").get(), "x");
}

TEST_F(DestructibleTerrainTest, BrokenClipShapesLeaveTheSoilAlone) {
  DestructibleTerrain& t = terrain();
  const auto before = soil(t);
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    Vec2 centre;
    float radius;
  };
  const Case cases[] = {
      {"NaN centre", {kNaN, 1}, 0.6f},
      {"NaN radius", {1, 1}, kNaN},
      {"far away", {1e30f, 1e30f}, 0.6f},
      {"infinite radius", {1, 1}, std::numeric_limits<float>::infinity()},
      {"zero radius", {1, 1}, 0},
  };
  for (const Case& c : cases) {
    cut(t, c.centre, c.radius);
    EXPECT_EQ(soil(t), before) << c.name;
  }
  cut(t, {1, 1}, 0.6f, 0);  // no corners
  cut(t, {1, 1}, 0.6f, 2);  // a line
  RingClip empty({});
  t.ExecuteClip(empty);
  EXPECT_EQ(soil(t), before);
}

TEST_F(DestructibleTerrainTest, AHugeCircleClearsEverythingWithoutTrouble) {
  DestructibleTerrain& t = terrain();
  cut(t, {2, 2}, 1e12f);
  for (const auto& b : t.blocks) EXPECT_TRUE(b->isClear);
}

TEST_F(DestructibleTerrainTest, SliversNeverSpillIntoNeighbours) {
  DestructibleTerrain& t = terrain();
  // Cut cell (1,1) down to a sliver a few units wide along its left edge, then nick it.
  RingClip most({{1.00003f, 0.9f}, {2.1f, 0.9f}, {2.1f, 2.1f}, {1.00003f, 2.1f}});
  t.ExecuteClip(most);
  const auto after_first = soil(t);
  const DestructibleBlock& b = block(t, 1, 1);
  ASSERT_FALSE(b.isClear);
  for (const Polygon& p : b.Polygons())
    for (const IntPoint& q : p) EXPECT_LE(q.X, 100003);
  RingClip nick({{0.99f, 1.4f}, {1.00001f, 1.5f}, {0.99f, 1.6f}});
  t.ExecuteClip(nick);
  // Only cells (0,1) and (1,1) could change; (0,1) lost its nick, (1,1) nothing it did not have.
  const auto after = soil(t);
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 4; ++y) {
      if ((x == 0 || x == 1) && y == 1) continue;
      const std::size_t i = static_cast<std::size_t>(x + 4 * y);
      EXPECT_EQ(after[i], after_first[i]) << x << "," << y;
    }
  EXPECT_LT(area(block(t, 0, 1).Polygons()), 1.0);
  EXPECT_LE(area(b.Polygons()), area(after_first[5]));
  // The sliver's triangles still cover exactly its soil.
  EXPECT_NEAR(top_face_area(*b.mesh), area(b.Polygons()), 1e-6);
}

}  // namespace

TEST_F(DestructibleTerrainTest, HasSoilAtReadsTheCellUnderAWorldPointUntilItIsDugOut) {
  DestructibleTerrain& t = terrain();
  // The grid lies from the terrain's world x along x and from its world y (kept equal to its z)
  // along z.
  t.object().set_position({10, 2, 2});
  frames(1);
  struct Case {
    Vec2 world_xz;
    bool soil;
  };
  const Case cases[] = {
      {{10.5f, 2.5f}, true},   {{13.9f, 5.9f}, true},   // the first and the last cell
      {{9.9f, 2.5f}, false},   {{14.1f, 2.5f}, false},  // left and right of the grid
      {{10.5f, 1.9f}, false},  {{10.5f, 6.1f}, false},  // before and past its rows
      {{NAN, 2.5f}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(t.HasSoilAt(c.world_xz), c.soil) << c.world_xz.x << ", " << c.world_xz.y;

  cut(t, {1.5f, 1.5f}, 2.0f);  // clears cell (1, 1), which lies at world (11..12, 3..4)
  ASSERT_TRUE(block(t, 1, 1).isClear);
  EXPECT_FALSE(t.HasSoilAt({11.5f, 3.5f}));
  EXPECT_TRUE(t.HasSoilAt({13.5f, 5.5f})) << "a cell the cut missed keeps its soil";
}
