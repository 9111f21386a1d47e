/*
 * Steps the physics world tick by tick and compares the enter, stay, exit and collision events
 * recorded by logs on the objects with what geometry, layers and body state call for. Tests build
 * a small scene, change something, run a set number of ticks and count events by the other
 * object's name. A pair's first tick gives an enter and later ones a stay, so tick counts are part
 * of the expected numbers. Where several cases share one world they stand 10 m apart, so that they
 * cannot meet.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "physics_fixture.hpp"

using namespace platform;
using burrow_test::ContactEvent;
using burrow_test::ContactLog;

namespace {

class Contacts : public burrow_test::PhysicsTest {};

TEST_F(Contacts, KinematicSphereThroughTriggerBoxGetsEnterStaysAndExit) {
  Object& gate = object("gate", {0, 0, 0});
  box(gate, {2, 2, 2}, /*trigger=*/true);
  ContactLog& gate_log = log(gate);
  Object& ball = object("ball", {-3.05f, 0, 0});
  sphere(ball, 0.5f);
  body(ball, /*kinematic=*/true);
  ContactLog& ball_log = log(ball);

  // The ball overlaps the 2 m box while |x| < 1.5; it moves 0.1 m before every tick, never
  // landing on the boundary.
  std::vector<ContactEvent> expected;
  bool inside = false;
  // x runs from -3.05 to 2.95. Steps 16 (-1.45) to 45 (1.45) are inside, which makes 30
  // overlapping ticks, and step 46 gives the exit.
  for (int i = 0; i < 61; ++i) {
    const float x = -3.05f + 0.1f * static_cast<float>(i);
    ball.set_position({x, 0, 0});
    ticks(1);
    const bool now = std::abs(x) < 1.5f;
    // Here inside still holds the previous tick's state, so it may be updated only after all three
    // checks.
    if (now && !inside) expected.push_back({"enter", "", tick_count()});
    if (now && inside) expected.push_back({"stay", "", tick_count()});
    if (!now && inside) expected.push_back({"exit", "", tick_count()});
    inside = now;
  }
  ASSERT_EQ(expected.size(), 31u);  // enter, 29 stays, exit

  // The two sides must hear the same events on the same ticks, differing only in the name of the
  // other. Comparing whole lists also catches extra or misordered events.
  for (auto [log, other] : {std::pair{&gate_log, "ball"}, std::pair{&ball_log, "gate"}}) {
    std::vector<ContactEvent> want = expected;
    for (auto& e : want) e.other = other;
    EXPECT_EQ(log->events, want) << "as heard by the " << (log == &gate_log ? "gate" : "ball");
  }
}

// A pair needs a body on at least one side: two statics yield no events even when they overlap and
// both are triggers.
TEST_F(Contacts, StaticTriggerPairsWithBodiesButNeverWithStatics) {
  struct Case {
    const char* name;
    bool has_body;
    bool kinematic;
    bool trigger;
    bool pairs;
  };
  const Case cases[] = {
      {"static solid", false, false, false, false},
      {"static trigger", false, false, true, false},
      {"kinematic solid", true, true, false, true},
      {"kinematic trigger", true, true, true, true},
      {"dynamic solid", true, false, false, true},
  };
  std::vector<ContactLog*> pad_logs, visitor_logs;
  float x = 0;
  for (const Case& c : cases) {
    Object& pad = object(std::string("pad ") + c.name, {x, 0, 0});
    box(pad, {2, 2, 2}, true);
    pad_logs.push_back(&log(pad));
    // Half a metre off centre still overlaps the pad in every case, so only the kind of visitor
    // decides the result. Dynamic visitors have gravity off so that they do not fall out during
    // the three ticks.
    Object& visitor = object(c.name, {x + 0.5f, 0, 0});
    box(visitor, {1, 1, 1}, c.trigger);
    if (c.has_body) body(visitor, c.kinematic, /*gravity=*/false);
    visitor_logs.push_back(&log(visitor));
    x += 10;
  }
  ticks(3);
  long pairs = 0;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const long heard = c.pairs ? 1 : 0;
    EXPECT_EQ(pad_logs[i]->count("enter", c.name), heard) << c.name;
    EXPECT_EQ(pad_logs[i]->count("stay", c.name), 2 * heard) << c.name;
    EXPECT_EQ(visitor_logs[i]->count("enter"), heard) << c.name;
    // The pad is a trigger, so even a solid visitor must be reported through enter and stay and
    // not as a collision.
    EXPECT_EQ(pad_logs[i]->count("collision") + visitor_logs[i]->count("collision"), 0) << c.name;
    pairs += heard;
  }
  // The world's own count must agree with the events: the three visitors with a body, and nothing
  // left over for the static ones.
  EXPECT_EQ(world.contact_count(), static_cast<std::size_t>(pairs));
}

