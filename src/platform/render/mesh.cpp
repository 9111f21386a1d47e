/*
 * Keeps each mesh's identity for the renderer's cache and works on its lists: normals, bounds and
 * the index check. clear() and recalculate_normals() end by moving the version on, whereas code
 * that edits the public lists directly has to call mark_changed() itself.
 */
#include "platform/render/mesh.hpp"

#include <atomic>
#include <utility>

namespace platform {
namespace {

// Relaxed order is enough, since only the uniqueness of the number matters.
std::uint64_t next_mesh_id() noexcept {
  static std::atomic<std::uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

MeshIdentity::MeshIdentity() noexcept : id_(next_mesh_id()) {}

MeshIdentity::MeshIdentity(MeshIdentity&& other) noexcept
    : id_(other.id_), version_(other.version_) {
  // Without a fresh id, two live meshes would share one cache key.
  other.id_ = next_mesh_id();
  other.changed();
}

MeshIdentity& MeshIdentity::operator=(MeshIdentity&& other) noexcept {
  if (this == &other) return *this;
  changed();
  other.changed();
  return *this;
}

void Mesh::clear() {
  vertices.clear();
  normals.clear();
  uv.clear();
  triangles.clear();
  swing.clear();
  mark_changed();
}

void Mesh::recalculate_normals() {
  normals.assign(vertices.size(), Vec3(0));
  const std::size_t n = vertices.size();
  // An incomplete triple at the end is not read.
  for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
    const std::uint32_t a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
    if (a >= n || b >= n || c >= n) continue;
    // Unnormalised, so a big face weighs more than a sliver at a shared corner.
    const Vec3 face = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
    normals[a] += face;
    normals[b] += face;
    normals[c] += face;
  }
  for (Vec3& v : normals) {
    const float len = glm::length(v);
    // An unused vertex sums to zero, which cannot be normalised, so it points up.
    v = len > 0 ? v / len : Vec3(0, 1, 0);
  }
  mark_changed();
}

MeshBounds Mesh::bounds() const {
  if (vertices.empty()) return {};
  // Starting from zero would stretch the box to the origin.
  MeshBounds b{vertices.front(), vertices.front()};
  for (const Vec3& v : vertices) {
    b.min = glm::min(b.min, v);
    b.max = glm::max(b.max, v);
  }
  return b;
}

bool Mesh::valid() const noexcept {
  const std::size_t n = vertices.size();
  if (!normals.empty() && normals.size() != n) return false;
  if (!uv.empty() && uv.size() != n) return false;
  if (!swing.empty() && swing.size() != n) return false;
  if (triangles.size() % 3 != 0) return false;
  for (std::uint32_t i : triangles)
    if (i >= n) return false;
  return true;
}

}  // namespace platform
