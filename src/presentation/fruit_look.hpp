#pragma once
// Dresses a fruit cube as the fruit its Item names, so each of the six reads by its shape as well
// as its colour (docs/LOOK.md). The cube's child "Look" holds "Body" (the fruit's silhouette in
// the cube's own material, which stays the level's: a carried copy takes it) and the parts
// "PartA" and "PartB" (stem, leaf, crown, seeds or cut face in their own materials); the cube
// itself then draws nothing. An unknown fruit keeps the plain cube.

#include <string_view>

#include "platform/render/primitives.hpp"
#include "platform/scene/behaviour.hpp"

namespace burrow {

struct FruitPart {
  platform::PrimitiveKind mesh = platform::PrimitiveKind::None;  // None: the part is hidden
  const char* material = "";
  platform::Vec3 position{0, 0, 0};  // [body units] where it sits on the body
  float turn = 0;                    // [degrees] about the body's up axis
};

struct FruitShape {
  const char* fruit = "";
  platform::PrimitiveKind body = platform::PrimitiveKind::Box;
  FruitPart a;
  FruitPart b;
};

// The shape of a fruit by its registry name; null for any other name.
[[nodiscard]] const FruitShape* FruitShapeOf(std::string_view fruitName) noexcept;

class FruitLook : public platform::Behaviour {
 protected:
  void awake() override;
};

}  // namespace burrow