TEST_F(Contacts, TriggerSphereTouchesABoxExactlyWhereTheyOverlap) {
  // A 4 x 2 x 0.5 box turned a quarter about y (its long side along z, 0.25 m thick in x, its
  // rounded margin inside that) and a 0.2 m sphere on a kinematic body, one case per place.
  struct Case {
    const char* name;
    Vec3 offset;  // the sphere's centre from the box's
    bool box_is_trigger;
    bool sphere_first;  // made before the box, so the pair comes the other way round
    bool touches;
  };
  // The turned box reaches 0.25 m in x and the sphere 0.2 m, so on that axis they touch below
  // 0.45: 0.35 does, 0.5 does not. An offset of 1.5 would be inside the box's 2 m half length if
  // the turn were ignored.
  const Case cases[] = {
      {"at the centre", {0, 0, 0}, true, false, true},
      {"deep along the long side", {0, 0.5f, 1.5f}, true, true, true},
      {"just inside a face", {0.24f, 0, 0}, true, false, true},
      {"centre out, sphere in", {0.35f, 0, 0}, true, true, true},
      {"clear of the thin side", {0.5f, 0, 0}, true, false, false},
      {"where the unturned box would be", {1.5f, 0, 0}, true, true, false},
      {"inside a solid box", {0, 0, 1}, false, false, true},
      {"inside a solid box, other way round", {0, 0.5f, -1}, false, true, true},
  };
  std::vector<ContactLog*> logs;
  float x = 0;
  for (const Case& c : cases) {
    const Vec3 at{x, 0, 0};
    // Runs exactly once per case, before or after the slab, so logs[i] belongs to cases[i]
    // whichever object is made first.
    auto make_sphere = [&] {
      Object& ball = object(c.name, at + c.offset);
      sphere(ball, 0.2f, /*trigger=*/true);
      body(ball, /*kinematic=*/true);
      logs.push_back(&log(ball));
    };
    if (c.sphere_first) make_sphere();
    Object& slab = object(std::string("slab ") + c.name, at);
    slab.set_rotation(quat_from_euler({0, 90, 0}));
    box(slab, {4, 2, 0.5f}, c.box_is_trigger);
    if (!c.sphere_first) make_sphere();
    x += 10;
  }
  ticks(3);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    EXPECT_EQ(logs[i]->count("enter"), c.touches ? 1 : 0) << c.name;
    EXPECT_EQ(logs[i]->count("stay"), c.touches ? 2 : 0) << c.name;
  }

  // Out of the box and back in: the pair ends and starts again.
  Object& ball = logs[0]->object();
  // The slab ends at z = 2 and the sphere reaches back to 2.8, so they are apart. Case 0 sits at
  // the world origin, which lets these positions be given without an offset.
  ball.set_position({0, 0, 3});
  ticks(1);
  ball.set_position({0, 0, 0.5f});
  ticks(1);
  EXPECT_EQ(logs[0]->count("exit"), 1);
  EXPECT_EQ(logs[0]->count("enter"), 2);
}

// Takes one partner of a live pair out of the world in three ways. The one that stays must hear a
// single exit, and no stay may follow it.
TEST_F(Contacts, LeavingTheWorldWhileOverlappingEndsThePairAtOnce) {
  enum class Way { DisableCollider, DeactivateObject, DestroyObject };
  struct Case {
    const char* name;
    Way way;
    bool leaver_hears_exit;  // its own object is still active and staying
  };
  for (const Case& c : {Case{"disable collider", Way::DisableCollider, true},
                        Case{"deactivate object", Way::DeactivateObject, false},
                        Case{"destroy object", Way::DestroyObject, false}}) {
    SCOPED_TRACE(c.name);
    const float z = 10.f * static_cast<float>(static_cast<int>(c.way));
    Object& pad = object("pad", {0, 0, z});
    box(pad, {2, 2, 2}, true);
    ContactLog& pad_log = log(pad);
    Object& ant = object("ant", {0, 0, z});
    Collider& ant_collider = sphere(ant, 0.3f);
    body(ant, true);
    ContactLog& ant_log = log(ant);
    ticks(2);
    ASSERT_EQ(pad_log.count("enter"), 1);
    ASSERT_EQ(pad_log.count("stay"), 1);

    switch (c.way) {
      case Way::DisableCollider:
        ant_collider.set_enabled(false);
        break;
      case Way::DeactivateObject:
        ant.set_active(false);
        break;
      case Way::DestroyObject:
        scene().destroy(ant);
        break;
    }
    // A destroyed object gets until the next tick to give its exit, so that way is checked only by
    // the looser tick limit below.
    if (c.way != Way::DestroyObject) {
      // on_disable gave the exit before returning.
      EXPECT_EQ(pad_log.count("exit", "ant"), 1);
    }
    const std::int64_t left = tick_count();
    ticks(3);
    EXPECT_EQ(pad_log.count("exit", "ant"), 1) << "exactly one exit";
    EXPECT_EQ(pad_log.count("stay"), 1) << "no stay after leaving";
    EXPECT_LE(pad_log.events.back().tick, left + 1) << "the exit came at once";
    // The log is a component of the ant, so after a destroy it must not be read any more.
    if (c.way != Way::DestroyObject) {
      EXPECT_EQ(ant_log.count("exit"), c.leaver_hears_exit ? 1 : 0);
    }
    EXPECT_EQ(world.contact_count(), 0u);

    // Coming back is a new pair.
    if (c.way == Way::DisableCollider) ant_collider.set_enabled(true);
    if (c.way == Way::DeactivateObject) ant.set_active(true);
    ticks(1);
    if (c.way != Way::DestroyObject) {
      EXPECT_EQ(pad_log.count("enter"), 2);
    }
    // Two of the three ways have just made a new pair. It has to go before the next round, whose
    // contact_count check covers the whole world and expects zero.
    scene().destroy(pad);
    if (c.way != Way::DestroyObject) scene().destroy(ant);
    ticks(1);
  }
}

