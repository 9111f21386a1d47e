/*
 * Gives a collider a shape on an object that is moved, turned or scaled, then checks what it
 * reports in world space: bounds, contained points and surface triangles. The table tests keep a
 * setter callback per row and call it while the component is being added, then compare with
 * numbers worked out by hand. The last test clones a template and shows that the shape travels
 * with the copy while the template itself stays out of the simulation.
 */
#include <gtest/gtest.h>

#include <functional>

#include "physics_fixture.hpp"

using namespace platform;

namespace {

class ColliderShapes : public burrow_test::PhysicsTest {
 protected:
  // Bits 0, 1 and 2 of the index choose the sign of x, y and z, so vertex 5 (binary 101) is (half,
  // -half, half). The index list in cube_triangles depends on this numbering.
  static std::vector<Vec3> cube_vertices(float half) {
    std::vector<Vec3> v;
    for (int i = 0; i < 8; ++i)
      v.emplace_back((i & 1) ? half : -half, (i & 2) ? half : -half, (i & 4) ? half : -half);
    return v;
  }
  // A closed cube, wound any which way: containment must not care.
  static std::vector<std::uint32_t> cube_triangles() {
    // Two triangles per face, in the order -z, +z, -x, +x, -y, +y; 0, 1, 3, 2 are the corners with
    // bit 2 clear, hence the -z face.
    return {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 2, 6, 0, 6, 4,
            1, 5, 7, 1, 7, 3, 0, 4, 5, 0, 5, 1, 2, 3, 7, 2, 7, 6};
  }
};

void expect_near(Vec3 got, Vec3 want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
  EXPECT_NEAR(got.z, want.z, 1e-4f) << what;
}

TEST_F(ColliderShapes, BoundsAndContainmentFollowTheObjectsTransform) {
  struct Probe {
    Vec3 point;
    bool inside;
  };
  // The shape is set in local space; bounds and probes are in world space, after scale, rotation
  // and position.
  struct Case {
    const char* name;
    Vec3 position;
    Vec3 euler;
    Vec3 scale;
    std::function<void(Collider&)> shape;
    Bounds bounds;
    std::vector<Probe> probes;
  };
  // The table's lambdas capture these arrays by reference, so they must outlive it. The
  // tetrahedron holds points with x + y + z up to 1: local (0.5, 0.5, 0.5) is within its bounds
  // yet outside the hull.
  const std::vector<Vec3> tetra = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  const std::vector<Vec3> cube = cube_vertices(0.5f);
  const std::vector<std::uint32_t> cube_tris = cube_triangles();
  // The capsule's height of 3 includes its caps, which are centred at x = ±1. Probe (1.35, 0.4, 0)
  // is about 0.53 from a cap centre, so it falls outside the 0.5 radius though inside the bounds.
  const std::vector<Case> cases = {
      // Turned 90° about y, local +x points to world -z: the offset centre lands at z = -1.
      {"offset box, turned",
       {10, 0, 0},
       {0, 90, 0},
       {1, 1, 1},
       [](Collider& c) { c.set_box({1, 0, 0}, {2, 2, 2}); },
       {{9, -1, -2}, {11, 1, 0}},
       {{{10, 0, -1.9f}, true}, {{10, 0, 0.1f}, false}, {{11.1f, 0, -1}, false}}},
      // A stretched sphere grows with its largest scale, like the simulated one.
      {"sphere, stretched",
       {0, 0, 0},
       {0, 0, 0},
       {1, 3, 1},
       [](Collider& c) { c.set_sphere({0, 1, 0}, 0.5f); },
       {{-1.5f, 1.5f, -1.5f}, {1.5f, 4.5f, 1.5f}},
       {{{0, 4.4f, 0}, true}, {{1, 3, 1}, true}, {{1.2f, 3, 1.2f}, false}}},
      {"capsule along x",
       {0, 0, 0},
       {0, 0, 0},
       {1, 1, 1},
       [](Collider& c) { c.set_capsule({0, 0, 0}, 0.5f, 3, Axis::X); },
       {{-1.5f, -0.5f, -0.5f}, {1.5f, 0.5f, 0.5f}},
       {{{1.4f, 0, 0}, true}, {{0, 0.49f, 0}, true}, {{0, 0.51f, 0}, false},
        {{1.35f, 0.4f, 0}, false}}},
      {"hull, moved",
       {0, 0, 2},
       {0, 0, 0},
       {1, 1, 1},
       [&](Collider& c) { c.set_convex_hull(tetra); },
       {{0, 0, 2}, {1, 1, 3}},
       {{{0.2f, 0.2f, 2.2f}, true}, {{0.5f, 0.5f, 2.5f}, false}, {{-0.01f, 0.1f, 2.1f}, false}}},
      {"closed mesh, scaled",
       {0, 0, 0},
       {0, 0, 0},
       {2, 2, 2},
       [&](Collider& c) { c.set_triangle_mesh(cube, cube_tris); },
       {{-1, -1, -1}, {1, 1, 1}},
       {{{0.9f, 0.9f, 0.9f}, true}, {{0.1f, -0.3f, 0.2f}, true}, {{1.1f, 0, 0}, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Object& o = object(c.name, c.position);
    o.set_euler_angles(c.euler);
    o.set_local_scale(c.scale);
    Collider& col = o.add_component<Collider>([&](Collider& x) { c.shape(x); });
    ASSERT_FALSE(col.empty());
    const Bounds b = col.bounds();
    expect_near(b.min, c.bounds.min, "bounds min");
    expect_near(b.max, c.bounds.max, "bounds max");
    for (const Probe& p : c.probes)
      EXPECT_EQ(col.contains(p.point), p.inside)
          << "(" << p.point.x << ", " << p.point.y << ", " << p.point.z << ")";
  }
}

TEST_F(ColliderShapes, WorldTrianglesFaceOutwardAndCoverTheSurface) {
  struct Case {
    const char* name;
    std::function<void(Collider&)> shape;
    float area;  // of the surface, world units
  };
  const std::vector<Vec3> tetra = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  // Three right-angled faces of 0.5 each, plus the slanted one with sides of √2.
  const float tetra_area = 1.5f + std::sqrt(3.f) / 2;
  const Case cases[] = {
      {"box", [](Collider& c) { c.set_box({0.5f, 0, 0}, {1, 2, 3}); }, 2 * (2 + 6 + 3) * 4.f},
      {"hull", [&](Collider& c) { c.set_convex_hull(tetra); }, tetra_area * 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Object& o = object(c.name, {3, 1, -2});
    o.set_euler_angles({30, 45, 10});
    o.set_local_scale({2, 2, 2});  // a uniform scale of 2 quadruples the area
    Collider& col = o.add_component<Collider>([&](Collider& x) { c.shape(x); });
    std::vector<Vec3> v;
    std::vector<std::uint32_t> t;
    col.append_world_triangles(v, t);
    ASSERT_FALSE(t.empty());
    ASSERT_EQ(t.size() % 3, 0u);
    // The mean of the vertices lies inside a convex shape, so an outward normal points away from
    // it. The check would not hold for a concave mesh.
    Vec3 middle{0, 0, 0};
    for (Vec3 p : v) middle += p;
    middle /= static_cast<float>(v.size());
    float area = 0;
    for (std::size_t i = 0; i < t.size(); i += 3) {
      const Vec3 a = v[t[i]], b = v[t[i + 1]], d = v[t[i + 2]];
      const Vec3 n = glm::cross(b - a, d - a);
      // The cross product's length is twice the triangle's area. The total catches missing or
      // doubled triangles, which the facing check alone would let through.
      area += glm::length(n) / 2;
      EXPECT_GT(glm::dot(n, (a + b + d) / 3.f - middle), 0) << "triangle " << i / 3 << " faces in";
    }
    EXPECT_NEAR(area, c.area, c.area * 1e-4f);
  }
}

TEST_F(ColliderShapes, CopiesKeepTheShapeButNotTheWorld) {
  Object& tmpl = scene().create_template("cell");
  const std::vector<Vec3> tetra = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  Collider& original = tmpl.add_component<Collider>([&](Collider& c) {
    c.set_convex_hull(tetra);
    c.set_trigger(true);
  });
  EXPECT_FALSE(original.in_simulation());
  Object& copy = scene().instantiate(tmpl, {5, 0, 0}, Quat(1, 0, 0, 0));
  Collider* c = copy.get_component<Collider>();
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->in_simulation());
  EXPECT_TRUE(c->is_trigger());
  EXPECT_EQ(c->points(), tetra);
  // In the copy's own space this is (0.2, 0.2, 0.2), inside the tetrahedron.
  EXPECT_TRUE(c->contains({5.2f, 0.2f, 0.2f}));
  EXPECT_FALSE(original.in_simulation()) << "the template stays out";
}

}  // namespace
