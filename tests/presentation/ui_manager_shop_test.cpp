/*
 * Drives UiManager's shop side through a HUD loaded from JSON: the sliding recruiter panel, the
 * bag gauge and the price labels. The fixture registers the component types, loads the scene and
 * keeps the UiManager singleton; a test then calls it, steps frames and reads positions, texts or
 * animator state back from objects found by name. The panel tests turn on the shared flag
 * isShopOn, while the gauge tests depend on which PowerSettings and PlayerController3D singletons
 * exist when a frame runs.
 */
#include <gtest/gtest.h>

#include <string>

#include "game_types.hpp"
#include "economy/power_settings.hpp"
#include "platform/anim/animator.hpp"
#include "platform/app/engine_systems.hpp"
#include "platform/data/resources.hpp"
#include "platform/data/type_registry.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_rect.hpp"
#include "platform/ui/ui_text.hpp"
#include "player/player_controller.hpp"
#include "presentation/ui_manager.hpp"
#include "support/scene_fixture.hpp"

using namespace burrow;
using platform::Vec2;

namespace {

// The HUD's shop panel, stack gauge and price labels as a scene file wires them.
const char* kHud = R"({"objects": [
  {"id": "ui", "name": "UiManager", "components": [{"type": "UiManager",
    "CabinRecruiterObject": {"ref": "panel"}, "ShopObjectMoveEase": "Linear",
    "stackFillimg": {"ref": "fill"}, "stackFilltxt": {"ref": "label"},
    "StackfillBlink": {"ref": "blink"},
    "AntUpdatePriceText": {"ref": "carry"}, "RecruitePriceText": {"ref": "recruit"},
    "SpeedPriceText": {"ref": "speed"}}]},
  {"id": "panel", "name": "CabinRecruiterShop",
   "components": [{"type": "UiRect", "anchoredPosition": [0, -350]}]},
  {"id": "fill", "name": "StackFill", "components": [{"type": "UiImage", "fillMethod": "Horizontal"}]},
  {"id": "label", "name": "StackText", "components": [{"type": "UiText"}]},
  {"id": "blink", "name": "StackBlink", "components": [{"type": "Animator"},
    {"type": "UiImage", "color": [1, 0, 0, 0.4]}]},
  {"id": "carry", "name": "CarryPrice", "components": [{"type": "UiText", "text": "-"}]},
  {"id": "recruit", "name": "RecruitPrice", "components": [{"type": "UiText", "text": "-"}]},
  {"id": "speed", "name": "SpeedPrice", "components": [{"type": "UiText", "text": "-"}]},
  {"name": "ShopClose", "components": [{"type": "UiButton",
    "onClick": {"ref": "ui", "call": "TurnOffCabinRecruiterShop"}}]}
]})";

class HudShop : public burrow_test::SceneTest {
 protected:
  // The JSON names component types and fields as strings, so the registry has to be filled and
  // installed before load_text. Fatal gtest assertions can't be used in a constructor, so a failed
  // load is only recorded here, and the tests that use ui_ check it for null first.
  HudShop() {
    platform::register_engine_types(registry_);
    register_game_types(registry_);
    registry_.install();
    platform::install_engine_systems(scene());
    resources_ = &scene().add_system<platform::Resources>(scene(), registry_, "");
    const platform::LoadResult r = resources_->load_text(kHud, "hud.json");
    EXPECT_TRUE(r.ok()) << r.error_text();
    ui_ = UiManager::Instance.get();
  }
  void TearDown() override { SceneTest::TearDown(); }

  // The result of find is dereferenced unchecked, so the name must exist in the loaded scene.
  platform::Object& named(const char* name) { return *scene().find(name); }
  Vec2 panel_at() { return named("CabinRecruiterShop").get_component<platform::UiRect>()->anchored_position; }

  // The gauge's capacity is the product of the two counts: 5 ants at 2 each give the 10 in
  // "(10/10)".
  PowerSettings& power(int ants, int per_ant) {
    return scene().create_object("PowerSettings").add_component<PowerSettings>(
        [&](PowerSettings& p) {
          p.startingAntRecruiteCount = ants;
          p.startingAntUpdateCount = per_ant;
        });
  }
  // The number of entries in BagObjects is the gauge's numerator, so each cube adds one.
  PlayerController3D& leader_carrying(int cubes) {
    auto& leader = scene().create_object("Leader").add_component<PlayerController3D>();
    for (int i = 0; i < cubes; ++i)
      leader.BagObjects.emplace_back(&scene().create_object("Cube"));
    return leader;
  }

