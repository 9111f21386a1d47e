#include <gtest/gtest.h>

#include <cmath>

#include "platform/memory/checked_heap.hpp"
#include "platform/nav/nav_agent.hpp"
#include "platform/nav/nav_mesh.hpp"
#include "platform/nav/tile_build_memory.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "support/scene_fixture.hpp"

using namespace platform;

namespace {

constexpr int kGround = 0;
constexpr int kObstacle = 1;

class Navigation : public burrow_test::SceneTest {
 protected:
  Navigation()
      : world(scene().add_system<PhysicsWorld>()), nav(scene().add_system<NavMesh>(settings())) {}

  static NavMeshSettings settings() {
    NavMeshSettings s;
    s.ground_layers = layer_bit(kGround);
    s.obstacle_layers = layer_bit(kObstacle);
    s.agent_radius = 0.3f;
    return s;
  }

  Object& block(const char* name, int layer, Vec3 center, Vec3 size) {
    Object& o = scene().create_object(name);
    o.layer = layer;
    o.set_position(center);
    o.add_component<Collider>([&](Collider& c) { c.set_box({0, 0, 0}, size); });
    return o;
  }
  // 20 m square, its top at y = 0.
  Object& ground() { return block("ground", kGround, {0, -0.5f, 0}, {20, 1, 20}); }
  // Across the x = 0 line from z = -6 to 6: the way from x = -4 to 4 goes round one end.
  Object& wall() { return block("wall", kObstacle, {0, 1, 0}, {0.4f, 2, 12}); }

  NavAgent& agent(Vec3 at, float speed = 4) {
    Object& o = scene().create_object("agent");
    o.set_position(at);
    return o.add_component<NavAgent>([&](NavAgent& a) { a.max_speed = speed; });
  }

  // Frames until the agent is there (or `limit` frames); the positions it passed.
  std::vector<Vec3> walk(NavAgent& a, int limit = 900) {
    std::vector<Vec3> seen;
    for (int i = 0; i < limit && !a.reached(); ++i) {
      frames(1);
      seen.push_back(a.object().position());
    }
    return seen;
  }

  [[nodiscard]] bool on_mesh(Vec3 p) const {
    Vec3 q;
    return nav.nearest_point(p, q) && glm::length(Vec2(q.x - p.x, q.z - p.z)) < 1e-3f;
  }

