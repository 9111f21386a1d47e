/*
 * Checks how the leader walks and what its contacts set off: step length and direction, how long
 * digging lasts, how often cubes spawn while it digs, when its trail closes a loop, and how the
 * speed upgrade picks the gap. Walking is driven by the scripted stick and measured in exact
 * physics ticks. Contacts are handed directly to PTriggerEnter, so the soil and ants here need no
 * colliders, and the cool-downs between them are passed by running frames.
 */
#include <gtest/gtest.h>

#include <vector>

#include "leader_fixture.hpp"
#include "soil/block_manager.hpp"
#include "soil/destructible_block.hpp"
#include "soil/destructible_terrain.hpp"

using namespace burrow;
using platform::Object;
using platform::Vec2;
using platform::Vec3;

namespace {

class LeaderMovement : public burrow_test::LeaderTest {};

// One row of the step table. Past the dead zone per_tick is dig_speed / 100, so 10 gives 0.1 and 6
// gives 0.06; inside it the travel is 0.
struct StepCase {
  Vec2 stick;
  float dig_speed;
  float per_tick;  // expected travel per physics tick
  bool kinematic;
  // GoogleTest finds this by argument lookup and prints it for a failing row in place of raw
  // bytes.
  friend void PrintTo(const StepCase& c, std::ostream* os) {
    *os << "stick (" << c.stick.x << ", " << c.stick.y << ") at dig speed " << c.dig_speed;
  }
};

class LeaderStep : public burrow_test::LeaderTest,
                   public testing::WithParamInterface<StepCase> {};

TEST_P(LeaderStep, OneFixedStepPerTickPastTheDeadZoneWhateverTheStick) {
  const StepCase& c = GetParam();
  power(0, 1, c.dig_speed, 10);
  PlayerController3D& p = leader({0, 0.5f, 0}, [](PlayerController3D& l) {
    // rb is set before the leader's first frame, and gravity is off so that a fall cannot disturb
    // the height of 0.5 checked below.
    l.rb = &l.object().add_component<platform::Rigidbody>(
        [](platform::Rigidbody& b) { b.use_gravity = false; });
  });
  stick(c.stick);
  ticks(2);  // the stick is read from the next frame on
  const Vec3 before = p.object().position();
  // Ten ticks of one step each: at dig speed 6 the distance is 10 × 0.06 = 0.6.
  ticks(10);
  const Vec3 after = p.object().position();
  EXPECT_NEAR(glm::distance(before, after), c.per_tick * 10, 1e-4f);
  EXPECT_EQ(p.rb->is_kinematic, c.kinematic);
  EXPECT_FLOAT_EQ(after.y, 0.5f) << "the travel height stays that of the start";
  // Without travel the heading would be a zero vector, which cannot be normalized.
  if (c.per_tick > 0) {
    // The stick's x is world x, its y world z.
    const Vec3 heading = glm::normalize(after - before);
    EXPECT_NEAR(heading.x, glm::normalize(c.stick).x, 1e-4f);
    EXPECT_NEAR(heading.z, glm::normalize(c.stick).y, 1e-4f);
  }
}

// A stick of 0.1 still rests, while 0.11 already gives the full step. Half tilt (0, -0.5) and the
// full diagonal (0.6, 0.8) both travel 0.06, so tilt sets the direction and never the pace.
INSTANTIATE_TEST_SUITE_P(Sticks, LeaderStep,
                         testing::Values(StepCase{{0.1f, 0}, 10, 0, true},
                                         StepCase{{0.11f, 0}, 10, 0.1f, false},
                                         StepCase{{1, 0}, 10, 0.1f, false},
                                         StepCase{{0, -0.5f}, 6, 0.06f, false},
                                         StepCase{{0.6f, 0.8f}, 6, 0.06f, false},
                                         StepCase{{0, 0}, 6, 0, true}));

Object& soil(platform::Scene& scene, const std::string& zone) {
  Object& o = scene.create_object("Soil");
  o.tag = "Terrain";
  o.add_component<DestructibleBlock>([&](DestructibleBlock& b) { b.ZoneName = zone; });
  return o;
}

TEST_F(LeaderMovement, DiggingLastsOneSecondPastTheLastSoilContact) {
  power(0, 1, 6, 10);
  PlayerController3D& p = leader();
  Object& block = soil(scene(), "Zone1");
  EXPECT_FALSE(p.isDigging);
  p.PTriggerEnter(block);
  EXPECT_TRUE(p.isDigging);
  seconds(0.9);
  EXPECT_TRUE(p.isDigging);
  // The second contact comes at 0.9 s, which moves the end of digging from 1 s to 1.9 s; the last
  // check is at 1.95 s.
  p.PTriggerEnter(block);  // the cool-down starts again
  seconds(0.95);
  EXPECT_TRUE(p.isDigging) << "1.85 s after the first contact, 0.95 s after the last";
  seconds(0.1);
  EXPECT_FALSE(p.isDigging);
}

TEST_F(LeaderMovement, ZoneOfTheLastSoilContactSetsTheSpawnPeriod) {
  power(0, 1, 6, 10);
  Object& terrain_object = scene().create_object("Terrain");
  terrain_object.add_component<DestructibleTerrain>([](DestructibleTerrain& t) {
    t.resolutionX = 2;
    t.resolutionY = 2;
    t.width = 2;
    t.height = 2;
    // Added to the dig time of the zone: 0.5 + 0.25 = 0.75 s between cubes in Zone2.
    t.LevelZoneTimer = 0.25f;
  });
  Object& cube_template = scene().create_template("Cube");
  // Gives each spawned cube an Item, which is what the loop below counts.
  cube_template.add_component<Item>();
  Object& spawn = scene().create_object("Spawn");
  scene().create_object("BlockManager").add_component<BlockManager>([&](BlockManager& m) {
    m.Block.Cube = &cube_template;
    m.Block.InstTrans = {&spawn};
    m.createBlockRate = 1;
  });
  PlayerController3D& p = leader({0, 0, 0}, [&](PlayerController3D& l) {
    // Far from the Zone2 time on purpose: at 2 s a mix-up of the zones would miss the expected 45
    // frames by a wide margin.
    l.DigTimeZone1 = 2;
    l.DigTimeZone2 = 0.5f;
    l.InstObjectTrans = &spawn;
  });
  Object& zone2 = soil(scene(), "Zone2");
  Object& odd = soil(scene(), "Zone9");

  std::vector<int> spawn_frames;
  for (int f = 0; f < 240; ++f) {
    // A contact every 30 frames, or 0.5 s, stays within the one second that digging lasts, so the
    // spawn timer is not interrupted.
    if (f % 30 == 0) p.PTriggerEnter(f == 60 ? odd : zone2);  // keeps digging
    const auto before = scene().find_objects_of_type<Item>().size();
    frames(1);
    if (scene().find_objects_of_type<Item>().size() > before) spawn_frames.push_back(f);
  }
  EXPECT_EQ(p.currentZone, "Zone2") << "an unknown zone keeps the last one";
  // At 45 or 46 frames apart, 240 frames hold six spawns. The assert also guards front() below
  // against an empty list.
  ASSERT_GE(spawn_frames.size(), 4u);
  EXPECT_EQ(spawn_frames.front(), 0) << "the timer starts full";
  for (std::size_t i = 1; i < spawn_frames.size(); ++i) {
    // 0.5 + 0.25 s: the first frame past 45 frames.
    const int between = spawn_frames[i] - spawn_frames[i - 1];
    // 0.75 s is exactly 45 frames of 1/60 s, so rounding in the summed time may push a spawn to
    // the 46th.
    EXPECT_GE(between, 45);
    EXPECT_LE(between, 46);
  }
  bool logged_zone2 = false;
  // rfind with position 0 matches only at the start of the line, so the value printed after the
  // prefix does not matter.
  for (const auto& line : log_)
    if (line.text.rfind("LevelManager.Instance.requireZone2Speed ", 0) == 0) logged_zone2 = true;
  EXPECT_TRUE(logged_zone2);
}

TEST_F(LeaderMovement, OnlyTrailAntFiveOrLaterClosesALoopAndNotTwiceWithinTwoSeconds) {
  power(0, 1, 6, 10);
  PlayerController3D& p = leader();
  // The tag sits on the parent and the Ant on its child, so the leader has to look below the
  // object it touched to find the index.
  auto trail_ant = [&](int index) -> Object& {
    Object& o = scene().create_object("Ant");
    o.tag = "Ant";
    Object& body = scene().create_object("Body", &o);
    body.add_component<Ant>([&](Ant& a) { a.index = index; });
    return o;
  };
  Object& fourth = trail_ant(4);
  Object& fifth = trail_ant(5);
  Object& ninth = trail_ant(9);
  seconds(0.1);  // past the 2 s the cool-down starts with
  p.PTriggerEnter(fourth);
  EXPECT_EQ(p.antIndex, 0) << "ant 4 never closes a loop";
  p.PTriggerEnter(fifth);
  EXPECT_EQ(p.antIndex, 5);
  seconds(1.5);
  p.PTriggerEnter(ninth);
  EXPECT_EQ(p.antIndex, 5) << "1.5 s after the last capture";
  seconds(0.6);
  // 2.1 s after the capture by ant 5. The refused touch at 1.5 s must not restart the cool-down,
  // or this one would come only 0.6 s into it.
  p.PTriggerEnter(ninth);
  EXPECT_EQ(p.antIndex, 9);
}

TEST_F(LeaderMovement, SpeedAndGapFollowTheUpgradeAndItsTable) {
  // Built here and not with power(), whose single row gives the same gap at every speed. Rows run
  // from fast to slow: 0.08 lies above 0.07 and gets gap 12, while 0.06 lies between 0.07 and 0.05
  // and gets 14.
  scene().create_object("PowerSettings").add_component<PowerSettings>([](PowerSettings& s) {
    s.startingAntDigSpeedCount = 8;
    s.TerrainSpeedData = {{"", 0.07f, 12}, {"", 0.05f, 14}, {"", 0, 16}};
  });
  PlayerController3D& p = leader();
  frames(1);
  EXPECT_FLOAT_EQ(p.moveSpeed, 0.08f);
  EXPECT_EQ(p.gap, 12);
  // Changed on the running leader: one frame later both speed and gap must have followed, with no
  // restart.
  PowerSettings::Instance->SetValue(Upgrade::Speed, 6);
  frames(1);
  EXPECT_FLOAT_EQ(p.moveSpeed, 0.06f);
  EXPECT_EQ(p.gap, 14);
}

}  // namespace
