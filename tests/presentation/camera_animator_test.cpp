/*
 * Checks the camera director: which view shows, how views blend, how the follow point trails its
 * target, and how tours over unlocked objects run. View calls drive the animator's state, and the
 * rig shows the camera whose state name matches. Tours are sequences that set MainTarget, wait,
 * and hand the camera back to the leader, with isUnlockItem true meanwhile. A sequence runs up to
 * its first wait as soon as it starts, so several checks come before a frame has passed.
 */
#include "presentation/camera_animator.hpp"

#include <gtest/gtest.h>

#include "core/game_manager.hpp"
#include "levels/level_details.hpp"
#include "platform/anim/animation_system.hpp"
#include "platform/app/settings.hpp"
#include "platform/camera/camera_rig.hpp"
#include "platform/tween/tween.hpp"
#include "support/scene_fixture.hpp"

namespace {

using burrow::CameraAnimator;
using platform::Object;
using platform::Ref;
using platform::Vec3;

// A rig with the four views, a follow point, a leader at the origin and the director over them.
class CameraAnimatorTest : public burrow_test::SceneTest {
 protected:
  // Adds the systems before the objects that use them. The animator enters at Plane, so the Shop
  // view seen after the first frame comes from the director and not from the entry state.
  CameraAnimatorTest() {
    scene().add_system<platform::AnimationSystem>();
    scene().add_system<platform::CameraSystem>();
    scene().add_system<platform::TweenSystem>();
    leader_ = &scene().create_object("Leader");
    follow_ = &scene().create_object("DummyTarget");
    Object& rig = scene().create_object("CSDC");
    anim_ = &rig.add_component<platform::Animator>([](platform::Animator& a) {
      a.states = {{"Shop"}, {"Upgrade"}, {"Plane"}, {"Rock"}};
      a.entry_state = "Plane";
    });
    std::vector<Ref<platform::VirtualCamera>> cams;
    for (const char* view : {"Shop", "Upgrade", "Plane", "Rock"})
      cams.emplace_back(&scene().create_object(view, &rig).add_component<platform::VirtualCamera>(
          [&](platform::VirtualCamera& c) { c.state = view; }));
    rig_ = &rig.add_component<platform::CameraRig>([&](platform::CameraRig& r) {
      r.cameras = cams;
      r.state_source = Ref<platform::Animator>(anim_);
    });
    cam_ = &scene().create_object("Director").add_component<CameraAnimator>([&](CameraAnimator& c) {
      c.CSDC = Ref<platform::CameraRig>(rig_);
      c.DummyTarget = Ref<Object>(follow_);
      c.player = Ref<Object>(leader_);
      c.allCamera = cams;
      c.camAnim = Ref<platform::Animator>(anim_);
      c.playerFollowSpeed = 5;
      c.cameraSpeed_UnlockItems = 50;
    });
  }

  [[nodiscard]] std::string shown() const {
    const platform::VirtualCamera* c = rig_->active_camera();
    return c ? std::string(c->state_name()) : "";
  }

