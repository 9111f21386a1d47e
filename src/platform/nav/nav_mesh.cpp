#include "platform/nav/nav_mesh.hpp"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <span>
#include <thread>

#include "platform/log/log.hpp"
#include "platform/memory/reserve_with_room.hpp"
#include "platform/nav/nav_agent.hpp"
#include "platform/nav/tile_build_memory.hpp"
#include "platform/physics/collider.hpp"
#include "platform/scene/frame_profile.hpp"
#include "platform/scene/object.hpp"

namespace platform {
namespace {

constexpr unsigned short kWalkFlag = 1;
constexpr int kMaxVertsPerPoly = 6;
constexpr int kMaxSearchNodes = 4096;
constexpr long kMaxGridCells = 4096L * 4096L;
// Cells along a tile's side: small enough that a tile builds in about a millisecond.
constexpr int kTileCells = 32;
// An agent this far beside its nearest mesh point stands off the mesh [m].
constexpr float kOffMesh = 0.01f;

struct RecastFree {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
  void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
  void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
};
template <class T>
using Owned = std::unique_ptr<T, RecastFree>;

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

float cross2(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// The outline of `points` seen from above (x, z), counter-clockwise in that plane.
std::vector<Vec2> footprint(const std::vector<Vec3>& points) {
  std::vector<Vec2> p;
  p.reserve(points.size());
  for (Vec3 v : points) p.emplace_back(v.x, v.z);
  std::sort(p.begin(), p.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  p.erase(std::unique(p.begin(), p.end()), p.end());
  if (p.size() < 3) return p;
  std::vector<Vec2> hull(2 * p.size());
  std::size_t k = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    while (k >= 2 && cross2(hull[k - 2], hull[k - 1], p[i]) <= 0) --k;
    hull[k++] = p[i];
  }
  for (std::size_t i = p.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && cross2(hull[k - 2], hull[k - 1], p[i]) <= 0) --k;
    hull[k++] = p[i];
  }
  hull.resize(k - 1);
  return hull;
}

// Pushes every edge of a counter-clockwise convex outline out by `d`.
std::vector<Vec2> grow(const std::vector<Vec2>& poly, float d) {
  const std::size_t n = poly.size();
  std::vector<Vec2> out(n);
  auto outward = [](Vec2 a, Vec2 b) {
    const Vec2 e = glm::normalize(b - a);
    return Vec2(e.y, -e.x);
  };
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 prev = poly[(i + n - 1) % n], here = poly[i], next = poly[(i + 1) % n];
    const Vec2 n0 = outward(prev, here), n1 = outward(here, next);
    const Vec2 mid = n0 + n1;
    if (glm::dot(mid, mid) < 1e-12f) {
      out[i] = here + n0 * d;
      continue;
    }
    const Vec2 m = glm::normalize(mid);
    // A sharp corner's miter would reach far out: cap it.
    const float len = d / std::max(glm::dot(m, n0), 0.25f);
    out[i] = here + m * len;
  }
  return out;
}

}  // namespace

