/*
 * Drives Animator and AnimationPlayer through a real scene, counting frames of 1/60 s, and checks
 * states, clips, parameters and time after exact frame counts. Frames let the AnimationSystem
 * advance time and fire transitions, while direct calls such as play() show their effect before
 * the next frame. Animator time is normalized: seconds divided by the state's length, so 30 frames
 * of a 1 s state read 0.5. Many checks stop one frame short of a change and then step over it, so
 * a shift of a single frame fails them.
 */
#include "platform/anim/animator.hpp"

#include <gtest/gtest.h>

#include "platform/anim/animation_player.hpp"
#include "platform/anim/animation_system.hpp"
#include "support/scene_fixture.hpp"

using namespace platform;

namespace {

// The system is added in the constructor, before a test makes its first component; it is what
// moves animation time during frames().
class Animators : public burrow_test::SceneTest {
 protected:
  Animators() { scene().add_system<AnimationSystem>(); }

  // The callback fills in the states before the animator enters its entry state, which is why
  // current_state() is right before a frame has run. Idle lasts 1 s, Run 0.5 s, and Hatch 2 s
  // without looping.
  Animator& make(std::string entry = "Idle") {
    Object& o = scene().create_object("ant");
    return o.add_component<Animator>([&](Animator& a) {
      a.entry_state = entry;
      a.states = {{"Idle", 1.0f, true}, {"Run", 0.5f, true}, {"Hatch", 2.0f, false}};
    });
  }
};

TEST_F(Animators, PlaySwitchesAtOnceAndTimeRunsInCyclesOfTheStateLength) {
  Animator& a = make();
  EXPECT_EQ(a.current_state(), "Idle");
  frames(30);
  EXPECT_NEAR(a.normalized_time(), 0.5f, 1e-4f);
  a.play("Run");
  EXPECT_EQ(a.current_state(), "Run");
  EXPECT_EQ(a.normalized_time(), 0.0f);
  frames(45);  // 0.75 s of a 0.5 s looping state
  // 0.75 / 0.5 = 1.5: for a looping state the whole part counts finished cycles and is not wrapped
  // away.
  EXPECT_NEAR(a.normalized_time(), 1.5f, 1e-4f);
  a.play("Run");  // already playing: goes on
  EXPECT_NEAR(a.normalized_time(), 1.5f, 1e-4f);
  a.play("Run", -1, 0);  // from the start
  EXPECT_EQ(a.normalized_time(), 0.0f);
  a.play("Hatch");
  frames(180);  // 3 s of a 2 s state that does not loop
  // 3 / 2 would be 1.5, but a state that does not loop stops at exactly 1.
  EXPECT_EQ(a.normalized_time(), 1.0f);
}

TEST_F(Animators, CrossFadeReportsItsProgressThenArrives) {
  Animator& a = make();
  // This duration is in seconds, so the fade takes 30 frames. The target is known at once, while
  // the current state stays Idle until the fade ends.
  a.cross_fade_in_fixed_time("Run", 0.5f);
  EXPECT_TRUE(a.in_transition());
  EXPECT_EQ(a.target_state(), "Run");
  frames(15);
  EXPECT_EQ(a.current_state(), "Idle");
  EXPECT_EQ(a.next_state(), "Run");
  // 15 frames are 0.25 s of the 0.5 s fade. The next state's own time runs during the fade too.
  EXPECT_NEAR(a.transition_progress(), 0.5f, 1e-4f);
  EXPECT_NEAR(a.next_normalized_time(), 0.5f, 1e-4f);  // 0.25 s of a 0.5 s state
  frames(15);
  EXPECT_EQ(a.current_state(), "Run");
  EXPECT_FALSE(a.in_transition());
  EXPECT_EQ(a.transition_progress(), 0.0f);
  // A normalized duration counts cycles of the state being left: 0.5 × 0.5 s.
  a.cross_fade("Idle", 0.5f);
  // The fade lasts 0.25 s, or 15 frames: after 14 it is still under way and the 15th ends it.
  frames(14);
  EXPECT_TRUE(a.in_transition());
  frames(1);
  EXPECT_EQ(a.current_state(), "Idle");
}

TEST_F(Animators, TriggersStaySetUntilConsumedOnce) {
  Animator& a = make();
  EXPECT_FALSE(a.is_trigger_set("Enable"));
  a.set_trigger("Enable");
  // Frames alone do not clear a trigger; it waits for a consumer, and the first consume takes it.
  frames(3);
  EXPECT_TRUE(a.is_trigger_set("Enable"));
  EXPECT_TRUE(a.consume_trigger("Enable"));
  EXPECT_FALSE(a.consume_trigger("Enable"));
  EXPECT_FALSE(a.consume_trigger("Never"));
}

TEST_F(Animators, TransitionsFireOnTheirConditionsAndConsumeTheirTriggers) {
  Animator& a = make();
  // An entry reads from, to, conditions, exit time, fade duration. With -1 the conditions alone
  // decide; a duration of 0 arrives in the frame that fires.
  a.transitions = {
      {"Idle", "Hatch", {{"Hatch", AnimatorCondition::Mode::If, 0}}, -1, 0},
      {"Idle", "Run", {{"Blend", AnimatorCondition::Mode::Greater, 0.5f}}, -1, 0.2f},
      {"Run", "Idle", {{"Blend", AnimatorCondition::Mode::Less, 0.5f}}, -1, 0},
      {"Hatch", "Idle", {}, 1.0f, 0},  // on its exit time
  };
  a.set_float("Blend", 1);
  frames(1);
  EXPECT_EQ(a.next_state(), "Run");
  // The 0.2 fade out of the 1 s Idle state takes 12 frames after the one that started it.
  frames(12);
  EXPECT_EQ(a.current_state(), "Run");
  a.set_float("Blend", 0);
  frames(1);
  EXPECT_EQ(a.current_state(), "Idle");

  a.set_trigger("Hatch");
  frames(1);
  EXPECT_EQ(a.current_state(), "Hatch");
  EXPECT_FALSE(a.is_trigger_set("Hatch")) << "the transition used it up";
  // Hatch needs 120 frames to reach time 1. The frame that entered it added no time, so 119 more
  // still leave it short.
  frames(119);
  EXPECT_EQ(a.current_state(), "Hatch");
  frames(1);  // 2 s: normalized time 1, the exit time
  EXPECT_EQ(a.current_state(), "Idle");
  frames(5);
  EXPECT_EQ(a.current_state(), "Idle") << "the trigger does not fire twice";
}

// States are looked up by index between frames: a state the list does not know still matches
// transitions by name, and lists given after the start are looked up afresh.
TEST_F(Animators, TransitionsMatchUnknownStatesByNameAndFollowNewLists) {
  Animator& a = make();
  a.play("Dance");  // not in the list: 1 s long
  // The empty source name matches whatever state is current, so Go works from Run below. Dance
  // lasts 1 s, so its exit time of 0.5 falls on the 30th frame.
  a.transitions = {{"Dance", "Run", {}, 0.5f, 0},
                   {"", "Hatch", {{"Go", AnimatorCondition::Mode::If, 0}}, -1, 0}};
  frames(29);
  EXPECT_EQ(a.current_state(), "Dance");
  frames(1);
  EXPECT_EQ(a.current_state(), "Run");
  frames(30);  // 0.5 s of the 0.5 s state
  EXPECT_NEAR(a.normalized_time(), 1.0f, 1e-4f);

  // A new list where Run is 2 s long and Hatch gone: Run slows down, and Go leads to a state
  // the list no longer has.
  a.states = {{"Idle", 1.0f, true}, {"Run", 2.0f, true}};
  // Normalized time survives the change of list and just its rate changes: 1.0 plus 1 s of a 2 s
  // state gives 1.5.
  frames(60);
  EXPECT_NEAR(a.normalized_time(), 1.5f, 1e-4f);
  a.set_trigger("Go");
  frames(1);
  EXPECT_EQ(a.current_state(), "Hatch");
  frames(30);
  EXPECT_NEAR(a.normalized_time(), 0.5f, 1e-4f) << "an unknown state lasts 1 s";
}

TEST_F(Animators, BoolParameterDrivesADoor) {
  // No states are listed, so both transitions have to match by name.
  Object& door = scene().create_object("door");
  auto& a = door.add_component<Animator>([](Animator& x) {
    x.entry_state = "Closed";
    x.transitions = {{"Closed", "DoorGoDown", {{"Down", AnimatorCondition::Mode::If, 0}}, -1, 0},
                     {"DoorGoDown", "Closed", {{"Down", AnimatorCondition::Mode::IfNot, 0}}, -1, 0}};
  });
  frames(5);
  EXPECT_EQ(a.current_state(), "Closed");
  a.set_bool("Down", true);
  frames(1);
  EXPECT_EQ(a.current_state(), "DoorGoDown");
  frames(5);
  // With Down still true, the way back needs IfNot and stays shut, so the door rests here without
  // flickering.
  EXPECT_EQ(a.current_state(), "DoorGoDown") << "a bool is not used up";
  a.set_bool("Down", false);
  frames(1);
  EXPECT_EQ(a.current_state(), "Closed");
}

TEST_F(Animators, ParametersKeepTheirKindAndReadZeroUntilWritten) {
  Animator& a = make();
  EXPECT_EQ(a.get_float("Blend"), 0.0f);
  EXPECT_FALSE(a.get_bool("Down"));
  // The first write fixes the kind: Blend is a float from here on.
  a.set_float("Blend", 1.5f);
  EXPECT_EQ(a.get_float("Blend"), 1.5f);
  a.set_bool("Blend", true);  // wrong kind: ignored and logged
  EXPECT_EQ(a.get_float("Blend"), 1.5f);
  EXPECT_FALSE(log_.empty());
  EXPECT_EQ(log_.back().level, LogLevel::Warning);
}

TEST_F(Animators, DisabledControllerHoldsItsTimeButTakesParameters) {
  Animator& a = make();
  frames(6);
  const float t = a.normalized_time();
  a.set_enabled(false);
  frames(30);
  EXPECT_EQ(a.normalized_time(), t);
  a.set_float("Blend", 1);
  // Disabling stops time, not control: play() switches at once. The new state then starts counting
  // when enabled, 15 frames being half of its 0.5 s.
  a.play("Run");
  EXPECT_EQ(a.current_state(), "Run");
  EXPECT_EQ(a.get_float("Blend"), 1.0f);
  a.set_enabled(true);
  frames(15);
  EXPECT_NEAR(a.normalized_time(), 0.5f, 1e-4f);
}

TEST_F(Animators, CopyStartsFreshInTheEntryState) {
  Object& tmpl = scene().create_template("ant");
  tmpl.add_component<Animator>([](Animator& a) { a.entry_state = "Idel"; });
  Object& one = scene().instantiate(tmpl);
  auto* first = one.get_component<Animator>();
  first->play("Run");
  first->set_float("Blend", 1);
  // Copied from an animator already moved to Run with Blend at 1; the copy takes neither. Its
  // entry state is in no list, so it lasts 1 s and 30 frames give 0.5.
  Object& two = scene().instantiate(one);
  auto* second = two.get_component<Animator>();
  EXPECT_EQ(second->current_state(), "Idel");
  EXPECT_EQ(second->get_float("Blend"), 0.0f);
  frames(30);
  EXPECT_NEAR(second->normalized_time(), 0.5f, 1e-4f) << "the copy is advanced too";
}

TEST_F(Animators, InitialFloatsAreSetOnCreationAndKeptByCopies) {
  Object& tmpl = scene().create_template("walker");
  tmpl.add_component<Animator>([](Animator& a) { a.initial_floats = {{"Blend", 1.0f}}; });
  EXPECT_EQ(tmpl.get_component<Animator>()->get_float("Blend"), 0.0f) << "a template never wakes";
  Object& copy = scene().instantiate(tmpl);
  // Waking applies the initial floats, so the copy has the value before a frame has run.
  EXPECT_EQ(copy.get_component<Animator>()->get_float("Blend"), 1.0f);
  copy.get_component<Animator>()->set_float("Blend", 0.25f);
  EXPECT_EQ(scene().instantiate(copy).get_component<Animator>()->get_float("Blend"), 1.0f)
      << "a copy starts from the initial values, not the live ones";
}

TEST_F(Animators, PlayerPlaysItsDefaultClipToTheEnd) {
  Object& door = scene().create_object("tutorial door");
  auto& p = door.add_component<AnimationPlayer>([](AnimationPlayer& x) {
    x.clips = {{"LockAnim", 0.5f, false}, {"Shine", 1.0f, true}};
    x.default_clip = "LockAnim";
  });
  EXPECT_FALSE(p.is_playing());
  EXPECT_TRUE(p.play());
  EXPECT_TRUE(p.is_playing("LockAnim"));
  frames(15);
  EXPECT_NEAR(p.normalized_time(), 0.5f, 1e-4f);
  frames(15);
  // 30 frames reach the end of the 0.5 s clip and it stops by itself, keeping its name and final
  // time.
  EXPECT_FALSE(p.is_playing());
  EXPECT_EQ(p.clip(), "LockAnim");
  EXPECT_EQ(p.normalized_time(), 1.0f);

  EXPECT_TRUE(p.play("Shine"));
  frames(90);
  EXPECT_TRUE(p.is_playing("Shine")) << "a looping clip goes on";
  // 1.5 s of a 1 s loop reads 0.5: time() wraps, unlike the animator's normalized time.
  EXPECT_NEAR(p.time(), 0.5f, 1e-3f);
  EXPECT_FALSE(p.play("Missing"));
  EXPECT_TRUE(p.is_playing("Shine")) << "an unknown clip changes nothing";
}

TEST_F(Animators, PlayerWithoutADefaultClipRefusesToPlay) {
  Object& o = scene().create_object("sign");
  auto& p = o.add_component<AnimationPlayer>();
  EXPECT_FALSE(p.play());
  EXPECT_FALSE(p.is_playing());
  ASSERT_FALSE(log_.empty());
  EXPECT_EQ(log_.back().level, LogLevel::Warning);
}

}  // namespace
