/*
 * Checks that ShowInState makes a world text visible only while the animator on the same object
 * plays the named state, and fades it over the last part of that state. The test steps through the
 * state by frame counts and reads the text's alpha.
 */
#include "presentation/show_in_state.hpp"

#include <gtest/gtest.h>

#include "platform/anim/animation_system.hpp"
#include "platform/anim/animator.hpp"
#include "platform/ui/world_text.hpp"
#include "support/scene_fixture.hpp"

namespace {

class ShowInStateTest : public burrow_test::SceneTest {};

TEST_F(ShowInStateTest, TheTextShowsWhileTheStatePlaysAndFadesAtItsEnd) {
  scene().add_system<platform::AnimationSystem>();
  platform::Object& o = scene().create_object("BagFullText");
  auto& text = o.add_component<platform::WorldText>([](platform::WorldText& t) {
    t.color.a = 0;
  });
  auto& anim = o.add_component<platform::Animator>([](platform::Animator& a) {
    a.states = {{"Hidden"}, {"BagFullText"}};
    a.states[1].length = 1;
    a.states[1].loop = false;
    a.entry_state = "Hidden";
  });
  o.add_component<burrow::ShowInState>([](burrow::ShowInState& s) {
    s.state = "BagFullText";
    // With a state length of 1 the fade covers the second half. At 0.75 the alpha is (1 - 0.75) /
    // 0.5 = 0.5.
    s.fadeOut = 0.5f;
  });
  frames(2);
  EXPECT_EQ(text.color.a, 0);
  anim.play("BagFullText");
  frames(15);  // a quarter through
  EXPECT_FLOAT_EQ(text.color.a, 1);
  frames(30);  // three quarters: half way through the fade
  EXPECT_NEAR(text.color.a, 0.5f, 0.05f);
  // Played in the middle of the fade: leaving the state clears the text within one frame, without
  // finishing the fade.
  anim.play("Hidden");
  frames(1);
  EXPECT_EQ(text.color.a, 0);
}

}  // namespace
