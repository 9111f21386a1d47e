#include "soil/block_geometry.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/memory/reserve_with_room.hpp"
#include "soil/triangulate.hpp"

namespace burrow {
namespace {

using platform::Vec2;
using platform::Vec3;

__extension__ typedef __int128 Int128;

// Scratch reused by every rebuild (single game thread).
struct Scratch {
  std::vector<IntPoint> points;           // top-face vertex i as a fixed-point point
  std::vector<std::uint32_t> first;       // first top-face vertex of each polygon
  std::vector<std::int64_t> area;         // twice the signed area of each polygon
  std::vector<int> parent;                // for a hole: the outline around it, else -1
  std::vector<std::size_t> holes;         // holes of the outline being triangulated
  std::vector<std::uint32_t> ring;
  std::vector<std::uint32_t> merged;
  std::vector<IntPoint> hull_points;
  std::vector<IntPoint> hull;
};
Scratch& scratch() {
  static Scratch s;
  return s;
}

Int128 cross(IntPoint o, IntPoint a, IntPoint b) noexcept {
  return static_cast<Int128>(a.X - o.X) * (b.Y - o.Y) -
         static_cast<Int128>(a.Y - o.Y) * (b.X - o.X);
}
int sign(Int128 v) noexcept { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// The segments cross at one point inside both (touching ends or lying along each other do not).
bool properly_cross(IntPoint a, IntPoint b, IntPoint c, IntPoint d) noexcept {
  const int d1 = sign(cross(a, b, c)), d2 = sign(cross(a, b, d));
  const int d3 = sign(cross(c, d, a)), d4 = sign(cross(c, d, b));
  return d1 * d2 < 0 && d3 * d4 < 0;
}

// Even-odd test of p against the top-face vertices [first, first + count).
bool inside(IntPoint p, const std::vector<IntPoint>& pts, std::uint32_t first, std::uint32_t count) {
  bool in = false;
  for (std::uint32_t i = 0, j = count - 1; i < count; j = i++) {
    const IntPoint a = pts[first + i], b = pts[first + j];
    if ((a.Y > p.Y) == (b.Y > p.Y)) continue;
    // p.X < the edge's x at p.Y, multiplied out by (b.Y − a.Y) with its sign.
    const Int128 lhs = static_cast<Int128>(p.X - a.X) * (b.Y - a.Y);
    const Int128 rhs = static_cast<Int128>(b.X - a.X) * (p.Y - a.Y);
    if (b.Y > a.Y ? lhs < rhs : lhs > rhs) in = !in;
  }
  return in;
}

std::uint32_t count_of(const PolygonSet& polygons, std::size_t j) {
  return static_cast<std::uint32_t>(polygons[j].size());
}

// Whether the segment m–p crosses no edge of `ring` and of the holes not yet bridged.
bool visible(IntPoint m, IntPoint p, const Scratch& s, const PolygonSet& polygons,
             std::size_t from_hole) {
  const auto& pts = s.points;
  const std::size_t n = s.ring.size();
  for (std::size_t i = 0; i < n; ++i)
    if (properly_cross(m, p, pts[s.ring[i]], pts[s.ring[(i + 1) % n]])) return false;
  for (std::size_t h = from_hole; h < s.holes.size(); ++h) {
    const std::size_t j = s.holes[h];
    const std::uint32_t f = s.first[j], c = count_of(polygons, j);
    for (std::uint32_t i = 0; i < c; ++i)
      if (properly_cross(m, p, pts[f + i], pts[f + (i + 1) % c])) return false;
  }
  return true;
}

// Splices hole number `h` of s.holes into s.ring through the nearest ring vertex it can see.
void bridge(Scratch& s, const PolygonSet& polygons, std::size_t h) {
  const std::size_t j = s.holes[h];
  const std::uint32_t f = s.first[j], c = count_of(polygons, j);
  std::uint32_t mi = 0;
  for (std::uint32_t i = 1; i < c; ++i) {
    const IntPoint a = s.points[f + i], b = s.points[f + mi];
    if (a.X > b.X || (a.X == b.X && a.Y < b.Y)) mi = i;
  }
  const IntPoint m = s.points[f + mi];
  std::size_t best = s.ring.size(), nearest = 0;
  double best_d = std::numeric_limits<double>::infinity();
  double nearest_d = best_d;
  for (std::size_t p = 0; p < s.ring.size(); ++p) {
    const IntPoint q = s.points[s.ring[p]];
    const double dx = static_cast<double>(q.X - m.X), dy = static_cast<double>(q.Y - m.Y);
    const double d = dx * dx + dy * dy;
    if (d < nearest_d) {
      nearest_d = d;
      nearest = p;
    }
    if (d < best_d && visible(m, q, s, polygons, h)) {
      best_d = d;
      best = p;
    }
  }
  // Outlines that overlap after simplification may leave no clean bridge; the nearest corner
  // still gives a face, if a slightly wrong one.
  if (best == s.ring.size()) best = nearest;

  s.merged.clear();
  s.merged.insert(s.merged.end(), s.ring.begin(), s.ring.begin() + static_cast<long>(best) + 1);
  for (std::uint32_t k = 0; k <= c; ++k) s.merged.push_back(f + (mi + k) % c);
  s.merged.push_back(s.ring[best]);
  s.merged.insert(s.merged.end(), s.ring.begin() + static_cast<long>(best) + 1, s.ring.end());
  s.ring.swap(s.merged);
}

}  // namespace

std::int64_t BlockGeometry::TwiceArea(const Polygon& polygon) noexcept {
  const std::size_t n = polygon.size();
  if (n < 3) return 0;
  Int128 sum = 0;
  for (std::size_t i = 0, j = n - 1; i < n; j = i++)
    sum += static_cast<Int128>(polygon[j].X) * polygon[i].Y -
           static_cast<Int128>(polygon[i].X) * polygon[j].Y;
  constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
  if (sum > kMax) return kMax;
  if (sum < -kMax) return -kMax;
  return static_cast<std::int64_t>(sum);
}

std::int64_t BlockGeometry::TwiceArea(const PolygonSet& polygons) noexcept {
  std::int64_t total = 0;
  for (const Polygon& p : polygons) total += TwiceArea(p);
  return total;
}

void BlockGeometry::Simplify(const PolygonSet& input, PolygonSet& out, WallStrips& walls,
                             PolygonSet& spare) {
  walls.clear();
  if (out.capacity() < kPieceRoom) out.reserve(kPieceRoom);
  std::size_t used = 0;
  for (const Polygon& p : input) {
    const Polygon* s = BlockSimplification::Execute(p, walls);
    if (!s) continue;
    if (used == out.size()) {
      if (spare.empty()) {
        out.emplace_back();
      } else {
        out.push_back(std::move(spare.back()));
        spare.pop_back();
      }
    }
    Polygon& outline = out[used];
    platform::reserve_with_room(outline, s->size(), kOutlineRoom);
    outline.assign(s->begin(), s->end());
    ++used;
  }
  while (out.size() > used) {
    spare.push_back(std::move(out.back()));
    out.pop_back();
  }
}

void BlockGeometry::WriteVertices(const PolygonSet& polygons, const WallStrips& walls,
                                  float width, float height, float depth, platform::Mesh& mesh) {
  std::size_t n = 0;
  for (const Polygon& p : polygons) n += p.size();
  for (std::size_t i = 0; i < walls.size(); ++i) n += 4 * (walls.strip(i).size() - 1);

  mesh.clear();
  // The first round cut into a plain cell adds dozens of vertices at once, and later cuts a few
  // each: the room is there from the start (the normals and triangles follow the vertex count).
  if (mesh.vertices.capacity() < n) {
    const std::size_t room = std::max(kDigRoom, 2 * n);
    mesh.vertices.reserve(room);
    mesh.uv.reserve(room);
    mesh.normals.reserve(room);
    mesh.triangles.reserve(2 * room);
  }
  mesh.vertices.resize(n);
  mesh.uv.resize(n);  // the walls keep (0, 0)
  std::size_t vi = 0;
  for (const Polygon& p : polygons) {
    for (std::size_t t = p.size(); t-- > 0;) {
      const Vec2 q = VectorEx::ToVector2f(p[t]);
      mesh.vertices[vi] = {q.x, q.y, 0};
      // A zero texture extent would give infinite coordinates; the face gets 0 along it.
      mesh.uv[vi] = {width != 0 ? q.x / width : 0.0f, height != 0 ? q.y / height : 0.0f};
      ++vi;
    }
  }
  for (std::size_t i = 0; i < walls.size(); ++i) {
    const auto strip = walls.strip(i);
    for (std::size_t k = 1; k < strip.size(); ++k) {
      const Vec2 a = strip[k - 1], b = strip[k];
      mesh.vertices[vi] = {a.x, a.y, 0};
      mesh.vertices[vi + 1] = {a.x, a.y, depth};
      mesh.vertices[vi + 2] = {b.x, b.y, 0};
      mesh.vertices[vi + 3] = {b.x, b.y, depth};
      vi += 4;
    }
  }
}

void BlockGeometry::TriangulateTopFace(const PolygonSet& polygons, platform::Mesh& mesh) {
  Scratch& s = scratch();
  mesh.triangles.clear();
  const std::size_t count = polygons.size();
  s.first.resize(count);
  s.area.resize(count);
  bool any_hole = false;
  std::uint32_t vi = 0;
  for (std::size_t j = 0; j < count; ++j) {
    s.first[j] = vi;
    vi += static_cast<std::uint32_t>(polygons[j].size());
    s.area[j] = TwiceArea(polygons[j]);
    any_hole = any_hole || s.area[j] < 0;
  }
  if (vi > mesh.vertices.size()) return;  // WriteVertices did not run for these polygons

  if (!any_hole) {
    for (std::size_t j = 0; j < count; ++j)
      Triangulate::Execute(mesh.vertices, static_cast<int>(s.first[j]),
                           static_cast<int>(s.first[j] + polygons[j].size()), mesh.triangles);
    return;
  }

  // Holes: find the smallest outline around each one, then clip each outline with its holes
  // bridged in. A hole inside no outline is left out.
  s.points.clear();
  for (const Polygon& p : polygons)
    for (std::size_t t = p.size(); t-- > 0;) s.points.push_back(p[t]);
  s.parent.assign(count, -1);
  for (std::size_t h = 0; h < count; ++h) {
    if (s.area[h] >= 0 || polygons[h].empty()) continue;
    const IntPoint probe = s.points[s.first[h]];
    for (std::size_t j = 0; j < count; ++j) {
      if (s.area[j] <= 0 || polygons[j].size() < 3) continue;
      if (!inside(probe, s.points, s.first[j], static_cast<std::uint32_t>(polygons[j].size())))
        continue;
      if (s.parent[h] < 0 || s.area[j] < s.area[static_cast<std::size_t>(s.parent[h])])
        s.parent[h] = static_cast<int>(j);
    }
  }
  for (std::size_t j = 0; j < count; ++j) {
    if (s.area[j] < 0) continue;
    const auto c = static_cast<std::uint32_t>(polygons[j].size());
    s.holes.clear();
    for (std::size_t h = 0; h < count; ++h)
      if (s.parent[h] == static_cast<int>(j) && polygons[h].size() >= 3) s.holes.push_back(h);
    if (s.holes.empty()) {
      Triangulate::Execute(mesh.vertices, static_cast<int>(s.first[j]),
                           static_cast<int>(s.first[j] + c), mesh.triangles);
      continue;
    }
    // Rightmost holes first, so each bridge sees the outline and not a later hole.
    auto max_x = [&](std::size_t h) {
      std::int64_t x = std::numeric_limits<std::int64_t>::min();
      for (const IntPoint& q : polygons[h]) x = std::max<std::int64_t>(x, q.X);
      return x;
    };
    std::sort(s.holes.begin(), s.holes.end(),
              [&](std::size_t a, std::size_t b) { return max_x(a) > max_x(b); });
    s.ring.clear();
    for (std::uint32_t k = 0; k < c; ++k) s.ring.push_back(s.first[j] + k);
    for (std::size_t h = 0; h < s.holes.size(); ++h) bridge(s, polygons, h);
    Triangulate::ExecuteRing(mesh.vertices, s.ring, mesh.triangles);
  }
}

void BlockGeometry::WriteSideWalls(const PolygonSet& polygons, const WallStrips& walls,
                                   platform::Mesh& mesh) {
  std::size_t vi = 0;
  for (const Polygon& p : polygons) vi += p.size();
  for (std::size_t i = 0; i < walls.size(); ++i) {
    const std::size_t segments = walls.strip(i).size() - 1;
    for (std::size_t k = 0; k < segments; ++k) {
      const auto v = static_cast<std::uint32_t>(vi);
      mesh.triangles.insert(mesh.triangles.end(), {v, v + 2, v + 1, v + 2, v + 3, v + 1});
      vi += 4;
    }
  }
  mesh.recalculate_normals();
}

void BlockGeometry::BuildHull(const PolygonSet& polygons, float depth, std::vector<Vec3>& hull) {
  Scratch& s = scratch();
  hull.clear();
  s.hull_points.clear();
  for (const Polygon& p : polygons) s.hull_points.insert(s.hull_points.end(), p.begin(), p.end());
  auto& pts = s.hull_points;
  std::sort(pts.begin(), pts.end(), [](IntPoint a, IntPoint b) {
    return a.X < b.X || (a.X == b.X && a.Y < b.Y);
  });
  pts.erase(std::unique(pts.begin(), pts.end()), pts.end());
  if (pts.size() < 3) return;

  // Monotone chain: lower hull, then upper hull, dropping straight corners.
  auto& h = s.hull;
  h.assign(2 * pts.size(), IntPoint{});
  std::size_t k = 0;
  for (const IntPoint& p : pts) {
    while (k >= 2 && cross(h[k - 2], h[k - 1], p) <= 0) --k;
    h[k++] = p;
  }
  for (std::size_t i = pts.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && cross(h[k - 2], h[k - 1], pts[i]) <= 0) --k;
    h[k++] = pts[i];
  }
  k -= 1;  // the last point repeats the first
  if (k < 3) return;
  // A sliver thinner than a ten-thousandth of the block is no volume the physics can hold.
  Int128 area = 0;
  double diameter2 = 0;
  for (std::size_t i = 0; i < k; ++i) {
    area += cross(h[0], h[i], h[(i + 1) % k]);
    for (std::size_t j = i + 1; j < k; ++j) {
      const double dx = static_cast<double>(h[j].X - h[i].X);
      const double dy = static_cast<double>(h[j].Y - h[i].Y);
      diameter2 = std::max(diameter2, dx * dx + dy * dy);
    }
  }
  const double diameter = std::sqrt(diameter2) / VectorEx::float2int64;
  const double thickness = static_cast<double>(area) / VectorEx::float2int64 /
                           VectorEx::float2int64 / std::max(diameter, 1e-30);
  if (thickness <= 1e-4 * std::max(diameter, static_cast<double>(std::fabs(depth)))) return;
  if (!(std::fabs(depth) > 1e-4 * diameter)) return;  // walls of no height: a flat hull
  for (std::size_t i = 0; i < k; ++i) {
    const Vec2 q = VectorEx::ToVector2f(h[i]);
    hull.push_back({q.x, q.y, 0});
    hull.push_back({q.x, q.y, depth});
  }
}

}  // namespace burrow
