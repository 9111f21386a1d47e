/*
 * Drives the leader through real physics contacts instead of direct calls. Tagged boxes wait far
 * off until touch() moves them into one of the leader's two trigger volumes, whose PlayerTrigger
 * passes the contact on under its placement name; the tests then read the leader's flags. The last
 * test gives the leader a solid body instead and lets cubes fall on it.
 */
#include <gtest/gtest.h>

#include "economy/cabin_cash_out.hpp"
#include "leader_fixture.hpp"
#include "platform/physics/collider.hpp"
#include "player/player_trigger.hpp"

using namespace burrow;
using platform::Object;
using platform::Vec3;

namespace {

// A leader with its two forwarding volumes: "Environment" ahead of it at (0, 0, 2) and
// "Obstacle" behind it at (0, 0, −2), each a kinematic trigger sphere of radius 0.5.
class LeaderContacts : public burrow_test::LeaderTest {
 protected:
  // The volumes are added in the configure callback, so they exist before the leader's first
  // frame. With one cube per ant, the capacity equals `ants`.
  PlayerController3D& leader_with_volumes(int ants) {
    power(ants, 1, 6, 10);
    return leader({0, 0, 0}, [&](PlayerController3D& l) {
      volume(l.object(), "Environment", {0, 0, 2});
      volume(l.object(), "Obstacle", {0, 0, -2});
    });
  }
  Object& volume(Object& leader, const std::string& placement, Vec3 at) {
    Object& v = scene().create_object(placement, &leader);
    v.set_local_position(at);
    // The boxes from thing() have no Rigidbody, so the volume brings the one for the pair;
    // kinematic keeps gravity from pulling it off the leader.
    v.add_component<platform::Rigidbody>([](platform::Rigidbody& b) { b.is_kinematic = true; });
    v.add_component<platform::Collider>([](platform::Collider& c) {
      c.set_sphere({0, 0, 0}, 0.5f);
      c.set_trigger(true);
    });
    v.add_component<PlayerTrigger>([&](PlayerTrigger& t) { t.placement = placement; });
    return v;
  }
  // A static box far away, moved into place by touch().
  Object& thing(const std::string& tag) {
    Object& o = scene().create_object(tag);
    o.tag = tag;
    o.set_position({50, 0, 50});
    o.add_component<platform::Collider>([](platform::Collider& c) { c.set_box({0, 0, 0}, {1, 1, 1}); });
    return o;
  }
  void touch(Object& o, Vec3 at) {
    o.set_position(at);
    // Each tick is one 0.02 s physics step, so the move is seen as an enter or exit before the
    // caller checks.
    ticks(2);
  }
};

TEST_F(LeaderContacts, OnlyTheVolumeAheadDigs) {
  PlayerController3D& p = leader_with_volumes(2);
  Object& soil = thing("Terrain");
  // The volume behind is tried first because a digging contact would leave isDigging on for a
  // second.
  touch(soil, {0, 0, -2});
  EXPECT_FALSE(p.isDigging) << "the obstacle volume does not dig";
  touch(soil, {50, 0, 50});
  touch(soil, {0, 0, 2});
  EXPECT_TRUE(p.isDigging);
}

TEST_F(LeaderContacts, EnvironmentObjectsNeverReachTheLeader) {
  // With no trail the bag is always full, so any forwarded contact sets the flag.
  PlayerController3D& p = leader_with_volumes(0);
  Object& scenery = thing("Environment");
  touch(scenery, {0, 0, 2});
  touch(scenery, {0, 0, -2});
  touch(scenery, {50, 0, 50});
  EXPECT_FALSE(p.isBagFull);
  // The counter-check: the same touch with another tag does set the flag, so the volumes were
  // reporting contacts all along.
  Object& other = thing("Wall");
  touch(other, {0, 0, 2});
  EXPECT_TRUE(p.isBagFull);
}

TEST_F(LeaderContacts, LeavingTheCashOutCabinClearsTheBagAndRestartsLoadingAtTheFirstAnt) {
  PlayerController3D& p = leader_with_volumes(2);
  Object& cabin = thing("Cabin");
  cabin.add_component<CabinCashOut>();
  Object& plain_cabin = thing("Cabin");
  touch(cabin, {0, 0, -2});
  touch(plain_cabin, {0, 0, -2});
  // Set by hand once both cabins are inside, so the entries have no part in what the exits leave
  // behind.
  p.isBagFull = true;
  p.lastAntIndex = 1;
  touch(plain_cabin, {50, 0, 50});
  EXPECT_TRUE(p.isBagFull) << "a cabin without a cash-out is ignored";
  touch(cabin, {50, 0, 50});
  EXPECT_FALSE(p.isBagFull);
  EXPECT_EQ(p.lastAntIndex, 0);
}

TEST_F(LeaderContacts, TheSolidBodyPicksUpRipeItemsOnly) {
  power(2, 2, 6, 10);
  PlayerController3D& p = leader({0, 0, 0}, [&](PlayerController3D& l) {
    l.object().add_component<platform::Rigidbody>([](platform::Rigidbody& b) {
      // There is no ground here; without this the leader would fall away from the cubes.
      b.use_gravity = false;
    });
    l.object().add_component<platform::Collider>(
        [](platform::Collider& c) { c.set_sphere({0, 0, 0}, 0.5f); });
  });
  auto falling_cube = [&](const std::string& tag, Vec3 from) -> Object& {
    Object& c = cube(from, tag);
    c.add_component<platform::Rigidbody>();
    c.add_component<platform::Collider>([](platform::Collider& k) {
      k.set_box({0, 0, 0}, {0.4f, 0.4f, 0.4f});
    });
    return c;
  };
  Object& young = falling_cube("Item", {0, 0.9f, 0});
  // The wait runs past the 0.4 s mark, so a contact that began too early is not made good later.
  seconds(0.6);  // it lands on the leader within 0.2 s, before it is pickable
  EXPECT_TRUE(p.BagObjects.empty());
  EXPECT_FALSE(young.destroy_pending());
  // Removed so that it neither lies in the way of the next cubes nor counts among the Items below.
  scene().destroy(young);
  frames(1);
  Object& tagged_other = falling_cube("Item1", {0.35f, 3, 0});
  falling_cube("Item", {-0.35f, 3, 0});  // 0.7 s of fall: pickable when it arrives
  seconds(1.5);
  EXPECT_EQ(p.BagObjects.size(), 1u);
  // The one Item left is the "Item1" cube; the carried copy holds an ItemDummy and is not counted.
  EXPECT_EQ(scene().find_objects_of_type<Item>().size(), 1u);
  EXPECT_FALSE(tagged_other.destroy_pending()) << "the solid body only takes \"Item\"";
}

}  // namespace