namespace {

// The settings a tile is built with, as one number.
std::uint64_t settings_key(const NavMeshSettings& s) {
  std::uint64_t h = 1469598103934665603ull;
  const float f[] = {s.cell_size, s.cell_height, s.agent_radius, s.agent_height,
                     s.max_climb,  s.max_slope,   s.min_region_area};
  const auto* b = reinterpret_cast<const unsigned char*>(f);
  for (std::size_t i = 0; i < sizeof(f); ++i) h = (h ^ b[i]) * 1099511628211ull;
  return h;
}

// What one tile is built from: the settings, the ground, the obstacles that reach into it.
struct TileInput {
  const NavMeshSettings& s;
  const rcConfig& base;
  const std::vector<Vec3>& ground;
  const std::vector<int>& tris;
  std::vector<const std::vector<Vec3>*> obstacles;
  float reach[4];  // the tile with its border: x0, z0, x1, z1
  float low, high;  // the height field's range
  int tile_x, tile_z;
};

// A tile's packed Detour data (null when nothing in it is walkable) and its polygon count.
struct TileOutput {
  unsigned char* data = nullptr;
  int size = 0;
  int polygons = 0;
  std::string why;  // what failed
};

// The voxel pipeline over one tile and its border.
bool BuildTile(const TileInput& in, TileOutput& out) {
  auto failed = [&out](const char* why) {
    out.why = why;
    return false;
  };
  const TileBuildMemory memory;  // first: everything Recast makes below is gone before it
  rcContext ctx(false);
  // Kept by the thread, so the next tile reuses their memory.
  thread_local std::vector<unsigned char> areas;
  thread_local std::vector<float> poly;
  rcConfig cfg = in.base;
  cfg.bmin[0] = in.reach[0];
  cfg.bmin[2] = in.reach[1];
  cfg.bmax[0] = in.reach[2];
  cfg.bmax[2] = in.reach[3];
  cfg.bmin[1] = in.low;
  cfg.bmax[1] = in.high;
  Owned<rcHeightfield> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                     cfg.cs, cfg.ch))
    return failed("out of memory for the height field");
  const int ntris = static_cast<int>(in.tris.size() / 3);
  const int nverts = static_cast<int>(in.ground.size());
  areas.assign(static_cast<std::size_t>(ntris), 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, &in.ground[0].x, nverts, in.tris.data(), ntris,
                          areas.data());
  if (!rcRasterizeTriangles(&ctx, &in.ground[0].x, nverts, in.tris.data(), areas.data(), ntris, *solid,
                            cfg.walkableClimb))
    return failed("could not rasterize the ground");
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
  Owned<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
    return failed("could not build the compact height field");
  solid.reset();
  // Obstacles go before the erosion, so agents keep their radius from them as from any edge.
  // Each footprint grows by half a cell: a wall thinner than a cell still covers cell centres.
  for (const std::vector<Vec3>* reaching : in.obstacles) {
    const auto& points = *reaching;
    const std::vector<Vec2> outline = footprint(points);
    if (outline.size() < 3) continue;
    float lo = points[0].y, hi = points[0].y;
    for (Vec3 p : points) {
      lo = std::min(lo, p.y);
      hi = std::max(hi, p.y);
    }
    poly.clear();
    for (Vec2 v : grow(outline, in.s.cell_size * 0.5f)) poly.insert(poly.end(), {v.x, lo, v.y});
    rcMarkConvexPolyArea(&ctx, poly.data(), static_cast<int>(poly.size() / 3),
                         lo - in.s.agent_height, hi, RC_NULL_AREA, *chf);
  }
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf))
    return failed("could not erode");
  if (!rcBuildDistanceField(&ctx, *chf)) return failed("could not build the distance field");
  if (!rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
    return failed("could not build regions");
  Owned<rcContourSet> contours(rcAllocContourSet());
  if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen,
                                    *contours, RC_CONTOUR_TESS_WALL_EDGES))
    return failed("could not trace contours");
  Owned<rcPolyMesh> pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *pmesh))
    return failed("could not build polygons");
  out.polygons = pmesh->npolys;
  if (pmesh->npolys == 0) return true;  // nothing walkable in this tile
  Owned<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
  if (!detail || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist,
                                        cfg.detailSampleMaxError, *detail))
    return failed("could not build the height detail");
  for (int i = 0; i < pmesh->npolys; ++i)
    pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

  // Heights come out high: a voxel column's top is the surface rounded up to the next cell
  // (up to one cell height too high), and the detail mesh adds one more cell on top. Take
  // the extra cell off the detail and half a cell off both, so the mesh lies within half a
  // cell of the ground.
  const float half_cell = cfg.ch * 0.5f;
  for (int i = 0; i < detail->nverts; ++i) detail->verts[3 * i + 1] -= cfg.ch + half_cell;

  dtNavMeshCreateParams params{};
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detail->verts;
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  params.walkableHeight = in.s.agent_height;
  params.walkableRadius = in.s.agent_radius;
  params.walkableClimb = in.s.max_climb;
  params.tileX = in.tile_x;
  params.tileY = in.tile_z;
  params.tileLayer = 0;
  rcVcopy(params.bmin, pmesh->bmin);
  rcVcopy(params.bmax, pmesh->bmax);
  params.bmin[1] -= half_cell;
  params.bmax[1] -= half_cell;
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  if (!dtCreateNavMeshData(&params, &out.data, &out.size))
    return failed("could not pack a tile (too many vertices in it?)");
  return true;
}