  PhysicsWorld& world;
  NavMesh& nav;
};

float flat_distance(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

TEST_F(Navigation, AgentWalksAroundAWallToItsGoalAndStops) {
  ground();
  // The thin wall misses every cell centre: only its outline growing by half a cell stops the
  // mesh from running straight through it.
  for (const float thickness : {0.4f, 0.01f}) {
    SCOPED_TRACE(thickness);
    Object& w = block("wall", kObstacle, {0, 1, 0}, {thickness, 2, 12});
    const NavBuildResult built = nav.rescan();
    ASSERT_TRUE(built.ok) << built.message;
    EXPECT_GT(built.polygon_count, 0);

    const Vec3 goal{4, 0, 0};
    NavAgent& a = agent({-4, 0, 0});
    a.set_destination(goal);
    ASSERT_TRUE(a.has_path());
    EXPECT_FALSE(a.path_partial());
    // Round the end of the wall, keeping the agent radius: about 2 × √(3.5² + 6.35²).
    const float length = a.remaining_distance();
    EXPECT_GT(length, 14.0f);
    EXPECT_LT(length, 15.5f);

    const std::vector<Vec3> seen = walk(a);
    ASSERT_TRUE(a.reached());
    EXPECT_LT(glm::length(a.object().position() - goal), 0.1f);
    EXPECT_EQ(a.remaining_distance(), 0);
    // It went at its top speed: the path takes length / speed seconds of 1/60 s frames.
    EXPECT_NEAR(static_cast<float>(seen.size()), length / 4 * 60, 2);
    for (Vec3 p : seen) {
      ASSERT_FALSE(std::abs(p.x) < thickness / 2 + 0.15f && std::abs(p.z) < 6 + 0.15f)
          << "walked through the wall at (" << p.x << ", " << p.z << ")";
    }
    frames(30);
    EXPECT_LT(glm::length(a.object().position() - goal), 0.1f) << "stays put once there";
    // It faces the way it last walked: towards +x from round the wall's end.
    EXPECT_GT(a.object().forward().x, 0.3f);
    scene().destroy(a.object());
    scene().destroy(w);
    frames(1);
  }
}

TEST_F(Navigation, RescanWithoutTheWallGivesAShorterPath) {
  ground();
  Object& w = wall();
  ASSERT_TRUE(nav.rescan().ok);
  NavAgent& a = agent({-4, 0, 0});
  a.set_destination({4, 0, 0});
  const float around = a.remaining_distance();

  w.set_active(false);
  ASSERT_TRUE(nav.rescan().ok);
  frames(1);  // a rescan makes agents with a destination search again on their next frame
  ASSERT_TRUE(a.has_path());
  const float straight = a.remaining_distance();
  EXPECT_LT(straight, around - 4);
  EXPECT_NEAR(straight + 4.0f / 60, 8, 0.05f) << "one frame walked already";
  walk(a);
  EXPECT_LT(flat_distance(a.object().position(), {4, 0, 0}), 0.1f);
}

TEST_F(Navigation, UnreachableDestinationSendsTheAgentToTheNearestReachablePoint) {
  ground();
  // A closed pen round (5, 0, 5): nobody gets in.
  block("pen n", kObstacle, {5, 1, 6.1f}, {2.4f, 2, 0.2f});
  block("pen s", kObstacle, {5, 1, 3.9f}, {2.4f, 2, 0.2f});
  block("pen e", kObstacle, {6.1f, 1, 5}, {0.2f, 2, 2.4f});
  block("pen w", kObstacle, {3.9f, 1, 5}, {0.2f, 2, 2.4f});
  ASSERT_TRUE(nav.rescan().ok);
  struct Case {
    const char* name;
    Vec3 goal;
    float max_miss;  // how far from the goal the nearest reachable point lies, at most
  };
  // Inside the pen: a side's outer face is 1.2 m out, plus the agent radius and a cell or two
  // of rounding. Off the level: the mesh ends that much inside the 10 m edge.
  const float keep_off = 0.3f + 2 * 0.15f;
  for (const Case& c : {Case{"inside a pen", {5, 0, 5}, 1.2f + keep_off},
                        Case{"off the level", {50, 0, 0}, 40 + keep_off}}) {
    SCOPED_TRACE(c.name);
    NavAgent& a = agent({-4, 0, 0});
    a.set_destination(c.goal);
    ASSERT_TRUE(a.has_path());
    EXPECT_TRUE(a.path_partial());
    walk(a);
    ASSERT_TRUE(a.reached());
    const Vec3 end = a.object().position();
    EXPECT_LT(flat_distance(end, c.goal), c.max_miss);
    EXPECT_TRUE(on_mesh(end));
    scene().destroy(a.object());
    frames(1);
  }
}

TEST_F(Navigation, ARescanAfterAGateMovedReplansOnlyThePathsThroughIt) {
  ground();
  // A gate closing the way between two pens in the south-east corner; a walker far off in the
  // north-west.
  block("pen wall", kObstacle, {6, 1, -6}, {0.4f, 2, 8});
  Object& gate = block("gate", kObstacle, {6, 1, -1}, {0.4f, 2, 2.2f});
  ASSERT_TRUE(nav.rescan().ok);
  const int polygons = nav.polygon_count();
  NavAgent& far = agent({-8, 0, 8});
  far.set_destination({-8, 0, 2});
  NavAgent& through = agent({4, 0, -4});
  through.set_destination({8, 0, -4});
  frames(1);
  const std::vector<Vec3> far_path = far.path();
  const float round_the_gate = through.remaining_distance();
  EXPECT_GT(round_the_gate, 6) << "it goes round the pen";

  gate.set_position({6, -3, -1});  // sunk into the ground
  const NavBuildResult r = nav.rescan();
  ASSERT_TRUE(r.ok);
  EXPECT_TRUE(far.has_path()) << "a path nowhere near the gate is kept";
  EXPECT_EQ(far.path(), far_path);
  frames(1);
  EXPECT_LT(through.remaining_distance(), round_the_gate - 1) << "straight through the open gate";
  walk(through);
  EXPECT_LT(flat_distance(through.object().position(), {8, 0, -4}), 0.1f);

  // Nothing changed: the same mesh, and nobody searches again.
  const std::vector<Vec3> kept = far.path();
  ASSERT_TRUE(nav.rescan().ok);
  EXPECT_EQ(far.path(), kept);
  EXPECT_GE(nav.polygon_count(), polygons - 2);
}

TEST_F(Navigation, ARescanBuildsOnlyTheTilesWhoseGroundOrObstaclesChanged) {
  ground();
  Object& step = block("step", kGround, {6, 0.1f, -6}, {2, 0.2f, 2});  // a low step, walkable
  Object& post = block("post", kObstacle, {-6, 1, 6}, {0.4f, 2, 0.4f});
  const NavBuildResult first = nav.rescan();
  ASSERT_TRUE(first.ok);
  const int all = first.tiles_built;
  ASSERT_GT(all, 8) << "the level spans many tiles";

  // Nothing changed: every tile kept, the same mesh.
  const NavBuildResult again = nav.rescan();
  EXPECT_EQ(again.tiles_built, 0);
  EXPECT_EQ(again.polygon_count, first.polygon_count);

  // The post moves: its tiles only.
  post.set_position({-5, 1, 6});
  const NavBuildResult moved = nav.rescan();
  ASSERT_TRUE(moved.ok);
  EXPECT_GT(moved.tiles_built, 0);
  EXPECT_LE(moved.tiles_built, 4);

  // The step sinks below the ground's bottom, lower than any ground the mesh began with: still
  // its own tiles only, and the ground above it is walked as before.
  step.set_position({6, -3, -6});
  const NavBuildResult sunk = nav.rescan();
  ASSERT_TRUE(sunk.ok);
  EXPECT_GT(sunk.tiles_built, 0);
  EXPECT_LE(sunk.tiles_built, 4);
  EXPECT_TRUE(on_mesh({6, 0, -6}));
  NavPath path;
  ASSERT_TRUE(nav.find_path({2, 0, -6}, {9, 0, -6}, true, path));
  EXPECT_FALSE(path.partial);
  EXPECT_NEAR(path.points.back().y, 0, 0.05f) << "on the ground, not down on the sunk step";

  // Back where it was: the mesh is the one it had.
  step.set_position({6, 0.1f, -6});
  post.set_position({-6, 1, 6});
  EXPECT_EQ(nav.rescan().polygon_count, first.polygon_count);
}

TEST_F(Navigation, TileBuildsOnThisThreadStopAskingTheHeapOnceTheirBufferHasGrown) {
  if (kHeapChecked) GTEST_SKIP() << "a sanitizer build hands every block to the heap";
  ground();
  Object& post = block("post", kObstacle, {-6, 1, 6}, {0.4f, 2, 0.4f});
  const NavBuildResult first = nav.rescan();
  ASSERT_TRUE(first.ok);
  // A few tiles at a time are built here, on this thread, as in play.
  const auto move_and_back = [&] {
    post.set_position({-5, 1, 6});
    const NavBuildResult moved = nav.rescan();
    post.set_position({-6, 1, 6});
    const NavBuildResult back = nav.rescan();
    EXPECT_TRUE(moved.ok && back.ok);
    EXPECT_GT(moved.tiles_built, 0);
    EXPECT_LT(moved.tiles_built, 8) << "built side by side on other threads";
    EXPECT_EQ(back.polygon_count, first.polygon_count);
  };
  move_and_back();
  move_and_back();
  EXPECT_GT(TileBuildMemory::buffer_bytes(), 0u);
  const std::size_t takes = TileBuildMemory::heap_takes();
  move_and_back();
  EXPECT_EQ(TileBuildMemory::heap_takes(), takes);
}

TEST_F(Navigation, AgentOffTheMeshIsBroughtOntoIt) {
  ground();
  ASSERT_TRUE(nav.rescan().ok);
  NavAgent& a = agent({15, 0, 3});
  EXPECT_FALSE(on_mesh(a.object().position()));
  a.set_destination({0, 0, 0});
  ASSERT_TRUE(a.has_path());
  EXPECT_TRUE(on_mesh(a.object().position())) << "put on the mesh when it searched";
  EXPECT_LT(a.object().position().x, 10);
  walk(a);
  EXPECT_LT(flat_distance(a.object().position(), {0, 0, 0}), 0.1f);
}

TEST_F(Navigation, SwitchesTurnSearchingFollowingAndSmoothingOff) {
  ground();
  wall();
  ASSERT_TRUE(nav.rescan().ok);
  const Vec3 start{-4, 0, 0};
  NavAgent& a = agent(start);

  a.search_enabled = false;
  a.set_destination({4, 0, 0});
  EXPECT_FALSE(a.has_path()) << "no searcher, no path";
  frames(10);
  EXPECT_EQ(a.object().position(), start);
  a.search_enabled = true;
  frames(1);
  EXPECT_TRUE(a.has_path()) << "the search waited for its switch";
  EXPECT_NE(a.object().position(), start);

  a.follow_enabled = false;
  const Vec3 held = a.object().position();
  frames(30);
  EXPECT_EQ(a.object().position(), held) << "no follower, no walking";
  EXPECT_TRUE(a.has_path());
  a.follow_enabled = true;
  frames(1);
  EXPECT_NE(a.object().position(), held);

  NavPath straightened, raw;
  ASSERT_TRUE(nav.find_path(start, {4, 0, 0}, true, straightened));
  ASSERT_TRUE(nav.find_path(start, {4, 0, 0}, false, raw));
  // Through the middle of each crossed polygon edge: longer than the straightened path, which
  // cuts every corner as close as the agent radius allows.
  EXPECT_NE(raw.points, straightened.points);
  EXPECT_GT(raw.length(), straightened.length() + 0.5f);
  for (std::size_t i = 0; i < raw.points.size(); ++i) {
    EXPECT_TRUE(on_mesh(raw.points[i])) << "point " << i;
    if (i > 0) {
      EXPECT_TRUE(on_mesh((raw.points[i] + raw.points[i - 1]) * 0.5f)) << "segment " << i;
    }
  }
  NavAgent& b = agent(start);
  b.smooth_enabled = false;
  b.set_destination({4, 0, 0});
  EXPECT_EQ(b.path(), raw.points) << "an agent without smoothing walks the raw path";
}

TEST_F(Navigation, HeightsFollowTheGroundAndLowStepsAreClimbed) {
  ground();
  block("step", kGround, {6, 0.1f, 0}, {4, 0.3f, 4});  // top at 0.25: below the 0.3 m climb
  ASSERT_TRUE(nav.rescan().ok);
  Vec3 p;
  ASSERT_TRUE(nav.nearest_point({-3, 5, 2}, p));
  EXPECT_NEAR(p.y, 0, 0.03f) << "the mesh lies on the ground, not a cell above it";
  NavAgent& a = agent({-3, 0, 0});
  a.set_destination({6, 0.25f, 0});
  walk(a);
  ASSERT_TRUE(a.reached());
  EXPECT_FALSE(a.path_partial());
  EXPECT_NEAR(a.object().position().y, 0.25f, 0.05f);
  EXPECT_LT(flat_distance(a.object().position(), {6, 0, 0}), 0.1f);
}

TEST_F(Navigation, GroundMeshIsWalkableWhicheverWayItIsWound) {
  const std::vector<Vec3> quad = {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}};
  struct Case {
    const char* name;
    std::vector<std::uint32_t> triangles;
  };
  for (const Case& c : {Case{"facing up", {0, 2, 1, 0, 3, 2}}, Case{"facing down", {0, 1, 2, 0, 2, 3}}}) {
    SCOPED_TRACE(c.name);
    Object& floor = scene().create_object("floor");
    floor.add_component<Collider>([&](Collider& col) { col.set_triangle_mesh(quad, c.triangles); });
    ASSERT_TRUE(nav.rescan().ok);
    NavPath path;
    ASSERT_TRUE(nav.find_path({-8, 0, -8}, {8, 0, 8}, true, path));
    EXPECT_FALSE(path.partial);
    EXPECT_NEAR(path.length(), std::sqrt(2.f) * 16, 0.05f);
    scene().destroy(floor);
    frames(1);
  }
}

TEST_F(Navigation, NoGroundMeansNoMeshAndNoPaths) {
  block("wall only", kObstacle, {0, 1, 0}, {1, 2, 1});
  const NavBuildResult r = nav.rescan();
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.message.empty());
  EXPECT_FALSE(nav.built());
  NavAgent& a = agent({0, 0, 0});
  a.set_destination({3, 0, 0});
  frames(5);
  EXPECT_FALSE(a.has_path());
  EXPECT_FALSE(a.reached());
  EXPECT_TRUE(std::isinf(a.remaining_distance()));
  Vec3 p;
  EXPECT_FALSE(nav.nearest_point({0, 0, 0}, p));