  Object* leader_ = nullptr;
  Object* follow_ = nullptr;
  platform::Animator* anim_ = nullptr;
  platform::CameraRig* rig_ = nullptr;
  CameraAnimator* cam_ = nullptr;
};

TEST_F(CameraAnimatorTest, TheFollowPointCoversTheSpeedTimesFrameTimeShareOfTheWay) {
  frames(1, 0.02);
  leader_->set_position({10, 0, 0});
  frames(1, 0.02);
  // The share is speed × frame time. At speed 50 it is 50 × 0.02 = 1, so the point arrives in a
  // single frame.
  EXPECT_NEAR(follow_->position().x, 1.0f, 1e-4f);  // 0.02 × 5 = 10 %
  cam_->playerFollowSpeed = 50;
  frames(1, 0.02);
  EXPECT_FLOAT_EQ(follow_->position().x, 10.0f);
}

TEST_F(CameraAnimatorTest, TheFirstFrameShowsTheShopViewAndThePlaneFallsBackUnlessUpgrading) {
  frames(1);
  EXPECT_TRUE(cam_->isCamOnShop);
  EXPECT_EQ(shown(), "Shop");
  EXPECT_TRUE(logged("CameraToShop"));

  // Coming from the shop, the call clears the shop flag, yet the state is Shop again a frame
  // later. After CameraToUpgrade the same call holds and the view stays on the plane.
  cam_->CameraToPlane();
  EXPECT_FALSE(cam_->isCamOnShop);
  frames(1);
  EXPECT_EQ(anim_->current_state(), "Shop");

  cam_->CameraToUpgrade();
  cam_->CameraToPlane();
  frames(3);
  EXPECT_EQ(anim_->current_state(), "Plane");
  EXPECT_EQ(shown(), "Plane");
  cam_->CameraToShop();
  EXPECT_FALSE(cam_->isCamOnUpgrade);
  frames(1);
  EXPECT_EQ(shown(), "Shop");
}

TEST_F(CameraAnimatorTest, ANewViewDuringABlendBlendsOnFromWhereTheViewIs) {
  frames(1);
  cam_->CameraToUpgrade();
  frames(10);  // a third of the way into the 0.5 s blend
  ASSERT_TRUE(rig_->blending());
  const Vec3 mid = rig_->pose().position;
  // The new time is set in the middle of a blend and applies to the one CameraToShop starts. That
  // takes 1 s, so 1 + 60 frames bring it to its end.
  cam_->RegularBlendTime = 1;
  cam_->CameraToShop();
  frames(1);
  EXPECT_EQ(shown(), "Shop");
  EXPECT_TRUE(rig_->blending());
  EXPECT_FLOAT_EQ(rig_->default_blend.time, 1.0f);
  // It starts from the interrupted view, not from either camera.
  EXPECT_LT(glm::length(rig_->pose().position - mid), 0.05f);
  frames(60);
  EXPECT_FALSE(rig_->blending());
}

TEST_F(CameraAnimatorTest, TheRockViewMovesSlowlyToThePlane) {
  frames(1);
  // The Rock state is entered at once. Within two frames it is already on its way to Plane, with
  // its own blend time in place of the regular one.
  cam_->CameraToRock();
  EXPECT_FALSE(cam_->isCamOnShop);
  EXPECT_EQ(anim_->current_state(), "Rock");
  frames(2);
  EXPECT_EQ(anim_->target_state(), "Plane");
  EXPECT_FLOAT_EQ(rig_->default_blend.time, cam_->RockPlaneBlendTime);
  EXPECT_EQ(shown(), "Plane");
}

TEST_F(CameraAnimatorTest, ATourOverThreeObjectsDropsItsFenceAfterTheFirstAndReturns) {
  scene().create_object("LevelDetails").add_component<burrow::LevelDetails>();
  Object& fence0 = scene().create_object("Fence0");
  Object& fence2 = scene().create_object("Fence2");
  // Entry 1 is left empty; the tour is given index 2, so fence 2 should sink and fence 0 should
  // stay.
  burrow::LevelDetails::Instance->FenseTransform = {Ref<Object>(&fence0), {}, Ref<Object>(&fence2)};
  std::vector<Ref<Object>> items;
  for (float x : {5.0f, 10.0f, 15.0f}) {
    Object& o = scene().create_object("Item");
    o.set_position({x, 0, 0});
    items.emplace_back(&o);
  }
  Object& cabin = scene().create_object("Cabin");
  cabin.set_active(false);
  frames(1);
  // Three stops and the cabin's take a second each. The fence starts down at 1 s and is at -5 by 2
  // s, the cabin shows at 3 s, and the leader has the camera back at 4 s. The extra frame in some
  // waits carries the clock past the boundary.
  cam_->start_sequence(cam_->MoveCamerasAroundOnUnlockingItem(items, 2, Ref<Object>(&cabin)));
  EXPECT_TRUE(cam_->isUnlockItem);
  EXPECT_EQ(cam_->MainTarget.get(), items[0].get());
  frames(61);  // 1 s: the second object, fence 2 starts down
  EXPECT_EQ(cam_->MainTarget.get(), items[1].get());
  frames(60);
  EXPECT_FLOAT_EQ(fence2.position().y, -5.0f);
  EXPECT_FLOAT_EQ(fence0.position().y, 0.0f);
  frames(60);  // 3 s: the cabin shows
  EXPECT_TRUE(cabin.active_self());
  EXPECT_TRUE(cam_->isUnlockItem);
  frames(61);  // 4 s
  EXPECT_FALSE(cam_->isUnlockItem);
  EXPECT_EQ(cam_->MainTarget.get(), leader_);
}

TEST_F(CameraAnimatorTest, AnEmptyTourShowsTheCabinAtOnceAndNoFenceWithIndexMinusOne) {
  scene().create_object("LevelDetails").add_component<burrow::LevelDetails>();
  Object& fence = scene().create_object("Fence");
  burrow::LevelDetails::Instance->FenseTransform = {Ref<Object>(&fence)};
  Object& item = scene().create_object("Item");
  Object& cabin = scene().create_object("Cabin");
  cabin.set_active(false);
  frames(1);
  // With no stops the tour goes straight to the cabin, before a frame has run. The fence check at
  // the end covers this tour too: index 0 names a real fence, but without a first stop it does not
  // move.
  cam_->start_sequence(cam_->MoveCamerasAroundOnUnlockingItem({}, 0, Ref<Object>(&cabin)));
  EXPECT_TRUE(cabin.active_self());
  frames(61);
  EXPECT_FALSE(cam_->isUnlockItem);
  cam_->start_sequence(cam_->MoveCamerasAroundOnUnlockingItem({Ref<Object>(&item)}, -1, {}));
  frames(150);
  EXPECT_FLOAT_EQ(fence.position().y, 0.0f);
}

// The player's tour settings for one test, put back after it.
class TourSettings {
 public:
  TourSettings(bool skip, float time) : saved_(platform::current_settings()) {
    platform::Settings s = saved_;
    s.skip_camera_tours = skip;
    s.camera_tour_time = time;
    platform::set_current_settings(s);
  }
  ~TourSettings() { platform::set_current_settings(saved_); }
  TourSettings(const TourSettings&) = delete;
  TourSettings& operator=(const TourSettings&) = delete;