// Runs fn(0) … fn(count - 1) over a few threads; the calls must not share anything they write.
template <class Fn>
void parallel_for(std::size_t count, Fn&& fn) {
  constexpr std::size_t kPerThread = 4;  // fewer than this and a thread costs more than it saves
  const std::size_t threads = std::min<std::size_t>(
      {count / kPerThread, std::max(1u, std::thread::hardware_concurrency()), 8});
  if (threads <= 1) {
    for (std::size_t k = 0; k < count; ++k) fn(k);
    return;
  }
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t k; (k = next.fetch_add(1)) < count;) fn(k);
  };
  std::vector<std::thread> pool;
  pool.reserve(threads - 1);
  for (std::size_t t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();
}

}  // namespace

float NavPath::length() const {
  float total = 0;
  for (std::size_t i = 1; i < points.size(); ++i) total += glm::length(points[i] - points[i - 1]);
  return total;
}

struct NavMesh::Impl {
  // Where the tiles lie; another grid starts the mesh afresh. Its heights are the level's when
  // it started: a tile whose ground reaches lower or higher later (a block sunk into the ground)
  // stretches its own range, and the others keep theirs.
  struct Grid {
    float x = 0, y = 0, z = 0, top = 0;
    int tiles_x = 0, tiles_z = 0;
    [[nodiscard]] bool same_tiles(const Grid& o) const {
      return x == o.x && z == o.z && tiles_x == o.tiles_x && tiles_z == o.tiles_z;
    }
  };
  Owned<dtNavMesh> mesh;
  Owned<dtNavMeshQuery> query;
  Grid grid;
  std::uint64_t settings_key = 0;
  std::vector<std::uint64_t> tile_hash;  // what each tile was built from
  std::vector<bool> tile_built;
  std::vector<int> tile_polys;
  dtQueryFilter filter;
  std::vector<dtPolyRef> corridor;   // scratch for path searches
  std::vector<float> corners;        // scratch: x, y, z per straight-path corner
  Vec3 bounds_min{0, 0, 0}, bounds_max{0, 0, 0};
  int polygons = 0;

  // What a rescan reads the level into, kept so that the next rescan reuses the memory.
  struct Box {
    float x0, z0, x1, z1;
  };
  std::vector<Collider*> colliders;
  std::vector<Vec3> ground;
  std::vector<std::uint32_t> ground_tris;
  std::vector<std::vector<Vec3>> obstacles;  // the first obstacle_count are the level's now
  std::size_t obstacle_count = 0;
  std::vector<std::uint32_t> obstacle_tris;
  std::vector<Box> tri_boxes;
  std::vector<Box> obstacle_boxes;
  std::vector<int> tris;
  std::vector<Vec4> changed;  // rebuilt tiles: x0, z0, x1, z1

  void reset() {
    query.reset();
    mesh.reset();
    polygons = 0;
    tile_hash.clear();
    tile_built.clear();
    tile_polys.clear();
  }

  // The polygon nearest `p`: first close by, then anywhere on the mesh.
  bool nearest(Vec3 p, Vec3 extents, dtPolyRef& ref, Vec3& on_mesh) const {
    ref = 0;
    float pt[3];
    query->findNearestPoly(&p.x, &extents.x, &filter, &ref, pt);
    if (!ref) {
      const Vec3 everywhere = glm::max(glm::abs(p - bounds_min), glm::abs(p - bounds_max)) + Vec3(1);
      query->findNearestPoly(&p.x, &everywhere.x, &filter, &ref, pt);
    }
    if (!ref) return false;
    on_mesh = {pt[0], pt[1], pt[2]};
    return true;
  }