  const long errors_before = std::count_if(log_.begin(), log_.end(), [](const LogLine& l) {
    return l.level == LogLevel::Error;
  });
  a.set_destination({std::nanf(""), 0, 0});
  EXPECT_EQ(a.destination(), Vec3(3, 0, 0)) << "a NaN destination is refused";
  EXPECT_EQ(std::count_if(log_.begin(), log_.end(),
                          [](const LogLine& l) { return l.level == LogLevel::Error; }),
            errors_before + 1);

  // Ground appears later: the agent that waited searches once the mesh is built.
  ground();
  ASSERT_TRUE(nav.rescan().ok);
  frames(1);
  EXPECT_TRUE(a.has_path());
}

// Asks for a rebuild from one hook of the frame, on the frames it is told to.
struct RescanAsker : Behaviour {
  NavMesh* nav = nullptr;
  int ask_in_update = 0;       // frames left on which update asks
  int ask_in_late_update = 0;  // frames left on which late_update asks

 protected:
  void update() override {
    if (ask_in_update > 0 && ask_in_update--) nav->request_rescan();
  }
  void late_update() override {
    if (ask_in_late_update > 0 && ask_in_late_update--) nav->request_rescan();
  }
};

TEST_F(Navigation, TenRequestsInOneFrameRebuildOnce) {
  ground();
  for (int i = 0; i < 10; ++i)
    scene().create_object("cabin").add_component<RescanAsker>([&](RescanAsker& r) {
      r.nav = &nav;
      r.ask_in_update = 1;
    });
  const std::uint64_t before = nav.build_count();
  frames(1);
  EXPECT_EQ(nav.build_count(), before + 1) << "ten requests, one build";
  EXPECT_TRUE(nav.built());
  EXPECT_FALSE(nav.rescan_pending());
  frames(3);
  EXPECT_EQ(nav.build_count(), before + 1) << "nothing asked, nothing built";

  // A direct rescan meets the requests made before it.
  nav.request_rescan();
  nav.request_rescan();
  ASSERT_TRUE(nav.rescan().ok);
  frames(1);
  EXPECT_EQ(nav.build_count(), before + 2);
}