 private:
  platform::Settings saved_;
};

TEST_F(CameraAnimatorTest, ToursOffKeepTheCameraOnTheLeaderAndStillShowAndAdvanceAtOnce) {
  const TourSettings off(true, 1);
  scene().create_object("LevelDetails").add_component<burrow::LevelDetails>();
  auto& gm = scene().create_object("GameManager").add_component<burrow::GameManager>();
  Object& fence = scene().create_object("Fence");
  burrow::LevelDetails::Instance->FenseTransform = {Ref<Object>(&fence)};
  Object& item = scene().create_object("Item");
  Object& shown_item = scene().create_object("Shown");
  Object& cabin = scene().create_object("Cabin");
  item.set_position({20, 0, 0});
  shown_item.set_active(false);
  cabin.set_active(false);
  frames(1);
  const int step = gm.TutIndx();
  // Three kinds of tour start together and none may take the camera. The tutorial moves by one
  // step, which comes from MoveCameraBackToPlayer, and it does so within four frames although 2 s
  // were asked for.
  cam_->start_sequence(cam_->MoveCamerasAroundOnUnlockingItem({Ref<Object>(&item)}, 0, Ref<Object>(&cabin)));
  cam_->start_sequence(cam_->MoveCameraAroundUnlockedObjs(Ref<Object>(&shown_item)));
  cam_->start_sequence(cam_->MoveCameraBackToPlayer(2));
  for (int f = 0; f < 4; ++f) {
    EXPECT_FALSE(cam_->isUnlockItem);
    EXPECT_EQ(cam_->MainTarget.get(), leader_);
    frames(1);
  }
  EXPECT_TRUE(cabin.active_self());
  EXPECT_TRUE(shown_item.active_self());
  EXPECT_EQ(gm.TutIndx(), step + 1);
  // Skipping the tour does not skip the fence's movement; it still needs time to sink to -5.
  frames(60);
  EXPECT_FLOAT_EQ(fence.position().y, -5.0f);
}

TEST_F(CameraAnimatorTest, AShorterTourMakesEveryStopLastItsShareOfTheTime) {
  const TourSettings half(false, 0.5f);
  std::vector<Ref<Object>> items;
  for (float x : {5.0f, 10.0f}) {
    Object& o = scene().create_object("Item");
    o.set_position({x, 0, 0});
    items.emplace_back(&o);
  }
  frames(1);
  // Two stops and the cabin's: 3 s at full length, 1.5 s at half.
  cam_->start_sequence(cam_->MoveCamerasAroundOnUnlockingItem(items, -1, {}));
  // At half length a stop lasts 0.5 s, or 30 frames, so frame 31 is on the second object. After 89
  // frames the 1.5 s are not quite over; after 92 they are.
  frames(31);
  EXPECT_EQ(cam_->MainTarget.get(), items[1].get());
  frames(58);
  EXPECT_TRUE(cam_->isUnlockItem);
  frames(3);
  EXPECT_FALSE(cam_->isUnlockItem);
  EXPECT_EQ(cam_->MainTarget.get(), leader_);
}

TEST_F(CameraAnimatorTest, ALaterTourTakesTheTargetAndTheFirstToEndReturnsToTheLeader) {
  Object& a = scene().create_object("A");
  Object& b = scene().create_object("B");
  Object& cabin = scene().create_object("Cabin");
  a.set_active(false);
  frames(1);
  cam_->start_sequence(cam_->MoveCameraAroundUnlockedObjs(Ref<Object>(&a)));
  cam_->start_sequence(cam_->MoveCameraBackToPlayer2(2));
  frames(12);
  // B's tour starts 12 frames after A's and takes over MainTarget. At frame 43 A is shown, but its
  // tour leaves the target alone. At frame 58 B's tour is over and gives the camera back, while
  // the 2 s return started earlier is still waiting.
  cam_->start_sequence(cam_->MoveCamerasAroundOnUnlockingItem1(Ref<Object>(&b), Ref<Object>(&cabin)));
  EXPECT_EQ(cam_->MainTarget.get(), &b);
  frames(31);  // 0.7 s: the first tour shows its object but the camera stays on B
  EXPECT_TRUE(a.active_self());
  EXPECT_EQ(cam_->MainTarget.get(), &b);
  frames(15);  // B's tour ends 0.7 s after it began
  EXPECT_FALSE(cam_->isUnlockItem);
  EXPECT_EQ(cam_->MainTarget.get(), leader_);
}

TEST_F(CameraAnimatorTest, TheReturnAdvancesTheTutorialAndHidesTheFinishedStepsArrow) {
  auto& gm = scene().create_object("GameManager").add_component<burrow::GameManager>();
  Object& arrow = scene().create_object("Arrow0");
  gm.TutArrow = {Ref<Object>(&arrow)};
  gm.TutIndx(0);
  frames(1);
  cam_->start_sequence(cam_->MoveCameraBackToPlayer(0.5f));
  frames(31);
  EXPECT_EQ(gm.TutIndx(), 1);
  // DisableIndicator hides the arrow of the step before the current one: at step 1 that is arrow
  // 0. The return has to advance the tutorial first, or there would be no finished step.
  cam_->DisableIndicator();
  EXPECT_FALSE(arrow.active_self());
  gm.TutIndx(7);  // past the list: nothing to hide, nothing breaks
  cam_->DisableIndicator();
}

TEST_F(CameraAnimatorTest, AViewNoCameraAnswersIsReportedOnceAndTheViewStays) {
  // Takes the camera out of the rig while the animator keeps its Upgrade state. The animator
  // therefore changes state and the picture does not.
  rig_->cameras.erase(rig_->cameras.begin() + 1);  // no "Upgrade" camera
  frames(1);
  cam_->CameraToUpgrade();
  // The second request for the same view must not add another line to the log.
  cam_->CameraToUpgrade();
  frames(1);
  int lines = 0;
  for (const auto& t : log_texts())
    if (t.find("no camera for the view \"Upgrade\"") != std::string::npos) ++lines;
  EXPECT_EQ(lines, 1);
  EXPECT_EQ(anim_->current_state(), "Upgrade");
  EXPECT_EQ(shown(), "Shop");
}

}  // namespace