  // The middle of the edge `from` shares with `to`.
  bool portal_middle(dtPolyRef from, dtPolyRef to, Vec3& out) const {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (dtStatusFailed(mesh->getTileAndPolyByRef(from, &tile, &poly))) return false;
    for (unsigned int l = poly->firstLink; l != DT_NULL_LINK; l = tile->links[l].next) {
      if (tile->links[l].ref != to) continue;
      const int e = tile->links[l].edge;
      const float* a = &tile->verts[poly->verts[e] * 3];
      const float* b = &tile->verts[poly->verts[(e + 1) % poly->vertCount] * 3];
      out = {(a[0] + b[0]) * 0.5f, (a[1] + b[1]) * 0.5f, (a[2] + b[2]) * 0.5f};
      return true;
    }
    return false;
  }

  // `reach`: how far beside the destination the path may end and still count as getting there.
  bool path(Vec3 from, Vec3 to, bool smooth, Vec3 extents, float reach, std::vector<Vec3>& points,
            bool& partial) {
    points.clear();
    partial = false;
    if (!query) return false;
    dtPolyRef start = 0, goal = 0;
    Vec3 start_pt, goal_pt;
    if (!nearest(from, extents, start, start_pt) || !nearest(to, extents, goal, goal_pt))
      return false;
    int count = 0;
    const dtStatus status =
        query->findPath(start, goal, &start_pt.x, &goal_pt.x, &filter, corridor.data(), &count,
                        static_cast<int>(corridor.size()));
    if (dtStatusFailed(status) || count == 0) return false;
    const dtPolyRef last = corridor[static_cast<std::size_t>(count) - 1];
    Vec3 end = goal_pt;
    if (dtStatusDetail(status, DT_PARTIAL_RESULT) || last != goal) {
      // The end of the corridor is as close as the agent can get: its point nearest the goal.
      float pt[3];
      if (dtStatusFailed(query->closestPointOnPoly(last, &to.x, pt, nullptr))) return false;
      end = {pt[0], pt[1], pt[2]};
    }
    // The goal itself may lie off the mesh (in a closed pen, outside the level): what counts is
    // whether the path ends next to it.
    partial = glm::length(Vec2(end.x - to.x, end.z - to.z)) > reach;
    if (smooth) {
      int n = 0;
      query->findStraightPath(&start_pt.x, &end.x, corridor.data(), count, corners.data(), nullptr,
                              nullptr, &n, static_cast<int>(corners.size() / 3));
      // An agent's path grows once to a longer path than it held, not corner by corner.
      reserve_with_room(points, static_cast<std::size_t>(n) + 2);
      for (int i = 0; i < n; ++i)
        points.emplace_back(corners[3 * static_cast<std::size_t>(i)],
                            corners[3 * static_cast<std::size_t>(i) + 1],
                            corners[3 * static_cast<std::size_t>(i) + 2]);
      if (points.empty()) points.push_back(start_pt);
      if (glm::length(points.back() - end) > 1e-4f) points.push_back(end);
    } else {
      reserve_with_room(points, static_cast<std::size_t>(count) + 1);
      points.push_back(start_pt);
      for (int i = 0; i + 1 < count; ++i) {
        Vec3 m;
        if (portal_middle(corridor[static_cast<std::size_t>(i)],
                          corridor[static_cast<std::size_t>(i) + 1], m))
          points.push_back(m);
      }
      points.push_back(end);
    }
    return true;
  }
};

NavMesh::NavMesh(const NavMeshSettings& settings)
    : settings_(settings), impl_(std::make_unique<Impl>()) {
  TileBuildMemory::install();
  impl_->filter.setIncludeFlags(kWalkFlag);
  impl_->filter.setExcludeFlags(0);
}

NavMesh::~NavMesh() {
  for (NavAgent* a : agents_) a->mesh_ = nullptr;
}

bool NavMesh::built() const noexcept { return impl_->query != nullptr; }
int NavMesh::polygon_count() const noexcept { return impl_->polygons; }

