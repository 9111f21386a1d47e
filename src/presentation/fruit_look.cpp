#include "presentation/fruit_look.hpp"

#include <array>

#include "platform/render/mesh_renderer.hpp"
#include "platform/scene/object.hpp"
#include "soil/item.hpp"

namespace burrow {

namespace {

using P = platform::PrimitiveKind;

// Stems and leaves sit on each body's top; the numbers follow the body profiles.
constexpr std::array<FruitShape, 6> kShapes{{
    {"Apple",
     P::AppleBody,
     {P::FruitStem, "Stem", {0, 0.36f, 0}, 0},
     {P::FruitLeaf, "Leaf", {0.02f, 0.44f, 0}, 30}},
    {"Pear",
     P::PearBody,
     {P::FruitStem, "Stem", {0, 0.46f, 0}, 0},
     {P::FruitLeaf, "Leaf", {0.02f, 0.54f, 0}, 200}},
    {"PearTwo",
     P::PearLongBody,
     {P::FruitStem, "Stem", {0, 0.46f, 0}, 0},
     {P::FruitLeaf, "Leaf", {0.02f, 0.54f, 0}, 110}},
    {"Kiwi",
     P::KiwiBody,
     {P::KiwiFace, "KiwiFlesh", {0, 0.02f, 0}, 0},
     {P::KiwiCore, "KiwiCore", {0, 0.02f, 0}, 0}},
    {"Strawberry",
     P::BerryBody,
     {P::BerryCrown, "Leaf", {0, 0.38f, 0}, 0},
     {P::BerrySeeds, "Seed", {0, 0, 0}, 0}},
    {"StrawberryInit",
     P::BerryRoundBody,
     {P::BerryCrown, "Leaf", {0, 0.3f, 0}, 36},
     {P::BerryRoundSeeds, "Seed", {0, 0, 0}, 0}},
}};

void Dress(platform::Object* part, const FruitPart& look) {
  if (!part) return;
  part->set_active(look.mesh != P::None);
  if (look.mesh == P::None) return;
  if (auto* filter = part->get_component<platform::MeshFilter>()) filter->primitive = look.mesh;
  if (auto* renderer = part->get_component<platform::MeshRenderer>())
    renderer->set_material(look.material);
  part->set_local_position(look.position);
  part->set_local_euler_angles({0, look.turn, 0});
}

}  // namespace

const FruitShape* FruitShapeOf(std::string_view fruitName) noexcept {
  for (const FruitShape& s : kShapes)
    if (fruitName == s.fruit) return &s;
  return nullptr;
}

void FruitLook::awake() {
  const Item* item = object().get_component<Item>();
  const FruitShape* shape = item ? FruitShapeOf(item->fruitName) : nullptr;
  platform::Object* look = object().find_child("Look");
  if (!shape || !look) {
    if (look) look->set_active(false);
    return;  // the plain cube stays
  }
  // The cube itself keeps its material (a pick-up copies it) but draws nothing: the fruit
  // stands in for it, larger and lifted so it sits half out of the soil.
  auto* filter = object().get_component<platform::MeshFilter>();
  const auto* own = object().get_component<platform::MeshRenderer>();
  if (filter) filter->primitive = P::None;
  look->set_active(true);
  if (platform::Object* body = look->find_child("Body")) {
    if (auto* f = body->get_component<platform::MeshFilter>()) f->primitive = shape->body;
    if (auto* r = body->get_component<platform::MeshRenderer>(); r && own)
      r->material = own->material;
  }
  Dress(look->find_child("PartA"), shape->a);
  Dress(look->find_child("PartB"), shape->b);
}

}  // namespace burrow
