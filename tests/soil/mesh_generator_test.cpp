/*
 * Checks the mesh a MeshGenerator builds from the ant trail published through LoopTrail::Leader. A
 * FakeLeader supplies ant positions and indices, the fixture wires two mesh objects to the
 * generator, and stepping frames makes it build both meshes and show them for a moment. The leader
 * and its trail are set up before the first frame, since the shape is already checked after that
 * frame.
 */
#include "soil/mesh_generator.hpp"

#include <gtest/gtest.h>

#include "fake_leader.hpp"
#include "platform/anim/animator.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "support/scene_fixture.hpp"

using burrow::MeshGenerator;
using burrow_test::FakeLeader;
using platform::Object;
using platform::Vec3;

namespace {

class MeshGeneratorTest : public burrow_test::SceneTest {
 protected:
  // Both renderers start disabled, so a later shown() can only be true if the generator switched
  // them on.
  MeshGenerator& generator() {
    Object& a = scene().create_object("Fan");
    Object& b = scene().create_object("Fan1");
    auto& fa = a.add_component<platform::MeshFilter>();
    auto& fb = b.add_component<platform::MeshFilter>();
    a.add_component<platform::MeshRenderer>().set_enabled(false);
    b.add_component<platform::MeshRenderer>().set_enabled(false);
    auto& aa = a.add_component<platform::Animator>();
    auto& ab = b.add_component<platform::Animator>();
    return scene().create_object("MeshGenerator").add_component<MeshGenerator>([&](MeshGenerator& g) {
      g.MF = &fa;
      g.MF1 = &fb;
      g.anim = &aa;
      g.anim1 = &ab;
    });
  }
  static bool shown(const MeshGenerator& g) {
    return g.MF->object().get_component<platform::MeshRenderer>()->enabled() &&
           g.MF1->object().get_component<platform::MeshRenderer>()->enabled();
  }
};

TEST_F(MeshGeneratorTest, TheFanSpansTheTrailAndFlashesForAFifthOfASecond) {
  FakeLeader& leader = scene().create_object("Leader").add_component<FakeLeader>();
  leader.make_trail(scene(), {{0, 0}, {2, 0}, {2, 2}, {0, 2}});
  leader.antIndex = 4;
  MeshGenerator& g = generator();
  frames(1);
  EXPECT_TRUE(logged("CreateShape  4"));
  // Vertex 0 is the mean of the ant positions, here (0+2+2+0)/4 = 1 on x and z; ant i follows at
  // vertex i + 1.
  const std::vector<Vec3> expected{{1, 0, 1}, {0, 0, 0}, {2, 0, 0}, {2, 0, 2}, {0, 0, 2}};
  EXPECT_EQ(g.vertices, expected);
  EXPECT_EQ(g.vertices1, expected);
  // Ant k of index m: (m − 1, 0, m); the last closes back over the first two.
  EXPECT_EQ(g.triangles, (std::vector<int>{0, 0, 1, 1, 0, 2, 2, 0, 3, 3, 0, 4, 1, 3, 0}));
  // The same faces with their corners reversed, (1, 0, 2) becoming (2, 0, 1), so the second mesh
  // faces the opposite way.
  EXPECT_EQ(g.triangles1, (std::vector<int>{1, 0, 0, 2, 0, 1, 3, 0, 2, 4, 0, 3, 0, 3, 1}));
  ASSERT_TRUE(g.mesh);
  EXPECT_EQ(g.MF->mesh, g.mesh);
  EXPECT_EQ(g.MF1->mesh, g.mesh1);
  EXPECT_EQ(g.mesh->vertices, expected);
  // The zero-area first face (0, 0, 1) is kept too; only indices outside the vertex list cost a
  // face its place.
  EXPECT_EQ(g.mesh->triangles.size(), g.triangles.size());
  EXPECT_TRUE(g.mesh->valid());
  EXPECT_TRUE(g.anim->is_trigger_set("Animate"));
  EXPECT_TRUE(g.anim1->is_trigger_set("Animate"));
  EXPECT_TRUE(shown(g));
  frames(12);  // 0.2 s
  EXPECT_FALSE(shown(g));
}

TEST_F(MeshGeneratorTest, AnEmptyOrOddTrailGivesAValidMesh) {
  FakeLeader& leader = scene().create_object("Leader").add_component<FakeLeader>();
  leader.make_trail(scene(), {{1, 1}, {3, 1}});
  leader.indices = {0, 7};  // index 0 reaches below vertex 0, 7 past the end
  leader.antIndex = 2;
  MeshGenerator& g = generator();
  frames(1);
  EXPECT_TRUE(g.mesh->valid());
  EXPECT_TRUE(g.mesh->triangles.empty()) << "every face names a missing vertex";

  // Cleared before the second generator's first frame, so that one runs with no leader and falls
  // back to a single vertex at the origin.
  burrow::LoopTrail::Leader = nullptr;
  MeshGenerator& lone = generator();
  frames(1);
  EXPECT_EQ(lone.vertices, (std::vector<Vec3>{{0, 0, 0}}));
  EXPECT_TRUE(lone.mesh->valid());
}

}  // namespace
