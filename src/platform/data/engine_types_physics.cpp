/*
 * Describes colliders, rigid bodies and layer rules to the type registry. Most fields are bound
 * straight to members, but a collider's shape and trigger flag go through its getters and setters.
 * For the shape, ColliderShapeValue stands between file and collider: shape_of packs the
 * collider's state into it, and set_shape turns it back into the one call that fits the kind.
 */
#include <cstdint>
#include <vector>

#include "platform/data/engine_type_groups.hpp"
#include "platform/data/ranges.hpp"
#include "platform/data/type_registry.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_layers.hpp"
#include "platform/physics/rigidbody.hpp"

namespace platform {
namespace {

// A collider's shape is set by one call per kind; in a file it is one value with the kind's
// parameters (the others are ignored).
struct ColliderShapeValue {
  // The members' order matters: shape_of fills them by position, so a new or moved member must be
  // matched there.
  ColliderShape kind = ColliderShape::Box;
  Vec3 center{0, 0, 0};
  Vec3 size{1, 1, 1};
  float radius = 0.5f;
  float height = 2;
  Axis axis = Axis::Y;
  std::vector<Vec3> points;           // convex hull, triangle mesh
  // A square of two triangles needs 4 points and 6 indices, for example 0, 1, 2 and 0, 2, 3.
  std::vector<std::uint32_t> indices;  // triangle mesh: three per triangle
};

// Reads every parameter whatever the kind is; set_shape later picks those that count.
ColliderShapeValue shape_of(const Collider& c) {
  return {c.shape(), c.center(), c.size(), c.radius(), c.height(), c.axis(), c.points(),
          c.indices()};
}

// Makes exactly one setter call, chosen by kind. Hulls and meshes are placed by their points
// alone, so center has no effect on them. A new ColliderShape needs a case here, or the collider
// keeps the shape it had.
void set_shape(Collider& c, const ColliderShapeValue& s) {
  switch (s.kind) {
    case ColliderShape::Box: c.set_box(s.center, s.size); break;
    case ColliderShape::Sphere: c.set_sphere(s.center, s.radius); break;
    case ColliderShape::Capsule: c.set_capsule(s.center, s.radius, s.height, s.axis); break;
    case ColliderShape::ConvexHull: c.set_convex_hull(s.points); break;
    case ColliderShape::TriangleMesh: c.set_triangle_mesh(s.points, s.indices); break;
  }
}

}  // namespace

void register_physics_types(TypeRegistry& r) {
  r.enumeration<ColliderShape>("ColliderShape", {{"Box", ColliderShape::Box},
                                                 {"Sphere", ColliderShape::Sphere},
                                                 {"Capsule", ColliderShape::Capsule},
                                                 {"ConvexHull", ColliderShape::ConvexHull},
                                                 {"TriangleMesh", ColliderShape::TriangleMesh}});
  r.enumeration<Axis>("Axis", {{"X", Axis::X}, {"Y", Axis::Y}, {"Z", Axis::Z}});
  // Bounds are given per field and not per kind, so they hold for parameters the chosen kind
  // ignores too.
  r.structure<ColliderShapeValue>("ColliderShape")
      .field("kind", &ColliderShapeValue::kind)
      .field("center", &ColliderShapeValue::center)
      .range(ranges::kPosition)
      .field("size", &ColliderShapeValue::size)
      .range(ranges::kSize)
      .field("radius", &ColliderShapeValue::radius)
      .range(ranges::kSize)
      .field("height", &ColliderShapeValue::height)
      .range(ranges::kSize)
      .field("axis", &ColliderShapeValue::axis)
      .field("points", &ColliderShapeValue::points)
      .range(ranges::kPosition)
      .field("indices", &ColliderShapeValue::indices);
  // Both entries are properties because the values are reached through Collider's methods, not
  // through public members.
  r.component<Collider>("Collider")
      .property<ColliderShapeValue>("shape", shape_of, set_shape)
      .property<bool>(
          "isTrigger", [](const Collider& c) { return c.is_trigger(); },
          [](Collider& c, const bool& v) { c.set_trigger(v); });
  // Velocities have a sign, so their ranges reach equally far below zero; the linear one mirrors
  // the upper bound of kSpeed.
  r.component<Rigidbody>("Rigidbody")
      .field("mass", &Rigidbody::mass)
      .range(0, 1e6)
      .field("isKinematic", &Rigidbody::is_kinematic)
      .field("useGravity", &Rigidbody::use_gravity)
      .field("freezeRotation", &Rigidbody::freeze_rotation)
      .field("velocity", &Rigidbody::velocity)
      .range(-ranges::kSpeed.max, ranges::kSpeed.max)
      .field("angularVelocity", &Rigidbody::angular_velocity)
      .range(-1e4, 1e4)
      .field("linearDamping", &Rigidbody::linear_damping)
      .range(ranges::kShare)
      .field("angularDamping", &Rigidbody::angular_damping)
      .range(ranges::kShare);
  // One entry names a layer and the layers it is paired with; PhysicsLayers below uses such
  // entries.
  r.structure<LayerPartners>("LayerPartners")
      .field("layer", &LayerPartners::layer)
      .field("with", &LayerPartners::with);
  r.component<PhysicsLayers>("PhysicsLayers")
      .field("ignore", &PhysicsLayers::ignore)
      .field("only", &PhysicsLayers::only);
}

}  // namespace platform
