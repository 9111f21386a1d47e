/*
 * Checks the HUD arrows and the ground pointer that Indicator drives, plus the list that
 * MarkerManager keeps. The fixture builds three inactive arrows under a canvas and a separate
 * pointer object, and hands them to Indicator by reference. Tests switch arrows on through
 * StartIndicator, sometimes switch them off directly, and run frames to let Indicator move or hide
 * things. The index passed to StartIndicator picks both the arrow and its entry in ArrowTargets.
 */
#include "presentation/indicator.hpp"

#include <gtest/gtest.h>

#include "platform/camera/camera_rig.hpp"
#include "platform/camera/virtual_camera.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_rect.hpp"
#include "presentation/marker_manager.hpp"
#include "support/scene_fixture.hpp"

namespace {

using burrow::Indicator;
using platform::Object;
using platform::Ref;

class IndicatorTest : public burrow_test::SceneTest {
 protected:
  IndicatorTest() {
    canvas_ = &scene().create_object("Canvas");
    canvas_->add_component<platform::Canvas>();
    for (int i = 0; i < 3; ++i) {
      Object& a = scene().create_object("Arrow", canvas_);
      a.add_component<platform::UiRect>();
      a.set_active(false);
      arrows_.push_back(&a);
    }
    pointer_ = &scene().create_object("GroundPointer");
    // The references are filled in by the initializer passed to add_component, so the arrows and
    // the pointer must already exist at this point.
    ind_ = &scene().create_object("Indicator").add_component<Indicator>([&](Indicator& i) {
      for (Object* a : arrows_) i.Arrows.emplace_back(a);
      i.CircularDummyObject = Ref<Object>(pointer_);
    });
  }
  [[nodiscard]] bool On(int i) const { return arrows_[static_cast<std::size_t>(i)]->active_self(); }

