/*
 * Follows effects from the call that asks for one to the copy's return to the pool: throttling,
 * placing, wording, flight and reuse. The fixture gives the manager small templates, and tests
 * fire an effect, advance time by frames at 60 to the second, and then count live and pooled
 * copies or look the copy up in the scene by its component.
 */
#include "presentation/effect_manager.hpp"

#include <gtest/gtest.h>

#include "platform/render/particle_effect.hpp"
#include "platform/tween/tween.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_rect.hpp"
#include "platform/ui/ui_text.hpp"
#include "platform/ui/world_text.hpp"
#include "presentation/animate_item.hpp"
#include "support/scene_fixture.hpp"

namespace {

using burrow::EffectManager;
using platform::Object;
using platform::Ref;
using platform::Vec3;

class EffectManagerTest : public burrow_test::SceneTest {
 protected:
  EffectManagerTest() {
    scene().add_system<platform::TweenSystem>();
    text_ = &scene().create_template("TextUp");
    text_->add_component<platform::WorldText>();
    puff_ = &scene().create_template("Puff");
    puff_->add_component<platform::ParticleEffect>();
    fx_ = &scene().create_object("Effects").add_component<EffectManager>([&](EffectManager& e) {
      // Both text records share one template, so their copies can be told apart just by their
      // words.
      e.TextUpEffect.EffectTemplate = Ref<Object>(text_);
      e.LifeEffect.EffectTemplate = Ref<Object>(text_);
      e.LifeEffect.EffectOffset = {0, 1, 0};
      e.antDigEffect.EffectTemplate = {Ref<Object>(puff_)};
      // 0.5 s is 30 frames: long enough for two puffs of the throttle test to overlap, and over
      // well within the 40 frames of the pool test.
      e.antDigEffect.DestroyTime = 0.5f;
    });
  }
  static const platform::WorldText* TextOf(const Object* o) {
    return o ? o->get_component<platform::WorldText>() : nullptr;
  }
  // Compared before and after a call, this tells a reused copy from a newly created object.
  [[nodiscard]] std::size_t Objects() { return scene().objects().size(); }

  Object* text_ = nullptr;
  Object* puff_ = nullptr;
  EffectManager* fx_ = nullptr;
};

TEST_F(EffectManagerTest, DigContactsWithinTheThrottleMakeOnePuff) {
  frames(1);
  fx_->ExecuteAntDigEffect({0, 0, 0});
  frames(6);  // 0.1 s
  fx_->ExecuteAntDigEffect({1, 0, 0});
  EXPECT_EQ(fx_->LiveEffects(), 1u);
  // The third contact comes 13 frames, about 0.217 s, after the first but just 7 frames after the
  // second. It makes a puff, so a dropped contact must not restart the 0.2 s wait.
  frames(7);  // past 0.2 s since the first
  fx_->ExecuteAntDigEffect({2, 0, 0});
  EXPECT_EQ(fx_->LiveEffects(), 2u);
}

TEST_F(EffectManagerTest, ALivedOutCopyIsHandedOutAgainWithoutANewObject) {
  frames(1);
  fx_->ExecuteAntDigEffect({0, 0, 0});
  frames(40);  // 0.5 s lifetime over: back in the pool, switched off
  EXPECT_EQ(fx_->LiveEffects(), 0u);
  EXPECT_EQ(fx_->PooledEffects(), 1u);
  const std::size_t before = Objects();
  fx_->ExecuteAntDigEffect({3, 0, 4});
  EXPECT_EQ(Objects(), before);
  EXPECT_EQ(fx_->PooledEffects(), 0u);
  const auto* puff = scene().find_object_of_type<platform::ParticleEffect>();
  ASSERT_NE(puff, nullptr);
  // A reused copy has to be moved, or it would still sit where its first showing was, at the
  // origin plus the offset.
  EXPECT_EQ(puff->object().position(), Vec3(3, 0.0f, 4) + fx_->antDigEffect.EffectOffset);
  EXPECT_TRUE(puff->is_playing());
  // The count survives the stay in the pool, so 2 also shows that this is the same component
  // played again.
  EXPECT_EQ(puff->play_count(), 1 + 1);  // its first showing and this one
}

TEST_F(EffectManagerTest, TextsCarryTheirWordsAtTheirPlaces) {
  frames(1);
  Object& place = scene().create_object("Place");
  place.set_position({4, 0, 4});
  fx_->ExecuteTextUpEffect2(place, "$2.5");
  const auto* sold = scene().find_object_of_type<platform::WorldText>();
  ASSERT_NE(sold, nullptr);
  EXPECT_EQ(sold->text, "$2.5");
  const Vec3 d = sold->object().position() - place.position();
  // The offset is held to a range on each axis, not to one point: up to 0.5 to either side, 2 to 3
  // up and 0.2 to 0.5 along z.
  EXPECT_TRUE(d.x >= -0.5f && d.x <= 0.5f && d.y >= 2 && d.y <= 3 && d.z >= 0.2f && d.z <= 0.5f);

  fx_->ExecuteLifeTextEffect({1, 0, 1}, "12");
  fx_->ExecuterEffect(fx_->TextUpEffect, {0, 0, 0}, 40);
  std::vector<std::string> texts;
  // Three texts are live at once, so all are gathered and searched, which leaves their order open.
  for (const auto* t : scene().find_objects_of_type<platform::WorldText>()) texts.push_back(t->text);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "12"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "-$ 40"), texts.end());
  frames(3 * 60 + 2);  // the default 3 s
  EXPECT_EQ(fx_->LiveEffects(), 0u);
}