TEST_F(Contacts, DroppedCubeComesToRestOnTheGround) {
  Object& ground = object("ground", {0, -0.5f, 0});
  box(ground, {20, 1, 20});
  ContactLog& ground_log = log(ground);
  Object& cube = object("cube", {0, 3, 0});
  box(cube, {1, 1, 1});
  Rigidbody& rb = body(cube, /*kinematic=*/false);
  ContactLog& cube_log = log(cube);

  ticks(150);  // 3 s: a 2.5 m fall takes 0.71 s
  // The ground's centre is at -0.5 and it is 1 m thick, so its top is at y = 0 and a resting unit
  // cube has its centre at 0.5.
  EXPECT_NEAR(cube.position().y, 0.5f, 0.02f);
  EXPECT_NEAR(cube.position().x, 0, 0.01f);
  EXPECT_LT(glm::length(rb.velocity), 0.05f);
  // A quaternion and its negative are the same rotation, hence the absolute value.
  EXPECT_NEAR(std::abs(glm::dot(cube.rotation(), Quat(1, 0, 0, 0))), 1, 1e-3) << "lands flat";

  ASSERT_EQ(cube_log.count("collision", "ground"), 1) << "one enter, not one per bounce tick";
  ASSERT_EQ(ground_log.count("collision", "cube"), 1);
  // Each side sees the hit from its own point of view: the normal points towards the listener, and
  // the relative velocity is the other's minus its own. The falling cube therefore reads about +7
  // m/s in y against the still ground.
  const Collision& hit = cube_log.collisions[0];
  EXPECT_EQ(hit.rigidbody, nullptr) << "the ground is static";
  EXPECT_GT(hit.normal.y, 0.99f) << "pushes the cube up";
  // Falling 2.5 m (less the contact offset) at 9.81 m/s² comes in at about 7 m/s.
  EXPECT_NEAR(hit.relative_velocity.y, std::sqrt(2 * 9.81f * 2.5f), 0.4f);
  ASSERT_GT(hit.contact_count, 0);
  // Found after a tick's fall of 0.14 m: the surfaces overlap by up to that, the point lies halfway.
  EXPECT_NEAR(hit.contacts[0].point.y, 0, 0.08f);
  // The same contact heard from the other side: the normal is flipped and the rigidbody is the
  // cube's.
  const Collision& felt = ground_log.collisions[0];
  EXPECT_EQ(felt.rigidbody, &rb);
  EXPECT_LT(felt.normal.y, -0.99f);

  ticks(150);  // a body at rest for 2 s goes to sleep and stays put
  EXPECT_TRUE(rb.sleeping());
  EXPECT_NEAR(cube.position().y, 0.5f, 0.02f);
}

