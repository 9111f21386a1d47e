#pragma once
// A runtime mesh: positions, normals, texture coordinates and a triangle index list. The renderer
// uploads it again only when its version changes, so code that rebuilds a mesh (the soil does, up
// to 25 times a second) calls mark_changed() once it is done.
//
// Front faces are clockwise as the camera sees them: for a triangle (a, b, c) the outward normal
// is cross(b − a, c − a), which is what recalculate_normals() gives.

#include <cstdint>
#include <vector>

#include "platform/math/math.hpp"

namespace platform {

struct MeshBounds {
  Vec3 min{0, 0, 0};
  Vec3 max{0, 0, 0};
  [[nodiscard]] Vec3 center() const noexcept { return (min + max) * 0.5f; }
  [[nodiscard]] Vec3 size() const noexcept { return max - min; }
};

class Mesh {
 public:
  Mesh();
  // A copy is a new mesh with its own identity: the renderer uploads it separately.
  Mesh(const Mesh& other);
  Mesh& operator=(const Mesh& other);
  // Moving hands the identity over; the emptied source becomes a new mesh.
  Mesh(Mesh&& other) noexcept;
  Mesh& operator=(Mesh&& other) noexcept;
  ~Mesh() = default;

  std::vector<Vec3> vertices;              // [world units, mesh space]
  std::vector<Vec3> normals;               // one per vertex, or empty (then flat from faces)
  std::vector<Vec2> uv;                    // one per vertex, or empty (then all zero)
  std::vector<std::uint32_t> triangles;    // three indices per triangle, clockwise front
  // Optional per-vertex swing for procedural motion: xyz the joint a leg turns about, w the
  // leg's phase in radians; a negative w marks a rigid vertex. Empty for rigid meshes.
  std::vector<Vec4> swing;

  // Empties every list (the version moves on).
  void clear();
  // Per-vertex normals: the normalised sum of the face normals of the triangles that use it.
  void recalculate_normals();
  // The box around every vertex; zero size for an empty mesh.
  [[nodiscard]] MeshBounds bounds() const;
  [[nodiscard]] std::size_t triangle_count() const noexcept { return triangles.size() / 3; }

  // Tells the renderer the lists changed. Every mutator above calls it too.
  void mark_changed() noexcept { ++version_; }
  [[nodiscard]] std::uint64_t version() const noexcept { return version_; }
  // Unique for the program's run: the renderer's cache key.
  [[nodiscard]] std::uint64_t id() const noexcept { return id_; }

  // Indices in range, lists of matching length. False means the renderer will skip the mesh.
  [[nodiscard]] bool valid() const noexcept;

 private:
  std::uint64_t id_;
  std::uint64_t version_ = 1;
};

}  // namespace platform
