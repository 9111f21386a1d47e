/*
 * Steps a scene a chosen number of frames at a chosen frame time and compares positions, tweened
 * values and callback counts with what the tween's clock should have reached. A tween made between
 * frames moves in the very next one, while one made during an update, as in the landing case,
 * first moves a frame later. Setters and callbacks capture test locals by reference, so a tween
 * still stepping after those go out of scope would write to dead variables. The fixture supplies a
 * scene with a tween system for each test; the handle case at the end builds two scenes itself,
 * because the first has to die before the second exists.
 */
#include "platform/tween/tween.hpp"

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>
#include <vector>

#include "platform/tween/tween_animation.hpp"
#include "platform/ui/ui_rect.hpp"
#include "support/scene_fixture.hpp"

using namespace platform;

namespace {

class Tweens : public burrow_test::SceneTest {
 protected:
  // Runs before the test body, so the system is in place when the first tween is made and system()
  // has something to dereference.
  Tweens() { scene().add_system<TweenSystem>(); }
  TweenSystem& system() { return *scene().system<TweenSystem>(); }
};

::testing::AssertionResult Near(Vec3 a, Vec3 b, float eps = 1e-4f) {
  // Compares per component, not by distance, and strictly: a difference of exactly eps fails, and
  // so does a NaN.
  if (glm::all(glm::epsilonEqual(a, b, eps))) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs ("
                                       << b.x << ", " << b.y << ", " << b.z << ")";
}

// Runs an action in its next update: game code starting tweens in the middle of a frame.
class Host : public Behaviour {
 public:
  std::function<void(Host&)> action;

 protected:
  void update() override {
    // The action is moved into a local first, so the callable stays alive for the whole call even
    // if the member is assigned meanwhile.
    if (auto a = std::move(action)) a(*this);
    // A moved-from std::function has an unspecified value, so it is cleared here to keep the
    // action from running twice. This also drops an action that the running one may have assigned.
    action = nullptr;
  }
};

// Writes through the pointer only when the wait is over, so the target must outlive the sequence.
// The frame number lets a tween's landing be compared with a plain wait of the same length.
Sequence mark_after(float seconds, std::int64_t* frame) {
  co_await wait_seconds(seconds);
  *frame = frame_count();
}

TEST_F(Tweens, MoveLandsExactlyOnItsEndOnceInTheFrameItsDurationIsReached) {
  struct Case {
    float duration;
    double frame_time;
    // Steps needed to reach the duration, for example 1.3 s at 60 frames per second is 78.
    int frames;
  };
  const Case cases[] = {
      {0.1f, 1.0 / 60, 6},  {0.5f, 1.0 / 60, 30}, {1.3f, 1.0 / 60, 78},
      {2.0f, 1.0 / 60, 120},
      // 10 frames of 0.03 s fall 2e-8 s short of 0.3f: only the slack lands it on frame 10.
      {0.3f, 0.03, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.duration << " s at " << c.frame_time);
    Object& cube = scene().create_object("cube");
    cube.set_position({1, 2, 3});
    const Vec3 end{1.1f, -2.3f, 7.7f};
    int updates = 0, completes = 0;
    std::int64_t made = 0, waited = 0;
    // The tween and the waiting sequence start in the same update, so both count from the frame
    // stored in made.
    cube.add_component<Host>().action = [&](Host& host) {
      made = frame_count();
      tween::move(cube, end, c.duration)
          .on_update([&] { ++updates; })
          .on_complete([&] {
            ++completes;
            EXPECT_EQ(cube.position(), end);  // in place before on_complete runs
          });
      host.start_sequence(mark_after(c.duration, &waited));
    };
    frames(1, c.frame_time);  // made in this frame's update; it first moves in the next
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(cube.position(), Vec3(1, 2, 3));

    // One frame short of the duration the cube must still be on its way; together with the single
    // frame that follows, this fixes the landing to one exact frame.
    frames(c.frames - 1, c.frame_time);
    EXPECT_NE(cube.position(), end);
    EXPECT_EQ(completes, 0);
    frames(1, c.frame_time);
    EXPECT_EQ(cube.position(), end);  // exactly, not nearly
    EXPECT_EQ(completes, 1);
    // The landing frame counts as an update too, so the number equals the frames stepped since the
    // cube began to move.
    EXPECT_EQ(updates, c.frames);
    EXPECT_EQ(waited - made, c.frames) << "lands on the frame wait_seconds resumes";
    frames(5, c.frame_time);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(cube.position(), end);
    // Removes the cube before the next case creates its own; the extra frame lets the pending
    // destruction take place.
    scene().destroy(cube);
    frames(1);
  }
  EXPECT_EQ(system().active_count(), 0u);
}

TEST_F(Tweens, EasingShapesTheProgressAndDefaultsToEaseOutQuad) {
  struct Case {
    Ease ease;
    float after_one_quarter;
  };
  // At a quarter of the time, OutQuad gives 1 - 0.75² = 0.4375 and InOutQuad gives 2 × 0.25² =
  // 0.125. Unset has to match OutQuad, which shows the default.
  for (const Case c : {Case{Ease::Unset, 0.4375f}, Case{Ease::Linear, 0.25f},
                       Case{Ease::InOutQuad, 0.125f}, Case{Ease::OutQuad, 0.4375f}}) {
    SCOPED_TRACE(ease_name(c.ease));
    // Lies outside the 0 to 1 range, so a setter that was not called cannot pass for a result.
    float seen = -1;
    auto h = tween::value(0.0f, 1.0f, 1.0f, [&](float v) { seen = v; });
    if (c.ease != Ease::Unset) h.set_ease(c.ease);
    frames(1, 0.25);
    EXPECT_NEAR(seen, c.after_one_quarter, 1e-6f);
    // Only a quarter of the second has passed. Left running, the tween would write to this round's
    // seen during the next round's frame, after the variable is gone.
    h.kill();
  }
}

TEST_F(Tweens, StartValuesAreReadWhenTheTweenFirstAdvances) {
  Object& bill = scene().create_object("bill");
  bill.set_position({0, 0, 0});
  tween::move(bill, {10, 0, 0}, 1.0f).set_ease(Ease::Linear);
  bill.set_position({4, 0, 0});  // placed after the tween was made, in the same frame
  frames(2, 0.25);
  // Half way from 4 to 10 is 7. Had the start been read when the tween was made, it would be half
  // way from 0, which is 5.
  EXPECT_TRUE(Near(bill.position(), {7, 0, 0}));
}

TEST_F(Tweens, KillStopsWhereItIsWithoutCompleting) {
  Object& cube = scene().create_object("cube");
  Object& other = scene().create_object("other");
  int completes = 0, other_completes = 0;
  tween::move(cube, {10, 0, 0}, 1.0f).on_complete([&] { ++completes; });
  tween::scale(cube, 3.0f, 1.0f).on_complete([&] { ++completes; });
  tween::move(other, {5, 0, 0}, 1.0f).on_complete([&] { ++other_completes; });
  frames(30);
  const Vec3 stopped_at = cube.position();
  EXPECT_GT(stopped_at.x, 0.0f);
  // Counts both the move and the scale of the cube, but not the other object's move.
  EXPECT_EQ(tween::kill_tweens(cube), 2);
  frames(60);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(cube.position(), stopped_at);
  EXPECT_EQ(other_completes, 1) << "other objects' tweens go on";
  EXPECT_EQ(other.position(), Vec3(5, 0, 0));
}

TEST_F(Tweens, KillWithCompleteJumpsToTheEndAndCallsOnComplete) {
  Object& cube = scene().create_object("cube");
  int completes = 0;
  auto h = tween::move(cube, {10, 0, 0}, 1.0f).on_complete([&] { ++completes; });
  frames(10);
  h.kill(true);
  // Checked without stepping a frame: the jump to the end and the callback both happen inside
  // kill.
  EXPECT_EQ(cube.position(), Vec3(10, 0, 0));
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(h.active());
  h.kill(true);  // a stale handle does nothing
  EXPECT_EQ(completes, 1);
}

TEST_F(Tweens, LoopTypesAtEveryHalfLoop) {
  // 0 → 2 in 0.5 s, linear, three loops, sampled every 0.125 s (a quarter loop).
  struct Case {
    LoopType type;
    // Two frames of 0.125 s make half a loop, so the six samples cover the 1.5 s of three loops.
    // Even entries fall exactly on a loop boundary, where the types differ.
    std::vector<float> at_half_loops;  // after frames 2, 4, 6, 8, 10, 12
  };
  const Case cases[] = {
      // Incremental continues from the last end: 0..2, 2..4, 4..6.
      {LoopType::Incremental, {1, 2, 3, 4, 5, 6}},
      // Restart jumps back: a loop's last frame shows the next loop's start.
      {LoopType::Restart, {1, 0, 1, 0, 1, 2}},
      {LoopType::Yoyo, {1, 2, 1, 0, 1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    float seen = -1;
    int completes = 0;
    tween::value(0.0f, 2.0f, 0.5f, [&](float v) { seen = v; })
        .set_ease(Ease::Linear)
        .set_loops(3, c.type)
        .on_complete([&] { ++completes; });
    for (float expected : c.at_half_loops) {
      frames(2, 0.125);
      EXPECT_FLOAT_EQ(seen, expected);
    }
    EXPECT_EQ(completes, 1);
    // Steps past the end to show that the last value stays: 6 for Incremental, 2 for the other
    // two.
    frames(4, 0.125);
    EXPECT_FLOAT_EQ(seen, c.at_half_loops.back());
  }
}

TEST_F(Tweens, EndlessIncrementalLoopsKeepScrolling) {
  Vec2 offset{0, 0};
  int completes = 0;
  // A loop count of -1 means no end, so completion is not expected however long it runs. Each loop
  // adds the whole difference: 20 × 1 in x and 20 × 0.5 in y.
  auto h = tween::value(Vec2(0, 0), Vec2(1, 0.5f), 0.25f, [&](Vec2 v) { offset = v; })
               .set_ease(Ease::Linear)
               .set_loops(-1, LoopType::Incremental)
               .on_complete([&] { ++completes; });
  frames(40, 0.125);  // 5 s: 20 loops
  EXPECT_FLOAT_EQ(offset.x, 20.0f);
  EXPECT_FLOAT_EQ(offset.y, 10.0f);
  EXPECT_EQ(h.completed_loops(), 20);
  EXPECT_EQ(completes, 0);
  EXPECT_TRUE(h.playing());
}

TEST_F(Tweens, DestroyedTargetEndsItsTweensSilently) {
  Object& cube = scene().create_object("cube");
  int calls = 0;
  auto move = tween::move(cube, {10, 0, 0}, 1.0f).on_update([&] { ++calls; }).on_complete([&] {
    ++calls;
  });
  // A value tween that writes into the cube, linked to it.
  auto flight = tween::value(0.0f, 1.0f, 1.0f, [&](float v) { cube.set_local_scale(Vec3(v)); })
                    .set_target(cube)
                    .on_complete([&] { ++calls; });
  frames(10);
  // Taken before the destruction, since the move's on_update has been counting up until now; from
  // here on the number must not change.
  const int before = calls;
  scene().destroy(cube);  // gone at the end of this frame; its tweens are over at once
  frames(60);
  EXPECT_EQ(calls, before);
  EXPECT_FALSE(move.active());
  EXPECT_FALSE(flight.active());
  EXPECT_EQ(system().active_count(), 0u);
}

TEST_F(Tweens, PreparedTweenIsKeptAndRestartsFromItsStart) {
  Object& pad = scene().create_object("pad");
  pad.set_position({0, 1, 0});
  int completes = 0;
  // Without auto-kill a finished tween stays in the system, which is why the handle is both active
  // and complete after 30 frames and can be restarted.
  auto h = tween::move_axis(pad, Axis::Y, 3.0f, 0.5f)
               .set_auto_kill(false)
               .on_complete([&] { ++completes; });
  frames(30);
  EXPECT_EQ(pad.position().y, 3.0f);
  EXPECT_TRUE(h.active());
  EXPECT_TRUE(h.complete());
  h.restart();
  EXPECT_EQ(pad.position().y, 1.0f) << "restart rewinds at once";
  frames(15);
  EXPECT_FALSE(h.complete());
  EXPECT_GT(pad.position().y, 1.0f);
  EXPECT_LT(pad.position().y, 3.0f);
  frames(15);
  EXPECT_EQ(pad.position().y, 3.0f);
  EXPECT_EQ(completes, 2);
}

TEST_F(Tweens, TweenAnimationSpinsOnEveryRestart) {
  Object& body = scene().create_object("turn body");
  auto& spin = body.add_component<TweenAnimation>([](TweenAnimation& a) {
    a.kind = TweenAnimationKind::LocalRotate;
    a.end_value = {0, 360, 0};
    // The 360° are added to the current rotation. Start and end are then the same orientation, so
    // the half-way check is what proves that the body really turns.
    a.relative = true;
    a.duration = 0.5f;
    a.ease = Ease::Linear;
  });
  frames(10);
  EXPECT_FALSE(spin.is_playing()) << "prepared, not played";
  EXPECT_EQ(spin.handle().duration(), 0.5f);
  // The second round shows that finishing does not use up the prepared tween.
  for (int round = 0; round < 2; ++round) {
    spin.restart();
    frames(15);  // half way: facing backwards
    EXPECT_TRUE(Near(body.forward(), {0, 0, -1}));
    frames(15);
    EXPECT_TRUE(Near(body.forward(), {0, 0, 1}));
    EXPECT_FALSE(spin.is_playing());
  }
}

TEST_F(Tweens, LocalRotateTakesTheShortestWay) {
  Object& spider = scene().create_object("spider");
  spider.set_local_euler_angles({0, 350, 0});
  // From 350° to 10° is 20° through zero, so half the time gives yaw 0 and a forward of (0, 0, 1);
  // the long way would face (0, 0, -1).
  tween::local_rotate(spider, {0, 10, 0}, 1.0f).set_ease(Ease::Linear);
  frames(2, 0.25);
  // Through 0°, not the long way round through 180°.
  EXPECT_TRUE(Near(spider.forward(), {0, 0, 1}));
  frames(2, 0.25);
  const Quat end = quat_from_euler({0, 10, 0});
  // The absolute value is needed because a quaternion and its negation describe the same rotation.
  EXPECT_NEAR(std::abs(glm::dot(spider.local_rotation(), end)), 1.0f, 1e-6f);
}

TEST_F(Tweens, OneAxisMoveLeavesTheOtherAxesToOtherCode) {
  Object& rock = scene().create_object("rock");
  rock.set_position({0, 2, 0});
  tween::move_axis(rock, Axis::Y, -1.42f, 1.0f);
  for (int i = 1; i <= 60; ++i) {
    // Writes x and z before each step but hands back the y the tween left, so a tween that wrote
    // the whole vector would undo the x and z set here.
    rock.set_position({static_cast<float>(i), rock.position().y, 5});
    frames(1);
  }
  EXPECT_EQ(rock.position(), Vec3(60, -1.42f, 5));
}

TEST_F(Tweens, LinearPathRunsAtAnEvenSpeedThroughItsPoints) {
  Object& egg = scene().create_object("egg");
  const Vec3 points[] = {{3, 0, 0}, {3, 4, 0}};  // 3 + 4 = 7 units from the origin
  tween::path(egg, points, 1.0f).set_ease(Ease::Linear);
  frames(1, 0.25);
  EXPECT_TRUE(Near(egg.position(), {1.75f, 0, 0}));
  frames(1, 0.25);
  // Half of 7 units is 3.5: 3 along the first segment and 0.5 up the second. Equal time per
  // segment would put the egg on the corner (3, 0, 0) instead.
  EXPECT_TRUE(Near(egg.position(), {3, 0.5f, 0}));
  frames(2, 0.25);
  EXPECT_EQ(egg.position(), Vec3(3, 4, 0));
}

TEST_F(Tweens, CurvedPathPassesThroughItsPoints) {
  Object& egg = scene().create_object("egg");
  const Vec3 points[] = {{1, 1, 0}, {2, 0, 0}};  // symmetric: the middle point is half way
  tween::path(egg, points, 1.0f, PathType::CatmullRom, 10).set_ease(Ease::Linear);
  frames(1, 0.25);
  EXPECT_GT(egg.position().y, 0.5f) << "the curve bows out beyond the straight segment";
  frames(1, 0.25);
  // The middle point gets a wider tolerance of 1e-3, while the end point below has to match
  // exactly.
  EXPECT_TRUE(Near(egg.position(), {1, 1, 0}, 1e-3f));
  frames(2, 0.25);
  EXPECT_EQ(egg.position(), Vec3(2, 0, 0));
}

TEST_F(Tweens, AnchoredPositionTweensAPanel) {
  Object& panel = scene().create_object("panel");
  auto& rect = panel.add_component<UiRect>([](UiRect& r) { r.anchored_position = {0, -600}; });
  tween::anchored_position(rect, {0, 340}, 0.5f).set_ease(Ease::InOutQuad);
  frames(15);
  // InOutQuad is at one half at half time: -600 + 940 × 0.5 = -130.
  EXPECT_NEAR(rect.anchored_position.y, -130.0f, 1e-3f);
  frames(15);
  EXPECT_EQ(rect.anchored_position, Vec2(0, 340));
  // A panel sent back out and stopped half way stays there.
  tween::anchored_position(rect, {0, -600}, 0.5f);
  frames(10);
  const Vec2 at = rect.anchored_position;
  // The tween was made from the rect, yet is found through its object. The earlier one has already
  // finished, so only one is counted.
  EXPECT_EQ(tween::kill_tweens(panel), 1);
  frames(30);
  EXPECT_EQ(rect.anchored_position, at);
}

TEST_F(Tweens, CallbacksMayChainKillAndRestartTweens) {
  Object& cube = scene().create_object("cube");
  std::vector<std::string> journal;
  // on_complete starts the next leg: it begins in the next frame.
  tween::move(cube, {1, 0, 0}, 0.5f).on_complete([&] {
    journal.push_back("first done");
    tween::move(cube, {1, 1, 0}, 0.5f).on_complete([&] { journal.push_back("second done"); });
  });
  // A tween that kills itself from on_update never completes.
  TweenHandle self;
  // Declared before the tween because the callback captures it by reference; the handle is
  // assigned before the first frame runs the callback.
  int self_updates = 0;
  self = tween::value(0.0f, 1.0f, 0.5f, [](float) {})
             .on_update([&] {
               if (++self_updates == 3) self.kill();
             })
             .on_complete([&] { journal.push_back("self done"); });
  // A tween restarted from its own on_complete goes on instead of being killed.
  int rounds = 0;
  TweenHandle again;
  // Each round takes 15 frames, so three rounds end at frame 45, well within the 60 stepped here.
  again = tween::value(0.0f, 1.0f, 0.25f, [](float) {}).on_complete([&] {
    if (++rounds < 3) again.restart();
  });
  frames(30);
  EXPECT_EQ(journal, std::vector<std::string>{"first done"});
  // The first leg ends in frame 30 and the second has not moved yet; it then needs frames 31 to
  // 60.
  EXPECT_EQ(cube.position(), Vec3(1, 0, 0));
  frames(30);
  EXPECT_EQ(journal, (std::vector<std::string>{"first done", "second done"}));
  EXPECT_EQ(cube.position(), Vec3(1, 1, 0));
  EXPECT_EQ(self_updates, 3);
  EXPECT_EQ(rounds, 3);
  EXPECT_FALSE(again.active()) << "killed after the round it was not restarted";
}

TEST_F(Tweens, ZeroDurationLandsInTheNextFrameOnce) {
  Object& gem = scene().create_object("gem");
  int completes = 0;
  tween::scale(gem, 0.0f, 0.0f).on_complete([&] { ++completes; });
  // Even with no duration nothing is applied at the call; the change waits for the next step.
  EXPECT_EQ(gem.local_scale(), Vec3(1));
  frames(1);
  EXPECT_EQ(gem.local_scale(), Vec3(0));
  frames(3);
  EXPECT_EQ(completes, 1);
}

}  // namespace

namespace {

TEST(TweenHandles, AHandleFromAnEarlierSceneDoesNothing) {
  TweenHandle old;
  {
    Scene first;
    first.add_system<TweenSystem>();
    Object& o = first.create_object("cube");
    // Auto-kill is off, so only the end of the scene can make this handle stale.
    old = tween::move(o, {1, 0, 0}, 1.0f).set_auto_kill(false);
    ASSERT_TRUE(old.active());
  }
  Scene second;
  second.add_system<TweenSystem>();  // may well sit where the first one was
  Object& o = second.create_object("cube");
  TweenHandle now = tween::move(o, {2, 0, 0}, 0.5f);
  EXPECT_FALSE(old.active());
  old.restart();
  old.kill(true);
  // This is the check that matters: if the old handle reached the new tween, kill(true) would
  // finish it at (2, 0, 0) too, and the final position alone would not show it.
  EXPECT_TRUE(now.active());
  for (int i = 0; i < 30; ++i) second.step(1.0 / 60);
  EXPECT_EQ(o.position(), Vec3(2, 0, 0));
}

}  // namespace
