#pragma once
// A scene with a physics world, a terrain built from a configure callback, and clip shapes to
// cut it with: the game's own circle (AntClipper) and a ring given point by point.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/physics/physics_world.hpp"
#include "soil/ant_clipper.hpp"
#include "soil/block_geometry.hpp"
#include "soil/destructible_block.hpp"
#include "soil/destructible_terrain.hpp"
#include "soil/i_clip.hpp"
#include "support/scene_fixture.hpp"

namespace burrow_test {

// A ring in world units (terrain plane) with its bounding box; overlaps a cell when the boxes do.
class RingClip : public burrow::IClip {
 public:
  explicit RingClip(std::vector<platform::Vec2> ring) : ring_(std::move(ring)) {
    for (platform::Vec2 p : ring_) vertices_.push_back(burrow::VectorEx::ToVector2i(p));
    if (ring_.empty()) return;
    bounds_ = {ring_[0], ring_[0]};
    for (platform::Vec2 p : ring_) {
      bounds_.lowerPoint = glm::min(bounds_.lowerPoint, p);
      bounds_.upperPoint = glm::max(bounds_.upperPoint, p);
    }
  }
  burrow::ClipBounds GetBounds() override { return bounds_; }
  const burrow::Polygon& GetVertices() override { return vertices_; }
  bool CheckBlockOverlapping(platform::Vec2 p, float size) override {
    const float h = size * 0.5f;
    return bounds_.lowerPoint.x < p.x + h && bounds_.upperPoint.x > p.x - h &&
           bounds_.lowerPoint.y < p.y + h && bounds_.upperPoint.y > p.y - h;
  }

 private:
  std::vector<platform::Vec2> ring_;
  burrow::Polygon vertices_;
  burrow::ClipBounds bounds_;
};

class SoilTest : public SceneTest {
 protected:
  SoilTest() { scene().add_system<platform::PhysicsWorld>(); }

  burrow::DestructibleTerrain& terrain(
      const std::function<void(burrow::DestructibleTerrain&)>& configure = {}) {
    platform::Object& o = scene().create_object("Terrain");
    return o.add_component<burrow::DestructibleTerrain>([&](burrow::DestructibleTerrain& t) {
      t.resolutionX = 4;
      t.resolutionY = 4;
      t.blockSize = 1;
      t.width = 4;
      t.height = 4;
      if (configure) configure(t);
    });
  }

  burrow::AntClipper& clipper() {
    // A Ref: scene().clear() in a test takes the clipper with everything else.
    if (!clipper_) clipper_ = &scene().create_object("Dig").add_component<burrow::AntClipper>();
    return *clipper_;
  }

  // The game's circle at `centre` (terrain plane) with `radius`.
  void cut(burrow::DestructibleTerrain& t, platform::Vec2 centre, float radius,
           int segments = 10) {
    burrow::AntClipper& c = clipper();
    c.clipPosition = centre;
    c.radius = radius;
    c.segmentCount = segments;
    t.ExecuteClip(c);
  }

  static burrow::DestructibleBlock& block(burrow::DestructibleTerrain& t, int x, int y) {
    return *t.blocks[static_cast<std::size_t>(x + t.resolutionX * y)];
  }
  static double area(const burrow::PolygonSet& set) {
    return static_cast<double>(burrow::BlockGeometry::TwiceArea(set)) * 0.5 / 1e10;
  }
  // The top face's triangles (the first `top` indices) summed, world units².
  static double top_face_area(const platform::Mesh& m) {
    double sum = 0;
    for (std::size_t t = 0; t + 2 < m.triangles.size(); t += 3) {
      const platform::Vec3 a = m.vertices[m.triangles[t]], b = m.vertices[m.triangles[t + 1]],
                           c = m.vertices[m.triangles[t + 2]];
      if (a.z != 0 || b.z != 0 || c.z != 0) continue;  // wall triangles reach down
      // The top face is wound clockwise in (x, y): its triangles count negative here.
      sum -= 0.5 * ((static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
                    (static_cast<double>(b.y) - a.y) * (static_cast<double>(c.x) - a.x));
    }
    return sum;
  }

 private:
  platform::Ref<burrow::AntClipper> clipper_;
};

}  // namespace burrow_test