TEST_F(Navigation, RequestAfterTheFramesRebuildIsBuiltNextFrame) {
  ground();
  RescanAsker& late = scene().create_object("late").add_component<RescanAsker>([&](RescanAsker& r) {
    r.nav = &nav;
    r.ask_in_update = 1;
    r.ask_in_late_update = 1;
  });
  const std::uint64_t before = nav.build_count();
  frames(1);
  // Built once for the update's request; the late update asked after that build.
  EXPECT_EQ(nav.build_count(), before + 1);
  EXPECT_TRUE(nav.rescan_pending()) << "the late request is kept";
  frames(1);
  EXPECT_EQ(nav.build_count(), before + 2);
  EXPECT_FALSE(nav.rescan_pending());
  frames(2);
  EXPECT_EQ(nav.build_count(), before + 2);
  EXPECT_EQ(late.ask_in_late_update, 0);
}

TEST_F(Navigation, RequestMadeWhileABuildRunsIsBuiltNextFrame) {
  // No ground yet: the build fails and warns, and the warning is the one thing that runs inside
  // a build. Asking from there stands for any request that overlaps a build.
  bool asked = false;
  set_log_sink([&](const LogLine& line) {
    log_.push_back(line);
    if (!asked) nav.request_rescan();
    asked = true;
  });
  nav.request_rescan();
  const std::uint64_t before = nav.build_count();
  frames(1);
  ASSERT_TRUE(asked);
  EXPECT_EQ(nav.build_count(), before + 1);
  EXPECT_FALSE(nav.built());
  EXPECT_TRUE(nav.rescan_pending()) << "the request made during the build is kept";
  ground();
  frames(1);
  EXPECT_EQ(nav.build_count(), before + 2);
  EXPECT_TRUE(nav.built());
  EXPECT_FALSE(nav.rescan_pending());
}

