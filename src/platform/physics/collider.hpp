#pragma once
// A collider gives its object a shape in the physics world: a box, sphere, capsule, convex hull or
// (static only) triangle mesh, solid or a trigger. It belongs to the Rigidbody on the same object;
// without one it is static. It enters the world when enabled on an active object and leaves it
// (with exit events for its trigger pairs) when disabled, deactivated or destroyed.
//
// Shapes are given in the object's local space and follow its transform, scale included. Moving
// the object moves the collider at the next physics tick.
//
// Bad shapes (sizes <= 0, NaN, a hull without 4 points outside one plane, a mesh index out of
// range) never crash: the collider is left empty, takes no part in the simulation, and the first
// such mistake on each collider is logged as an error.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/math.hpp"
#include "platform/physics/bounds.hpp"
#include "platform/scene/component.hpp"

namespace platform {

class PhysicsWorld;
class PhysicsContacts;
class Rigidbody;
struct ColliderProxy;

enum class ColliderShape : std::uint8_t { Box, Sphere, Capsule, ConvexHull, TriangleMesh };

class Collider final : public Component {
 public:
  Collider() = default;
  // Same shape and flags; not in any world until its own on_enable.
  Collider(const Collider&) = default;
  ~Collider() override;

  // --- shape ---------------------------------------------------------------------------------
  // A new collider is a 1 m box at the object's origin.
  void set_box(Vec3 center, Vec3 size);
  void set_sphere(Vec3 center, float radius);
  // `height` is end to end, caps included (a height below 2 × radius makes a sphere).
  void set_capsule(Vec3 center, float radius, float height, Axis axis = Axis::Y);
  // Points in local space, any number (at least 4 outside one plane). Cheap to call again: the
  // simulation reuses its storage, so a soil cell can do this many times a second.
  void set_convex_hull(std::span<const Vec3> points);
  // Three indices per triangle. Static only: on an object with a Rigidbody it stays empty.
  void set_triangle_mesh(std::span<const Vec3> vertices, std::span<const std::uint32_t> indices);

  // Room for this many hull points, so a hull whose shape keeps changing (a soil cell being dug)
  // keeps its storage, and so does the physics shape made from it.
  void reserve_hull(std::size_t points) { points_.reserve(points); }

  [[nodiscard]] ColliderShape shape() const noexcept { return shape_; }
  // True when the last shape given could not be built.
  [[nodiscard]] bool empty() const noexcept { return !valid_; }
  [[nodiscard]] Vec3 center() const noexcept { return center_; }  // box, sphere, capsule
  [[nodiscard]] Vec3 size() const noexcept { return size_; }      // box
  [[nodiscard]] float radius() const noexcept { return radius_; }  // sphere, capsule
  [[nodiscard]] float height() const noexcept { return height_; }  // capsule
  [[nodiscard]] Axis axis() const noexcept { return axis_; }       // capsule
  // Hull points or mesh vertices, local space.
  [[nodiscard]] const std::vector<Vec3>& points() const noexcept { return points_; }
  [[nodiscard]] const std::vector<std::uint32_t>& indices() const noexcept { return indices_; }

  // A trigger reports overlaps and never pushes anything.
  [[nodiscard]] bool is_trigger() const noexcept { return trigger_; }
  void set_trigger(bool trigger);

  // --- queries -------------------------------------------------------------------------------
  // The world box around the shape as the object stands now (an empty collider: a point at the
  // object's position).
  [[nodiscard]] Bounds bounds() const;
  // Whether a world point lies inside the shape (on its surface counts). A triangle mesh counts
  // as solid where it is closed.
  [[nodiscard]] bool contains(Vec3 world_point) const;
  // The enabled Rigidbody on this object, or none when the collider is static.
  [[nodiscard]] Rigidbody* attached_rigidbody() const;
  // In the world right now: enabled, on an active object, with a shape that could be built.
  [[nodiscard]] bool in_simulation() const noexcept;
  // Appends the shape's surface in world space, each triangle wound counter-clockwise seen from
  // outside (spheres and capsules coarsely). The navigation mesh builds from this.
  void append_world_triangles(std::vector<Vec3>& vertices,
                              std::vector<std::uint32_t>& indices) const;

 protected:
  void on_enable() override;
  void on_disable() override;
  void on_destroy() override;

 private:
  friend class PhysicsWorld;
  friend class PhysicsContacts;

  // The hull's faces, computed the first time a query needs them after a change.
  struct HullFaces {
    std::vector<Vec3> vertices;
    std::vector<std::uint32_t> triangles;  // outward winding
    std::vector<Vec4> planes;              // (outward normal, offset): inside when dot <= offset
    bool ready = false;
  };

  [[nodiscard]] std::string label() const;
  void reject(std::string_view why);
  void shape_changed();
  void leave_world();
  [[nodiscard]] const HullFaces& hull_faces() const;
  [[nodiscard]] Vec3 world_scale() const;

  ColliderShape shape_ = ColliderShape::Box;
  Vec3 center_{0, 0, 0};
  Vec3 size_{1, 1, 1};
  float radius_ = 0.5f;
  float height_ = 2;
  Axis axis_ = Axis::Y;
  std::vector<Vec3> points_;
  std::vector<std::uint32_t> indices_;
  bool trigger_ = false;
  bool valid_ = true;
  bool reported_ = false;  // a bad shape was logged once already
  mutable NotCopied<HullFaces> hull_;

  // Runtime state owned by the world.
  NotCopied<PhysicsWorld*> world_;
  NotCopied<ColliderProxy*> proxy_;
  NotCopied<std::uint64_t> sim_serial_;     // this stay in the world; 0 outside it
  NotCopied<std::uint32_t> contact_pairs_;  // pairs the contact list holds with this collider
};

}  // namespace platform