// Statics moved by hand must be noticed by a body that is already asleep, both when one arrives
// and when the one carrying it goes away.
TEST_F(Contacts, MovingStaticsReachSleepingBodies) {
  Object& ground = object("ground", {0, -0.5f, 0});
  box(ground, {20, 1, 20});
  Object& cube = object("cube", {0, 0.5f, 0});
  box(cube, {1, 1, 1});
  Rigidbody& rb = body(cube, false);
  ContactLog& cube_log = log(cube);
  ticks(150);
  ASSERT_TRUE(rb.sleeping());

  // Neither side moves by itself, yet a pad slid over the sleeping cube must be met.
  Object& pad = object("pad", {5, 0.5f, 0});
  box(pad, {2, 2, 2}, true);
  // At x = 5 the pad reaches only to 4, well clear of the cube. This tick shows that the later
  // enter comes from the move and not from the pad's creation.
  ticks(1);
  EXPECT_EQ(cube_log.count("enter", "pad"), 0);
  pad.set_position({0, 0.5f, 0});
  ticks(1);
  EXPECT_EQ(cube_log.count("enter", "pad"), 1);
  // Asleep again inside the pad, its pair is not re-tested, yet it still stays every tick.
  ticks(150);
  EXPECT_TRUE(rb.sleeping());
  // The enter's own tick is no stay, so the 150 ticks after it give exactly 150, through waking,
  // settling and sleep alike.
  EXPECT_EQ(cube_log.count("stay", "pad"), 150);
  EXPECT_EQ(cube_log.count("exit", "pad"), 0);

  // Ground taken away from under it: it falls.
  ground.set_position({0, -10, 0});
  ticks(20);  // 0.4 s of free fall: 0.78 m
  // Starting at 0.5, a fall of 0.78 m ends near -0.28. The ground's top is now at -9.5, too far
  // down to catch the cube.
  EXPECT_LT(cube.position().y, 0);
  EXPECT_FALSE(rb.sleeping());
}

TEST_F(Contacts, BodiesKeepTheirOwnIslandsWhenStaticsAheadOfThemLeave) {
  // Tiles first, then a cube resting on each: removing a tile puts a later object in its place
  // in the simulation's own list, and the per-tick passes that skip statics must follow.
  constexpr int kTiles = 8;
  std::vector<Object*> tiles, cubes;
  std::vector<Rigidbody*> bodies;
  for (int i = 0; i < kTiles; ++i) {
    // Tiles 2 m wide at a spacing of 3 m leave 1 m gaps, so each cube rests on its own tile alone
    // and losing one tile cannot disturb a neighbour.
    const float x = 3.0f * static_cast<float>(i);
    Object& tile = object("tile" + std::to_string(i), {x, -0.5f, 0});
    box(tile, {2, 1, 2});
    tiles.push_back(&tile);
  }
  for (int i = 0; i < kTiles; ++i) {
    Object& cube = object("cube" + std::to_string(i), {3.0f * static_cast<float>(i), 0.5f, 0});
    box(cube, {1, 1, 1});
    bodies.push_back(&body(cube, false));
    cubes.push_back(&cube);
  }
  ticks(150);
  for (Rigidbody* rb : bodies) ASSERT_TRUE(rb->sleeping());

  // Takes the first tile and two neighbouring ones, so that places in the list are refilled at its
  // start and side by side.
  for (int i : {0, 2, 3}) scene().destroy(*tiles[static_cast<std::size_t>(i)]);
  ticks(25);  // 0.5 s of free fall for the cubes that lost their tile: 1.2 m
  for (int i = 0; i < kTiles; ++i) {
    SCOPED_TRACE(i);
    // Both groups are checked: cubes without a tile must have woken and fallen from 0.5 to about
    // -0.7, while the others must still sleep at their old height. A mix-up between bodies would
    // show in one or the other.
    const bool lost = i == 0 || i == 2 || i == 3;
    EXPECT_EQ(bodies[static_cast<std::size_t>(i)]->sleeping(), !lost);
    if (lost) {
      EXPECT_LT(cubes[static_cast<std::size_t>(i)]->position().y, -0.5f);
    } else {
      EXPECT_NEAR(cubes[static_cast<std::size_t>(i)]->position().y, 0.5f, 0.02f);
    }
  }

  // One resting cube pushed up lands again and sleeps; a new cube lands on another.
  bodies[5]->velocity = {0, 3, 0};
  // Made above cube 7, whose top is at y = 1: the new cube's underside starts at 2, falls 1 m and
  // comes to rest with its centre at 1.5.
  Object& drop = object("drop", {3.0f * 7, 2.5f, 0});
  box(drop, {1, 1, 1});
  Rigidbody& dropped = body(drop, false);
  // In 0.1 s at 3 m/s, less about 0.05 m lost to gravity, cube 5 rises some 0.25 m to around 0.75.
  // Cube 4 beside it must sleep on.
  ticks(5);
  EXPECT_GT(cubes[5]->position().y, 0.6f);
  EXPECT_TRUE(bodies[4]->sleeping());
  ticks(200);
  EXPECT_NEAR(cubes[5]->position().y, 0.5f, 0.02f);
  EXPECT_NEAR(drop.position().y, 1.5f, 0.05f) << "on top of cube 7";
  EXPECT_TRUE(bodies[5]->sleeping());
  EXPECT_TRUE(dropped.sleeping());
}

