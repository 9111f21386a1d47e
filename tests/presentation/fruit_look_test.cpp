/*
 * Checks that a copied field cube takes on the look of its fruit: a body mesh picked through
 * FruitShapeOf and two smaller parts under a "Look" child, in the material the level gave. The
 * fixture registers the engine and game types and loads the cube template from the asset folder.
 * Each test then asks cube() for a copy and reads its children by name, so the names "Look",
 * "Body", "PartA" and "PartB" are part of what is checked.
 */
#include "presentation/fruit_look.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game_types.hpp"
#include "platform/app/engine_systems.hpp"
#include "platform/data/resources.hpp"
#include "platform/data/type_registry.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "soil/item.hpp"
#include "support/scene_fixture.hpp"

using namespace burrow;
using platform::PrimitiveKind;

namespace {

class FruitLooks : public burrow_test::SceneTest {
 protected:
  FruitLooks() {
    platform::register_engine_types(registry_);
    register_game_types(registry_);
    registry_.install();
    platform::install_engine_systems(scene());
    resources_ = &scene().add_system<platform::Resources>(scene(), registry_, BURROW_ASSETS);
  }
  // A copy of the shipped field cube holding `fruit`, with `material` as a level would set it.
  platform::Object& cube(const std::string& fruit, const std::string& material) {
    // The edits are made on the loaded template itself, before instantiate(), so the copy starts
    // life with its fruit and material set. Both fields are written on each call, so a value from
    // the previous fruit cannot linger.
    platform::Object* original = resources_->load("Templates/FieldCube");
    EXPECT_NE(original, nullptr);
    original->get_component<Item>()->fruitName = fruit;
    original->get_component<platform::MeshRenderer>()->set_material(material);
    return scene().instantiate(*original, {0, 0.55f, 0}, platform::Quat(1, 0, 0, 0));
  }
  static PrimitiveKind mesh(const platform::Object* o) {
    // A null object reads as None, so a missing child shows up as a failed comparison and not as a
    // crash.
    return o ? o->get_component<platform::MeshFilter>()->primitive : PrimitiveKind::None;
  }
  platform::TypeRegistry registry_;
  platform::Resources* resources_ = nullptr;
};

TEST_F(FruitLooks, EachFruitWearsItsOwnBodyInTheLevelsMaterialWithItsParts) {
  std::set<PrimitiveKind> bodies;
  for (const char* fruit : {"Apple", "Pear", "PearTwo", "Kiwi", "Strawberry", "StrawberryInit"}) {
    SCOPED_TRACE(fruit);
    const FruitShape* shape = FruitShapeOf(fruit);
    ASSERT_NE(shape, nullptr);
    // insert() reports false when the body kind is already in the set, which outlives the loop, so
    // two fruits with one body fail here.
    EXPECT_TRUE(bodies.insert(shape->body).second) << "no two fruit share a silhouette";
    platform::Object& c = cube(fruit, fruit);
    const platform::Object* look = c.find_child("Look");
    ASSERT_NE(look, nullptr);
    EXPECT_TRUE(look->active_self());
    EXPECT_EQ(mesh(&c), PrimitiveKind::None) << "the cube itself no longer draws";
    EXPECT_EQ(c.get_component<platform::MeshRenderer>()->material.name, fruit)
        << "but keeps the material a pick-up copies";
    const platform::Object* body = look->find_child("Body");
    EXPECT_EQ(mesh(body), shape->body);
    EXPECT_EQ(body->get_component<platform::MeshRenderer>()->material.name, fruit);
    for (const char* part : {"PartA", "PartB"}) {
      const platform::Object* p = look->find_child(part);
      ASSERT_NE(p, nullptr);
      EXPECT_TRUE(p->active_self()) << part;
      EXPECT_NE(mesh(p), PrimitiveKind::None) << part;
      EXPECT_FALSE(platform::shared_primitive(mesh(p)).vertices.empty()) << part;
    }
    EXPECT_FALSE(platform::shared_primitive(shape->body).vertices.empty());
    EXPECT_TRUE(platform::shared_primitive(shape->body).valid());
  }
}

TEST_F(FruitLooks, AnUnknownFruitStaysThePlainCube) {
  EXPECT_EQ(FruitShapeOf("Banana"), nullptr);
  // The material belongs to a known fruit, so only the name "Banana" can be what keeps the plain
  // box.
  platform::Object& c = cube("Banana", "Apple");
  EXPECT_EQ(mesh(&c), PrimitiveKind::Box);
  EXPECT_FALSE(c.find_child("Look")->active_self());
}

}  // namespace
