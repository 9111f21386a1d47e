/*
 * Checks and stores a collider's shape, answers geometric questions about it, and joins or leaves
 * the physics world with the component's lifecycle. A setter ignores non-finite input, stores the
 * rest, settles valid_ and ends in shape_changed, which marks the cached hull faces stale and has
 * the world reshape a collider it holds. Queries combine the stored local shape with the object's
 * present transform, so they don't wait for a physics tick. An invalid shape gives a point as its
 * bounds, contains nothing and emits no triangles.
 */
#include "platform/physics/collider.hpp"

#include <LinearMath/btConvexHullComputer.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>
#include <string>

#include "platform/log/log.hpp"
#include "platform/memory/reserve_with_room.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/scene/object.hpp"
#include "platform/scene/scene.hpp"

namespace platform {
namespace {

bool finite(float f) { return std::isfinite(f); }
bool finite(Vec3 v) { return finite(v.x) && finite(v.y) && finite(v.z); }
// True for an empty span, so an empty hull or mesh gets past this test and is turned down by the
// setter's validity check instead.
bool finite(std::span<const Vec3> points) {
  return std::all_of(points.begin(), points.end(), [](Vec3 p) { return finite(p); });
}

// Whether four of the points span a volume, with tolerances scaled to the cloud's size: a hull
// needs that much to be a solid.
bool spans_volume(std::span<const Vec3> points) {
  if (points.size() < 4) return false;
  Vec3 lo = points[0], hi = points[0];
  for (Vec3 p : points) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  const float extent = glm::length(hi - lo);
  if (!(extent > 0)) return false;
  // Relative to the cloud's diagonal: points spread over 2 m must leave a line or plane by more
  // than 0.02 mm to count.
  const float eps = extent * 1e-5f;
  const Vec3 a = points[0];
  auto farthest = [&](auto&& measure) {
    // The measures are never negative, so starting at -1 makes the first point a candidate even
    // when its distance is 0.
    float best = -1;
    Vec3 at = a;
    for (Vec3 p : points)
      if (float d = measure(p); d > best) {
        best = d;
        at = p;
      }
    return std::pair(best, at);
  };
  // Builds up one dimension at a time: b is farthest from a, c farthest from the line ab, and the
  // last step looks for a point off the plane abc. Failing a step means the cloud is a point, a
  // line or flat.
  const auto [ab_len, b] = farthest([&](Vec3 p) { return glm::length(p - a); });
  if (ab_len <= eps) return false;
  const Vec3 ab = (b - a) / ab_len;
  // `ab` has unit length, so the length of the cross product is the distance from the line itself.
  const auto [off_line, c] = farthest([&](Vec3 p) { return glm::length(glm::cross(ab, p - a)); });
  if (off_line <= eps) return false;
  const Vec3 n = glm::normalize(glm::cross(ab, c - a));
  const auto [off_plane, d] = farthest([&](Vec3 p) { return std::abs(glm::dot(n, p - a)); });
  return off_plane > eps;
}

Vec3 axis_vector(Axis a) {
  switch (a) {
    case Axis::X:
      return {1, 0, 0};
    case Axis::Y:
      return {0, 1, 0};
    case Axis::Z:
      break;
  }
  return {0, 0, 1};
}

// A capsule's core segment and radius in world space, scaled the way the simulation scales it.
struct Segment {
  // Centres of the two end caps, not the tips; they coincide when the capsule has shrunk to a
  // sphere.
  Vec3 a, b;
  float radius;
};
Segment capsule_segment(const Object& o, Vec3 center, float radius, float height, Axis axis) {
  const Vec3 s = glm::abs(o.lossy_scale());
  const int i = static_cast<int>(axis);
  // The cast needs X, Y, Z numbered 0, 1, 2. For Y the other two axes are z and x; the larger of
  // their scales is used, so the cross-section stays round under uneven scale.
  const float r = radius * std::max(s[(i + 1) % 3], s[(i + 2) % 3]);
  // Height includes the caps, so the radius comes off each half: height 2 and radius 0.5 at scale
  // 1 put the ends 0.5 from the centre. A height below two radii clamps to 0, which makes a
  // sphere.
  const float half = std::max(0.f, height * s[i] * 0.5f - r);
  const Vec3 c = o.transform_point(center);
  const Vec3 dir = o.rotation() * axis_vector(axis);
  return {c - dir * half, c + dir * half, r};
}

float distance_to_segment(Vec3 p, const Segment& s) {
  const Vec3 ab = s.b - s.a;
  const float len2 = glm::dot(ab, ab);
  // Clamping picks the nearest end for points beyond the segment. A zero-length segment takes t =
  // 0, since the division would be 0 / 0.
  const float t = len2 > 0 ? std::clamp(glm::dot(p - s.a, ab) / len2, 0.f, 1.f) : 0.f;
  return glm::length(p - (s.a + ab * t));
}

// Möller–Trumbore; true when the ray from `o` along `d` crosses the triangle ahead of it.
bool ray_hits(Vec3 o, Vec3 d, Vec3 v0, Vec3 v1, Vec3 v2) {
  const Vec3 e1 = v1 - v0, e2 = v2 - v0;
  const Vec3 p = glm::cross(d, e2);
  const float det = glm::dot(e1, p);
  // A determinant near 0 means the ray runs parallel to the triangle or the triangle has no area;
  // both count as a miss, before the division.
  if (std::abs(det) < 1e-12f) return false;
  const float inv = 1 / det;
  const Vec3 t = o - v0;
  const float u = glm::dot(t, p) * inv;
  if (u < 0 || u > 1) return false;
  const Vec3 q = glm::cross(t, e1);
  const float v = glm::dot(d, q) * inv;
  if (v < 0 || u + v > 1) return false;
  // This is the distance along the ray in units of `d`; a triangle behind the origin gives a
  // negative value and must not count as a crossing.
  return glm::dot(e2, q) * inv > 0;
}

// Faces of the hull around `points`, wound outwards.
void compute_hull(std::span<const Vec3> points, std::vector<Vec3>& vertices,
                  std::vector<std::uint32_t>& triangles, std::vector<Vec4>* planes) {
  // Cleared before the early return, so too few points leave empty outputs rather than the
  // previous hull.
  vertices.clear();
  triangles.clear();
  if (planes) planes->clear();
  if (points.size() < 4) return;
  btConvexHullComputer hull;
  // The stride lets Bullet read the floats in place; the two zeros turn off shrinking, so the hull
  // reaches the outermost points.
  hull.compute(&points[0].x, static_cast<int>(sizeof(Vec3)), static_cast<int>(points.size()), 0, 0);
  // The mean of the hull's vertices lies inside a solid hull, which makes it the reference for
  // telling outward from inward below.
  Vec3 centroid{0, 0, 0};
  for (int i = 0; i < hull.vertices.size(); ++i) {
    const btVector3& v = hull.vertices[i];
    vertices.emplace_back(v.x(), v.y(), v.z());
    centroid += vertices.back();
  }
  if (vertices.empty()) return;
  centroid /= static_cast<float>(vertices.size());
  std::vector<std::uint32_t> ring;
  for (int f = 0; f < hull.faces.size(); ++f) {
    ring.clear();
    // Bullet names one edge per face; following the next edge of the face leads round its corners
    // and back to the start.
    const btConvexHullComputer::Edge* start = &hull.edges[hull.faces[f]];
    const btConvexHullComputer::Edge* e = start;
    do {
      ring.push_back(static_cast<std::uint32_t>(e->getSourceVertex()));
      e = e->getNextEdgeOfFace();
    } while (e != start);
    if (ring.size() < 3) continue;
    // Newell's normal, turned to face away from the middle.
    Vec3 n{0, 0, 0};
    for (std::size_t i = 0; i < ring.size(); ++i) {
      const Vec3 a = vertices[ring[i]], b = vertices[ring[(i + 1) % ring.size()]];
      n += Vec3((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y));
    }
    // A face without area has no direction, and normalizing its zero normal would put NaN into the
    // planes.
    if (glm::dot(n, n) <= 0) continue;
    n = glm::normalize(n);
    const Vec3 on_face = vertices[ring[0]];
    const bool inward = glm::dot(n, on_face - centroid) < 0;
    if (inward) n = -n;
    // The offset is the face's distance from the local origin along n: a face at x = 0.5 facing +x
    // stores (1, 0, 0, 0.5), and contains accepts points with x up to 0.5.
    if (planes) planes->emplace_back(n, glm::dot(n, on_face));
    // A fan from the first corner works because hull faces are convex: corners 0, 1, 2, 3 give (0,
    // 1, 2) and (0, 2, 3).
    for (std::size_t i = 1; i + 1 < ring.size(); ++i) {
      std::uint32_t a = ring[0], b = ring[i], c = ring[i + 1];
      const Vec3 cross =
          glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
      // Compared with the outward normal, so the winding comes out right whichever way the ring
      // was walked.
      if (glm::dot(cross, n) < 0) std::swap(b, c);
      triangles.insert(triangles.end(), {a, b, c});
    }
  }
}

}  // namespace

// Covers a collider destroyed while still in the world, which would otherwise keep referring to a
// dead object.
Collider::~Collider() { leave_world(); }

// --- shape -------------------------------------------------------------------------------------

std::string Collider::label() const {
  return attached() ? "Collider on '" + object().name + "'" : std::string("Collider");
}

// Empties the collider on each bad shape but logs just the first, as a shape may be set many times
// a second. The setters' refusals of non-finite values don't come through here and are logged each
// time.
void Collider::reject(std::string_view why) {
  valid_ = false;
  if (reported_) return;
  reported_ = true;
  log_error(label() + ": " + std::string(why) + "; the collider is empty");
}

// Must come last in a setter, because the world may read the new fields and valid_ during reshape.
// It also runs for a rejected shape, so the world hears that the collider is now empty.
void Collider::shape_changed() {
  // Dropping just the flag keeps the vectors' capacity for the next computation.
  hull_.ready = false;
  if (world_ && proxy_) world_->reshape(*this);
}

void Collider::set_box(Vec3 center, Vec3 size) {
  // Tested before anything is written, so a refused call leaves the previous shape working.
  if (!finite(center) || !finite(size)) {
    log_error(label() + ": set_box got a value that is not a number; ignored");
    return;
  }
  shape_ = ColliderShape::Box;
  center_ = center;
  size_ = size;
  // Assigned both ways, so a good shape after a bad one brings the collider back.
  valid_ = size.x > 0 && size.y > 0 && size.z > 0;
  if (!valid_) reject("a box needs a size above 0 on every axis");
  shape_changed();
}

void Collider::set_sphere(Vec3 center, float radius) {
  if (!finite(center) || !finite(radius)) {
    log_error(label() + ": set_sphere got a value that is not a number; ignored");
    return;
  }
  shape_ = ColliderShape::Sphere;
  center_ = center;
  radius_ = radius;
  valid_ = radius > 0;
  if (!valid_) reject("a sphere needs a radius above 0");
  shape_changed();
}

void Collider::set_capsule(Vec3 center, float radius, float height, Axis axis) {
  if (!finite(center) || !finite(radius) || !finite(height)) {
    log_error(label() + ": set_capsule got a value that is not a number; ignored");
    return;
  }
  shape_ = ColliderShape::Capsule;
  center_ = center;
  radius_ = radius;
  height_ = height;
  axis_ = axis;
  // Height 0 is allowed: capsule_segment turns it into a sphere of the given radius.
  valid_ = radius > 0 && height >= 0;
  if (!valid_) reject("a capsule needs a radius above 0 and a height of at least 0");
  shape_changed();
}

void Collider::set_convex_hull(std::span<const Vec3> points) {
  if (!finite(points)) {
    log_error(label() + ": set_convex_hull got a point that is not a number; ignored");
    return;
  }
  shape_ = ColliderShape::ConvexHull;
  reserve_with_room(points_, points.size());  // keeps its capacity: a cut adds a point or two
  points_.assign(points.begin(), points.end());
  indices_.clear();
  valid_ = spans_volume(points);
  if (!valid_) reject("a convex hull needs at least 4 points that are not all in one plane");
  shape_changed();
}

void Collider::set_triangle_mesh(std::span<const Vec3> vertices,
                                 std::span<const std::uint32_t> indices) {
  if (!finite(vertices)) {
    log_error(label() + ": set_triangle_mesh got a vertex that is not a number; ignored");
    return;
  }
  shape_ = ColliderShape::TriangleMesh;
  points_.assign(vertices.begin(), vertices.end());
  indices_.assign(indices.begin(), indices.end());
  // The queries index points_ without checking, so the range is settled here: with 4 vertices,
  // indices 0 to 3 pass and a 4 empties the collider.
  valid_ = !indices.empty() && indices.size() % 3 == 0 &&
           std::all_of(indices.begin(), indices.end(),
                       [&](std::uint32_t i) { return i < vertices.size(); });
  if (!valid_) reject("a triangle mesh needs 3 indices per triangle, each naming a vertex");
  shape_changed();
}

void Collider::set_trigger(bool trigger) {
  if (trigger_ == trigger) return;
  trigger_ = trigger;
  // Goes to the world directly, not through shape_changed, since the geometry and its cached hull
  // faces stay as they are.
  if (world_ && proxy_) world_->reshape(*this);
}

// --- queries -----------------------------------------------------------------------------------

Vec3 Collider::world_scale() const { return object().lossy_scale(); }

// Faces are kept in local space, so moving the object doesn't make them stale. The first call
// after a change writes the cache although the method is const, so threads must not make that call
// at the same time.
const Collider::HullFaces& Collider::hull_faces() const {
  if (!hull_.ready) {
    compute_hull(points_, hull_.vertices, hull_.triangles, &hull_.planes);
    hull_.ready = true;
  }
  return hull_;
}

Bounds Collider::bounds() const {
  const Object& o = object();
  // Also keeps the hull and mesh case from reading points_[0] of an empty list.
  if (!valid_) return {o.position(), o.position()};
  switch (shape_) {
    case ColliderShape::Box: {
      const Vec3 c = o.transform_point(center_);
      const Vec3 half = glm::abs(size_ * world_scale()) * 0.5f;
      const glm::mat3 r = glm::mat3_cast(o.rotation());
      Vec3 e{0, 0, 0};
      // Adds up how far each rotated half-axis reaches along the world axes: a unit box turned 45°
      // about z gets 0.707 × 0.5 + 0.707 × 0.5 = 0.707 in x and y.
      for (int col = 0; col < 3; ++col) e += glm::abs(r[col]) * half[col];
      return {c - e, c + e};
    }
    case ColliderShape::Sphere: {
      const Vec3 s = glm::abs(world_scale());
      // A sphere stays round under uneven scale by taking the largest axis: radius 0.5 at scale
      // (1, 2, 3) becomes 1.5.
      const float r = radius_ * std::max({s.x, s.y, s.z});
      const Vec3 c = o.transform_point(center_);
      return {c - Vec3(r), c + Vec3(r)};
    }
    case ColliderShape::Capsule: {
      const Segment seg = capsule_segment(o, center_, radius_, height_, axis_);
      return {glm::min(seg.a, seg.b) - Vec3(seg.radius), glm::max(seg.a, seg.b) + Vec3(seg.radius)};
    }
    case ColliderShape::ConvexHull:
    case ColliderShape::TriangleMesh: {
      const Mat4 m = o.world_matrix();
      const Vec3 first = Vec3(m * Vec4(points_[0], 1));
      // Starts from a real point; a default Bounds would stretch the box to the world origin.
      Bounds b{first, first};
      for (Vec3 p : points_) b.encapsulate(Vec3(m * Vec4(p, 1)));
      return b;
    }
  }
  return {o.position(), o.position()};
}

bool Collider::contains(Vec3 world_point) const {
  if (!valid_ || !finite(world_point)) return false;
  const Object& o = object();
  constexpr float kSlack = 1e-5f;  // a point on the surface counts
  switch (shape_) {
    case ColliderShape::Box: {
      const Vec3 local = o.inverse_transform_point(world_point) - center_;
      // The test runs in local space, where the box is axis-aligned and unscaled, so the slack
      // grows with the object's scale.
      const Vec3 half = size_ * 0.5f + Vec3(kSlack);
      return std::abs(local.x) <= half.x && std::abs(local.y) <= half.y &&
             std::abs(local.z) <= half.z;
    }
    case ColliderShape::Sphere: {
      const Vec3 s = glm::abs(world_scale());
      const float r = radius_ * std::max({s.x, s.y, s.z});
      return glm::length(world_point - o.transform_point(center_)) <= r + kSlack;
    }
    case ColliderShape::Capsule: {
      const Segment seg = capsule_segment(o, center_, radius_, height_, axis_);
      return distance_to_segment(world_point, seg) <= seg.radius + kSlack;
    }
    case ColliderShape::ConvexHull: {
      const Vec3 local = o.inverse_transform_point(world_point);
      const HullFaces& h = hull_faces();
      // With no planes, all_of would be true and every point would count as inside.
      if (h.planes.empty()) return false;
      return std::all_of(h.planes.begin(), h.planes.end(), [&](Vec4 pl) {
        return glm::dot(Vec3(pl), local) <= pl.w + kSlack;
      });
    }
    case ColliderShape::TriangleMesh: {
      // Odd crossings along a ray: inside. The odd direction keeps it off edges of axis-aligned
      // meshes.
      const Vec3 local = o.inverse_transform_point(world_point);
      const Vec3 dir = glm::normalize(Vec3(0.3123f, 0.9012f, 0.1411f));
      // From inside a closed cube the ray crosses one face; from outside it crosses none or two.
      int crossings = 0;
      for (std::size_t i = 0; i + 2 < indices_.size(); i += 3)
        if (ray_hits(local, dir, points_[indices_[i]], points_[indices_[i + 1]],
                     points_[indices_[i + 2]]))
          ++crossings;
      return crossings % 2 == 1;
    }
  }
  return false;
}

Rigidbody* Collider::attached_rigidbody() const {
  Rigidbody* rb = object().get_component<Rigidbody>();
  // A disabled body counts as none, so the collider is then treated as static.
  return rb && rb->is_active_and_enabled() ? rb : nullptr;
}

void Collider::append_world_triangles(std::vector<Vec3>& vertices,
                                      std::vector<std::uint32_t>& indices) const {
  if (!valid_) return;
  const Object& o = object();
  const Mat4 m = o.world_matrix();
  // Taken before anything is appended, since the new indices must skip the caller's vertices: with
  // 8 already there, local index 0 becomes 8.
  const auto base = static_cast<std::uint32_t>(vertices.size());
  auto emit_convex = [&](const std::vector<Vec3>& world_points) {
    std::vector<Vec3> hull_vertices;
    std::vector<std::uint32_t> hull_triangles;
    // Needs its own vectors because compute_hull clears its outputs, which would wipe what the
    // caller has gathered. It works on world points and finds the winding afresh, so mirrored
    // objects need no special case here.
    compute_hull(world_points, hull_vertices, hull_triangles, nullptr);
    vertices.insert(vertices.end(), hull_vertices.begin(), hull_vertices.end());
    for (std::uint32_t i : hull_triangles) indices.push_back(base + i);
  };
  switch (shape_) {
    case ColliderShape::Box: {
      // Corner i has bit 0 for +x, bit 1 for +y, bit 2 for +z.
      for (int i = 0; i < 8; ++i) {
        const Vec3 sign((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
        vertices.push_back(Vec3(m * Vec4(center_ + sign * size_, 1)));
      }
      // Two triangles per face, counter-clockwise seen from outside.
      static constexpr std::uint32_t kFaces[12][3] = {
          {0, 2, 3}, {0, 3, 1},  // -z
          {4, 5, 7}, {4, 7, 6},  // +z
          {0, 4, 6}, {0, 6, 2},  // -x
          {1, 3, 7}, {1, 7, 5},  // +x
          {0, 1, 5}, {0, 5, 4},  // -y
          {2, 6, 7}, {2, 7, 3},  // +y
      };
      // A mirroring scale turns every face inside out: wind them the other way.
      const Vec3 s = o.lossy_scale();
      // An odd number of negative axes mirrors: (-1, 1, 1) does, while (-1, -1, 1) is just a half
      // turn.
      const bool mirrored = s.x * s.y * s.z < 0;
      for (const auto& f : kFaces) {
        indices.push_back(base + f[0]);
        indices.push_back(base + (mirrored ? f[2] : f[1]));
        indices.push_back(base + (mirrored ? f[1] : f[2]));
      }
      return;
    }
    case ColliderShape::Sphere:
    case ColliderShape::Capsule: {
      // Rings of a coarse sphere around each end of the core segment; their hull is the shape.
      Segment seg{o.transform_point(center_), o.transform_point(center_), 0};
      if (shape_ == ColliderShape::Capsule) {
        seg = capsule_segment(o, center_, radius_, height_, axis_);
      } else {
        const Vec3 s = glm::abs(o.lossy_scale());
        seg.radius = radius_ * std::max({s.x, s.y, s.z});
      }
      std::vector<Vec3> ring_points;
      constexpr int kRings = 5, kSegments = 8;
      for (const Vec3 end : {seg.a, seg.b}) {
        // Six rings of 8 give 48 points per end, stacked along world y whatever the capsule's
        // axis. Points repeat at the poles, and a sphere's two ends coincide; the hull absorbs the
        // duplicates.
        for (int r = 0; r <= kRings; ++r) {
          const float polar = std::numbers::pi_v<float> * static_cast<float>(r) / kRings;
          for (int k = 0; k < kSegments; ++k) {
            const float az = 2 * std::numbers::pi_v<float> * static_cast<float>(k) / kSegments;
            ring_points.push_back(end + seg.radius * Vec3(std::sin(polar) * std::cos(az),
                                                          std::cos(polar),
                                                          std::sin(polar) * std::sin(az)));
          }
        }
      }
      emit_convex(ring_points);
      return;
    }
    case ColliderShape::ConvexHull: {
      std::vector<Vec3> world_points;
      world_points.reserve(points_.size());
      for (Vec3 p : points_) world_points.push_back(Vec3(m * Vec4(p, 1)));
      emit_convex(world_points);
      return;
    }
    case ColliderShape::TriangleMesh:
      for (Vec3 p : points_) vertices.push_back(Vec3(m * Vec4(p, 1)));
      for (std::uint32_t i : indices_) indices.push_back(base + i);
      return;
  }
}

// --- lifecycle -----------------------------------------------------------------------------------

void Collider::on_enable() {
  Scene* scene = Scene::current();
  PhysicsWorld* world = scene ? scene->system<PhysicsWorld>() : nullptr;
  assert(world && "A Collider needs a physics world: call scene.add_system<PhysicsWorld>() first");
  // Where asserts are compiled out, the collider logs the error and stays outside any world.
  if (!world) {
    log_error("Collider on '" + object().name + "': the scene has no PhysicsWorld");
    return;
  }
  world->add(*this);
}

void Collider::on_disable() { leave_world(); }
void Collider::on_destroy() { leave_world(); }

// Disabling, destroying and the destructor can each lead here, so world_ decides whether there is
// anything to leave. The world maintains that pointer, which is why it isn't reset here.
void Collider::leave_world() {
  if (world_) world_->remove(*this);
}

}  // namespace platform