TEST_F(Contacts, TriggerSphereTouchesAHullExactlyWhereTheyOverlap) {
  // A unit-cube cell stretched to 2 along its x and turned a quarter about y, and a 0.2 m
  // trigger sphere; the hull's 0.01 m rounding makes them touch within 0.21 m of the cell.
  struct Case {
    const char* name;
    Vec3 local;  // the sphere's centre in the cell's stretched frame: the cell is [0,2]x[0,1]x[0,1]
    bool sphere_first;
    bool touches;
  };
  // The end cases bracket the 0.21 m limit: 0.205 touches and 0.22 does not. By an edge the
  // distance is diagonal: 0.14 out on two axes is 0.198 and touches, 0.16 on both is 0.226 and is
  // clear.
  const Case cases[] = {
      {"inside", {1, 0.5f, 0.5f}, false, true},
      {"reaching well in past a face", {1.3f, 0.5f, 1.1f}, false, true},
      {"reaching well in, other way round", {1.3f, 0.5f, 1.1f}, true, true},
      {"just touching the stretched end", {2.205f, 0.5f, 0.5f}, false, true},
      {"just touching, other way round", {2.205f, 0.5f, 0.5f}, true, true},
      {"just touching below", {1, -0.205f, 0.5f}, false, true},
      {"touching by an edge", {2.14f, 1.14f, 0.5f}, false, true},
      {"clear of an edge", {2.16f, 1.16f, 0.5f}, true, false},
      {"just clear of the end", {2.22f, 0.5f, 0.5f}, false, false},
      {"well clear of the end", {2.6f, 0.5f, 0.5f}, false, false},
  };
  const std::vector<Vec3> cube = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0},
                                  {0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}};
  const Quat turn = quat_from_euler({0, 90, 0});
  std::vector<ContactLog*> logs;
  float x = 0;
  for (const Case& c : cases) {
    const Vec3 at{x, 0, 0};
    auto make_sphere = [&] {
      // The local centre is already in stretched units, so it is only turned and moved; applying
      // the cell's scale as well would count the stretch twice.
      Object& ball = object(c.name, at + turn * c.local);
      sphere(ball, 0.2f, /*trigger=*/true);
      body(ball, /*kinematic=*/true);
      logs.push_back(&log(ball));
    };
    if (c.sphere_first) make_sphere();
    Object& cell = object(std::string("cell ") + c.name, at);
    cell.set_rotation(turn);
    cell.set_local_scale({2, 1, 1});
    cell.add_component<Collider>([&](Collider& h) { h.set_convex_hull(cube); });
    if (!c.sphere_first) make_sphere();
    x += 10;
  }
  // One tick for the enter and one for a single stay.
  ticks(2);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(logs[i]->count("enter"), cases[i].touches ? 1 : 0) << cases[i].name;
    EXPECT_EQ(logs[i]->count("stay"), cases[i].touches ? 1 : 0) << cases[i].name;
  }
}

TEST_F(Contacts, ReplacedHullChangesPairsOnTheNextTick) {
  // Unit cube from x0 to x0 + 1; the low three bits of i choose the x, y and z corner.
  auto cell_at = [](float x0) {
    std::vector<Vec3> p;
    for (int i = 0; i < 8; ++i)
      p.emplace_back(x0 + static_cast<float>(i & 1), static_cast<float>((i >> 1) & 1),
                     static_cast<float>((i >> 2) & 1));
    return p;
  };
  // The two hulls cover x from 0 to 1 and from 2 to 3. Spheres a and b sit in the middle of one
  // each, so every swap ends one pair and begins the other.
  const std::vector<Vec3> left = cell_at(0), right = cell_at(2);
  Object& cell = object("cell", {0, 0, 0});
  Collider& hull = cell.add_component<Collider>([&](Collider& c) { c.set_convex_hull(left); });
  ContactLog& cell_log = log(cell);
  Object& a = object("a", {0.5f, 0.5f, 0.5f});
  sphere(a, 0.2f, true);
  body(a, true);
  Object& b = object("b", {2.5f, 0.5f, 0.5f});
  sphere(b, 0.2f, true);
  body(b, true);
  ticks(1);
  ASSERT_EQ(cell_log.count("enter", "a"), 1);
  ASSERT_EQ(cell_log.count("enter", "b"), 0);

  // Soil cells re-cut their hull often: every swap must show on the very next tick.
  for (int round = 1; round <= 10; ++round) {
    SCOPED_TRACE(round);
    // The hull starts on the left, so odd rounds go right and each round is a real change.
    const bool to_right = round % 2 == 1;
    hull.set_convex_hull(to_right ? right : left);
    EXPECT_EQ(hull.contains({0.5f, 0.5f, 0.5f}), !to_right) << "queries see the new hull at once";
    // Marks where this tick's events begin. The exact comparison then also rules out a stay from a
    // pair that has just begun or ended.
    const std::size_t before = cell_log.events.size();
    ticks(1);
    const std::vector<ContactEvent> tick_events(cell_log.events.begin() + static_cast<long>(before),
                                                cell_log.events.end());
    // Events come in pair order: a's pair before b's.
    const std::vector<ContactEvent> want =
        to_right ? std::vector<ContactEvent>{{"exit", "a", tick_count()}, {"enter", "b", tick_count()}}
                 : std::vector<ContactEvent>{{"enter", "a", tick_count()}, {"exit", "b", tick_count()}};
    EXPECT_EQ(tick_events, want);
  }
}

