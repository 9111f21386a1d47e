/*
 * Checks rocks that crack stage by stage when they are captured, from their registration with the
 * level to their removal. The fixture builds a rock whose stages and cube sets are indexed by the
 * health that is left, along with the level and the damage settings that a capture depends on. A
 * test lets a frame pass so that the rock sets itself up, starts a capture, and runs frames until
 * the timed steps are done. References are copied first where the rock may be destroyed. The last
 * test reaches the same hits through the soil's own loop capture.
 */
#include "levels/rock_item.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/progress_keys.hpp"
#include "core/game_manager.hpp"
#include "economy/cabin_unlock_recruiter.hpp"
#include "economy/power_settings.hpp"
#include "game_types.hpp"
#include "levels/level_details.hpp"
#include "levels/roack_collaps.hpp"
#include "platform/anim/animator.hpp"
#include "platform/app/engine_systems.hpp"
#include "platform/data/resources.hpp"
#include "platform/data/type_registry.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/primitives.hpp"
#include "soil/block_manager.hpp"
#include "soil/destructible_terrain.hpp"
#include "soil/fake_leader.hpp"
#include "soil/item.hpp"
#include "soil/round_clipper.hpp"
#include "support/scene_fixture.hpp"

namespace {

using burrow::CabinUnlockRecruiter;
using burrow::LevelDetails;
using burrow::PowerSettings;
using burrow::RockItem;
using platform::Object;
using platform::Vec3;

// A rock with `health` stages below its whole look. Stage h is a box of size h + 1, each with an
// animator; cube set h holds two cubes. The rig's damage per capture is `damage`.
class Rocks : public burrow_test::SceneTest {
 protected:
  // The engine systems are needed besides the types, because several tests wait for contacts,
  // triggers and falling bodies. The level has to exist before the first rock starts, since rocks
  // add themselves to its lists.
  Rocks() {
    platform::register_engine_types(registry_);
    burrow::register_game_types(registry_);
    registry_.install();
    platform::install_engine_systems(scene());
    resources_ = &scene().add_system<platform::Resources>(scene(), registry_, "");
    level_ = &scene().create_object("Level").add_component<LevelDetails>();
  }
  void TearDown() override { SceneTest::TearDown(); }

  // Has to run before a capture, which turns the value into whole hits by truncation: 1.9 means
  // one hit.
  void damage(float d) {
    scene().create_object("PowerSettings").add_component<PowerSettings>(
        [&](PowerSettings& p) { p.startingAntDamageCount = d; });
  }

  // Index h of both lists belongs to the state with h health left. With health 3 the first hit
  // leaves 2, so it shows stage 2, a box of size 3, and frees cube set 2. Without the whole look
  // MainObject stays null. The animators start disabled so that a test can see a hit switch one
  // on.
  RockItem& rock(int health, bool whole_look = true, Vec3 at = {3, 0, 4}) {
    Object& r = scene().create_object("Rock");
    r.tag = "Rock";
    r.set_position(at);
    r.add_component<platform::Rigidbody>([](platform::Rigidbody& b) { b.is_kinematic = true; });
    r.add_component<platform::Collider>();
    Object* main = nullptr;
    if (whole_look) {
      main = &scene().create_object("Whole", &r);
      main->add_component<platform::MeshFilter>(
          [](platform::MeshFilter& f) { f.primitive = platform::PrimitiveKind::Sphere; });
      main->add_component<platform::Animator>().set_enabled(false);
    }
    RockItem& item = r.add_component<RockItem>([&](RockItem& i) {
      i.Health = health;
      i.MainObject = main;
      i.ObjectOffset = {0, 1, -2};
      for (int h = 0; h < health; ++h) {
        Object& stage = scene().create_object("Stage" + std::to_string(h), &r);
        stage.add_component<platform::MeshFilter>([&](platform::MeshFilter& f) {
          f.mesh = std::make_shared<platform::Mesh>(
              platform::make_box(Vec3(static_cast<float>(h + 1))));
        });
        stage.add_component<platform::Animator>().set_enabled(false);
        stage.set_active(false);
        i.ObjectWithHealth.emplace_back(&stage);
        Object& cubes = scene().create_object("Cubes" + std::to_string(h), &r);
        for (int c = 0; c < 2; ++c) {
          Object& cube = scene().create_object("Cube", &cubes);
          cube.add_component<burrow::Item>([](burrow::Item& it) { it.fruitName = "Apple"; });
        }
        cubes.set_active(false);
        i.CubeObjectWithHealth.emplace_back(&cubes);
      }
    });
    return item;
  }

