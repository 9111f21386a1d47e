#pragma once
// A material as the renderer draws it: a palette colour by name, a main texture and its offset
// (scrolling textures move the offset every frame). Renderers hold one by value, so changing one
// renderer's offset never moves another's.

#include <string>

#include "platform/math/math.hpp"

namespace platform {

struct Material {
  std::string name;                       // the palette entry ("Soil1", "Gem", ...)
  Color color{1, 1, 1, 1};                // multiplies the palette colour
  std::string main_texture;               // procedural texture name; empty: flat colour
  Vec2 main_texture_offset{0, 0};         // [texture widths] added to every texture coordinate
  Vec2 main_texture_scale{1, 1};          // texture coordinates are scaled by this first

  friend bool operator==(const Material&, const Material&) = default;
};

}  // namespace platform