TEST_F(EffectManagerTest, ABurstFliesTheIconCountOfItsAmount) {
  // The result does not simply rise with the amount: 3 to 5 give one icon apiece, 7 gives 11, the
  // round tens give 10, and 25 gives 11 again. Zero and negative amounts give none.
  const std::pair<int, int> cases[] = {{-1, 0}, {0, 0}, {3, 3}, {4, 4}, {5, 5},
                                       {7, 11}, {10, 10}, {20, 10}, {30, 10}, {25, 11}};
  for (auto [count, icons] : cases) EXPECT_EQ(EffectManager::FlyingIconCount(count), icons) << count;
}

TEST_F(EffectManagerTest, AnIconFliesToItsCounterWhichPulsesAndTheIconGoesBack) {
  Object& canvas = scene().create_object("Canvas");
  canvas.add_component<platform::Canvas>();
  Object& counter = scene().create_object("Count", &canvas);
  counter.add_component<platform::UiRect>();
  auto& count = counter.add_component<platform::UiText>();
  Object& icon = scene().create_template("Icon");
  icon.add_component<platform::UiRect>();
  icon.add_component<burrow::AnimateItem>();
  fx_->currencyEffectSingle.EffectTemplate = Ref<Object>(&icon);
  fx_->currencyEffectSingle.EffectParent = Ref<Object>(&canvas);
  fx_->tottleCoinText = {Ref<platform::UiText>(&count)};
  frames(1);
  // The target is a fraction of the canvas size, which is why the landing place is checked below
  // as 0.1 of the width and 0.9 of the height.
  fx_->ExecuteSingleDiamondEffect({0, 0, 0}, {0.1f, 0.9f, 0});
  ASSERT_EQ(fx_->LiveEffects(), 1u);
  const auto* fly = scene().find_object_of_type<burrow::AnimateItem>();
  ASSERT_NE(fly, nullptr);
  EXPECT_TRUE(fly->Flying());
  bool pulsed = false;
  // Stops on the first frame of the pulse, so the icon can be checked at its target before it goes
  // back. 90 frames are 1.5 s, past the slowest arrival at 1.25 s.
  for (int i = 0; i < 90 && !pulsed; ++i) {
    frames(1);
    pulsed = counter.local_scale().x > 1.05f;
  }
  EXPECT_TRUE(pulsed);  // between 0.83 s and 1.25 s at speeds 0.4 to 0.6
  const auto* rect = fly->object().get_component<platform::UiRect>();
  const platform::Vec2 size = canvas.get_component<platform::Canvas>()->size();
  EXPECT_NEAR(rect->anchored_position.x, 0.1f * size.x, 1.0f);
  EXPECT_NEAR(rect->anchored_position.y, 0.9f * size.y, 1.0f);
  frames(10);
  EXPECT_EQ(fx_->LiveEffects(), 0u);
  EXPECT_NEAR(counter.local_scale().x, 1.0f, 1e-4f);
}

TEST_F(EffectManagerTest, ARecordWithoutATemplateIsReportedOnceAndShowsNothing) {
  fx_->TextUpEffect.EffectTemplate = {};
  frames(1);
  const std::size_t before = Objects();
  // Called twice with the same record, since one call could not show that the report is not
  // repeated.
  fx_->ExecuteTextUpEffect1({0, 0, 0}, "$1");
  fx_->ExecuteTextUpEffect1({0, 0, 0}, "$1");
  EXPECT_EQ(Objects(), before);
  int lines = 0;
  for (const auto& t : log_texts())
    if (t.find("TextUpEffect has no template") != std::string::npos) ++lines;
  EXPECT_EQ(lines, 1);
  fx_->ExecuterEffect(fx_->TextUpEffect, {0, 0, 0}, 5);  // no template here is allowed: silent
  EXPECT_EQ(Objects(), before);
}

}  // namespace
