#include "soil/destructible_block.hpp"

#include <algorithm>
#include <limits>

#include "core/progress_keys.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/scene/object.hpp"
#include "platform/scene/scene.hpp"
#include "soil/block_geometry.hpp"
#include "soil/cut_timings.hpp"
#include "soil/destructible_terrain.hpp"

namespace burrow {
namespace {

using platform::Collider;
using platform::MeshFilter;
using platform::MeshRenderer;

// Shared by every rebuild (single game thread): the block swaps its soil with `simplified`, so
// the buffers move between blocks instead of being made anew.
struct Scratch {
  PolygonSet simplified;
  PolygonSet spareOutlines;
  WallStrips walls;
  std::vector<platform::Vec3> hull;
};
Scratch& scratch() {
  static Scratch s;
  return s;
}

}  // namespace

std::string DestructibleBlock::Data() const { return keys::BlockShape(boxName).get(); }
void DestructibleBlock::Data(const std::string& value) { keys::BlockShape(boxName).set(value); }

void DestructibleBlock::awake() { EnsureParts(); }

void DestructibleBlock::start() {
  if (!isClear) MC = object().get_component<Collider>();
}

void DestructibleBlock::EnsureParts() {
  platform::Object& o = object();
  if (!mesh) {
    // A copied block shares its original's filter mesh: it gets one of its own.
    mesh = std::make_shared<platform::Mesh>();
    MeshFilter* filter = o.get_component<MeshFilter>();
    if (!filter) filter = &o.add_component<MeshFilter>();
    filter->mesh = mesh;
  }
  if (!meshRenderer) {
    MeshRenderer* r = o.get_component<MeshRenderer>();
    meshRenderer = r ? r : &o.add_component<MeshRenderer>();
  }
}

void DestructibleBlock::SetMaterial(const platform::Material& m) {
  EnsureParts();
  if (MeshRenderer* r = meshRenderer.get()) r->material = m;
}

void DestructibleBlock::SetUp(std::string_view name) {
  boxName = std::string(name);
  if (Data() == "DF") return;
  const platform::Object* parent = object().parent();
  const DestructibleTerrain* terrain =
      parent ? parent->get_component<DestructibleTerrain>() : nullptr;
  if (!terrain) terrain = DestructibleTerrain::Instance.get();
  if (!terrain) return;
  UpdateGeometryWithMoreVertices(boxData.inPolygons, terrain->width, terrain->height,
                                 terrain->depth);
}

void DestructibleBlock::UpdateGeometryWithMoreVertices(const PolygonSet& input, float width,
                                                       float height, float depth) {
  if (isClear) return;
  EnsureParts();
  Scratch& s = scratch();
  platform::Mesh& m = *mesh;
  {
    const CutPhase phase(&CutTimings::simplification);
    // `input` may be our own soil: it is read whole before the swap.
    BlockGeometry::Simplify(input, s.simplified, s.walls, s.spareOutlines);
    polygons.swap(s.simplified);
  }
  {
    const CutPhase phase(&CutTimings::mesh);
    BlockGeometry::WriteVertices(polygons, s.walls, width, height, depth, m);
  }
  {
    const CutPhase phase(&CutTimings::triangulation);
    BlockGeometry::TriangulateTopFace(polygons, m);
  }
  {
    const CutPhase phase(&CutTimings::mesh);
    BlockGeometry::WriteSideWalls(polygons, s.walls, m);
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    soilLower_ = {kMax, kMax};
    soilUpper_ = {-kMax, -kMax};
    for (const Polygon& p : polygons) {
      for (const IntPoint& q : p) {
        soilLower_ = {std::min(soilLower_.X, q.X), std::min(soilLower_.Y, q.Y)};
        soilUpper_ = {std::max(soilUpper_.X, q.X), std::max(soilUpper_.Y, q.Y)};
      }
    }
    soilArea2_ = BlockGeometry::TwiceArea(polygons);
  }
  const CutPhase phase(&CutTimings::collider);
  RefreshCollider(depth);
}

void DestructibleBlock::RefreshCollider(float depth) {
  if (isClear) return;
  platform::Object& o = object();
  Scratch& s = scratch();
  if (mesh->triangles.empty()) {
    // Nothing left to stand on: the block turns clear and its collider leaves the world now
    // (the component itself goes at the end of the frame).
    isClear = true;
    for (auto& c : colliders)
      if (Collider* extra = c.get()) extra->set_enabled(false);
    if (Collider* mc = MC.get()) {
      mc->set_enabled(false);
      platform::Scene::current()->destroy(*mc);
    }
    MC = nullptr;
    return;
  }
  BlockGeometry::BuildHull(polygons, depth, s.hull);
  for (auto& c : colliders) {
    if (Collider* extra = c.get()) {
      if (!s.hull.empty()) extra->set_convex_hull(s.hull);
      extra->set_enabled(false);
    }
  }
  Collider* mc = MC.get();
  if (!mc) mc = o.get_component<Collider>();
  if (s.hull.empty()) {
    // Soil too thin to hold a volume: nothing to collide with until it is gone.
    if (mc) mc->set_enabled(false);
    MC = mc;
    return;
  }
  if (!mc) {
    mc = &o.add_component<Collider>([&](Collider& c) {
      c.reserve_hull(BlockGeometry::kHullRoom);
      c.set_convex_hull(s.hull);
    });
  } else {
    mc->reserve_hull(BlockGeometry::kHullRoom);
    mc->set_convex_hull(s.hull);
    if (!mc->enabled()) mc->set_enabled(true);
  }
  // Taken at once rather than at start, so a cut before the first frame finds it.
  MC = mc;
}

}  // namespace burrow