  platform::TypeRegistry registry_;
  platform::Resources* resources_ = nullptr;
  UiManager* ui_ = nullptr;
};

TEST_F(HudShop, TheRecruiterPanelSlidesInAndOutWithTheSceneEasing) {
  ASSERT_NE(ui_, nullptr);
  frames(1);
  ui_->ExecuteCabinRecruiterShop(true);
  EXPECT_TRUE(ui_->isShopOn);
  frames(15);  // 0.25 s: half way, linearly
  // The way from -350 to 330 is 680 units, so half of it ends at -350 + 340 = -10. One frame moves
  // the panel about 22.7 units, so the tolerance of 0.5 also catches a slide that is one frame
  // off.
  EXPECT_NEAR(panel_at().y, -10, 0.5f);
  frames(15);
  EXPECT_EQ(panel_at(), Vec2(0, 330));

  ui_->ExecuteCabinRecruiterShop(false);
  // The flag flips with the call itself, before any frame of the slide has run.
  EXPECT_FALSE(ui_->isShopOn);
  frames(30);
  EXPECT_EQ(panel_at(), Vec2(0, -350));
}

// Both Execute variants act only when their argument differs from isShopOn, and the flag says
// nothing about where this panel is. The test therefore sets it by hand while the panel is still
// at -350.
TEST_F(HudShop, OneFlagForEveryShopPanel) {
  ASSERT_NE(ui_, nullptr);
  // Another shop panel is out: showing this one is ignored until a hide clears the flag.
  ui_->isShopOn = true;
  ui_->ExecuteCabinRecruiterShop(true);
  ui_->ExecuteCabinRecruiterShopDirect(true);
  // Longer than the 30-frame slide, so a show that was not ignored would have arrived at 330 by
  // now.
  frames(40);
  EXPECT_EQ(panel_at(), Vec2(0, -350));
  EXPECT_TRUE(ui_->isShopOn);

  ui_->ExecuteCabinRecruiterShopDirect(false);
  EXPECT_FALSE(ui_->isShopOn);
  ui_->ExecuteCabinRecruiterShop(false);  // matches the flag: ignored
  // No frame runs between the last accepted hide and this show, so the later request has to decide
  // where the panel ends.
  ui_->ExecuteCabinRecruiterShopDirect(true);
  EXPECT_TRUE(ui_->isShopOn);
  // Thirty frames for the slide and one to spare, so the exact end position can be compared.
  frames(31);
  EXPECT_EQ(panel_at(), Vec2(0, 330));

  // The direct slides leave the flag alone.
  ui_->TurnOffCabinRecruiterShop();
  frames(31);
  EXPECT_EQ(panel_at(), Vec2(0, -350));
  EXPECT_TRUE(ui_->isShopOn);
  ui_->TurnOnCabinRecruiterShop();
  frames(31);
  EXPECT_EQ(panel_at(), Vec2(0, 330));
}

// The button reaches UiManager through the onClick entry of the JSON, which names the method as a
// string; renaming the method breaks the wiring at run time, not at compile time.
// TurnOnCabinRecruiterShop leaves isShopOn false, so a button wired to the flagged hide would be
// ignored here.
TEST_F(HudShop, APanelButtonSlidesItOut) {
  ASSERT_NE(ui_, nullptr);
  frames(1);
  ui_->TurnOnCabinRecruiterShop();
  frames(31);
  ASSERT_EQ(panel_at(), Vec2(0, 330));
  EXPECT_TRUE(named("ShopClose").get_component<platform::UiButton>()->click());
  frames(31);
  EXPECT_EQ(panel_at(), Vec2(0, -350));
}

// The hide comes after 10 of 30 frames, with the panel about a third of the way in. Forty more
// frames outlast both slides, so a slide-in that was still running would show up as a wrong end
// position.
TEST_F(HudShop, AHideDuringTheSlideInEndsOut) {
  ASSERT_NE(ui_, nullptr);
  frames(1);
  ui_->ExecuteCabinRecruiterShop(true);
  frames(10);
  ui_->ExecuteCabinRecruiterShop(false);
  frames(40);
  EXPECT_EQ(panel_at(), Vec2(0, -350));
}