TEST_F(Navigation, AgentsReachTheirGoalsAcrossARebuildThatChangesTheMesh) {
  ground();
  ASSERT_TRUE(nav.rescan().ok);
  const Vec3 goal{4, 0, 0};
  std::vector<NavAgent*> walkers;
  for (const float z : {-2.0f, 0.0f, 2.0f}) {
    walkers.push_back(&agent({-4, 0, z}, 3));
    walkers.back()->set_destination(goal + Vec3(0, 0, z));
  }
  frames(20);  // a metre on the way, straight at the goal
  for (NavAgent* a : walkers) ASSERT_FALSE(a->reached());

  // A cabin opens a wall across the way and asks for the mesh again, as several would.
  Object& w = wall();
  nav.request_rescan();
  nav.request_rescan();
  const std::uint64_t before = nav.build_count();
  for (int frame = 0; frame < 900; ++frame) {
    frames(1);
    bool all_there = true;
    for (NavAgent* a : walkers) {
      const Vec3 p = a->object().position();
      ASSERT_FALSE(std::abs(p.x) < 0.2f + 0.15f && std::abs(p.z) < 6 + 0.15f)
          << "walked through the new wall at (" << p.x << ", " << p.z << ") in frame " << frame;
      ASSERT_TRUE(a->has_path() || a->reached()) << "every frame after the rebuild has a path";
      all_there = all_there && a->reached();
    }
    if (all_there) break;
  }
  EXPECT_EQ(nav.build_count(), before + 1);
  for (std::size_t i = 0; i < walkers.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(walkers[i]->reached());
    EXPECT_FALSE(walkers[i]->path_partial());
    EXPECT_LT(flat_distance(walkers[i]->object().position(), walkers[i]->destination()), 0.1f);
  }
  scene().destroy(w);
}

}  // namespace