NavBuildResult NavMesh::rescan() {
  // Cleared before the build reads the level: a request made from here on asks for the next one.
  rescan_requested_ = false;
  ++builds_;
  Impl& m = *impl_;
  // Agents whose path crosses a rebuilt tile (all of them when the mesh fails or starts afresh)
  // search again at their next frame tick; the others walk on.
  auto replan = [this](const std::vector<Vec4>& changed, bool all) {
    for (NavAgent* a : agents_) {
      bool touched = all || a->path_.empty();
      for (std::size_t i = 1; !touched && i < a->path_.size(); ++i) {
        const Vec3 p = a->path_[i - 1], q = a->path_[i];
        for (const Vec4& box : changed)
          touched |= std::min(p.x, q.x) <= box.z && box.x <= std::max(p.x, q.x) &&
                     std::min(p.z, q.z) <= box.w && box.y <= std::max(p.z, q.z);
      }
      if (!touched) continue;
      a->path_.clear();
      a->reached_ = false;
      if (a->has_destination_) a->search_pending_ = true;
    }
  };
  std::vector<Vec4>& changed = m.changed;
  changed.clear();
  bool fresh = false;
  const NavMeshSettings& s = settings_;
  auto fail = [&m, &replan](std::string why) {
    m.reset();
    replan({}, true);
    log_warning("NavMesh: " + why);
    return NavBuildResult{false, std::move(why), 0};
  };
  if (!(s.cell_size > 0) || !(s.cell_height > 0) || !(s.agent_height > 0) || s.agent_radius < 0 ||
      s.max_climb < 0 || !(s.max_slope >= 0 && s.max_slope < 90) || s.max_path_polygons <= 0)
    return fail("settings out of range (cell sizes and agent height > 0, slope in [0, 90))");
  Scene* scene = Scene::current();
  if (!scene) return fail("no scene");

  // --- what the level is made of ---
  std::vector<Vec3>& ground = m.ground;
  std::vector<std::uint32_t>& ground_tris = m.ground_tris;
  ground.clear();
  ground_tris.clear();
  m.obstacle_count = 0;
  scene->find_objects_of_type(m.colliders);
  for (Collider* c : m.colliders) {
    if (!c->is_active_and_enabled() || c->empty() || c->is_trigger()) continue;
    const LayerMask layer = layer_bit(c->object().layer);
    if (layer & s.obstacle_layers) {
      if (m.obstacle_count == m.obstacles.size()) m.obstacles.emplace_back();
      std::vector<Vec3>& points = m.obstacles[m.obstacle_count];
      points.clear();
      m.obstacle_tris.clear();
      c->append_world_triangles(points, m.obstacle_tris);
      if (!points.empty()) ++m.obstacle_count;
    } else if ((layer & s.ground_layers) && !c->attached_rigidbody()) {
      const std::size_t first = ground_tris.size();
      c->append_world_triangles(ground, ground_tris);
      if (c->shape() == ColliderShape::TriangleMesh) {
        // A game's ground mesh may be wound either way: walk on whichever side faces up.
        for (std::size_t t = first; t + 2 < ground_tris.size(); t += 3) {
          const Vec3 a = ground[ground_tris[t]], b = ground[ground_tris[t + 1]],
                     cc = ground[ground_tris[t + 2]];
          if (glm::cross(b - a, cc - a).y < 0) std::swap(ground_tris[t + 1], ground_tris[t + 2]);
        }
      }
    }
  }
  if (ground_tris.empty()) return fail("no walkable ground: no static solid collider on the ground layers");
  const std::span<const std::vector<Vec3>> obstacles(m.obstacles.data(), m.obstacle_count);

  // --- the grid of tiles ---
  // The mesh is built in square tiles; a rescan rebuilds only the tiles whose ground or
  // obstacles changed, so a gate sinking costs a few tiles, not the whole level.
  rcConfig base{};
  base.cs = s.cell_size;
  base.ch = s.cell_height;
  base.walkableSlopeAngle = s.max_slope;
  base.walkableHeight = static_cast<int>(std::ceil(s.agent_height / s.cell_height));
  base.walkableClimb = static_cast<int>(std::floor(s.max_climb / s.cell_height));
  base.walkableRadius = static_cast<int>(std::ceil(s.agent_radius / s.cell_size));
  base.maxEdgeLen = static_cast<int>(12.0f / s.cell_size);
  base.maxSimplificationError = 1.3f;
  base.minRegionArea = static_cast<int>(s.min_region_area / (s.cell_size * s.cell_size));
  base.mergeRegionArea = 400;
  base.maxVertsPerPoly = kMaxVertsPerPoly;
  base.detailSampleDist = s.cell_size * 6;
  base.detailSampleMaxError = s.cell_height;
  base.tileSize = kTileCells;
  base.borderSize = base.walkableRadius + 3;
  base.width = base.height = kTileCells + 2 * base.borderSize;
  const int nverts = static_cast<int>(ground.size());
  rcCalcBounds(&ground[0].x, nverts, base.bmin, base.bmax);
  base.bmax[1] += s.agent_height;  // room to stand on the highest ground
  int grid_w = 0, grid_h = 0;
  rcCalcGridSize(base.bmin, base.bmax, base.cs, &grid_w, &grid_h);
  if (static_cast<long>(grid_w) * grid_h > kMaxGridCells)
    return fail("the level is too large for this cell size (" + std::to_string(grid_w) + " x " +
                std::to_string(grid_h) + " cells)");
  const float tile_w = static_cast<float>(kTileCells) * base.cs;
  const int tiles_x = std::max(1, (grid_w + kTileCells - 1) / kTileCells);
  const int tiles_z = std::max(1, (grid_h + kTileCells - 1) / kTileCells);
  const Impl::Grid grid{base.bmin[0], base.bmin[1], base.bmin[2], base.bmax[1], tiles_x, tiles_z};
  if (!m.mesh || !m.grid.same_tiles(grid) || m.settings_key != settings_key(s)) {
    // Another level, or other settings: the mesh starts afresh.
    m.reset();
    dtNavMeshParams mp{};
    rcVcopy(mp.orig, base.bmin);
    mp.tileWidth = mp.tileHeight = tile_w;
    const int tiles = tiles_x * tiles_z;
    const int tile_bits = std::min(static_cast<int>(std::ceil(std::log2(std::max(tiles, 2)))), 14);
    mp.maxTiles = 1 << tile_bits;
    mp.maxPolys = 1 << (22 - tile_bits);
    Owned<dtNavMesh> mesh(dtAllocNavMesh());
    if (!mesh || dtStatusFailed(mesh->init(&mp))) return fail("could not set up the tiled mesh");
    Owned<dtNavMeshQuery> query(dtAllocNavMeshQuery());
    if (!query || dtStatusFailed(query->init(mesh.get(), kMaxSearchNodes)))
      return fail("could not set up path queries");
    m.mesh = std::move(mesh);
    m.query = std::move(query);
    m.grid = grid;
    m.settings_key = settings_key(s);
    m.tile_hash.assign(static_cast<std::size_t>(tiles), 0);
    m.tile_built.assign(static_cast<std::size_t>(tiles), false);
    m.tile_polys.assign(static_cast<std::size_t>(tiles), 0);
    fresh = true;
  }

  // What each tile is made of: a hash of the ground triangles and obstacles that reach into it.
  const float border_w = static_cast<float>(base.borderSize) * base.cs;
  using Box = Impl::Box;
  std::vector<Box>& tri_boxes = m.tri_boxes;
  tri_boxes.resize(ground_tris.size() / 3);
  for (std::size_t t = 0; t < tri_boxes.size(); ++t) {
    Box b{1e30f, 1e30f, -1e30f, -1e30f};
    for (int k = 0; k < 3; ++k) {
      const Vec3 v = ground[ground_tris[3 * t + static_cast<std::size_t>(k)]];
      b = {std::min(b.x0, v.x), std::min(b.z0, v.z), std::max(b.x1, v.x), std::max(b.z1, v.z)};
    }
    tri_boxes[t] = b;
  }
  std::vector<Box>& obstacle_boxes = m.obstacle_boxes;
  obstacle_boxes.resize(obstacles.size());
  for (std::size_t o = 0; o < obstacles.size(); ++o) {
    Box b{1e30f, 1e30f, -1e30f, -1e30f};
    for (Vec3 v : obstacles[o])
      b = {std::min(b.x0, v.x), std::min(b.z0, v.z), std::max(b.x1, v.x), std::max(b.z1, v.z)};
    // The footprint grows by half a cell when it is cut out.
    obstacle_boxes[o] = {b.x0 - s.cell_size, b.z0 - s.cell_size, b.x1 + s.cell_size, b.z1 + s.cell_size};
  }
  auto overlaps = [](const Box& a, const Box& b) {
    return a.x0 <= b.x1 && b.x0 <= a.x1 && a.z0 <= b.z1 && b.z0 <= a.z1;
  };

  std::vector<int>& tris = m.tris;
  tris.assign(ground_tris.begin(), ground_tris.end());
  int polygons = 0;
  struct Job {
    std::size_t index;
    int tx, tz;
    std::uint64_t hash;
    TileInput in;
    TileOutput out;
    bool ok = false;
  };
  std::vector<Job> jobs;  // the tiles to build again, in tile order; none in most rescans
  for (int tz = 0; tz < tiles_z; ++tz)
    for (int tx = 0; tx < tiles_x; ++tx) {
      const std::size_t index = static_cast<std::size_t>(tz * tiles_x + tx);
      const float x0 = base.bmin[0] + static_cast<float>(tx) * tile_w;
      const float z0 = base.bmin[2] + static_cast<float>(tz) * tile_w;
      const Box reach{x0 - border_w, z0 - border_w, x0 + tile_w + border_w, z0 + tile_w + border_w};
      std::uint64_t hash = 1469598103934665603ull;
      auto mix = [&hash](const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) hash = (hash ^ b[i]) * 1099511628211ull;
      };
      float low = m.grid.y, high = m.grid.top;
      for (std::size_t t = 0; t < tri_boxes.size(); ++t)
        if (overlaps(tri_boxes[t], reach))
          for (int k = 0; k < 3; ++k) {
            const Vec3& v = ground[ground_tris[3 * t + static_cast<std::size_t>(k)]];
            mix(&v, sizeof(Vec3));
            low = std::min(low, v.y);
            high = std::max(high, v.y + s.agent_height);
          }
      mix(&low, sizeof(low));
      mix(&high, sizeof(high));
      for (std::size_t o = 0; o < obstacles.size(); ++o)
        if (overlaps(obstacle_boxes[o], reach)) {
          mix("o", 1);
          mix(obstacles[o].data(), obstacles[o].size() * sizeof(Vec3));
        }
      if (m.tile_built[index] && m.tile_hash[index] == hash) {
        polygons += m.tile_polys[index];
        continue;
      }
      Job& job = jobs.emplace_back(Job{index,
                                       tx,
                                       tz,
                                       hash,
                                       TileInput{s,
                                                 base,
                                                 ground,
                                                 tris,
                                                 {},
                                                 {reach.x0, reach.z0, reach.x1, reach.z1},
                                                 low,
                                                 high,
                                                 tx,
                                                 tz},
                                       {}});
      for (std::size_t o = 0; o < obstacles.size(); ++o)
        if (overlaps(obstacle_boxes[o], reach)) job.in.obstacles.push_back(&obstacles[o]);
    }

  // Each tile is built on its own, so a level's worth of them is built side by side; the mesh
  // then takes them in tile order, exactly as one after the other.
  parallel_for(jobs.size(),
               [&jobs](std::size_t k) { jobs[k].ok = BuildTile(jobs[k].in, jobs[k].out); });
  auto free_from = [&jobs](std::size_t first) {
    for (std::size_t k = first; k < jobs.size(); ++k) dtFree(jobs[k].out.data);
  };
  for (std::size_t k = 0; k < jobs.size(); ++k) {
    Job& job = jobs[k];
    const float x0 = base.bmin[0] + static_cast<float>(job.tx) * tile_w;
    const float z0 = base.bmin[2] + static_cast<float>(job.tz) * tile_w;
    m.mesh->removeTile(m.mesh->getTileRefAt(job.tx, job.tz, 0), nullptr, nullptr);
    m.tile_built[job.index] = false;
    changed.emplace_back(x0, z0, x0 + tile_w, z0 + tile_w);
    if (!job.ok) {
      free_from(k);
      return fail(job.out.why);
    }
    m.tile_hash[job.index] = job.hash;
    m.tile_built[job.index] = true;
    m.tile_polys[job.index] = job.out.polygons;
    if (!job.out.data) continue;
    if (dtStatusFailed(
            m.mesh->addTile(job.out.data, job.out.size, DT_TILE_FREE_DATA, 0, nullptr))) {
      free_from(k);
      return fail("could not add a tile to the mesh");
    }
    polygons += job.out.polygons;
  }
  if (polygons == 0) return fail("nothing walkable is left once obstacles and edges are cut");

  replan(changed, fresh);
  m.polygons = polygons;
  m.bounds_min = {base.bmin[0], base.bmin[1], base.bmin[2]};
  m.bounds_max = {base.bmin[0] + tile_w * static_cast<float>(tiles_x), base.bmax[1],
                  base.bmin[2] + tile_w * static_cast<float>(tiles_z)};
  m.corridor.assign(static_cast<std::size_t>(s.max_path_polygons), 0);
  m.corners.assign(static_cast<std::size_t>(s.max_path_polygons) * 3, 0.f);
  return {true, {}, m.polygons, static_cast<int>(changed.size())};
}

