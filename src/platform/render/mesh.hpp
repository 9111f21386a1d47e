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

// Who a mesh is to the renderer's cache: the one part of a mesh whose copy does work. A copy is a
// new mesh (a new id, its first version), so the renderer uploads it separately; an assignment
// keeps the id and moves the version on, as the contents changed. A move constructor takes the
// id and version and leaves the emptied source a new mesh; a move assignment moves both
// versions on.
class MeshIdentity {
 public:
  MeshIdentity() noexcept;
  MeshIdentity(const MeshIdentity& /*other*/) noexcept : MeshIdentity() {}
  MeshIdentity& operator=(const MeshIdentity& other) noexcept {
    if (this != &other) changed();
    return *this;
  }
  MeshIdentity(MeshIdentity&& other) noexcept;
  MeshIdentity& operator=(MeshIdentity&& other) noexcept;
  ~MeshIdentity() = default;

  void changed() noexcept { ++version_; }
  [[nodiscard]] std::uint64_t id() const noexcept { return id_; }
  [[nodiscard]] std::uint64_t version() const noexcept { return version_; }

 private:
  std::uint64_t id_;
  std::uint64_t version_ = 1;
};

class Mesh {
 public:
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
  void mark_changed() noexcept { identity_.changed(); }
  [[nodiscard]] std::uint64_t version() const noexcept { return identity_.version(); }
  // Unique for the program's run: the renderer's cache key.
  [[nodiscard]] std::uint64_t id() const noexcept { return identity_.id(); }

  // Indices in range, lists of matching length. False means the renderer will skip the mesh.
  [[nodiscard]] bool valid() const noexcept;

 private:
  MeshIdentity identity_;
};

}  // namespace platform
