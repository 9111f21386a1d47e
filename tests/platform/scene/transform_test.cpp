/*
 * Poses are set on small parent chains as local or world values, read back as the other kind and
 * compared with numbers worked out by hand. Rotations pass through quaternions and trigonometry,
 * so most results are compared through Near, within a tolerance, instead of exactly. The last
 * suite hands the setters values that are not finite and looks for an unchanged pose and a message
 * in the log.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include <limits>

#include "support/scene_fixture.hpp"

using namespace platform;

namespace {

class Transform : public burrow_test::SceneTest {};

::testing::AssertionResult Near(Vec3 a, Vec3 b, float eps = 1e-4f) {
  // Each component must lie within eps by itself. The failure carries both vectors, so a failed
  // check shows the numbers and not just "false".
  if (glm::all(glm::epsilonEqual(a, b, eps))) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs ("
                                       << b.x << ", " << b.y << ", " << b.z << ")";
}

TEST_F(Transform, NinetyDegreesAboutXLaysAChildInTheGroundPlane) {
  Object& terrain = scene().create_object("terrain");
  terrain.set_local_euler_angles({90, 0, 0});
  Object& cell = scene().create_object("cell", &terrain);
  cell.set_local_position({2, 3, 5});
  EXPECT_TRUE(Near(cell.position(), {2, -5, 3}));  // (x, y, z) → (x, −z, y)
}

TEST_F(Transform, EulerAnglesApplyZThenXThenY) {
  // z first turns +X to +Y; then x turns +Y to +Z; then y turns +Z to +X.
  const Quat q = quat_from_euler({90, 90, 90});
  // +X goes to +Y, then +Z, then back to +X. The opposite order, y then x then z, would end at −X,
  // so this one vector settles the order.
  EXPECT_TRUE(Near(q * Vec3(1, 0, 0), {1, 0, 0}));
  const Quat only_y = quat_from_euler({0, 90, 0});
  EXPECT_TRUE(Near(only_y * kForward, {1, 0, 0}));
}

TEST_F(Transform, EulerAnglesRoundTrip) {
  const Vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {350, 5, 270}, {45, 180, 0}, {80, 300, 15}};
  for (Vec3 e : cases) {
    SCOPED_TRACE(testing::Message() << e.x << "," << e.y << "," << e.z);
    const Vec3 back = euler_from_quat(quat_from_euler(e));
    // Different angles can describe the same rotation, so the two are compared by what they do to
    // a vector that lies on no axis.
    EXPECT_TRUE(Near(quat_from_euler(back) * Vec3(1, 2, 3), quat_from_euler(e) * Vec3(1, 2, 3)));
    for (int i = 0; i < 3; ++i) {
      // Every angle comes back in [0, 360), also when the input was 0.
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
    }
  }
  EXPECT_TRUE(Near(euler_from_quat(quat_from_euler({10, 20, 30})), {10, 20, 30}));
}

TEST_F(Transform, WorldValuesComposeThroughParents) {
  Object& a = scene().create_object("a");
  a.set_local_position({10, 0, 0});
  a.set_local_euler_angles({0, 90, 0});
  a.set_local_scale({2, 2, 2});
  Object& b = scene().create_object("b", &a);
  b.set_local_position({0, 0, 1});
  // The local z of 1 is doubled by the scale and turned to +x by the 90° about y: 10 + 2 = 12.
  EXPECT_TRUE(Near(b.position(), {12, 0, 0}));
  EXPECT_TRUE(Near(b.forward(), {1, 0, 0}));
  EXPECT_TRUE(Near(b.lossy_scale(), {2, 2, 2}));
  b.set_position({10, 5, 0});
  // The world offset from a is (0, 5, 0). The turn about y leaves it alone, and dividing by the
  // scale of 2 gives 2.5.
  EXPECT_TRUE(Near(b.local_position(), {0, 2.5f, 0}));
  EXPECT_TRUE(Near(a.inverse_transform_point(a.transform_point({1, 2, 3})), {1, 2, 3}));
}

TEST_F(Transform, SetParentKeepsTheWorldPose) {
  Object& a = scene().create_object("a");
  a.set_local_position({5, 1, -2});
  a.set_local_euler_angles({0, 45, 0});
  // An uneven scale, so each axis has to be divided by its own factor when the world position is
  // turned into a local one.
  a.set_local_scale({2, 1, 1});
  Object& b = scene().create_object("b");
  b.set_local_position({1, 2, 3});
  b.set_local_euler_angles({10, 20, 0});
  const Vec3 pos = b.position();
  const Vec3 fwd = b.forward();
  b.set_parent(&a);
  EXPECT_TRUE(Near(b.position(), pos));
  EXPECT_TRUE(Near(b.forward(), fwd));
  EXPECT_EQ(a.child(0), &b);
  b.set_parent(nullptr);
  EXPECT_TRUE(Near(b.position(), pos));
  EXPECT_EQ(a.child_count(), 0u);
  // Without a parent the local position equals the world position. Keeping these numbers under a,
  // which is moved, turned and scaled, must therefore shift the object.
  const Vec3 local = b.local_position();
  b.set_parent(&a, false);
  EXPECT_TRUE(Near(b.local_position(), local)) << "local values kept, so the world pose moves";
  EXPECT_FALSE(Near(b.position(), pos));
}

TEST_F(Transform, LookAtTurnsForwardTowardsTheTarget) {
  Object& o = scene().create_object();
  o.set_position({1, 0, 1});
  o.look_at({1, 0, 5});
  EXPECT_TRUE(Near(o.forward(), {0, 0, 1}));
  o.look_at({-3, 0, 1});
  EXPECT_TRUE(Near(o.forward(), {-1, 0, 0}));
  EXPECT_TRUE(Near(o.up(), {0, 1, 0}));
  // Right is up × forward: (0, 1, 0) × (−1, 0, 0) = (0, 0, 1).
  EXPECT_TRUE(Near(o.right(), {0, 0, 1}));
  // The direction to itself has no length and cannot be normalised, so the last rotation stays.
  o.look_at({1, 0, 1});  // its own position: unchanged
  EXPECT_TRUE(Near(o.forward(), {-1, 0, 0}));
}

TEST_F(Transform, MovingAParentChangesTheChildsVersion) {
  Object& a = scene().create_object("a");
  Object& b = scene().create_object("b", &a);
  // Only a difference matters, not the number itself. b is never touched, so the change has to
  // come down from its parent.
  const auto before = b.transform_version();
  a.set_local_position({1, 0, 0});
  EXPECT_NE(b.transform_version(), before);
}

TEST_F(Transform, FindChildWalksAPath) {
  Object& root = scene().create_object("root");
  Object& arm = scene().create_object("arm", &root);
  Object& hand = scene().create_object("hand", &arm);
  EXPECT_EQ(root.find_child("arm/hand"), &hand);
  // Each step of a path looks at direct children only, and "hand" is a grandchild of the root.
  EXPECT_EQ(root.find_child("hand"), nullptr);
  EXPECT_EQ(hand.get_component_in_parent<Component>(), nullptr);
}

}  // namespace

namespace {

class TransformBadInput : public burrow_test::SceneTest {};

TEST_F(TransformBadInput, NonFiniteValuesAreRefusedWithAnError) {
  Object& o = scene().create_object("ant");
  // A known good position: a refused call must leave all of it, not just the component that was
  // bad.
  o.set_local_position({1, 2, 3});
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  o.set_position({nan, 0, 0});
  o.set_local_position({0, inf, 0});
  o.set_local_scale({1, nan, 1});
  // The Quat constructor takes w first, so the NaN is in w, and Quat(1, 0, 0, 0) below is no
  // rotation.
  o.set_local_rotation(Quat(nan, 0, 0, 0));
  EXPECT_EQ(o.local_position(), Vec3(1, 2, 3));
  EXPECT_EQ(o.local_scale(), Vec3(1, 1, 1));
  EXPECT_EQ(o.local_rotation(), Quat(1, 0, 0, 0));
  EXPECT_TRUE(logged("Object \"ant\": position is not a finite number; ignored"));
  EXPECT_TRUE(logged("Object \"ant\": scale is not a finite number; ignored"));
  EXPECT_TRUE(logged("Object \"ant\": rotation is not a finite number; ignored"));
}

}  // namespace