bool NavMesh::nearest_point(Vec3 p, Vec3& out) const {
  if (!built() || !finite(p)) return false;
  dtPolyRef ref = 0;
  return impl_->nearest(p, settings_.search_extents, ref, out);
}

bool NavMesh::find_path(Vec3 from, Vec3 to, bool smooth, NavPath& out) const {
  out.points.clear();
  out.partial = false;
  if (!built() || !finite(from) || !finite(to)) return false;
  return impl_->path(from, to, smooth, settings_.search_extents, reach(), out.points, out.partial);
}

// --- agents ------------------------------------------------------------------------------------

void NavMesh::add(NavAgent& agent) {
  if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) agents_.push_back(&agent);
  agent.mesh_ = this;
}

void NavMesh::remove(NavAgent& agent) {
  std::erase(agents_, &agent);
  agent.mesh_ = nullptr;
}

void NavMesh::plan(NavAgent& agent) {
  agent.search_pending_ = false;
  agent.reached_ = false;
  agent.next_corner_ = 1;
  Object& o = agent.object();
  const Vec3 at = o.position();
  if (!built() ||
      !impl_->path(at, agent.destination_, agent.smooth_enabled, settings_.search_extents, reach(),
                   agent.path_, agent.partial_)) {
    agent.path_.clear();
    return;
  }
  // Off the mesh: step onto its nearest point, where the path starts.
  const Vec3 start = agent.path_.front();
  if (glm::length(Vec2(start.x - at.x, start.z - at.z)) > kOffMesh) o.set_position(start);
  if (agent.path_.size() < 2) agent.reached_ = true;
}

