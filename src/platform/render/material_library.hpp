#pragma once
// The palette: what each material name looks like, read from assets/materials.json. A renderer's
// Material names its entry and may tint it; a name the palette lacks draws loud magenta and is
// logged once, so a typo in a scene file shows at a glance.
//
// File format:
//   { "materials": {
//       "Soil1": { "color": "#9a6a3f", "lit": true, "texture": "Speckle",
//                  "texture_scale": [3, 3], "texture_strength": 0.2 },
//       "Glass": { "color": [0.6, 0.9, 1.0, 0.4], "transparent": true } } }
// color is "#rrggbb", "#rrggbbaa" or 3 or 4 numbers in 0..1; every other field is optional.

#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/math/math.hpp"

namespace platform {

// Procedural textures the shaders know (a Material's main_texture, or the palette's).
enum class TexturePattern : int { None, Speckle, Stripes, Checker, Dash, Grid };
[[nodiscard]] TexturePattern texture_pattern_from_name(std::string_view name) noexcept;

struct MaterialStyle {
  Color color{1, 1, 1, 1};          // base colour; alpha counts only when transparent
  bool lit = true;                  // false: drawn in its flat colour, no light
  bool transparent = false;         // blended over opaque geometry, drawn after it
  TexturePattern texture = TexturePattern::None;
  Vec2 texture_scale{1, 1};         // repeats per texture unit (Speckle, Grid: per world unit)
  float texture_strength = 0.25f;   // [0..1] how strongly the pattern darkens the colour
  float emission = 0;               // [0..1] share of the colour that ignores the light
};

struct MaterialLoadResult {
  bool ok = false;
  std::string error;  // "file: what is wrong" when not ok
};

class MaterialLibrary {
 public:
  // The built-in palette only (ground, soils, fruits, ants, ...), so a run without the file
  // still reads as the game.
  MaterialLibrary();

  // Adds or replaces entries from a file. On an error nothing of the file is kept.
  MaterialLoadResult load_file(const std::string& path);
  MaterialLoadResult load_text(std::string_view json, std::string_view source_name);

  void set(std::string name, const MaterialStyle& style);
  [[nodiscard]] const MaterialStyle* find(std::string_view name) const;
  // The entry, or the magenta stand-in (logged once per name).
  [[nodiscard]] const MaterialStyle& resolve(std::string_view name) const;
  [[nodiscard]] std::size_t size() const noexcept { return styles_.size(); }

  static constexpr Color kMissingColor{1, 0, 1, 1};

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept {
      return std::hash<std::string_view>{}(s);
    }
  };
  std::unordered_map<std::string, MaterialStyle, Hash, std::equal_to<>> styles_;
  mutable std::unordered_map<std::string, bool, Hash, std::equal_to<>> reported_missing_;
  MaterialStyle missing_;
};

}  // namespace platform