  Object* canvas_ = nullptr;
  std::vector<Object*> arrows_;
  Object* pointer_ = nullptr;
  Indicator* ind_ = nullptr;
};

TEST_F(IndicatorTest, AShopArrowBlocksTheSellArrowButTheSellArrowNeverBlocks) {
  // Arrow 2 is showing, so the requests for 0 and then 1 are both refused. Arrow 0 is the sell
  // arrow, the one TurnOffSellIndicator() hides.
  ind_->StartIndicator(2);
  ind_->StartIndicator(0);
  EXPECT_FALSE(On(0));
  ind_->StartIndicator(1);
  EXPECT_FALSE(On(1));
  arrows_[2]->set_active(false);
  ind_->StartIndicator(0);
  // The repeated request must leave the arrow on, so StartIndicator cannot be a toggle.
  ind_->StartIndicator(0);
  EXPECT_TRUE(On(0));
  ind_->StartIndicator(1);
  EXPECT_TRUE(On(1));
}

TEST_F(IndicatorTest, TheSellArrowGoesOffWhenTheBagIsEmptied) {
  ind_->StartIndicator(0);
  ASSERT_TRUE(ind_->isAnyArrowIsOn());
  ind_->TurnOffSellIndicator();
  EXPECT_FALSE(On(0));
  EXPECT_FALSE(ind_->isAnyArrowIsOn());
}

TEST_F(IndicatorTest, TheGroundPointerWaitsForEveryArrowToGoOffThenGlides) {
  Object& target = scene().create_object("Target");
  // The height of 3 is there to be ignored: the pointer is later expected at y 0.
  target.set_position({10, 3, 0});
  ind_->CircularTargetObject = Ref<Object>(&target);
  ind_->StartIndicator(1);
  frames(5);
  EXPECT_FALSE(pointer_->active_self());
  arrows_[1]->set_active(false);
  // Exactly one frame with a chosen step of 0.02 s, because a further frame would carry the
  // pointer beyond the expected x of 1.
  frames(1, 0.02);
  EXPECT_TRUE(pointer_->active_self());
  EXPECT_NEAR(pointer_->position().x, 1.0f, 1e-4f);  // 5 × 0.02 of the way, on the ground
  EXPECT_FLOAT_EQ(pointer_->position().y, 0.0f);
  // With no target left the pointer has nothing to glide to, and the next frame hides it although
  // no arrow is showing.
  ind_->CircularTargetObject = {};
  frames(1);
  EXPECT_FALSE(pointer_->active_self());
}

TEST_F(IndicatorTest, OnlyTheFirstRockShowsTheSellArrowEveryOneHidesThePointer) {
  pointer_->set_active(true);
  ind_->TurnOffIndicator();
  EXPECT_TRUE(ind_->firstClaimDone);
  EXPECT_TRUE(On(0));
  EXPECT_FALSE(pointer_->active_self());
  // Arrow 0 is switched off by hand so that the second call can be seen to leave it off. By then
  // firstClaimDone is true, and the call only hides the pointer.
  arrows_[0]->set_active(false);
  pointer_->set_active(true);
  ind_->TurnOffIndicator();
  EXPECT_FALSE(On(0));
  EXPECT_FALSE(pointer_->active_self());
}

TEST_F(IndicatorTest, AnArrowPastTheListIsReportedAndNothingShows) {
  // The list holds arrows 0 to 2, so 7 and -1 miss it on either side. Each bad request is logged
  // once, hence two lines.
  ind_->StartIndicator(7);
  ind_->StartIndicator(-1);
  EXPECT_FALSE(ind_->isAnyArrowIsOn());
  int lines = 0;
  for (const auto& t : log_texts())
    if (t.find("Indicator: no arrow") != std::string::npos) ++lines;
  EXPECT_EQ(lines, 2);
}

TEST_F(IndicatorTest, AnOffScreenTargetsArrowHoldsToTheRightEdge) {
  scene().add_system<platform::CameraSystem>();
  Object& rig = scene().create_object("Rig");
  auto& cam = scene().create_object("Cam", &rig).add_component<platform::VirtualCamera>(
      [](platform::VirtualCamera& c) { c.framing = {{0, 10, -10}, 45, 0, 50}; });
  rig.add_component<platform::CameraRig>([&](platform::CameraRig& r) {
    r.cameras = {Ref<platform::VirtualCamera>(&cam)};
  });
  Object& far_right = scene().create_object("Cabin");
  far_right.set_position({60, 0, 0});
  // Targets are matched to arrows by index. The empty first entry leaves arrow 0 without a target,
  // and the cabin goes to arrow 1.
  ind_->ArrowTargets = {{}, Ref<Object>(&far_right)};
  ind_->EdgeMargin = 0.1f;
  ind_->StartIndicator(1);
  frames(2);
  const auto* rect = arrows_[1]->get_component<platform::UiRect>();
  const platform::Vec2 size = canvas_->get_component<platform::Canvas>()->size();
  // A margin of 0.1 leaves the arrow at 1 - 0.1 = 0.9 of the canvas width. The two height checks
  // show that it rests on the right edge and not in a corner.
  EXPECT_FLOAT_EQ(rect->anchored_position.x, 0.9f * size.x);
  EXPECT_GT(rect->anchored_position.y, 0.1f * size.y);
  EXPECT_LT(rect->anchored_position.y, 0.9f * size.y);
  // Under a notch on the right the arrow keeps its margin inside the safe edge.
  const float y = rect->canvas_rect().center().y;
  // The second inset is the right one, and its 150 units come straight off the arrow's x. The
  // inset of 90 on another side must not shift the arrow's height.
  canvas_->get_component<platform::Canvas>()->safe_area = {0, 150, 0, 90};
  frames(2);
  EXPECT_FLOAT_EQ(rect->canvas_rect().center().x, 0.9f * size.x - 150);
  EXPECT_NEAR(rect->canvas_rect().center().y, y, 1e-3f) << "the edge it holds to is the only change";
}

TEST_F(IndicatorTest, AnArrowWhoseTargetGoesHidesWithOneWarningAndAHudArrowStays) {
  Object& cabin = scene().create_object("Cabin");
  ind_->ArrowTargets = {{}, Ref<Object>(&cabin)};
  ind_->StartIndicator(0);
  frames(2);
  ASSERT_TRUE(On(0)) << "no target: a HUD arrow, shown where it stands";
  arrows_[0]->set_active(false);
  ind_->StartIndicator(1);
  frames(2);
  ASSERT_TRUE(On(1));
  // A target that was set and then destroyed is handled differently from one that was never set:
  // arrow 0 above stayed on without a target, while arrow 1 must go off.
  scene().destroy(cabin);
  frames(3);
  EXPECT_FALSE(On(1)) << "an arrow pointing at nothing shows nothing";
  // Starting the arrow again while its target is still gone hides it again but adds no second line
  // to the log, as the count below shows.
  ind_->StartIndicator(1);
  frames(3);
  EXPECT_FALSE(On(1));
  int lines = 0;
  for (const auto& t : log_texts())
    if (t == "Indicator: arrow 1 (Arrow) lost its target; hidden") ++lines;
  EXPECT_EQ(lines, 1);
}

TEST_F(IndicatorTest, ClearingFiveMarkersLeavesTheCurrentPose) {
  Object& o = scene().create_object("Marked");
  auto& m = o.add_component<burrow::MarkerManager>();
  // The poses recorded have x 0, 1, 2, 3 and 4. Clearing does not empty the list but leaves one
  // entry, the pose at x 4 where the object stands now.
  for (int i = 0; i < 5; ++i) {
    o.set_position({static_cast<float>(i), 0, 0});
    m.UpdateMarkerList();
  }
  ASSERT_EQ(m.markerList.size(), 5u);
  m.ClearMarkerList();
  ASSERT_EQ(m.markerList.size(), 1u);
  EXPECT_EQ(m.markerList[0].position, platform::Vec3(4, 0, 0));
}

}  // namespace
