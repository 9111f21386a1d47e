/*
 * Checks a set of small independent visual components: two kinds of rotation, a drawn Bézier line,
 * a billboard, a scrolling material, a particle recolour and a thrown object. Each test builds its
 * own objects in a scene with the engine systems installed, runs a counted number of frames and
 * compares the outcome with a value worked out by hand. Unless a step is given, a frame lasts 1/60
 * s, so frame counts translate directly into time.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/app/engine_systems.hpp"
#include "platform/camera/camera_rig.hpp"
#include "platform/camera/virtual_camera.hpp"
#include "platform/input/input.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/scene/object.hpp"
#include "platform/time/clock.hpp"
#include "presentation/bezier_curve_mover.hpp"
#include "presentation/bilboard_script.hpp"
#include "presentation/color_switcher_properties.hpp"
#include "presentation/do_animation_cuve_manager.hpp"
#include "presentation/material_offset.hpp"
#include "presentation/rotate.hpp"
#include "support/scene_fixture.hpp"

namespace {

using namespace burrow;
using platform::Object;
using platform::Ref;
using platform::Vec3;

class SmallVisuals : public burrow_test::SceneTest {
 protected:
  SmallVisuals() { platform::install_engine_systems(scene()); }

  // The angle between two rotations, in degrees.
  static float degrees_between(platform::Quat a, platform::Quat b) {
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped. Rounding can push the product just above 1, where acos gives NaN, hence the cap.
    return glm::degrees(2 * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
  }
};

TEST_F(SmallVisuals, RotateSpinsAHundredDegreesASecondAndKeepsATilt) {
  Object& o = scene().create_object("Windmill");
  o.set_euler_angles({30, 0, 0});
  o.add_component<Rotate>();
  frames(60);  // started in the first frame, before its first tick
  // One second of spin about the vertical, the 30° tilt about x still there.
  const platform::Quat want = platform::quat_from_euler({30, 100, 0});
  EXPECT_LT(degrees_between(o.rotation(), want), 0.05f);
  // Turning about the vertical leaves the height of the object's up vector alone, so it stays at
  // cos 30°. A spin about the object's own tilted axis would pass through other orientations.
  EXPECT_NEAR((o.rotation() * platform::kUp).y, std::cos(glm::radians(30.0f)), 1e-4f)
      << "the tilt";
}

TEST_F(SmallVisuals, RotateObjectAlongAxisTurnsPerFrameSoTwiceAsFastAtTwiceTheFrameRate) {
  auto turned_in_a_second = [&](int fps) {
    Object& o = scene().create_object("Fan");
    // The rotation is one degree per frame and takes no account of the step. One second therefore
    // gives 60° at 60 frames and 120° at 120.
    o.add_component<RotateObjectAlongAxis>([](RotateObjectAlongAxis& r) { r.Rotation = {0, 1, 0}; });
    frames(fps, 1.0 / fps);
    const float turned = platform::euler_from_quat(o.rotation()).y;
    // The first fan is removed, and a frame is run, before the second measurement creates its own.
    scene().destroy(o);
    frames(1);
    return turned;
  };
  EXPECT_NEAR(turned_in_a_second(60), 60, 0.01f);
  EXPECT_NEAR(turned_in_a_second(120), 120, 0.01f);
}

class BezierCurve : public SmallVisuals {
 protected:
  BezierCurveMover& curve(std::vector<Vec3> points, int num_points) {
    Object& o = scene().create_object("Curve");
    // The line is created before the mover because the initializer below captures it through
    // line_.
    line_ = &o.add_component<platform::LineRenderer>();
    return o.add_component<BezierCurveMover>([&](BezierCurveMover& b) {
      for (Vec3 p : points) {
        Object& c = scene().create_object("Point");
        c.set_position(p);
        b.controlPoints.emplace_back(&c);
      }
      b.numPoints = num_points;
      b.lineRenderer = Ref<platform::LineRenderer>(line_);
    });
  }
  platform::LineRenderer* line_ = nullptr;
};

TEST_F(BezierCurve, TwoPointsDrawTheStraightLineBetweenThemAtHeightPointSix) {
  // The points' heights of 5 and -3 must have no effect on the line, which is drawn at 0.6. Eleven
  // samples over two points put t at 0, 0.1 and so on up to 1, both ends included.
  curve({{0, 5, 0}, {10, -3, 4}}, 11);
  frames(1);
  ASSERT_EQ(line_->point_count(), 11u);
  EXPECT_FLOAT_EQ(line_->start_width, 0.1f);
  for (std::size_t i = 0; i < 11; ++i) {
    const float t = static_cast<float>(i) / 10;
    EXPECT_NEAR(line_->point(i).x, 10 * t, 1e-4f);
    EXPECT_FLOAT_EQ(line_->point(i).y, 0.6f);
    EXPECT_NEAR(line_->point(i).z, 4 * t, 1e-4f);
  }
  EXPECT_TRUE(logged("numPoints 11"));
}

TEST_F(BezierCurve, ThreePointsBendTowardsTheMiddleOneAndFollowItWhenItMoves) {
  // Three samples fall at t 0, 0.5 and 1, so index 1 is the middle. There x is 0.25 × 0 + 0.5 × 4
  // + 0.25 × 8 = 4, and z is 0.5 × 8 = 4.
  BezierCurveMover& b = curve({{0, 0, 0}, {4, 0, 8}, {8, 0, 0}}, 3);
  frames(1);
  // The quadratic's middle: a quarter of each end and half of the middle point.
  EXPECT_NEAR(line_->point(1).x, 4, 1e-4f);
  EXPECT_NEAR(line_->point(1).z, 4, 1e-4f);
  // Only the control point is moved, with no call to the mover. The line is worked out again in
  // the next frame, and z becomes 0.5 × 16 = 8.
  b.controlPoints[1]->set_position({4, 0, 16});
  frames(1);
  EXPECT_NEAR(line_->point(1).z, 8, 1e-4f);
}

TEST_F(BezierCurve, BinomialCoefficientsAndASinglePointCurve) {
  struct Case { int n, k; float c; };
  // The cases take in both ends, k = 0 and k = n, where the coefficient is 1, as well as n = 0.
  for (const Case c : {Case{0, 0, 1}, Case{4, 0, 1}, Case{4, 2, 6}, Case{5, 5, 1}, Case{10, 3, 120}})
    EXPECT_FLOAT_EQ(BezierCurveMover::BinomialCoefficient(c.n, c.k), c.c) << c.n << " " << c.k;
  // One point has no spacing to divide by: it sits at the curve's start, nothing breaks.
  curve({{2, 0, 3}, {6, 0, 3}}, 1);
  frames(2);
  ASSERT_EQ(line_->point_count(), 1u);
  EXPECT_EQ(line_->point(0), Vec3(2, 0.6f, 3));
}

TEST_F(SmallVisuals, BilboardFacesTheCameraUprightOnlyWhileOn) {
  Object& rig = scene().create_object("Rig");
  Object& cam = scene().create_object("Cam", &rig);
  cam.set_position({0, 10, -10});
  auto& vc = cam.add_component<platform::VirtualCamera>([](platform::VirtualCamera& c) {
    c.state = "Main";
    c.framing.pitch = 45;
    c.framing.yaw = 20;
  });
  rig.add_component<platform::CameraRig>([&](platform::CameraRig& r) {
    r.cameras.emplace_back(&vc);
    r.set_state("Main");
  });
  Object& sign = scene().create_object("Sign");
  // The roll of 30° gives the sign a rotation of its own: it must survive while the billboard is
  // off and vanish once it is on.
  sign.set_euler_angles({0, 0, 30});
  auto& board = sign.add_component<BilboardScript>([](BilboardScript& b) { b.isBilboardOn = false; });
  frames(2);
  EXPECT_LT(degrees_between(sign.rotation(), platform::quat_from_euler({0, 0, 30})), 1e-3f)
      << "off: left alone";
  board.isBilboardOn = true;
  frames(1);
  ASSERT_TRUE(board.m_Camera);
  const Vec3 angles = platform::euler_from_quat(sign.rotation());
  EXPECT_NEAR(angles.x, 45, 0.01f);
  EXPECT_NEAR(angles.y, 20, 0.01f);
  // Euler angles may come back as 359.99 for a roll of nearly nothing. Shifting by 180 before fmod
  // and back after it turns that into -0.01.
  EXPECT_NEAR(std::fmod(angles.z + 180, 360) - 180, 0, 0.01f) << "its own roll is gone";
}

TEST_F(SmallVisuals, MaterialOffsetScrollsOnAcrossLoops) {
  Object& belt = scene().create_object("Belt");
  auto& mesh = belt.add_component<platform::MeshRenderer>();
  auto& scroll = belt.add_component<MaterialOffset>([](MaterialOffset& m) {
    m.offsetValue = {1, 0.5f};
    m.duration = 1;
    m.animationEase = platform::Ease::Linear;
  });
  frames(1);
  EXPECT_EQ(scroll.rend.get(), &mesh);
  // At an offset of (1, 0.5) per one-second loop, 1.5 s gives (1.5, 0.75). If each loop began
  // again from zero, x would read 0.5 here.
  frames(90);  // 1.5 s of scrolling
  EXPECT_NEAR(mesh.material.main_texture_offset.x, 1.5f, 0.02f) << "the second loop goes on from 1";
  EXPECT_NEAR(mesh.material.main_texture_offset.y, 0.75f, 0.01f);
  EXPECT_EQ(mesh.material.main_texture_offset, scroll.angle);
}

TEST_F(SmallVisuals, MaterialOffsetWithoutARendererWarnsOnce) {
  Object& o = scene().create_object("Bare");
  o.add_component<MaterialOffset>([](MaterialOffset& m) { m.duration = 1; });
  // Several frames are run so that a warning repeated every frame would be counted more than once.
  frames(3);
  int warnings = 0;
  for (const auto& l : log_) warnings += l.level == platform::LogLevel::Warning;
  EXPECT_EQ(warnings, 1);
  EXPECT_TRUE(logged("MaterialOffset on Bare: no renderer to scroll"));
}

TEST_F(SmallVisuals, ColorSwitcherPlaysEveryKnownColourWhite) {
  // Values 0 to 2 turn the effect white, while 7 lies outside them and must leave the start colour
  // as it was set.
  for (int value : {0, 1, 2, 7}) {
    Object& o = scene().create_object("Sparkle");
    auto& fx = o.add_component<platform::ParticleEffect>([](platform::ParticleEffect& e) {
      e.start_color = {0.2f, 0.4f, 0.6f, 0.5f};
    });
    o.add_component<ColorSwitcherProperties>([&](ColorSwitcherProperties& c) {
      c.myColor = static_cast<ObjectColor>(value);
      c.myParticle = Ref<platform::ParticleEffect>(&fx);
    });
    frames(1);
    const platform::Color want = value < 3 ? platform::Color{1, 1, 1, 1} : platform::Color{0.2f, 0.4f, 0.6f, 0.5f};
    EXPECT_EQ(fx.start_color, want) << value;
  }
}

TEST_F(SmallVisuals, TheSpaceKeyThrowsTheTargetAlongTheCubeArc) {
  Object& a = scene().create_object("T1");
  a.set_position({0, 1, 0});
  Object& b = scene().create_object("T2");
  b.set_position({10, 1, 0});
  Object& flier = scene().create_object("Target");
  flier.set_position({-5, -5, -5});
  auto& mover = scene().create_object("Mover").add_component<DoAnimationCuveManager>(
      [&](DoAnimationCuveManager& m) {
        m.T1 = Ref<Object>(&a);
        m.T2 = Ref<Object>(&b);
        m.target = Ref<Object>(&flier);
        m.Movetime = 0.5f;
        m.MoveEase = platform::Ease::Linear;
        m.MovementCurve = platform::AnimationCurve::linear(0, 0, 1, 1);
      });
  frames(2);
  EXPECT_EQ(flier.position(), Vec3(-5, -5, -5)) << "nothing before the key";
  scene().system<platform::Input>()->on_key(platform::Key::Space, true);
  // The throw begins in the frame that sees the key, and that frame places the flier at T1,
  // wherever it was before.
  frames(1);
  EXPECT_NEAR(flier.position().x, 0, 1e-4f) << "at T1";
  // Movetime is 0.5 s, or 30 frames, so 15 frames are half the flight.
  frames(15);  // half way: straight path half done, lifted by the curve's 0.5 × 20
  EXPECT_NEAR(flier.position().x, 5, 0.05f);
  EXPECT_NEAR(flier.position().y, 1 + 10, 0.2f);
  // With the 15 before, this is 35 frames, past the end of the flight, so the resting place is
  // what gets checked.
  frames(20);
  EXPECT_NEAR(flier.position().x, 10, 1e-4f);
  EXPECT_NEAR(flier.position().y, 1 + 20, 1e-3f) << "the curve ends at 1: the arc's end is lifted too";
  (void)mover;
}

TEST_F(SmallVisuals, AThrowLandsThoughItsMoverIsGone) {
  Object& a = scene().create_object("T1");
  Object& b = scene().create_object("T2");
  b.set_position({4, 0, 0});
  Object& flier = scene().create_object("Target");
  Object& owner = scene().create_object("Mover");
  owner.add_component<DoAnimationCuveManager>([&](DoAnimationCuveManager& m) {
    m.T1 = Ref<Object>(&a);
    m.T2 = Ref<Object>(&b);
    m.target = Ref<Object>(&flier);
    // A curve that is 0 from start to end adds no lift.
    m.MovementCurve = platform::AnimationCurve::linear(0, 0, 1, 0);
  }).Move();
  frames(5);
  // The mover is destroyed in mid-flight. The flier must still arrive, so the running move may not
  // depend on the component that began it.
  scene().destroy(owner);
  frames(40);
  EXPECT_NEAR(flier.position().x, 4, 1e-4f);
}

}  // namespace
