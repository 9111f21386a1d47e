#include <gtest/gtest.h>

#include <algorithm>

#include "core/progress_keys.hpp"
#include "economy/cabin_recruiter.hpp"
#include "economy/power_settings.hpp"
#include "economy_scene.hpp"
#include "platform/ui/ui_button.hpp"

using namespace burrow;
using platform::Object;
using platform::Vec3;

namespace {

// A cabin whose door is a 4 × 1 × 4 trigger at the origin, and the leader's body: a kinematic
// 0.5 box tagged "Player", waiting far away.
class RecruiterCabin : public burrow_test::EconomyScene {
 protected:
  RecruiterCabin() {
    Object& door = scene().create_object("CabinRecruiter");
    door.add_component<platform::Collider>([](platform::Collider& c) {
      c.set_box({0, 0, 0}, {4, 1, 4});
      c.set_trigger(true);
    });
    cabin_ = &door.add_component<CabinRecruiter>();
    player_ = &body("Player", {30, 0, 0}, {0.5f, 0.5f, 0.5f});
    frames(1);
  }

  // Steps frames until the cabin has opened (a stay inside the bounds), at most `limit`.
  bool frames_until_open(int limit = 10) {
    for (int i = 0; i < limit; ++i) {
      frames(1);
      if (!cabin_->isClosed) return true;
    }
    return false;
  }
  [[nodiscard]] long lines(const std::string& text) const {
    const auto texts = log_texts();
    return std::count(texts.begin(), texts.end(), text);
  }

  CabinRecruiter* cabin_ = nullptr;
  Object* player_ = nullptr;
};

TEST_F(RecruiterCabin, TheFirstVisitOpensATenthOfASecondAfterEntryAndIsRemembered) {
  ASSERT_EQ(keys::UpgradUnlocked.get(), 0);
  player_->set_position({0, 0, 0});
  ASSERT_TRUE(frames_until_open());
  EXPECT_TRUE(logged("CameraToUpgrade1"));
  EXPECT_FALSE(ui_->isShopOn);
  frames(4);  // 0.067 s
  EXPECT_FALSE(ui_->isShopOn);
  EXPECT_EQ(keys::UpgradUnlocked.get(), 0);
  frames(3);  // 0.117 s
  EXPECT_TRUE(ui_->isShopOn);
  EXPECT_EQ(keys::UpgradUnlocked.get(), 1);
  frames(30);
  EXPECT_EQ(panel_at(), platform::Vec2(0, 330));
}

TEST_F(RecruiterCabin, LaterVisitsOpenWithoutTheDelay) {
  keys::UpgradUnlocked.set(1);
  player_->set_position({0, 0, 0});
  // The stay comes in a physics tick; a wait of no seconds ends in the frame tick after it.
  ASSERT_TRUE(frames_until_open());
  EXPECT_TRUE(ui_->isShopOn);
}

TEST_F(RecruiterCabin, StandingStillOpensOnceAndLeavingCloses) {
  player_->set_position({0, 0, 0});
  frames(60);
  EXPECT_TRUE(ui_->isShopOn);
  EXPECT_EQ(lines("CameraToUpgrade1"), 1) << "the stay ticks after the first do nothing";

  player_->set_position({30, 0, 0});
  frames(3);
  EXPECT_TRUE(cabin_->isClosed);
  EXPECT_FALSE(ui_->isShopOn);
  EXPECT_TRUE(logged("CameraToShop"));
  frames(30);
  EXPECT_EQ(panel_at(), platform::Vec2(0, -350));

  // And the next visit opens it again, without the first visit's delay now.
  player_->set_position({0, 0, 0});
  ASSERT_TRUE(frames_until_open());
  EXPECT_TRUE(ui_->isShopOn);
  EXPECT_EQ(lines("CameraToUpgrade1"), 2);
}

TEST_F(RecruiterCabin, ALeaveReportWhileThePositionIsInsideIsIgnored) {
  player_->set_position({1, 0, 1});
  frames(20);
  ASSERT_TRUE(ui_->isShopOn);
  // The body's box moves off while the body's own position stays in the door.
  player_->get_component<platform::Collider>()->set_box({10, 0, 0}, {0.5f, 0.5f, 0.5f});
  frames(3);
  EXPECT_TRUE(logged("point is inside collider"));
  EXPECT_FALSE(cabin_->isClosed);
  EXPECT_TRUE(ui_->isShopOn);
  EXPECT_FALSE(logged("CameraToShop"));
}

TEST_F(RecruiterCabin, ThePositionIsTestedAtTheCabinsHeight) {
  const struct {
    const char* what;
    Vec3 position;   // of the body
    Vec3 box_offset; // of its box, so that the box still overlaps the door
    bool opens;
  } cases[] = {
      {"above the door", {1, 6, 1}, {0, -6, 0}, true},
      {"beside the door", {3.5f, 0, 0}, {-1.5f, 0, 0}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    player_->get_component<platform::Collider>()->set_box(c.box_offset, {0.5f, 0.5f, 0.5f});
    player_->set_position(c.position);
    frames(20);
    EXPECT_EQ(!cabin_->isClosed, c.opens);
    EXPECT_EQ(ui_->isShopOn, c.opens);
    player_->set_position({30, 0, 0});
    frames(3);
  }
}

TEST_F(RecruiterCabin, OtherBodiesAndAnOpenShopElsewhereDoNotOpenIt) {
  Object& worker = body("Ant", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
  frames(10);
  EXPECT_TRUE(cabin_->isClosed) << "only the leader's body opens the shop";
  scene().destroy(worker);

  ui_->isShopOn = true;  // another shop's panel is out
  player_->set_position({0, 0, 0});
  frames(20);
  EXPECT_FALSE(cabin_->isClosed);
  EXPECT_EQ(panel_at(), platform::Vec2(0, -350)) << "the shared flag keeps this panel in";
}

TEST_F(RecruiterCabin, OpeningRefreshesTheShopButtons) {
  // One affordable recruit button: the upgrade settings mark it when the cabin opens.
  Object& btn = scene().create_object("RecruitBtn");
  auto& button = btn.add_component<platform::UiButton>();
  scene().create_object("PowerSettings").add_component<PowerSettings>(
      [&](PowerSettings& p) {
        p.startingPriceRecruite = 500;
        p.RecruitBtn.Btn = &button;
      });
  frames(1);
  wallet_->TotalCoins(100);
  button.interactable = true;  // stale from before the coins went down
  player_->set_position({0, 0, 0});
  ASSERT_TRUE(frames_until_open());
  EXPECT_FALSE(button.interactable) << "100 coins do not buy a 500-coin recruit";
}

TEST_F(RecruiterCabin, TheCabinComesFromASceneFile) {
  const platform::LoadResult r = load(R"({"objects": [
    {"name": "Cabin2", "components": [{"type": "CabinRecruiter"}]}]})");
  ASSERT_TRUE(r.ok()) << r.error_text();
  EXPECT_TRUE(r.roots[0]->get_component<CabinRecruiter>()->isClosed) << "a cabin starts closed";
  EXPECT_EQ(CabinRecruiter::Instance.get(), cabin_) << "the first cabin stays the instance";
}

}  // namespace
