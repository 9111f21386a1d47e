/*
 * Feeds small hand-built outlines to the triangulator and checks the index triples it appends to
 * the caller's vector. Coverage is judged by area rather than by exact triangles, so a different
 * but valid split of an outline still passes. The two geometric predicates, containment and
 * winding, are tested directly, and the last test gives ranges and indices that don't fit the
 * vertices.
 */
#include "soil/triangulate.hpp"

#include <gtest/gtest.h>

#include <vector>

using burrow::Triangulate;
using platform::Vec2;
using platform::Vec3;

namespace {

// Half the cross product of the edges from a, ignoring z: negative when a, b, c run clockwise.
// Points (0,0), (1,0), (0,1) give +0.5.
double signed_area(const std::vector<Vec3>& v, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  return 0.5 * ((static_cast<double>(v[b].x) - v[a].x) * (static_cast<double>(v[c].y) - v[a].y) -
                (static_cast<double>(v[b].y) - v[a].y) * (static_cast<double>(v[c].x) - v[a].x));
}

TEST(TriangulateTest, ThreePointsMakeOneTriangleWithoutTheClockwiseTest) {
  // Counter-clockwise: the ear test would refuse it, three points skip the test.
  const std::vector<Vec3> v{{9, 9, 0}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  std::vector<std::uint32_t> tris;
  // The end index is exclusive, and the output indexes the whole vector: range 1 to 4 yields 1, 2,
  // 3, leaving out the point at 0.
  Triangulate::Execute(v, 1, 4, tris);
  EXPECT_EQ(tris, (std::vector<std::uint32_t>{1, 2, 3}));
  tris.clear();
  Triangulate::Execute(v, 1, 3, tris);
  EXPECT_TRUE(tris.empty()) << "two points make nothing";
}

TEST(TriangulateTest, ConcaveClockwiseOutlinesAreCoveredExactly) {
  struct Case {
    const char* name;
    std::vector<Vec3> ring;  // clockwise
    double area;
  };
  // Areas by hand: the notch removes a triangle 0.2 wide and 0.5 deep, leaving 0.95; the comb is 5
  // × 2 less two unit gaps, 8.
  const Case cases[] = {
      {"square", {{0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {0, 0, 0}}, 1.0},
      {"L", {{0, 0, 0}, {0, 2, 0}, {1, 2, 0}, {1, 1, 0}, {2, 1, 0}, {2, 0, 0}}, 3.0},
      {"notched",
       {{0, 0, 0}, {0, 1, 0}, {0.4f, 1, 0}, {0.5f, 0.5f, 0}, {0.6f, 1, 0}, {1, 1, 0}, {1, 0, 0}},
       1.0 - 0.5 * 0.2 * 0.5},
      {"comb",
       {{0, 0, 0}, {0, 2, 0}, {1, 2, 0}, {1, 1, 0}, {2, 1, 0}, {2, 2, 0}, {3, 2, 0}, {3, 1, 0},
        {4, 1, 0}, {4, 2, 0}, {5, 2, 0}, {5, 0, 0}},
       8.0},
  };
  for (const Case& c : cases) {
    std::vector<std::uint32_t> tris;
    Triangulate::Execute(c.ring, 0, static_cast<int>(c.ring.size()), tris);
    // A simple ring of n points splits into n - 2 triangles, so the six-point L must give 12
    // indices.
    ASSERT_EQ(tris.size(), 3 * (c.ring.size() - 2)) << c.name;
    double sum = 0;
    for (std::size_t t = 0; t < tris.size(); t += 3) {
      const double a = signed_area(c.ring, tris[t], tris[t + 1], tris[t + 2]);
      EXPECT_LE(a, 0) << c.name << ": every triangle keeps the ring's clockwise winding";
      sum -= a;
    }
    EXPECT_NEAR(sum, c.area, 1e-6) << c.name;
  }
}

TEST(TriangulateTest, ContainmentIsStrictAndEitherWinding) {
  const Vec2 a{0, 0}, b{0, 2}, c{2, 0};
  struct Case {
    Vec2 p;
    bool inside;
  };
  // After the first, inner point come two on edges, one on a corner and two outside.
  const Case cases[] = {{{0.5f, 0.5f}, true}, {{0, 1}, false}, {{1, 1}, false},
                        {{0, 0}, false},      {{2, 2}, false}, {{-0.1f, 0.5f}, false}};
  for (const Case& k : cases) {
    EXPECT_EQ(Triangulate::TriangleContainsPoint(a, b, c, k.p), k.inside) << k.p.x << "," << k.p.y;
    EXPECT_EQ(Triangulate::TriangleContainsPoint(a, c, b, k.p), k.inside) << k.p.x << "," << k.p.y;
  }
  EXPECT_TRUE(Triangulate::TriangleIsClockwise(a, b, c));
  EXPECT_FALSE(Triangulate::TriangleIsClockwise(a, c, b));
  EXPECT_TRUE(Triangulate::TriangleIsClockwise({0, 0}, {1, 1}, {2, 2})) << "a line counts";
}

TEST(TriangulateTest, OutOfRangeInputMakesNothing) {
  const std::vector<Vec3> v{{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
  std::vector<std::uint32_t> tris;
  Triangulate::Execute(v, 0, 5, tris);
  // From -1 to 2 is three indices, so the range isn't refused merely for having too few points.
  Triangulate::Execute(v, -1, 2, tris);
  const std::vector<std::uint32_t> ring{0, 1, 7};
  Triangulate::ExecuteRing(v, ring, tris);
  EXPECT_TRUE(tris.empty());
}

}  // namespace