  // A capture's hits on the rock, as the loop capture starts them.
  void capture(RockItem& r) { r.start_sequence(r.SetUpItem()); }

  static bool shown(const platform::Ref<Object>& o) { return o && o->active_self(); }
  // A freed set must be active and have no parent, since children still attached would be
  // destroyed together with the rock. The reference reads as false once its object is gone.
  static bool released(const platform::Ref<Object>& set) {
    return set && set->active_self() && set->parent() == nullptr;
  }

  platform::TypeRegistry registry_;
  platform::Resources* resources_ = nullptr;
  LevelDetails* level_ = nullptr;
};

TEST_F(Rocks, ARockRegistersItselfAndItsCubeSpotWithTheLevel) {
  RockItem& r = rock(2);
  Object& spot = scene().create_object("CubeSpot");
  r.instPos = &spot;
  RockItem& plain = rock(1, true, {9, 0, 9});
  // The rocks enter themselves in the level's two parallel lists during this frame, after instPos
  // has been set. The same index in both lists belongs to the same rock.
  frames(1);
  ASSERT_EQ(level_->roundClipperObjects.size(), 2u);
  EXPECT_EQ(level_->roundClipperObjects[0].get(), &r.object());
  EXPECT_EQ(level_->CubeBlocks[0].get(), &spot);
  EXPECT_EQ(level_->CubeBlocks[1].get(), &plain.object()) << "no spot of its own: the rock itself";
  EXPECT_EQ(r.MC.get(), r.object().get_component<platform::Collider>());
}

// Each hit takes one health, cracks the look that goes and shows the next, freeing its cubes.
TEST_F(Rocks, HitsPerCaptureFollowTheTruncatedDamage) {
  struct Case {
    int health;
    float damage;
    int left;              // health after one capture
    bool same_frame;       // every hit at the end of the capture's frame
  };
  // Health 3 with damage 2 takes two hits spread over time and ends at 1. Health 2 with damage 2
  // would end at 0, so its hits are not spread out and the rock is gone within that frame. Health
  // 5 with damage 1.9 takes a single hit.
  for (const Case c : {Case{3, 2, 1, false}, Case{2, 2, 0, true}, Case{5, 1.9f, 4, false},
                       Case{1, 3, 0, true}}) {
    SCOPED_TRACE("health " + std::to_string(c.health) + ", damage " + std::to_string(c.damage));
    scene().clear();
    // The clear also destroyed the level made by the constructor, so level_ has to point at a new
    // one before the rock registers.
    level_ = &scene().create_object("Level").add_component<LevelDetails>();
    damage(c.damage);
    RockItem& r = rock(c.health);
    const platform::Ref<Object> self(&r.object());
    const platform::Ref<Object> main = r.MainObject;
    // Copies, because the lists belong to the rock and go away with it when the capture breaks it.
    const auto stages = r.ObjectWithHealth;
    const auto cubes = r.CubeObjectWithHealth;
    frames(1);
    capture(r);
    frames(1);  // the hits start at the end of this frame
    if (c.same_frame) {
      EXPECT_FALSE(self) << "destroyed at the end of the frame of its hits";
      for (int h = c.left; h < c.health; ++h) EXPECT_TRUE(released(cubes[static_cast<std::size_t>(h)])) << h;
      continue;
    }
    ASSERT_TRUE(self);
    EXPECT_EQ(r.Health, c.health - 1) << "the first hit lands at once";
    EXPECT_TRUE(shown(main)) << "the stage swaps 0.2 s later";
    EXPECT_TRUE(main->get_component<platform::Animator>()->enabled());
    // Thirteen frames pass the 0.2 s between the hit and the stage swap; the thirty further down
    // leave time for a second hit and its own swap.
    frames(13);
    EXPECT_FALSE(shown(main));
    EXPECT_TRUE(shown(stages[static_cast<std::size_t>(c.health - 1)]));
    EXPECT_TRUE(released(cubes[static_cast<std::size_t>(c.health - 1)]));
    frames(30);
    EXPECT_EQ(r.Health, c.left);
    EXPECT_FALSE(r.object().get_component<platform::Rigidbody>()->is_kinematic)
        << "kinematic while hit, falling free with its new shape";
    for (int h = 0; h < c.health; ++h) {
      const auto i = static_cast<std::size_t>(h);
      // With health 3 and damage 2, stage 1 alone is shown at the end, and cube sets 2 and 1 are
      // free while set 0 still waits inside the rock.
      EXPECT_EQ(shown(stages[i]), h == c.left) << h;
      EXPECT_EQ(released(cubes[i]), h >= c.left) << h;
    }
    EXPECT_TRUE(self);
  }
}

TEST_F(Rocks, TheSecondCaptureBreaksARockAndItsCabinGetsTheSlotBack) {
  damage(2);
  Object& cabin = scene().create_object("Cabin");
  auto& origin = cabin.add_component<CabinUnlockRecruiter>(
      [](CabinUnlockRecruiter& c) { c.MaxSpawnCounter = 2; });
  RockItem& r = rock(3);
  r.itemOrigin = &origin;
  const platform::Ref<Object> self(&r.object());
  frames(1);
  // Damage 2 takes the rock from 3 to 1 and the cabin's count stays at 2. The next capture meets 1
  // health, breaks the rock and brings the count down to 1.
  capture(r);
  frames(30);
  ASSERT_EQ(r.Health, 1);
  EXPECT_EQ(origin.MaxSpawnCounter, 2);
  capture(r);
  frames(2);
  EXPECT_FALSE(self);
  EXPECT_EQ(origin.MaxSpawnCounter, 1);
  frames(1);
  EXPECT_TRUE(level_->roundClipperObjects.empty() || !level_->roundClipperObjects[0]);
}

TEST_F(Rocks, ARockACabinDropsKnowsItsCabinAndGivesItsSlotBackWhenItBreaks) {
  // Damage 3 against health 1 breaks the rock in one capture, so the template gets by without
  // stages or a whole look.
  damage(3);
  Object& original = scene().create_template("FruitRockTemplate");
  original.add_component<RockItem>([](RockItem& i) { i.Health = 1; });
  auto& cabin = scene().create_object("Cabin").add_component<CabinUnlockRecruiter>(
      [&](CabinUnlockRecruiter& c) {
        c.CabinNamePP = "RockCabin";
        c.FruitRock = &original;
      });
  frames(1);
  cabin.UnLockNewArea();
  ASSERT_EQ(cabin.MaxSpawnCounter, 1);
  RockItem* dropped = nullptr;
  for (RockItem* r : scene().find_objects_of_type<RockItem>())
    if (!r->object().is_template()) dropped = r;
  ASSERT_NE(dropped, nullptr);
  EXPECT_EQ(dropped->itemOrigin.get(), &cabin);
  frames(1);
  capture(*dropped);
  frames(2);
  EXPECT_EQ(cabin.MaxSpawnCounter, 0);
}

TEST_F(Rocks, TheHiddenStandComesUpOnTheFirstHit) {
  damage(1);
  RockItem& r = rock(3);
  Object& stand = scene().create_object("Stand");
  stand.set_active(false);
  r.DestroyItemObject = &stand;
  frames(1);
  capture(r);
  frames(1);
  EXPECT_TRUE(stand.active_self());
  // ObjectOffset is added to the rock's position: (3, 0, 4) plus (0, 1, -2) puts the stand at (3,
  // 1, 2).
  EXPECT_EQ(stand.position(), r.object().position() + Vec3(0, 1, -2));
}

TEST_F(Rocks, EachStageGivesTheRockItsShape) {
  damage(1);
  RockItem& r = rock(3);
  frames(1);
  capture(r);
  frames(15);
  const platform::Collider& mc = *r.MC;
  EXPECT_EQ(mc.shape(), platform::ColliderShape::ConvexHull);
  // Stage 2 is a box of size 3 about the rock.
  const platform::Bounds b = mc.bounds();
  EXPECT_NEAR(b.max.x - b.min.x, 3, 1e-3f);
  EXPECT_NEAR(b.center().z, 4, 1e-3f);
  EXPECT_TRUE(logged("True"));
}

TEST_F(Rocks, ARoundStageKeepsAFewOfItsVerticesAsItsHull) {
  damage(1);
  RockItem& r = rock(2);
  // Stage 1 becomes a fine ball of radius 1.5 and a box sticking out of it.
  Object& stage = *r.ObjectWithHealth[1];
  // A sphere this fine has several hundred vertices, far more than the 64 points accepted below,
  // so the hull has to be thinned out without losing its extent.
  stage.get_component<platform::MeshFilter>()->mesh =
      std::make_shared<platform::Mesh>(platform::make_sphere(1.5f, 32, 24));
  Object& knob = scene().create_object("Knob", &stage);
  // The knob's far face lies at 1.5 + 0.25 = 1.75. Its near corners are about 1.3 from the centre,
  // inside the ball, so they cannot be hull points and the check below expects the far four alone.
  knob.set_local_position({0, 0, 1.5f});
  knob.add_component<platform::MeshFilter>([](platform::MeshFilter& f) {
    f.mesh = std::make_shared<platform::Mesh>(platform::make_box(Vec3(0.5f)));
  });
  frames(1);
  capture(r);
  frames(15);
  const platform::Collider& mc = *r.MC;
  ASSERT_EQ(mc.shape(), platform::ColliderShape::ConvexHull);
  EXPECT_LE(mc.points().size(), 64u);
  EXPECT_GE(mc.points().size(), 20u);
  // Every point is a vertex of the stage: on the ball or a corner of the knob.
  for (Vec3 p : mc.points()) {
    // The points are relative to the rock, so they are compared without its position, whereas the
    // bounds below are in world space.
    const bool on_ball = std::abs(glm::length(p) - 1.5f) < 1e-3f;
    const bool knob_corner = std::abs(std::abs(p.x) - 0.25f) < 1e-4f &&
                             std::abs(std::abs(p.y) - 0.25f) < 1e-4f &&
                             std::abs(p.z - 1.75f) < 1e-4f;
    EXPECT_TRUE(on_ball || knob_corner) << p.x << ", " << p.y << ", " << p.z;
  }
  // Its extent is the stage's along every axis, the knob's far face included.
  const platform::Bounds b = mc.bounds();
  const Vec3 at = r.object().position();
  EXPECT_NEAR(b.min.x - at.x, -1.5f, 1e-3f);
  EXPECT_NEAR(b.max.x - at.x, 1.5f, 1e-3f);
  EXPECT_NEAR(b.min.y - at.y, -1.5f, 1e-3f);
  EXPECT_NEAR(b.min.z - at.z, -1.5f, 1e-3f);
  EXPECT_NEAR(b.max.z - at.z, 1.75f, 1e-3f);
}

TEST_F(Rocks, ARockWithoutItsWholeLookHidesOnItsFirstHit) {
  damage(1);
  // With no MainObject there is no look to crack, so the first hit deactivates the rock itself
  // while its health still goes from 3 to 2.
  RockItem& r = rock(3, false);
  frames(1);
  capture(r);
  frames(20);
  EXPECT_FALSE(r.object().active_self());
  EXPECT_EQ(r.Health, 2);
  // Its last hit removes it rather than leaving a hidden rock behind.
  RockItem& last = rock(1, false, {7, 0, 7});
  const platform::Ref<Object> gone(&last.object());
  frames(1);
  capture(last);
  frames(2);
  EXPECT_FALSE(gone);
}

TEST_F(Rocks, ARockOnTheWallIsGone) {
  Object& cabin = scene().create_object("Cabin");
  auto& origin = cabin.add_component<CabinUnlockRecruiter>(
      [](CabinUnlockRecruiter& c) { c.MaxSpawnCounter = 1; });
  RockItem& r = rock(2, true, {0, 2, 0});
  r.itemOrigin = &origin;
  // The helper makes the rock kinematic; here it has to be dynamic to fall onto the wall. No
  // capture runs, so the contact alone removes it and brings the cabin's count from 1 to 0.
  r.object().get_component<platform::Rigidbody>()->is_kinematic = false;
  const platform::Ref<Object> self(&r.object());
  Object& wall = scene().create_object("Wall");
  wall.tag = "Wall";
  wall.set_position({0, -0.5f, 0});
  wall.add_component<platform::Collider>([](platform::Collider& c) { c.set_box({0, 0, 0}, {10, 1, 10}); });
  frames(90);
  EXPECT_FALSE(self);
  EXPECT_EQ(origin.MaxSpawnCounter, 0);
}

TEST_F(Rocks, TheGuideArrowStopsAtARockOnlyEarlyInTheTutorial) {
  auto& gm = scene().create_object("GameManager").add_component<burrow::GameManager>();
  RockItem& r = rock(1, true, {0, 0, 0});
  r.object().add_component<platform::Collider>([](platform::Collider& c) {
    c.set_box({0, 0, 0}, {2, 2, 2});
    c.set_trigger(true);
  });
  Object& target = scene().create_object("Target");
  Object& arrow = scene().create_object("Arrow");
  arrow.tag = "Arrow";
  arrow.set_position({20, 0, 0});
  arrow.add_component<platform::Rigidbody>([](platform::Rigidbody& b) { b.is_kinematic = true; });
  arrow.add_component<platform::Collider>([](platform::Collider& c) { c.set_trigger(true); });
  // Step 2 comes first because step 1 clears the target. Each round sets the target again and
  // moves the arrow out to 20 for three frames, so that coming back counts as a new trigger entry.
  for (const int step : {2, 1}) {
    SCOPED_TRACE(step);
    gm.TutIndx(step);
    gm.ArrowTarget = &target;
    arrow.set_position({20, 0, 0});
    frames(3);
    arrow.set_position({0, 0, 0});
    frames(3);
    EXPECT_EQ(gm.ArrowTarget.get() == nullptr, step <= 1);
  }
}

TEST_F(Rocks, ARockWithoutStagesIsALoadErrorAndTooFewAreAWarning) {
  const platform::LoadResult bare = resources_->load_text(
      R"({"objects": [{"name": "Rock", "components": [{"type": "RockItem", "Health": 2}]}]})",
      "rocks.json");
  ASSERT_FALSE(bare.ok());
  EXPECT_NE(bare.error_text().find("rocks.json: Rock: RockItem.ObjectWithHealth"), std::string::npos)
      << bare.error_text();

  RockItem& r = rock(3);
  // Removes stage 2, the one the first hit would show. This has to happen before the next frame,
  // where the counts are compared. The hit then frees cube set 2, which does exist.
  r.ObjectWithHealth.pop_back();
  frames(1);
  EXPECT_TRUE(logged("RockItem Rock: health 3 needs 3 stages and cube sets, has 2 and 3; a hit "
                     "past them keeps the look it has"));
  damage(1);
  capture(r);
  frames(20);
  EXPECT_EQ(r.Health, 2) << "a stage it does not have: the hit still counts";
  EXPECT_TRUE(released(r.CubeObjectWithHealth[2]));
}

TEST_F(Rocks, APitSinksAFallingRockOnce) {
  Object& pit = scene().create_object("Pit");
  pit.add_component<platform::Collider>([](platform::Collider& c) {
    c.set_box({0, 0, 0}, {4, 4, 4});
    c.set_trigger(true);
  });
  pit.add_component<burrow::RoackCollaps>(
      [](burrow::RoackCollaps& p) { p.UnlockedMat = burrow::NamedMaterial("RockSunk"); });
  RockItem& r = rock(1, true, {0, 0.5f, 0});
  r.MainObject->add_component<platform::MeshRenderer>();
  Object& o = r.object();
  // After these frames the rock is still on its way down and keeps its collider. After 40 more it
  // rests at -1.42, with the collider off and the material changed.
  frames(30);
  EXPECT_LT(o.position().y, 0.5f);
  EXPECT_GT(o.position().y, -1.42f);
  EXPECT_TRUE(r.MC->enabled());
  frames(40);
  EXPECT_NEAR(o.position().y, -1.42f, 1e-4f);
  EXPECT_FALSE(r.MC->enabled());
  EXPECT_EQ(r.MainObject->get_component<platform::MeshRenderer>()->material.name, "RockSunk");
}

// The loop capture of the soil, with the game's rocks: the one inside breaks, the other stays.
class RockCapture : public burrow_test::SceneTest {};

TEST_F(RockCapture, ALoopAroundARockHitsItAndNotTheOneOutside) {
  platform::TypeRegistry registry;
  platform::register_engine_types(registry);
  burrow::register_game_types(registry);
  registry.install();
  platform::install_engine_systems(scene());
  burrow::keys::isTutorialDone.set(1);
  auto& level = scene().create_object("Level").add_component<LevelDetails>();
  scene().create_object("PowerSettings").add_component<PowerSettings>(
      [](PowerSettings& p) { p.startingAntDamageCount = 1; });
  scene().create_object("Terrain").add_component<burrow::DestructibleTerrain>(
      [](burrow::DestructibleTerrain& t) {
        t.resolutionX = 2;
        t.resolutionY = 2;
        t.width = 2;
        t.height = 2;
      });
  auto& rc = scene().create_object("RoundClipper").add_component<burrow::RoundClipper>();
  auto& leader = scene().create_object("Leader").add_component<burrow_test::FakeLeader>();
  Object& trigger = scene().create_object("TriggerObjectBlock");
  trigger.set_position({0, 0, 0});
  leader.trigger = &trigger;
  // Together with the trigger at (0, 0), the first three points outline a square from 0 to 6, and
  // (0, 3) at index 3 lies on its edge. The rock at (3, 3) is inside it and the one at (12, 3) is
  // outside.
  leader.make_trail(scene(), {{6, 0}, {6, 6}, {0, 6}, {0, 3}, {30, 30}});
  leader.antIndex = 3;
  auto make_rock = [&](Vec3 at) -> RockItem& {
    Object& r = scene().create_object("Rock");
    r.set_position(at);
    r.add_component<platform::Collider>();
    Object& whole = scene().create_object("Whole", &r);
    Object& stage = scene().create_object("Stage0", &r);
    stage.set_active(false);
    Object& cubes = scene().create_object("Cubes0", &r);
    cubes.set_active(false);
    return r.add_component<RockItem>([&](RockItem& i) {
      i.Health = 2;
      i.MainObject = &whole;
      // Both entries can share one stage, since the test makes a single hit, which takes health
      // from 2 to 1 and uses index 1 alone.
      i.ObjectWithHealth = {&stage, &stage};
      i.CubeObjectWithHealth = {&cubes, &cubes};
    });
  };
  RockItem& inside = make_rock({3, 0, 3});
  RockItem& outside = make_rock({12, 0, 3});
  frames(1);
  ASSERT_EQ(level.roundClipperObjects.size(), 2u);
  rc.RuntimeRoundClipping();
  frames(60);  // 0.4 s to the rocks' list, 0.5 s more to the hits
  EXPECT_EQ(inside.Health, 1);
  EXPECT_EQ(outside.Health, 2);
  // Comparing the whole list shows that the leader was told once, for the rock inside, and not for
  // the other.
  EXPECT_EQ(leader.calls, std::vector<std::string>{"exit Rock"});
}

}  // namespace
