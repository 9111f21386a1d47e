/*
 * Plays scripted input against a scene and checks how pausing splits two clocks: the run's length,
 * which goes on during a pause, and the scene clock, which stands still. The tests go through
 * run_headless or step a PauseControl themselves, then compare scene time with the frames spent.
 */
#include "platform/app/pause.hpp"

#include <gtest/gtest.h>

#include "platform/app/headless_loop.hpp"
#include "platform/input/input.hpp"
#include "support/scene_fixture.hpp"

using namespace platform;

namespace {

class PauseControls : public burrow_test::SceneTest {
 protected:
  PauseControls() : input_(scene().add_system<Input>()) {}
  [[nodiscard]] double now() { return scene().clock().time; }
  Input& input_;
};

TEST_F(PauseControls, ReplayedEscapePausesAndResumesAndEntriesInBetweenWaitForTheResume) {
  input_.script().key(1.0, Key::Escape).stick(1.5, {1, 0}).key(2.0, Key::Escape);
  // 3 s at 60 frames a second. The second Escape is due at run time 2.0 although the scene clock
  // stands at 1.0, so pause keys follow the run's time.
  EXPECT_EQ(run_headless(scene(), 3.0), 180) << "paused frames count towards the run's length";
  EXPECT_NEAR(now(), 2.0, 1e-6) << "one second of the three was spent paused";
  EXPECT_NEAR(input_.paused_seconds(), 1.0, 1e-6);
  EXPECT_EQ(input_.joystick().direction, Vec2(1, 0)) << "the stick entry of the pause applies after it";
}

TEST_F(PauseControls, APauseNobodyResumesHoldsTheGameTillTheRunEnds) {
  input_.script().key(0.5, Key::Escape).stick(0.6, {0, 1});
  EXPECT_EQ(run_headless(scene(), 2.0), 120);
  EXPECT_NEAR(now(), 0.5, 1e-6);
  EXPECT_EQ(input_.joystick().direction, Vec2(0, 0));
}

TEST_F(PauseControls, ATapOnThePausedGameResumesIt) {
  input_.script().key(0.5, Key::Escape).tap(1.0, {540, 960});
  PauseControl pause(scene(), &input_, nullptr);
  for (int i = 0; i < 120; ++i) pause.frame(kHeadlessFrameTime);
  EXPECT_FALSE(pause.paused());
  // Paused from 0.5 s to 1.0 s, which is 30 frames; the other 90 of the 120 give 1.5 s of scene
  // time.
  EXPECT_EQ(pause.paused_frames(), 30);
  EXPECT_NEAR(now(), 1.5, 1e-6);
  EXPECT_FALSE(input_.mouse_button()) << "the resuming tap is not the game's";
}

TEST_F(PauseControls, TheWindowsPauseStopsTheSceneUntilToggledBack) {
  PauseControl pause(scene(), &input_, nullptr);
  // frame() returns true when the scene advanced and false while it is held.
  EXPECT_TRUE(pause.frame(kHeadlessFrameTime));
  pause.set_paused(true);  // what losing focus does
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(pause.frame(kHeadlessFrameTime));
  EXPECT_NEAR(now(), kHeadlessFrameTime, 1e-9);
  pause.toggle();
  EXPECT_TRUE(pause.frame(kHeadlessFrameTime));
  EXPECT_NEAR(now(), 2 * kHeadlessFrameTime, 1e-9);
}

TEST_F(PauseControls, OnlyTheKeysBoundToPausePause) {
  input_.bindings.keys[static_cast<std::size_t>(Action::Pause)] = {Key::P};
  input_.script().key(0.5, Key::Escape).key(1.0, Key::P);
  run_headless(scene(), 2.0);
  // Had Escape still paused, P would have resumed at 1.0 and the clock would read 1.5.
  EXPECT_NEAR(now(), 1.0, 1e-6) << "Esc, unbound, left the game running; P paused it";
}

}  // namespace