void NavMesh::frame_step(float frame_time) {
  const PhaseScope phase(FramePhase::Navigation);
  // The one point of the frame where a requested rebuild runs; the agents it sent searching
  // again plan on the new mesh in the loop below.
  if (rescan_requested_) rescan();
  // Moving objects runs no hooks, so the agent list holds still during the walk.
  for (NavAgent* a : agents_) {
    if (a->search_pending_ && a->search_enabled && built()) plan(*a);
    if (!a->follow_enabled || a->reached_ || a->path_.size() < 2) continue;
    Object& o = a->object();
    Vec3 position = o.position();
    float budget = std::max(0.f, a->max_speed) * frame_time;
    Vec3 heading{0, 0, 0};
    while (budget > 0 && a->next_corner_ < a->path_.size()) {
      const Vec3 corner = a->path_[a->next_corner_];
      const Vec3 to = corner - position;
      const float d = glm::length(to);
      if (d > 1e-6f) heading = to;
      if (d <= budget) {
        position = corner;
        budget -= d;
        ++a->next_corner_;
      } else {
        position += to * (budget / d);
        budget = 0;
      }
    }
    if (a->next_corner_ >= a->path_.size()) a->reached_ = true;
    o.set_position(position);
    const Vec3 flat(heading.x, 0, heading.z);
    if (a->turn_speed > 0 && glm::dot(flat, flat) > 1e-10f) {
      const Quat from = o.rotation();
      const Quat to = look_rotation(flat);
      const float cos_half = std::min(1.f, std::abs(glm::dot(from, to)));
      const float angle = glm::degrees(2 * std::acos(cos_half));
      const float step = a->turn_speed * frame_time;
      o.set_rotation(angle <= step ? to : glm::slerp(from, to, step / angle));
    }
  }
}

}  // namespace platform