// The text shows the raw count, while the fill is held to 1: 12 cubes over 10 read "(12/10)" with
// a full bar. A capacity of zero gives fill 0 and no blinking, although 3 is more than 0, and a
// missing leader counts as an empty bag.
TEST_F(HudShop, TheStackGaugeReadsTheBagOverTheTrailsCapacity) {
  const struct {
    const char* what;
    int ants, per_ant, cubes;
    bool leader;
    const char* text;
    float fill;
    bool blinks;
  } cases[] = {
      {"full", 5, 2, 10, true, "(10/10)", 1, true},
      {"one short", 5, 2, 9, true, "(9/10)", 0.9f, false},
      {"over full", 5, 2, 12, true, "(12/10)", 1, true},
      {"no capacity", 0, 2, 3, true, "(3/0)", 0, false},
      {"no leader", 5, 2, 0, false, "(0/10)", 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    power(c.ants, c.per_ant);
    if (c.leader) leader_carrying(c.cubes);
    auto& image = *named("StackFill").get_component<platform::UiImage>();
    auto& blink = *named("StackBlink").get_component<platform::Animator>();
    auto& tint = *named("StackBlink").get_component<platform::UiImage>();
    // A case that doesn't blink leaves the tint white, so the starting colour is put back before
    // each case; otherwise a later blinking case would not find it.
    tint.color = platform::Color{1, 0, 0, 0.4f};
    frames(1);  // the frame tick refreshes it
    EXPECT_EQ(named("StackText").get_component<platform::UiText>()->text, c.text);
    EXPECT_FLOAT_EQ(image.fill_amount(), c.fill);
    EXPECT_EQ(blink.enabled(), c.blinks);
    const platform::Color expected =
        c.blinks ? platform::Color{1, 0, 0, 0.4f} : platform::Color{1, 1, 1, 1};
    EXPECT_EQ(tint.color, expected) << "white unless it blinks";

    // Both singletons must be gone before the next case creates its own, and "no leader" needs the
    // previous leader removed. The frame afterwards lets the destruction take effect.
    scene().destroy(*PowerSettings::Instance);
    if (PlayerController3D::Instance) scene().destroy(PlayerController3D::Instance->object());
    frames(1);
  }
}

// The bag is changed directly, without telling UiManager, so the new text and the stopped blinking
// can only come from the next frame's refresh: 3 x 2 = 6 is full, 5 of 6 is not.
TEST_F(HudShop, TheGaugeFollowsTheBagEveryFrame) {
  ASSERT_NE(ui_, nullptr);
  power(3, 2);
  PlayerController3D& leader = leader_carrying(6);
  frames(1);
  auto& label = *named("StackText").get_component<platform::UiText>();
  auto& blink = *named("StackBlink").get_component<platform::Animator>();
  EXPECT_EQ(label.text, "(6/6)");
  EXPECT_TRUE(blink.enabled());
  leader.BagObjects.pop_back();
  frames(1);
  EXPECT_EQ(label.text, "(5/6)");
  EXPECT_FALSE(blink.enabled());
}

// The labels change on the call, with no frame in between. Without PowerSettings they keep their
// text; with it, prices print without trailing zeros, so 150 gives "$150" and 12.5 gives "$12.5".
TEST_F(HudShop, ThePlayerShopPriceLabels) {
  ASSERT_NE(ui_, nullptr);
  ui_->ShowShopPriceTexts();
  EXPECT_EQ(named("CarryPrice").get_component<platform::UiText>()->text, "-")
      << "nothing to show without the upgrade settings";

  scene().create_object("PowerSettings").add_component<PowerSettings>([](PowerSettings& p) {
    p.startingPriceAntUpdate = 12.5f;
    p.startingPriceRecruite = 150;
    p.startingPriceSpeed = 80;
  });
  ui_->ShowShopPriceTexts();
  EXPECT_EQ(named("CarryPrice").get_component<platform::UiText>()->text, "Buy \n $12.5");
  EXPECT_EQ(named("RecruitPrice").get_component<platform::UiText>()->text, "Buy \n $150");
  EXPECT_EQ(named("SpeedPrice").get_component<platform::UiText>()->text, "Buy \n $80");
}

}  // namespace
