#include "soil/round_clipper.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/progress_keys.hpp"
#include "fake_leader.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "soil/item.hpp"
#include "soil/block_manager.hpp"
#include "soil_fixture.hpp"

using burrow::BlockManager;
using burrow::DestructibleTerrain;
using burrow::RoundClipper;
using burrow_test::FakeLeader;
using burrow_test::RingClip;
using platform::Object;
using platform::Vec2;
using platform::Vec3;

namespace {

TEST(RoundClipperPointTest, EvenOddTestOnTheUnitSquare) {
  const std::vector<Vec2> square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  struct Case {
    Vec2 p;
    bool inside;
  };
  const Case cases[] = {
      {{0.5f, 0.5f}, true},  {{0, 0.5f}, true},    // the left edge counts
      {{1, 0.5f}, false},                          // the right edge does not
      {{0.5f, 0}, true},     {{0.5f, 1}, false},   // bottom in, top out
      {{1.5f, 0.5f}, false}, {{-0.5f, 0.5f}, false}, {{0.5f, 2}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RoundClipper::IsPointInPolygon(c.p, square), c.inside) << c.p.x << "," << c.p.y;
  EXPECT_FALSE(RoundClipper::IsPointInPolygon({0, 0}, {}));
  // A figure eight: its two lobes are inside, the crossing's pockets follow even-odd.
  const std::vector<Vec2> bow{{0, 0}, {2, 2}, {2, 0}, {0, 2}};
  EXPECT_TRUE(RoundClipper::IsPointInPolygon({0.3f, 1}, bow));
  EXPECT_FALSE(RoundClipper::IsPointInPolygon({1, 1.8f}, bow));
}

// A 6 × 6 grid whose cell markers sit on the cell centres, a capture object, a cube spawner and
// a leader whose trail closes the square [0.8, 4.2]² (cells 1..3 in both directions). The loop
// is the dig trigger and ants 0 to antIndex; the fifth ant is past it.
class RoundClipperTest : public burrow_test::SoilTest {
 protected:
  RoundClipperTest() {
    t_ = &terrain([](DestructibleTerrain& d) {
      d.resolutionX = 6;
      d.resolutionY = 6;
      d.block2Offset = {3.5f, -1.5f};
    });
    Object& capture = scene().create_object("RoundClipper");
    parent_ = &scene().create_object("MainRefParent");
    rc_ = &capture.add_component<RoundClipper>([&](RoundClipper& r) {
      r.RoundClipMat = burrow::NamedMaterial("Tunnel");
      r.MainRefParent = parent_;
    });
    Object& cube = scene().create_template("Cube");
    cube.add_component<burrow::Item>([](burrow::Item& i) { i.Zonename = "Zone1"; });
    cube.add_component<platform::Rigidbody>([](platform::Rigidbody& b) { b.is_kinematic = true; });
    cube.add_component<platform::MeshRenderer>();
    cubes_parent_ = &scene().create_object("Cubes");
    scene().create_object("BlockManager").add_component<BlockManager>([&](BlockManager& m) {
      m.RoundBlock.Cube = &cube;
      m.RoundBlock.BlockParent = cubes_parent_;
      m.roundBlockOffsets = {{0, 0, 0}};
      m.RoundBlockRateY = 1;
    });
    leader_ = &scene().create_object("Leader").add_component<FakeLeader>();
    Object& trigger = scene().create_object("TriggerObjectBlock");
    trigger.set_position({0.8f, 0, 0.8f});
    leader_->trigger = &trigger;
    leader_->make_trail(scene(), {{4.2f, 0.8f}, {4.2f, 4.2f}, {0.8f, 4.2f}, {0.8f, 2.5f}, {9, 9}});
    leader_->antIndex = 3;
    burrow::keys::isTutorialDone.set(1);
  }

  // Cells whose renderer took the loop's material.
  std::set<std::pair<int, int>> tinted() const {
    std::set<std::pair<int, int>> out;
    for (int x = 0; x < 6; ++x)
      for (int y = 0; y < 6; ++y)
        if (block(*t_, x, y).meshRenderer->material.name == "Tunnel") out.insert({x, y});
    return out;
  }
  std::vector<Object*> cubes() const {
    std::vector<Object*> out;
    for (auto* item : scene_const().find_objects_of_type<burrow::Item>()) out.push_back(&item->object());
    return out;
  }
  const platform::Scene& scene_const() const { return const_cast<RoundClipperTest*>(this)->scene(); }
  void clear_cell(int x, int y) {
    const auto fx = static_cast<float>(x), fy = static_cast<float>(y);
    RingClip square({{fx, fy}, {fx + 1, fy}, {fx + 1, fy + 1}, {fx, fy + 1}});
    t_->ExecuteClip(square);
    ASSERT_TRUE(block(*t_, x, y).isClear);
  }

  DestructibleTerrain* t_;
  RoundClipper* rc_;
  Object* parent_;
  Object* cubes_parent_;
  FakeLeader* leader_;
};

TEST_F(RoundClipperTest, ACaptureTintsTheEnclosedSoilAndSpawnsCubesOverIt) {
  clear_cell(2, 2);
  rc_->RuntimeRoundClipping();
  EXPECT_TRUE(logged("Clip"));
  EXPECT_EQ(rc_->terrain.get(), t_);
  // Every trail ant is tinted, the one past the loop too.
  for (std::size_t i = 0; i < leader_->ants.size(); ++i) {
    EXPECT_EQ(leader_->TrailAntLine(i)->start_color, leader_->clipColor) << i;
    EXPECT_EQ(leader_->TrailAntLine(i)->end_color, leader_->clipColor) << i;
    EXPECT_EQ(leader_->TrailAntCircle(i)->color, leader_->clipColor) << i;
  }
  std::set<std::pair<int, int>> inside;
  for (int x = 1; x <= 3; ++x)
    for (int y = 1; y <= 3; ++y)
      if (!(x == 2 && y == 2)) inside.insert({x, y});
  EXPECT_EQ(tinted(), inside) << "the cleared cell is skipped";
  EXPECT_TRUE(logged("False 2"));
  // The centre averages the first antIndex ants.
  const float c = (4.2f + 4.2f + 0.8f) / 3;
  EXPECT_NEAR(rc_->centerpoint.x, c, 1e-5f);
  EXPECT_NEAR(rc_->centerpoint.y, (0.8f + 4.2f + 4.2f) / 3, 1e-5f);

  frames(78);  // 1.3 s: rocks first, cubes 1.4 s after the touch
  EXPECT_TRUE(cubes().empty());
  // Moved to the loop ants' average 0.9 s after the touch.
  EXPECT_NEAR(glm::distance(parent_->position(), Vec3(c, 0, c)), 0, 1e-5f);
  EXPECT_TRUE(logged("Rock Clipper testFalse"));
  frames(12);
  const auto spawned = cubes();
  ASSERT_EQ(spawned.size(), 8u);
  std::set<std::pair<int, int>> spots;
  for (Object* cube : spawned) {
    EXPECT_EQ(cube->parent(), cubes_parent_);
    EXPECT_FALSE(cube->get_component<platform::Rigidbody>()->is_kinematic);
    const Vec3 p = cube->position();
    spots.insert({static_cast<int>(p.x - 0.5f), static_cast<int>(p.z - 0.5f)});
  }
  EXPECT_EQ(spots, inside);
}

TEST_F(RoundClipperTest, ASecondCaptureWithinTheCooldownDoesNothing) {
  rc_->RuntimeRoundClipping();
  frames(100);  // 1.67 s
  const auto first = cubes().size();
  ASSERT_EQ(first, 9u);
  log_.clear();
  rc_->RuntimeRoundClipping();
  frames(100);
  EXPECT_FALSE(logged("Clip"));
  EXPECT_EQ(cubes().size(), first);
  // 3.3 s after the first capture the cooldown is over.
  rc_->RuntimeRoundClipping();
  EXPECT_TRUE(logged("Clip"));
}

TEST_F(RoundClipperTest, IsRoundEmptyOnlyWhenEveryEnclosedCellIsClear) {
  clear_cell(1, 1);
  clear_cell(2, 1);
  rc_->terrain = t_;
  const std::vector<Vec2> three{{1, 1}, {4, 1}, {4, 2}, {1, 2}};  // cells (1..3, 1)
  const std::vector<Vec2> two{{1, 1}, {3, 1}, {3, 2}, {1, 2}};    // cells (1..2, 1)
  const std::vector<Vec2> none{{1.6f, 1.6f}, {1.9f, 1.6f}, {1.9f, 1.9f}};
  EXPECT_FALSE(rc_->isRoundEmpty(three));
  EXPECT_TRUE(rc_->isRoundEmpty(two));
  EXPECT_TRUE(rc_->isRoundEmpty(none));
}

TEST_F(RoundClipperTest, ALoopOverClearedSoilSpawnsNothing) {
  for (int x = 1; x <= 3; ++x)
    for (int y = 1; y <= 3; ++y) clear_cell(x, y);
  rc_->RuntimeRoundClipping();
  frames(120);
  EXPECT_TRUE(logged("Rock Clipper testTrue"));
  EXPECT_TRUE(cubes().empty());
  EXPECT_TRUE(tinted().empty());
}

TEST_F(RoundClipperTest, NoCubesWhileTheTutorialRuns) {
  burrow::keys::isTutorialDone.set(0);
  rc_->RuntimeRoundClipping();
  frames(120);
  EXPECT_EQ(tinted().size(), 9u);
  EXPECT_TRUE(cubes().empty());
}

TEST_F(RoundClipperTest, ALoopPastTheTrailsEndUsesSnakePartsMinusOneAnts) {
  // Ants 0..2 span the strip of cells (1..3, 1); with only two ant points the loop is the
  // triangle of the trigger and ants 0 and 1, which holds cells (2, 1) and (3, 1).
  leader_->ants.clear();
  leader_->make_trail(scene(), {{4.2f, 0.8f}, {4.2f, 2.4f}, {0.8f, 2.4f}, {0.8f, 1.6f}, {0.8f, 1.2f}});
  leader_->antIndex = 5;  // the touched index says all five, and one more
  struct Case {
    std::size_t snakeParts;
    std::set<std::pair<int, int>> cells;
  };
  const Case cases[] = {
      {6, {{1, 1}, {2, 1}, {3, 1}}},  // k = min(6, 5): every ant
      {3, {{2, 1}, {3, 1}}},          // k = min(6, 2)
  };
  for (const Case& c : cases) {
    for (const auto& b : t_->blocks) b->SetMaterial(burrow::NamedMaterial("Soil1"));
    leader_->snakeParts = c.snakeParts;
    rc_->cooldowntimer = rc_->cooldowntime;
    rc_->RuntimeRoundClipping();
    EXPECT_EQ(tinted(), c.cells) << "snakeParts " << c.snakeParts;
  }
}

TEST_F(RoundClipperTest, TheLoopAsAClipShapeFollowsTheCapture) {
  t_->object().set_position({-1, 2, 0});
  rc_->RuntimeRoundClipping();
  const Vec2 o{-1, 2};
  EXPECT_EQ(rc_->clipPosition, -o);
  EXPECT_EQ(rc_->clipPosition2, rc_->centerpoint - o);
  const burrow::ClipBounds b = rc_->GetBounds();
  EXPECT_EQ(b.lowerPoint, rc_->clipPosition2 - Vec2(rc_->radius));
  const burrow::Polygon& v = rc_->GetVertices();
  ASSERT_EQ(v.size(), 3u);
  EXPECT_EQ(v[0], burrow::VectorEx::ToVector2i(Vec2(4.2f, 0.8f) - o));
  // The overlap test grows with the distance from the centre.
  EXPECT_TRUE(rc_->CheckBlockOverlapping(rc_->clipPosition2, 1));
}

TEST_F(RoundClipperTest, WithoutALeaderACaptureOnlyStartsTheCooldown) {
  burrow::LoopTrail::Leader = nullptr;
  rc_->RuntimeRoundClipping();
  frames(120);
  EXPECT_TRUE(logged("Clip"));
  EXPECT_TRUE(tinted().empty());
  EXPECT_NEAR(rc_->cooldowntimer, 2.0f, 1e-3f) << "the timer restarted at the capture";
}

}  // namespace