TEST_F(Contacts, LayerTableKeepsLayersApartBothWaysAndCanChangeAtRunTime) {
  world.layers().ignore(2, 3);
  EXPECT_FALSE(world.layers().collides(3, 2)) << "the table is symmetric";
  // All three objects share one position, so nothing but the layer table can keep a pair apart.
  Object& pad = object("pad", {0, 0, 0});
  pad.layer = 2;
  box(pad, {2, 2, 2}, true);
  ContactLog& pad_log = log(pad);
  Object& ant = object("ant", {0, 0, 0});
  ant.layer = 3;
  sphere(ant, 0.3f);
  body(ant, true);
  Object& other = object("other", {0, 0, 0});
  other.layer = 4;
  sphere(other, 0.3f);
  body(other, true);
  ticks(2);
  EXPECT_EQ(pad_log.count("enter", "ant"), 0);
  EXPECT_EQ(pad_log.count("enter", "other"), 1) << "other layers still pair";

  // Nothing moves here: a change to the table alone must be enough to start the pair on the next
  // tick.
  world.layers().set_collides(2, 3, true);
  ticks(1);
  EXPECT_EQ(pad_log.count("enter", "ant"), 1);

  // Layers 2 and 3 collide again by now, so the exit can only come from the ant's new layer
  // together with the 2-2 entry.
  ant.layer = 2;
  world.layers().ignore(2, 2);
  ticks(1);
  EXPECT_EQ(pad_log.count("exit", "ant"), 1) << "an object's new layer counts from the next tick";
}

TEST_F(Contacts, AStaticsNewLayerCountsFromTheNextTickThoughItNeverMoves) {
  // Set before the pad uses layer 4, so that later the pad's change of layer is the only thing
  // that can end the pair.
  world.layers().ignore(3, 4);
  Object& pad = object("pad", {0, 0, 0});
  pad.layer = 2;
  box(pad, {2, 2, 2}, true);
  ContactLog& pad_log = log(pad);
  Object& ant = object("ant", {0, 0, 0});
  ant.layer = 3;
  sphere(ant, 0.3f);
  body(ant, true);
  ticks(2);
  ASSERT_EQ(pad_log.count("enter", "ant"), 1);
  ticks(30);  // long after anything moved
  pad.layer = 4;
  ticks(1);
  EXPECT_EQ(pad_log.count("exit", "ant"), 1);
  pad.layer = 2;
  ticks(1);
  // Going back to layer 2 begins a new pair, which makes this the second enter.
  EXPECT_EQ(pad_log.count("enter", "ant"), 2);
}

// A handler changes the world while the events of the same tick are still being handed out. Both
// pairs begin on that tick, and the pad must hear of the first sphere before the second for the
// case to arise.
TEST_F(Contacts, HandlersMayEndPairsAndDestroyObjectsDuringDelivery) {
  Object& pad = object("pad", {0, 0, 0});
  box(pad, {2, 2, 2}, true);
  ContactLog& pad_log = log(pad);
  Object& first = object("first", {-0.5f, 0, 0});
  sphere(first, 0.3f);
  body(first, true);
  Object& second = object("second", {0.5f, 0, 0});
  Collider& second_collider = sphere(second, 0.3f);
  body(second, true);
  ContactLog& second_log = log(second);
  // On meeting the first, the pad destroys it and switches the second one off before the
  // second one's enter was delivered.
  pad_log.on_enter = [&](Collider& other) {
    if (other.object().name != "first") return;
    scene().destroy(other.object());
    second_collider.set_enabled(false);
  };
  ticks(1);
  EXPECT_EQ(pad_log.count("enter", "first"), 1);
  EXPECT_EQ(pad_log.count("enter", "second"), 0) << "its pair ended before anyone heard of it";
  EXPECT_EQ(pad_log.count("exit", "second"), 0) << "so it never exits either";
  EXPECT_TRUE(second_log.events.empty());
  ticks(2);
  EXPECT_EQ(pad_log.count("exit", "first"), 1);
  // The first sphere was destroyed and the second switched off on the enter tick, so neither pair
  // lived long enough for a stay.
  EXPECT_EQ(pad_log.count("stay"), 0);
  EXPECT_EQ(scene().find("first"), nullptr);
  second_collider.set_enabled(true);
  // The handler is still attached but returns early for any name other than "first", so the second
  // sphere now gets its enter.
  ticks(1);
  EXPECT_EQ(pad_log.count("enter", "second"), 1);
}

