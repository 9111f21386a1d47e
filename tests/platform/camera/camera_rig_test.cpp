/*
 * Checks the camera rig, which shows the virtual camera matching the current state and blends when
 * that state changes, and the matrices built from a camera pose. The Rig fixture has two cameras
 * with round numbers, so a blend's expected pose can be worked out by hand. A state change takes
 * effect on the next frame, so the tests step one frame after set_state before they count blend
 * time. Frames run at sixty to the second.
 */
#include "platform/camera/camera_rig.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/epsilon.hpp>

#include "platform/anim/animation_system.hpp"
#include "platform/anim/animator.hpp"
#include "platform/camera/virtual_camera.hpp"
#include "support/scene_fixture.hpp"

using namespace platform;

namespace {

::testing::AssertionResult Near(Vec3 a, Vec3 b, float eps = 1e-3f) {
  // The tolerance applies to x, y and z separately, not to the distance between the points.
  if (glm::all(glm::epsilonEqual(a, b, eps))) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs ("
                                       << b.x << ", " << b.y << ", " << b.z << ")";
}

// Clip space → normalized device coordinates.
Vec3 ndc(const Mat4& m, Vec3 p) {
  const Vec4 c = m * Vec4(p, 1);
  return Vec3(c) / c.w;
}

class Rig : public burrow_test::SceneTest {
 protected:
  Rig() {
    scene().add_system<AnimationSystem>();
    scene().add_system<CameraSystem>();
    follow_ = &scene().create_object("DummyTarget");
    Object& rig_object = scene().create_object("CSDC");
    // A framing is the offset from the followed point, then pitch, yaw and field of view: this
    // camera sits 10 up and 10 back, pitched 45 degrees with a 40 degree view.
    shop_ = &camera(rig_object, "Shop", {{0, 10, -10}, 45, 0, 40});
    plane_ = &camera(rig_object, "Plane", {{0, 20, -4}, 80, 0, 60});
    rig_ = &rig_object.add_component<CameraRig>([&](CameraRig& r) {
      // The order of this list matters: its first camera is the one shown before any state is set.
      r.cameras = {Ref<VirtualCamera>(shop_), Ref<VirtualCamera>(plane_)};
    });
    rig_->set_follow(follow_);
  }
  VirtualCamera& camera(Object& parent, const char* state, CameraFraming framing) {
    Object& o = scene().create_object(std::string("vcam ") + state, &parent);
    return o.add_component<VirtualCamera>([&](VirtualCamera& c) {
      c.state = state;
      c.framing = framing;
    });
  }
  [[nodiscard]] float pitch_of(const CameraPose& p) const {
    // A camera looking down has a forward vector with negative y, so the sign is turned to make
    // downward pitch positive. At 45 degrees y is about -0.707, and asin(0.707) gives 45 back.
    const Vec3 f = p.rotation * kForward;
    return glm::degrees(std::asin(-f.y));
  }

  Object* follow_ = nullptr;
  VirtualCamera* shop_ = nullptr;
  VirtualCamera* plane_ = nullptr;
  CameraRig* rig_ = nullptr;
};

TEST_F(Rig, BlendIsHalfWayBetweenTwoCamerasHalfWayThroughItsTime) {
  rig_->set_state("Shop");
  frames(1);
  EXPECT_TRUE(Near(rig_->pose().position, {0, 10, -10}));
  rig_->default_blend = {CameraBlendStyle::Linear, 1.0f};
  rig_->set_state("Plane");
  frames(1);  // the switch is seen: the blend starts from the shop view
  EXPECT_TRUE(rig_->blending());
  frames(30);
  EXPECT_NEAR(rig_->blend_progress(), 0.5f, 1e-4f);
  const CameraPose& p = rig_->pose();
  // Halfway between the two offsets: y is (10 + 20) / 2 = 15 and z is (-10 - 4) / 2 = -7. In the
  // same way the field of view is (40 + 60) / 2 = 50 and the pitch (45 + 80) / 2 = 62.5.
  EXPECT_TRUE(Near(p.position, {0, 15, -7}));
  EXPECT_NEAR(p.fov, 50.0f, 1e-3f);
  EXPECT_NEAR(pitch_of(p), 62.5f, 0.01f);
  frames(30);
  EXPECT_FALSE(rig_->blending());
  EXPECT_TRUE(Near(rig_->pose().position, {0, 20, -4}));
  EXPECT_EQ(rig_->active_camera(), plane_);
}

TEST_F(Rig, BlendStyleShapesTheWay) {
  struct Case {
    CameraBlendStyle style;
    float weight_at_a_quarter;
  };
  // The EaseInOut weight follows t * t * (3 - 2 * t): at 0.25 that is 0.0625 * 2.5 = 0.15625,
  // which puts the camera at y 11.5625. Cut is at its end at once.
  for (const Case c : {Case{CameraBlendStyle::Linear, 0.25f},
                       Case{CameraBlendStyle::EaseInOut, 0.15625f},
                       Case{CameraBlendStyle::Cut, 1.0f}}) {
    SCOPED_TRACE(static_cast<int>(c.style));
    // A cut brings the view back to Shop within one frame, so each style starts from the same
    // place and not from the previous case's blend.
    rig_->default_blend = {CameraBlendStyle::Cut, 0};
    rig_->set_state("Shop");
    frames(1);
    rig_->default_blend = {c.style, 1.0f};
    rig_->set_state("Plane");
    frames(16);  // 15 frames past the switch: a quarter of a second
    EXPECT_NEAR(rig_->pose().position.y, 10 + 10 * c.weight_at_a_quarter, 1e-3f);
  }
}

TEST_F(Rig, TheBlendInForceAtTheSwitchIsTheOneUsed) {
  rig_->set_state("Shop");
  frames(1);
  rig_->default_blend = {CameraBlendStyle::Linear, 0.5f};
  rig_->set_state("Plane");
  frames(1);
  rig_->default_blend = {CameraBlendStyle::Linear, 3.0f};  // rewritten for the next switch
  // Thirty frames are the whole of the 0.5 s blend. Had the rig picked up the new 3 s value, it
  // would be a sixth of the way and still blending.
  frames(30);
  EXPECT_FALSE(rig_->blending());
  EXPECT_TRUE(Near(rig_->pose().position, {0, 20, -4}));
}

TEST_F(Rig, CamerasFollowThePointDuringAndAfterABlend) {
  rig_->set_state("Shop");
  frames(1);
  rig_->default_blend = {CameraBlendStyle::Linear, 1.0f};
  rig_->set_state("Plane");
  frames(1);
  follow_->set_position({5, 0, 5});
  frames(30);
  // The midpoint of the offsets is (0, 15, -7); adding the point's (5, 0, 5) gives (5, 15, -2). An
  // end frozen at the switch would leave the position short of that.
  EXPECT_TRUE(Near(rig_->pose().position, {5, 15, -2})) << "both ends of the blend moved";
  // With the 30 frames before, this makes 70, past the 60 the blend needs, so what follows tests
  // the Plane camera alone.
  frames(40);
  follow_->set_position({-3, 1, 2});
  frames(1);
  EXPECT_TRUE(Near(rig_->pose().position, {-3, 21, -2}));
}

TEST_F(Rig, AnAnimatorDrivesTheStateAndACrossFadeSwitchesAtItsStart) {
  Object& director = scene().create_object("CameraAnimator");
  auto& cam_anim = director.add_component<Animator>([](Animator& a) { a.entry_state = "Shop"; });
  rig_->state_source = Ref<Animator>(cam_anim);
  Object& rock_vcam = scene().create_object("Rock");  // no state set: named by its object
  auto& rock = rock_vcam.add_component<VirtualCamera>(
      [](VirtualCamera& c) { c.framing = {{0, 30, 0}, 90, 0, 70}; });
  rig_->cameras.push_back(Ref<VirtualCamera>(rock));
  // The fixture called set_follow before Rock was in the list, so it is called again with Rock
  // included.
  rig_->set_follow(follow_);
  frames(1);
  EXPECT_EQ(rig_->active_camera(), shop_);

  rig_->default_blend = {CameraBlendStyle::EaseInOut, 0.5f};
  cam_anim.play("Rock");
  frames(1);
  EXPECT_EQ(rig_->active_camera(), &rock);
  // Set after the switch to Rock and before the one to Plane, so it governs the second blend,
  // which begins while the first is still under way.
  rig_->default_blend = {CameraBlendStyle::EaseInOut, 3.0f};
  cam_anim.cross_fade("Plane", 5);
  frames(1);
  EXPECT_EQ(rig_->active_camera(), plane_) << "the rig leaves with the fade's start";
  // These 150 frames are 2.5 s into the 3 s blend; the 30 after them complete it.
  frames(150);
  EXPECT_TRUE(rig_->blending()) << "a 3 s blend, whatever the controller's own fade";
  frames(30);
  EXPECT_FALSE(rig_->blending());
  EXPECT_TRUE(Near(rig_->pose().position, {0, 20, -4}));
}

TEST_F(Rig, AStateWithNoCameraKeepsTheView) {
  frames(1);
  EXPECT_EQ(rig_->active_camera(), shop_) << "the first camera shows before any state";
  rig_->set_state("Upgrade");
  frames(1);
  // No camera has the state Upgrade, so the rig stays with the one it had instead of showing
  // nothing.
  EXPECT_EQ(rig_->active_camera(), shop_);
}

TEST(CameraMatrices, LeftHandedViewPutsPlusXRightAndLooksAlongPlusZ) {
  const CameraPose pose{{0, 0, 0}, Quat(1, 0, 0, 0), 60};
  const Mat4 vp = projection_matrix(pose.fov, 9.0f / 16.0f, 0.3f, 100) * view_matrix(pose);
  const Vec3 ahead = ndc(vp, {0, 0, 10});
  EXPECT_NEAR(ahead.x, 0.0f, 1e-5f);
  EXPECT_GT(ahead.z, -1.0f);
  EXPECT_LT(ahead.z, 1.0f);
  EXPECT_GT(ndc(vp, {1, 0, 10}).x, 0.0f) << "+X is right on screen";
  EXPECT_GT(ndc(vp, {0, 1, 10}).y, 0.0f) << "+Y is up on screen";
  // Tested on w before the divide, because dividing by a negative w would mirror the point and
  // could make it look as if it were in front.
  EXPECT_LT((vp * Vec4(0, 0, -10, 1)).w, 0.0f) << "behind the camera";
  EXPECT_LT(ndc(vp, {0, 0, 5}).z, ndc(vp, {0, 0, 50}).z) << "depth grows away from it";
}

TEST(CameraMatrices, AFramingPitchedAtItsOffsetCentresTheFollowPoint) {
  // Behind and above: pushing the stick up (+Z) moves the ant away, up the screen.
  const float pitch = glm::degrees(std::atan2(12.0f, 9.0f));
  // The pitch is the angle whose tangent is 12 / 9, about 53.13 degrees, so the line of sight from
  // the offset runs straight through the followed point at the origin.
  const CameraPose pose{{0, 12, -9}, quat_from_euler({pitch, 0, 0}), 50};
  const Mat4 vp = projection_matrix(pose.fov, 9.0f / 16.0f, 0.3f, 100) * view_matrix(pose);
  const Vec3 centre = ndc(vp, {0, 0, 0});
  EXPECT_NEAR(centre.x, 0.0f, 1e-4f);
  EXPECT_NEAR(centre.y, 0.0f, 1e-4f);
  EXPECT_GT(ndc(vp, {0, 0, 2}).y, 0.0f) << "+Z is up the screen";
  EXPECT_GT(ndc(vp, {2, 0, 0}).x, 0.0f) << "+X is right";
}

}  // namespace

namespace {

// How far to the side a point at depth 10 may stand and still be on screen (NDC x = 1).
float SideReach(const Mat4& projection) {
  // With the depth fixed, NDC x grows in proportion to the sideways distance, so if a point 1 to
  // the side lands at c.x / c.w, the reciprocal is the distance that lands at 1.
  const Vec4 c = projection * Vec4(1, 0, 10, 1);
  return 1.0f / (c.x / c.w);
}

TEST_F(Rig, ANarrowScreenSeesAsFarSidewaysAsTheNarrowestAspectAllows) {
  frames(1);
  // Shop's 40 degree view at aspect 0.75 reaches 10 * tan(20) * 0.75, about 2.73, to the side at
  // this depth. At 0.5625 the reach is three quarters of that, about 2.05.
  const float wide = SideReach(rig_->projection(0.75f));
  EXPECT_NEAR(SideReach(rig_->projection(0.5625f)), wide * 0.5625f / 0.75f, 1e-3f)
      << "off: the vertical view holds and an upright phone sees less to the sides";
  // Below this aspect the sideways reach is held at its 0.75 value. Above it the reach still grows
  // with the width: 1.5 is twice 0.75, hence wide * 2.
  rig_->narrowest_aspect = 0.75f;
  EXPECT_NEAR(SideReach(rig_->projection(0.5625f)), wide, 1e-3f);
  EXPECT_NEAR(SideReach(rig_->projection(0.75f)), wide, 1e-3f);
  EXPECT_NEAR(SideReach(rig_->projection(1.5f)), wide * 2, 1e-3f) << "wider screens are untouched";
}

}  // namespace
