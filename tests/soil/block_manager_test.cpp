/*
 * Checks how BlockManager clones cubes from a template in three ways: a batch at fixed spawn
 * points, a filled loop cell, and a single rock cube with random scatter. The fixture builds the
 * terrain settings, template, parent and spawn points; tests then count and inspect the clones
 * through their Item components. Batches from CreateBlock pass a time gate, cancreate, so those
 * tests step frames between calls, while the direct methods are called back to back.
 */
#include "soil/block_manager.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "platform/physics/rigidbody.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "soil/item.hpp"
#include "soil_fixture.hpp"

using burrow::BlockManager;
using burrow::Item;
using platform::Object;
using platform::Vec2;
using platform::Vec3;

namespace {

class BlockManagerTest : public burrow_test::SoilTest {
 protected:
  // The template is rotated, kinematic and labelled "Template" so that the clones show what was
  // copied and what was changed: rotation stays, is_kinematic is cleared, and the zone name is
  // replaced only for zone two.
  BlockManagerTest() {
    terrain([](burrow::DestructibleTerrain& t) {
      t.YValueDiffrentColor = 4;
      t.Zone2Blockmaterial2 = burrow::NamedMaterial("Zone2Cube");
    });
    cube_ = &scene().create_template("Cube");
    cube_->set_rotation(platform::quat_from_euler({0, 45, 0}));
    cube_->add_component<Item>([](Item& i) { i.Zonename = "Template"; });
    cube_->add_component<platform::Rigidbody>([](platform::Rigidbody& b) { b.is_kinematic = true; });
    cube_->add_component<platform::MeshRenderer>([](platform::MeshRenderer& r) {
      r.set_material("Soil1");
    });
    parent_ = &scene().create_object("Cubes");
    manager_ = &scene().create_object("BlockManager").add_component<BlockManager>(
        [&](BlockManager& m) {
          m.Block.Cube = cube_;
          m.Block.EffectOffset = {0, 1, 0};
          // Six points at x = 0 to 5, so a cube's x tells which spawn point it came from.
          for (int i = 0; i < 6; ++i) {
            Object& at = scene().create_object("InstTrans");
            at.set_position({static_cast<float>(i), 0, 0});
            m.Block.InstTrans.emplace_back(&at);
          }
          m.RoundBlock.Cube = cube_;
          m.RoundBlock.BlockParent = parent_;
          m.RoundBlock.EffectOffset = {0.1f, 0.2f, 0};
          // Copied after RoundBlock is filled in, so rock cubes get the same template, parent and
          // offset; a test that changes RoundBlock later doesn't change this copy.
          m.RoundBlockRock = m.RoundBlock;
        });
  }

  // Finds cubes by their Item. The template has one too but isn't returned, so an empty result
  // means nothing was spawned.
  std::vector<Object*> cubes() {
    std::vector<Object*> out;
    for (auto* item : scene().find_objects_of_type<Item>()) out.push_back(&item->object());
    return out;
  }

