#pragma once
// Procedural low-poly meshes. Every face has its own vertices, so shading stays flat and facets
// read clearly. Sizes follow the usual engine primitives: a unit box and a sphere of diameter 1
// about the origin, cylinder and capsule of radius 0.5 and height 2 along +Y. The ant and the
// spider face +Z with their feet at y = 0 and carry per-vertex leg swing (see Mesh::swing).

#include <optional>
#include <string_view>

#include "platform/render/mesh.hpp"

namespace platform {

enum class PrimitiveKind {
  None, Box, Sphere, Cylinder, Capsule, Ant, Spider,
  // The fruit, in the unit box like the sphere: bodies, and the parts placed on them.
  AppleBody, PearBody, PearLongBody, KiwiBody, KiwiFace, KiwiCore, BerryBody, BerryRoundBody,
  BerrySeeds, BerryRoundSeeds, BerryCrown, FruitStem, FruitLeaf,
  Gem,  // a brilliant about 1.8 across: facets that flash as it turns
  Count,
};

[[nodiscard]] Mesh make_box(Vec3 size = {1, 1, 1});
[[nodiscard]] Mesh make_sphere(float radius = 0.5f, int segments = 12, int rings = 8);
[[nodiscard]] Mesh make_cylinder(float radius = 0.5f, float height = 2, int segments = 12);
[[nodiscard]] Mesh make_capsule(float radius = 0.5f, float height = 2, int segments = 12);
// About 1 long (z −0.5 .. 0.5), three body segments, six legs in two tripods, two antennae.
[[nodiscard]] Mesh make_ant();
// About 1.6 across the legs: a round body, a head and eight legs.
[[nodiscard]] Mesh make_spider();
// The fruit shapes and the gem (primitives_fruit.cpp).
[[nodiscard]] Mesh make_fruit_part(PrimitiveKind kind);
[[nodiscard]] Mesh make_primitive(PrimitiveKind kind);

// One mesh per kind for the program's run, built on first use; None gives an empty mesh.
[[nodiscard]] const Mesh& shared_primitive(PrimitiveKind kind);

// "Box", "Sphere", "Cylinder", "Capsule", "Ant", "Spider", the fruit parts by their enum names,
// "Gem" ("" for None).
[[nodiscard]] std::string_view primitive_name(PrimitiveKind kind) noexcept;
[[nodiscard]] std::optional<PrimitiveKind> primitive_from_name(std::string_view name) noexcept;

}  // namespace platform