TEST_F(Contacts, KinematicFlagChangesAtRunTime) {
  Object& cube = object("cube", {0, 5, 0});
  box(cube, {1, 1, 1});
  Rigidbody& rb = body(cube, /*kinematic=*/true);
  ticks(10);
  EXPECT_FLOAT_EQ(cube.position().y, 5) << "kinematic bodies do not fall";
  rb.is_kinematic = false;
  ticks(10);
  // Ten ticks are 0.2 s: the cube drops about 0.2 m and reaches nearly 2 m/s, so both limits leave
  // some room.
  EXPECT_LT(cube.position().y, 4.9f);
  EXPECT_LT(rb.velocity.y, -1.5f);
  rb.is_kinematic = true;
  ticks(1);
  // Read one tick after the switch, so that the height compared below is one the body holds as a
  // kinematic.
  const float held = cube.position().y;
  ticks(10);
  EXPECT_FLOAT_EQ(cube.position().y, held);
  EXPECT_EQ(rb.velocity, Vec3(0));
  // Turned dynamic again with a velocity set the same frame, it starts with that velocity.
  rb.is_kinematic = false;
  rb.use_gravity = false;
  rb.velocity = {2, 0, 0};
  // Half a second at 2 m/s covers 1 m. With gravity off, the height must stay as it was held.
  ticks(25);
  EXPECT_NEAR(cube.position().x, 1, 0.02f);
  EXPECT_NEAR(cube.position().y, held, 1e-4f);
}

// An object may carry a solid and a trigger collider at once. The solid one decides where the body
// rests, and the trigger goes along and still reports its own pairs.
TEST_F(Contacts, BodyMovesWithItsSolidColliderAndCarriesItsTrigger) {
  Object& ground = object("ground", {0, -0.5f, 0});
  box(ground, {20, 1, 20});
  Object& pad = object("pad", {0, 0.25f, 0});
  box(pad, {1, 0.5f, 1}, true);
  ContactLog& pad_log = log(pad);
  Object& crate = object("crate", {3, 2, 0});
  Collider& sensor = sphere(crate, 1.5f, /*trigger=*/true);  // listed first: still not the body's
  box(crate, {1, 1, 1});
  Rigidbody& rb = body(crate, false);
  ticks(100);
  // Had the 1.5 m sphere served as the body's shape, the crate would rest at y = 1.5 instead.
  EXPECT_NEAR(crate.position().y, 0.5f, 0.02f) << "the solid box stands on the ground, not the sphere";
  EXPECT_EQ(pad_log.count("enter", "crate"), 0) << "pad lies 3 m away, beyond the sensor";
  rb.is_kinematic = true;
  // The box ends at x = 0.7 and the pad at 0.5, while the sensor reaches to -0.3. Being kinematic,
  // the crate stays where it is put.
  crate.set_position({1.2f, 0.5f, 0});  // the box stops 0.2 m short of the pad, the sensor does not
  ticks(1);
  EXPECT_EQ(pad_log.count("enter", "crate"), 1) << "the sensor moved with its object";
  EXPECT_TRUE(sensor.contains({0, 0.5f, 0}));
}

TEST_F(Contacts, BadShapesLeaveTheColliderEmptyAndLogOnce) {
  // Five points, but the last two repeat earlier ones, so only three are distinct: too few to
  // enclose a volume.
  const std::vector<Vec3> three = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, 0}};
  const std::vector<Vec3> flat = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0.5f, 0.5f, 0}};
  const std::vector<Vec3> quad = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  // The mesh has just three vertices, so index 7 points past the end.
  const std::vector<std::uint32_t> out_of_range = {0, 1, 7};
  struct Case {
    const char* name;
    std::function<void(Collider&)> set;
  };
  const Case cases[] = {
      {"hull of 3 distinct points", [&](Collider& c) { c.set_convex_hull(three); }},
      {"hull in one plane", [&](Collider& c) { c.set_convex_hull(flat); }},
      {"zero-size box", [](Collider& c) { c.set_box({0, 0, 0}, {1, 0, 1}); }},
      {"negative radius", [](Collider& c) { c.set_sphere({0, 0, 0}, -1); }},
      {"mesh index out of range", [&](Collider& c) { c.set_triangle_mesh(quad, out_of_range); }},
  };
  // A large trigger on a kinematic body that overlaps every case's object, so its log shows when a
  // collider leaves the simulation and when it returns.
  Object& probe = object("probe", {0, 0, 0});
  sphere(probe, 3, true);
  body(probe, true);
  ContactLog& probe_log = log(probe);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Object& o = object(c.name, {0, 0, 0});
    // Starts from a valid box that has already met the probe, so the bad shape has to remove
    // something that was in the simulation.
    Collider& col = box(o, {1, 1, 1});
    ticks(1);
    ASSERT_EQ(probe_log.count("enter", c.name), 1);
    const long before = errors();
    for (int i = 0; i < 3; ++i) c.set(col);
    EXPECT_TRUE(col.empty());
    EXPECT_FALSE(col.in_simulation());
    EXPECT_FALSE(col.contains({0, 0, 0}));
    EXPECT_EQ(errors() - before, 1) << "logged once, not once per call";
    ticks(1);
    EXPECT_EQ(probe_log.count("exit", c.name), 1) << "an empty collider touches nothing";
    col.set_box({0, 0, 0}, {1, 1, 1});
    ticks(1);
    EXPECT_TRUE(col.in_simulation());
    EXPECT_EQ(probe_log.count("enter", c.name), 2) << "a good shape brings it back";
    scene().destroy(o);
    ticks(1);
  }
}

