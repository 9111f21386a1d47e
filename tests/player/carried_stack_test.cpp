/*
 * Runs the leader's bag from first touch to settled stack: a test sets the upgrades, starts the
 * leader, hands cubes straight to Magnettrigger and reads BagObjects, the sounds and the copies'
 * places. The same bag is also reached by a delayed pick-up and by cubes that come on their own,
 * while gems skip it for the wallet. Most results depend on the age of a cube or the flight time
 * of a copy, so the waits between the calls are part of each check. Upgrades must be set before
 * leader(), which already runs a frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/progress_keys.hpp"
#include "leader_fixture.hpp"
#include "platform/audio/sounds.hpp"
#include "soil/destructible_terrain.hpp"

using namespace burrow;
using platform::Object;
using platform::Vec3;

namespace {

class CarriedStack : public burrow_test::LeaderTest {
 protected:
  // The leader fixture installs the engine systems, Sounds among them.
  CarriedStack() : sounds_(*scene().system<platform::Sounds>()) {}
  // A cube old enough to be picked up.
  Object& ripe_cube(Vec3 at, const std::string& zone = "Zone1") {
    // A cube becomes pickable at 0.4 s, and 0.45 s is 27 frames, just past it. The whole scene
    // runs on meanwhile, so copies from earlier touches keep flying.
    Object& c = cube(at, "Item", 1, zone);
    seconds(0.45);
    return c;
  }
  // Belongs to the scene. Its play counts add up over the whole test, so the checks compare
  // totals.
  platform::Sounds& sounds_;
};

TEST_F(CarriedStack, TheBagHoldsAntsTimesCubesPerAntAndSaysSoWhenFull) {
  // 3 ants times 2 cubes gives the capacity of 6; dig speed and gap play no part in it.
  power(3, 2, 6, 10);
  PlayerController3D& p = leader();
  EXPECT_EQ(p.Capacity(), 6);
  for (int n = 1; n <= 6; ++n) {
    p.Magnettrigger(ripe_cube({0, 0, 5}));
    EXPECT_EQ(p.BagObjects.size(), static_cast<std::size_t>(n));
    // The flag turns on with the sixth cube itself, not with the first one refused.
    EXPECT_EQ(p.isBagFull, n == 6) << n;
    EXPECT_EQ(p.FullTextAnim->current_state() == "BagFullText", n == 6) << n;
    EXPECT_EQ(sounds_.plays("PickUp"), n);
    EXPECT_EQ(sounds_.plays("BagFull"), n == 6 ? 1 : 0) << n;
  }
  Object& seventh = ripe_cube({0, 0, 5});
  p.Magnettrigger(seventh);
  frames(1);
  EXPECT_EQ(p.BagObjects.size(), 6u);
  EXPECT_FALSE(seventh.destroy_pending()) << "a refused cube stays in the soil";
  EXPECT_EQ(sounds_.plays("PickUp"), 6) << "and makes no sound";
}

TEST_F(CarriedStack, CopiesFlyToTheFirstAntThenSitInOneColumnFrontAntFirst) {
  power(2, 2, 6, 10);
  PlayerController3D& p = leader();
  // Each ripe_cube() waits 0.45 s before its touch, so when the loop ends the first copy has flown
  // 0.9 s, the second 0.45 s and the third has only just started.
  for (int n = 0; n < 3; ++n) p.Magnettrigger(ripe_cube({4, 0, 4}));
  seconds(0.6);
  // Ant 0 holds two: the third belongs to ant 1 from the start of its flight.
  const Object& third = *p.BagObjects[2];
  EXPECT_EQ(third.parent(), p.allAnt[1]->StackParent.get());
  // The third copy is now 1.3 s past its touch, and all three must be at rest.
  seconds(0.7);
  struct Slot {
    std::size_t copy, ant;
    float y;
  };
  // Heights are local to the ant's stack point: the column starts at -0.2 and rises 0.13 a copy,
  // to -0.07, and the third copy starts again at -0.2 on ant 1.
  for (const Slot s : {Slot{0, 0, -0.2f}, Slot{1, 0, -0.07f}, Slot{2, 1, -0.2f}}) {
    const Object& copy = *p.BagObjects[s.copy];
    EXPECT_EQ(copy.parent(), p.allAnt[s.ant]->StackParent.get()) << s.copy;
    EXPECT_NEAR(copy.local_position().x, -0.2f, 1e-5f);
    EXPECT_NEAR(copy.local_position().y, s.y, 1e-5f) << s.copy;
    EXPECT_NEAR(copy.local_position().z, 0.2f, 1e-5f);
    EXPECT_NEAR(copy.local_scale().x, 0.2f, 1e-5f);
    // The 90 degrees are the EndRotation that the leader fixture puts in bagSetting.
    EXPECT_NEAR(copy.local_euler_angles().y, 90, 1e-3f);
  }
}

TEST_F(CarriedStack, ACubeIsTakenOnceAndNotBeforeItIsPickable) {
  power(2, 3, 6, 10);
  PlayerController3D& p = leader();
  Object& twice = ripe_cube({1, 0, 1});
  // No frame runs between the two touches, so the cube has to be marked as used within the first
  // call.
  p.Magnettrigger(twice);
  p.Magnettrigger(twice);
  EXPECT_EQ(p.BagObjects.size(), 1u) << "the second touch finds it used";

  // Too young for the instant paths; the delayed path looks again after 0.5..1 s.
  Object& young = cube({1, 0, 1});
  p.Magnettrigger(young);
  frames(1);
  EXPECT_FALSE(young.destroy_pending());
  EXPECT_EQ(p.BagObjects.size(), 1u);
  young.tag = "Item1";
  p.Magnettrigger(young);  // not tagged "Item": the magnet starts the delayed pick-up
  // Covers the longest delay of 1 s, and even the shortest of 0.5 s ends after the cube has turned
  // 0.4 s old.
  seconds(1.05);
  EXPECT_EQ(p.BagObjects.size(), 2u);
}

TEST_F(CarriedStack, ADirectCollectCubeComesToTheLeaderByItself) {
  power(2, 3, 6, 10);
  PlayerController3D& p = leader();
  Object& flying = cube({5, 0, 5}, "Item");
  // Set before the cube has lived through a frame.
  flying.get_component<Item>()->isDirectCollect = true;
  Object& lying = cube({6, 0, 5}, "Item");
  seconds(0.35);
  EXPECT_TRUE(p.BagObjects.empty()) << "not before it is pickable";
  seconds(1.2);  // 0.4 s, then the pick-up's 0.5..1 s
  EXPECT_EQ(p.BagObjects.size(), 1u);
  EXPECT_FALSE(lying.destroy_pending()) << "a plain cube waits to be touched";
}

TEST_F(CarriedStack, AZoneTwoCubeIsCarriedInTheZoneTwoLookWithoutAnimation) {
  scene().create_object("Terrain").add_component<DestructibleTerrain>([](DestructibleTerrain& t) {
    t.resolutionX = 1;
    t.resolutionY = 1;
    t.width = 1;
    t.height = 1;
    t.Zone2Blockmaterial2 = NamedMaterial("Soil2");
  });
  power(2, 3, 6, 10);
  PlayerController3D& p = leader();
  p.Magnettrigger(ripe_cube({1, 0, 1}, "Zone1"));
  p.Magnettrigger(ripe_cube({1, 0, 1}, "Zone2"));
  ASSERT_EQ(p.BagObjects.size(), 2u);
  // BagObjects keeps the order of pick-up, so index 0 is the Zone1 cube.
  const Object& plain = *p.BagObjects[0];
  const Object& clay = *p.BagObjects[1];
  EXPECT_EQ(plain.get_component<platform::MeshRenderer>()->material.name, "Apple");
  EXPECT_TRUE(plain.get_component<platform::Animator>()->enabled());
  EXPECT_EQ(clay.get_component<platform::MeshRenderer>()->material.name, "Soil2");
  EXPECT_FALSE(clay.get_component<platform::Animator>()->enabled());
}

TEST_F(CarriedStack, GemsGoStraightToTheWalletAndTheFirstOneIsRemembered) {
  power(2, 3, 6, 10);
  PlayerController3D& p = leader();
  const int gems = wallet_->TotalGems();
  for (int n = 1; n <= 2; ++n) {
    // The Ref turns null when the gem is destroyed, where a plain reference would dangle.
    const platform::Ref<Object> gem(&scene().create_object("Gem"));
    p.start_sequence(p.CollectGem(gem));
    frames(2);
    EXPECT_EQ(wallet_->TotalGems(), gems + n);
    EXPECT_FALSE(gem) << "collected gems are destroyed";
    // Stays 1 after the second gem: it is a flag, not a count.
    EXPECT_EQ(PlayerController3D::FirstGemCollect(), 1);
  }
  EXPECT_EQ(keys::FirstGemCollect.get(), 1);
}

}  // namespace
