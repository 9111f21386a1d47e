/*
 * Checks UiManager's booster, timer and side panels and its coin counter on a scene built in code.
 * The fixture creates bare UiRects at chosen positions, wires them into UiManager's fields and
 * runs one frame; tests then call a method, step past the half-second slide and read the positions
 * back by name. Booster panels share isPowerPopUp and shop panels share isShopOn, so the outcome
 * of a call depends on what was called before it.
 */
#include <gtest/gtest.h>

#include "core/score_manager.hpp"
#include "game_types.hpp"
#include "platform/anim/animator.hpp"
#include "platform/app/engine_systems.hpp"
#include "platform/data/type_registry.hpp"
#include "platform/ui/ui_rect.hpp"
#include "platform/ui/ui_text.hpp"
#include "presentation/ui_manager.hpp"
#include "support/scene_fixture.hpp"

using namespace burrow;
using platform::Vec2;

namespace {

class Panels : public burrow_test::SceneTest {
 protected:
  Panels() {
    platform::register_engine_types(registry_);
    register_game_types(registry_);
    registry_.install();
    platform::install_engine_systems(scene());
    // Linear easing is set for both panel groups. Update and Recruiter start away from the
    // position ResetPos gives them, so that a reset shows.
    ui_ = &scene().create_object("UiManager").add_component<UiManager>([&](UiManager& u) {
      u.PowerPopUpObject = &rect("Drill", {0, -600});
      u.PowerPopUpMagnetObject = &rect("Magnet", {0, -600});
      u.CabinSpeedObject = &rect("Speed", {-500, 340});
      u.CabinUpdateObject = &rect("Update", {300, 340});
      u.CabinRecruiterObject = &rect("Recruiter", {0, 330});
      u.PowerTimerMagnetObject = &rect("MagnetTimer", {150, -700});
      u.UIBoosterMagnetText = &scene().create_object("MagnetTime").add_component<platform::UiText>();
      u.PowerPopUpMoveEase = platform::Ease::Linear;
      u.ShopObjectMoveEase = platform::Ease::Linear;
    });
    frames(1);
  }
  void TearDown() override { SceneTest::TearDown(); }

  platform::UiRect& rect(const char* name, Vec2 at) {
    auto& r = scene().create_object(name).add_component<platform::UiRect>();
    r.anchored_position = at;
    return r;
  }
  Vec2 at(const char* name) {
    return scene().find(name)->get_component<platform::UiRect>()->anchored_position;
  }

  platform::TypeRegistry registry_;
  UiManager* ui_ = nullptr;
};

// A show is dropped while the flag is set, even if another panel set it. A hide moves just its own
// panel but clears the shared flag, so the magnet's panel can still be out with isPowerPopUp
// false.
TEST_F(Panels, OneFlagForTheBoosterPanelsWhicheverPanelSetIt) {
  ui_->ExecutePowerMagnetPopUp(true);
  frames(31);
  EXPECT_EQ(at("Magnet"), Vec2(0, 340));
  ui_->ExecutePowerPopUp(true);  // the magnet's panel is out: ignored
  frames(31);
  EXPECT_EQ(at("Drill"), Vec2(0, -600));
  ui_->ExecutePowerPopUp(false);  // hides the drill's panel, clears the flag, leaves the magnet's
  EXPECT_FALSE(ui_->isPowerPopUp);
  frames(31);
  EXPECT_EQ(at("Drill"), Vec2(0, -600));
  EXPECT_EQ(at("Magnet"), Vec2(0, 340));
  // The shop panels have their own flag.
  ui_->ExecuteCabinSpeedShop(true);
  EXPECT_TRUE(ui_->isShopOn);
  frames(31);
  EXPECT_EQ(at("Speed"), Vec2(300, 340));
}

TEST_F(Panels, TimerPanelsSlideAtTheirRowAndShowTheClockPattern) {
  ui_->TurnOnPowerTimerObject(1);
  // Indexes outside the booster range are ignored. Both stray calls come before the slide has run,
  // so the magnet's timer arriving at -150 also shows that they didn't disturb it.
  ui_->TurnOnPowerTimerObject(4);  // no such booster
  ui_->TurnOffPowerTimerObject(-1);
  frames(31);
  EXPECT_EQ(at("MagnetTimer"), Vec2(-150, -700));
  // The digits are split before the last two, so 125 reads "1:25".
  ui_->ShowPowerTime(1, 125);
  EXPECT_EQ(scene().find("MagnetTime")->get_component<platform::UiText>()->text, "1:25");
  ui_->TurnOffPowerTimerObject(1);
  frames(31);
  EXPECT_EQ(at("MagnetTimer"), Vec2(150, -700));
}

// Positions are read without stepping a frame, so ResetPos has to set them directly instead of
// starting a slide. All three panels end at the same point, whatever their own starting row was.
TEST_F(Panels, ResetPosPutsTheSidePanelsOutAtOnce) {
  ui_->ResetPos();
  EXPECT_EQ(at("Speed"), Vec2(-500, 340));
  EXPECT_EQ(at("Update"), Vec2(-500, 340));
  EXPECT_EQ(at("Recruiter"), Vec2(-500, 340));
}

TEST_F(Panels, CoinAnimShowsTheHeaderThenWhatTheScreensAdd) {
  auto& wallet = scene().create_object("ScoreManager").add_component<ScoreManager>();
  auto& counter = scene().create_object("Coins").add_component<platform::UiText>();
  auto& anim = scene().create_object("CoinAnim").add_component<platform::Animator>();
  ui_->CoinTxtHeader = {platform::Ref<platform::UiText>(&counter)};
  ui_->coinAnimtor = &anim;
  frames(1);
  wallet.DisplayCoinHeader = 1500;
  wallet.DisplayCoinScreens = 250;
  ui_->start_sequence(ui_->CoinAnim());
  // start_sequence runs CoinAnim up to its first wait at once, so the header amount is there
  // before any frame.
  EXPECT_EQ(counter.text, "1.5k");
  EXPECT_TRUE(logged("CoinAnim"));
  frames(61);
  // 1500 + 250 = 1750, shown as "1.7k": the second decimal is cut off, not rounded up.
  EXPECT_EQ(counter.text, "1.7k");
}

}  // namespace
