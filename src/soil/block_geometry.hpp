#pragma once
// The steps of a block rebuild over plain data, in the order DestructibleBlock runs them. Kept
// apart from the behaviour so tests and the benchmark can run and time each one alone.
//
// Mesh layout: first the top face, each polygon's points from the last to the first at z = 0,
// then four vertices per side-wall segment reaching down to z = depth. Triangles: the top face,
// then the walls.

#include <cstddef>
#include <vector>

#include "platform/math/math.hpp"
#include "platform/render/mesh.hpp"
#include "soil/block_simplification.hpp"
#include "soil/vector_ex.hpp"

namespace burrow {

struct BlockGeometry {
  // Room every cell's lists get when the level builds them: the most a cell reaches while it is
  // dug, for all but a few. Digging then never waits on the heap, for about 7 KB a cell.
  static constexpr std::size_t kDigRoom = 128;     // mesh vertices (and twice that in indices)
  static constexpr std::size_t kOutlineRoom = 48;  // points of one outline
  static constexpr std::size_t kHullRoom = 32;     // hull corners, at the top and the wall depth
  static constexpr std::size_t kPieceRoom = 4;     // outlines a cut may leave in one cell

  // Simplifies every polygon of `input` into `out` (reusing its storage) and collects the side
  // walls. Uses the tolerance and cell bounds of BlockSimplification. `input` may not be `out`.
  // Outlines `out` no longer needs go to `spare`, and new ones come from it, so a cut that splits
  // a cell reuses the storage of one that merged.
  static void Simplify(const PolygonSet& input, PolygonSet& out, WallStrips& walls,
                       PolygonSet& spare);

  // Clears the mesh and writes every vertex: the top face with texture coordinates
  // (x / width, y / height), then the wall vertices with none.
  static void WriteVertices(const PolygonSet& polygons, const WallStrips& walls, float width,
                            float height, float depth, platform::Mesh& mesh);

  // Ear-clips the top face into mesh.triangles. A hole (a polygon wound the other way) is
  // bridged into the outline around it, so the face leaves it open.
  static void TriangulateTopFace(const PolygonSet& polygons, platform::Mesh& mesh);

  // Appends the wall triangles after the top face and recalculates the normals.
  static void WriteSideWalls(const PolygonSet& polygons, const WallStrips& walls,
                             platform::Mesh& mesh);

  // The collider's hull: the convex outline of the soil at the top (z = 0) and at the wall
  // depth. Empty when the soil has no area to speak of (fewer than 3 corners).
  static void BuildHull(const PolygonSet& polygons, float depth, std::vector<platform::Vec3>& hull);

  // Twice the signed area (positive counter-clockwise), exact.
  [[nodiscard]] static std::int64_t TwiceArea(const Polygon& polygon) noexcept;
  [[nodiscard]] static std::int64_t TwiceArea(const PolygonSet& polygons) noexcept;
};

}  // namespace burrow