// Unlike the bad shapes above, which empty the collider, input with a NaN is turned away and the
// previous state stays in force.
TEST_F(Contacts, NotANumberIsRefusedAtTheSetterAndNeverReachesTheSimulation) {
  const float nan = std::nanf("");
  Object& o = object("o", {0, 0, 0});
  Collider& c = box(o, {1, 1, 1});
  Rigidbody& rb = body(o, false, /*gravity=*/false);
  const long before = errors();
  c.set_box({nan, 0, 0}, {1, 1, 1});
  c.set_sphere({0, 0, 0}, nan);
  c.set_convex_hull(std::vector<Vec3>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, nan}});
  rb.velocity = {nan, 0, 0};
  rb.add_force({0, nan, 0});
  ticks(1);
  // One error for each refusal: three shapes, one velocity and one force. The count is taken after
  // a tick because the velocity is assigned directly to a field.
  EXPECT_EQ(errors() - before, 5);
  EXPECT_EQ(c.shape(), ColliderShape::Box);
  EXPECT_EQ(c.size(), Vec3(1));
  EXPECT_TRUE(c.in_simulation());
  // NaN compares unequal to everything, itself included, so these exact checks also prove that
  // none got through.
  EXPECT_EQ(rb.velocity, Vec3(0)) << "the refused velocity is put back";
  EXPECT_EQ(o.position(), Vec3(0));

  // An object put at NaN by some other code: the collider stays where it was, logged once.
  Object& pad = object("pad", {5, 0, 0});
  box(pad, {1, 1, 1}, true);
  ContactLog& pad_log = log(pad);
  Object& ant = object("ant", {5, 0, 0});
  sphere(ant, 0.2f);
  body(ant, true);
  ticks(1);
  ASSERT_EQ(pad_log.count("enter"), 1);
  const long before_nan = errors();
  ant.set_position({nan, 0, 0});
  ticks(3);
  // The position is bad for three ticks in a row but is reported only once.
  EXPECT_EQ(errors() - before_nan, 1);
  EXPECT_EQ(pad_log.count("exit"), 0);
  ant.set_position({5, 0, 0});
  ticks(1);
  // Three stays while the position was NaN, since the collider kept its last good place, and one
  // after the return.
  EXPECT_EQ(pad_log.count("stay"), 4);
}

TEST_F(Contacts, TemplatesStayOutOfTheWorldAndCopiesJoinIt) {
  Object& tmpl = scene().create_template("cube");
  box(tmpl, {1, 1, 1});
  body(tmpl, false);
  ticks(1);
  // The template carries a box and a body, yet neither is counted even after a tick.
  EXPECT_EQ(world.collider_count(), 0u);
  EXPECT_EQ(world.body_count(), 0u);
  Object& ground = object("ground", {0, -0.5f, 0});
  box(ground, {20, 1, 20});
  Object& a = scene().instantiate(tmpl, {0, 2, 0}, Quat(1, 0, 0, 0));
  Object& b = scene().instantiate(tmpl, {3, 2, 0}, Quat(1, 0, 0, 0));
  // The ground and two copies, counted before any tick: instantiating is enough to join the world.
  EXPECT_EQ(world.collider_count(), 3u);
  EXPECT_EQ(world.body_count(), 2u);
  ticks(100);
  EXPECT_NEAR(a.position().y, 0.5f, 0.02f);
  EXPECT_NEAR(b.position().y, 0.5f, 0.02f);
  EXPECT_FLOAT_EQ(tmpl.position().y, 0) << "the template never moves";
}

}  // namespace