  Object* cube_;
  Object* parent_;
  BlockManager* manager_;
};

TEST_F(BlockManagerTest, ADigSpawnDropsCreateBlockRateCubesAtTheSpawnPoints) {
  struct Case {
    const char* zone;
    const char* material;
    const char* itemZone;
  };
  for (const Case c : {Case{"Zone1", "Soil1", "Template"}, Case{"Zone2", "Zone2Cube", "Zone2"}}) {
    for (Object* o : cubes()) scene().destroy(*o);
    frames(20);  // the gate opens again, the old cubes go
    manager_->CreateBlock({50, 50, 50}, c.zone);
    const auto spawned = cubes();
    ASSERT_EQ(spawned.size(), 4u) << c.zone;
    std::set<float> xs;
    for (Object* o : spawned) {
      xs.insert(o->position().x);
      EXPECT_EQ(o->position().y, 1) << "the spawn point plus EffectOffset; pos is not used";
      EXPECT_EQ(o->parent(), nullptr);
      // A quaternion and its negative describe the same rotation, so the absolute dot product is
      // compared with 1 instead of the components.
      EXPECT_GT(std::fabs(glm::dot(o->rotation(), cube_->rotation())), 1 - 1e-6f);
      EXPECT_FALSE(o->get_component<platform::Rigidbody>()->is_kinematic);
      EXPECT_EQ(o->get_component<platform::MeshRenderer>()->material.name, c.material);
      EXPECT_EQ(o->get_component<Item>()->Zonename, c.itemZone);
    }
    // A set drops duplicates, so four cubes with four different x values also show that no spawn
    // point was used twice.
    EXPECT_EQ(xs, (std::set<float>{0, 1, 2, 3})) << "the first four spawn points";
    EXPECT_TRUE(logged("CreateBlock"));
    EXPECT_TRUE(logged("4"));
    EXPECT_FALSE(manager_->cancreate);
  }
}

// A call while the gate is closed is dropped, not queued: the one at 0.1 s adds nothing, then or
// later, and the total goes from 4 straight to 8 with the third call.
TEST_F(BlockManagerTest, DigSpawnsComeAtLeastCanCreateTimeApart) {
  manager_->CreateBlock({}, "Zone1");
  frames(6);  // 0.1 s
  manager_->CreateBlock({}, "Zone1");
  EXPECT_EQ(cubes().size(), 4u);
  frames(7);  // past 0.2 s since the first
  EXPECT_TRUE(manager_->cancreate);
  manager_->CreateBlock({}, "Zone1");
  EXPECT_EQ(cubes().size(), 8u);
}

// The batch size is the smaller of createBlockRate and the number of spawn points, here 6 of 9. A
// rate of 0 spawns nothing and leaves the gate open.
TEST_F(BlockManagerTest, ARateBeyondTheSpawnPointsStopsAtTheLastPoint) {
  manager_->createBlockRate = 9;
  manager_->CreateBlock({}, "Zone1");
  EXPECT_EQ(cubes().size(), 6u);
  frames(20);
  manager_->createBlockRate = 0;
  manager_->CreateBlock({}, "Zone1");
  EXPECT_EQ(cubes().size(), 6u);
  EXPECT_TRUE(manager_->cancreate) << "no cube, no closed gate";
}

TEST_F(BlockManagerTest, WithoutATemplateNothingSpawns) {
  manager_->Block.Cube = nullptr;
  manager_->RoundBlock.Cube = nullptr;
  // An offset and a loop around it are supplied, so the missing template is the one reason left
  // for CreateBlockDirect to spawn nothing.
  manager_->roundBlockOffsets = {{0, 0, 0}};
  manager_->CreateBlock({}, "Zone1");
  const std::vector<Vec2> loop{{-5, -5}, {5, -5}, {5, 5}, {-5, 5}};
  manager_->CreateBlockDirect({0, 0, 0}, loop);
  EXPECT_TRUE(cubes().empty());
  EXPECT_TRUE(manager_->cancreate);
}

// Nine offsets on two layers make 18 cubes. The lower layer lies at EffectOffset.y = 0.2 and the
// next one 0.5 higher, at 0.7.
TEST_F(BlockManagerTest, ALoopCellGetsOffsetsTimesLayersCubesInsideTheLoop) {
  for (int i = -1; i <= 1; ++i)
    for (int j = -1; j <= 1; ++j)
      manager_->roundBlockOffsets.push_back({0.25f * static_cast<float>(i), 0, 0.25f * static_cast<float>(j)});
  const std::vector<Vec2> loop{{0, 0}, {4, 0}, {4, 4}, {0, 4}};
  manager_->CreateBlockDirect({2, 0, 2}, loop);
  auto spawned = cubes();
  ASSERT_EQ(spawned.size(), 18u);
  std::map<float, int> layers;
  for (Object* o : spawned) {
    ++layers[o->position().y];
    EXPECT_EQ(o->parent(), parent_);
    EXPECT_FALSE(o->get_component<platform::Rigidbody>()->is_kinematic);
  }
  EXPECT_EQ(layers, (std::map<float, int>{{0.2f, 9}, {0.7f, 9}}));

  // Spots outside the loop get none: a loop through the cell's middle keeps the left third.
  for (Object* o : spawned) scene().destroy(*o);
  frames(1);
  // With EffectOffset.x = 0.1 the columns lie at x = 1.85, 2.1 and 2.35, so an edge at 2.05 keeps
  // the first: three spots on two layers make 6. The offset must be added before the loop test, or
  // the column at 2.0 would count too.
  const std::vector<Vec2> half{{0, 0}, {2.05f, 0}, {2.05f, 4}, {0, 4}};
  manager_->CreateBlockDirect({2, 0, 2}, half);
  EXPECT_EQ(cubes().size(), 2u * 3);
}

TEST_F(BlockManagerTest, LoopCubesPastTheZoneRowPlusTwoAreZoneTwo) {
  manager_->roundBlockOffsets = {{0, 0, 0}};
  manager_->RoundBlock.EffectOffset = {0, 0, 0};
  // One layer and one offset make one cube per call, so the last entry of cubes() is taken as the
  // cube just spawned.
  manager_->RoundBlockRateY = 1;
  const std::vector<Vec2> loop{{-10, -10}, {10, -10}, {10, 10}, {-10, 10}};
  struct Case {
    float z;
    const char* zone;
  };
  for (const Case c : {Case{6.0f, "Template"}, Case{6.01f, "Zone2"}, Case{-3, "Template"}}) {
    manager_->CreateBlockDirect({0, 0, c.z}, loop);
    Object* o = cubes().back();
    EXPECT_EQ(o->get_component<Item>()->Zonename, c.zone) << c.z;
  }
}

// The spot is (1, 2, 3) plus EffectOffset, so (1.1, 2.2, 3). The scatter is random in x and z but
// not in y, hence twenty cubes checked against bounds, with a small margin for float rounding. No
// frames pass between the calls, so the gate of CreateBlock doesn't apply here.
TEST_F(BlockManagerTest, ARockCubeLandsWithinHalfAUnitOfItsSpot) {
  for (int i = 0; i < 20; ++i) manager_->CreateRoundBlockDirect({1, 2, 3});
  for (Object* o : cubes()) {
    const Vec3 p = o->position() - Vec3(1.1f, 2.2f, 3);
    EXPECT_LE(std::fabs(p.x), 0.5f + 1e-6f);
    EXPECT_LE(std::fabs(p.z), 0.5f + 1e-6f);
    EXPECT_NEAR(p.y, 0, 1e-6f);
    EXPECT_EQ(o->parent(), parent_);
  }
  EXPECT_EQ(cubes().size(), 20u);
}

}  // namespace
