#pragma once
// Quads for the shape program, built on the CPU each frame into a reused list: canvas widgets and
// glyphs in window pixels, sprites, particles, lines and world texts in world space.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math/math.hpp"
#include "platform/ui/world_text.hpp"

namespace platform {

class FontAtlas;

enum class ShapeKind : int {
  Solid, Rounded, Ellipse, Ring, Glyph, Soft, Dash, Arrow, Coin, Gem, Cube, Lock, SoundOn, SoundOff,
  Gear, Ant, Drill, Stopwatch,
};

// How a quad is cut. `param`: corner radius [px of the quad's size] for Rounded, thickness
// share of the radius for Ring, outline width for Glyph, dashes per unit for Dash.
struct ShapeStyle {
  ShapeKind kind = ShapeKind::Solid;
  float param = 0;
  float fill_start = 0;      // [radians] counterclockwise from +x
  float fill_sweep = 7;      // [radians], signed; beyond a full turn: no cut
};

struct ShapeVertex {
  Vec3 position;
  Vec2 uv;
  Vec4 color;
  Vec4 shape;  // kind, param, fill start, fill sweep
  Vec2 size;   // the quad's full size in the units the shape is cut in
};

// The sprite names images and sprite renderers may use: "" (plain), "Panel" and "RoundedRect"
// (rounded corners), "Pill", "Circle", "Ring", "Soft", "Arrow", and the icons "Coin", "Gem",
// "Cube", "Lock", "SoundOn", "SoundOff" (docs/LOOK.md). Unknown names draw
// plain. `size` is the drawn size and `unit` one canvas unit (or world unit) in those units.
[[nodiscard]] ShapeStyle sprite_style(std::string_view sprite, Vec2 size, float unit) noexcept;

class ShapeBatch {
 public:
  ShapeBatch() { vertices_.reserve(4096); }

  void clear() noexcept { vertices_.clear(); }
  [[nodiscard]] const std::vector<ShapeVertex>& vertices() const noexcept { return vertices_; }
  [[nodiscard]] std::size_t quad_count() const noexcept { return vertices_.size() / 4; }

  // Corners in the order bottom-left, bottom-right, top-right, top-left; uv likewise from
  // uv_min (bottom left) to uv_max (top right).
  void quad(const std::array<Vec3, 4>& corners, Vec2 uv_min, Vec2 uv_max, Color color,
            const ShapeStyle& style, Vec2 size);

  // A line of text (or several, split at '\n') centred vertically on `origin`, each glyph's
  // corners placed by `place` from a point of the text's plane (x right, y up, in the units of
  // `size`).
  template <class Place>
  void text(const FontAtlas& font, std::string_view utf8, float size, TextAlign align,
            Vec2 origin, Color color, float outline, Place&& place);
  // The largest size at which text() keeps `utf8` inside `box` (width, height, in the units of
  // the size): no line wider, the lines no taller.
  [[nodiscard]] static float fitting_text_size(const FontAtlas& font, std::string_view utf8,
                                               Vec2 box);

  static constexpr float kLineSpacing = 1.1f;  // [sizes] from one line's baseline to the next

 private:
  std::vector<ShapeVertex> vertices_;
};

}  // namespace platform

#include "platform/render/shape_batch_text.inl"
