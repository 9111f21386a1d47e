/*
 * Turns sprite names into the kind and parameter the shape shader cuts by, and appends quads as
 * four vertices each. Style, colour and size are repeated on each corner so that interpolation
 * leaves them unchanged. Indices are not kept here; whoever draws must make triangles from each
 * group of four.
 */
#include "platform/render/shape_batch.hpp"

#include <algorithm>
#include <limits>

#include "platform/render/font_atlas.hpp"

namespace platform {

ShapeStyle sprite_style(std::string_view sprite, Vec2 size, float unit) noexcept {
  const float shortest = std::min(size.x, size.y);
  if (sprite.empty()) return {ShapeKind::Solid, 0};
  // The cap keeps corners from overlapping: at unit 1, a panel 40 high gets radius 20, not 28.
  if (sprite == "Panel" || sprite == "RoundedRect")
    return {ShapeKind::Rounded, std::min(28.0f * unit, shortest * 0.5f)};
  if (sprite == "Pill") return {ShapeKind::Rounded, shortest * 0.5f};
  if (sprite == "Circle") return {ShapeKind::Ellipse, 0};
  if (sprite == "Ring") return {ShapeKind::Ring, 0.22f};
  if (sprite == "Soft") return {ShapeKind::Soft, 0};
  if (sprite == "Arrow") return {ShapeKind::Arrow, 0};
  if (sprite == "Coin") return {ShapeKind::Coin, 0};
  if (sprite == "Gem") return {ShapeKind::Gem, 0};
  if (sprite == "Cube") return {ShapeKind::Cube, 0};
  if (sprite == "Lock") return {ShapeKind::Lock, 0};
  if (sprite == "SoundOn") return {ShapeKind::SoundOn, 0};
  if (sprite == "SoundOff") return {ShapeKind::SoundOff, 0};
  if (sprite == "Gear") return {ShapeKind::Gear, 0};
  if (sprite == "Ant") return {ShapeKind::Ant, 0};
  if (sprite == "Drill") return {ShapeKind::Drill, 0};
  if (sprite == "Stopwatch") return {ShapeKind::Stopwatch, 0};
  return {ShapeKind::Solid, 0};
}

void ShapeBatch::quad(const std::array<Vec3, 4>& c, Vec2 uv_min, Vec2 uv_max, Color color,
                      const ShapeStyle& style, Vec2 size) {
  const Vec4 col(color.r, color.g, color.b, color.a);
  // The kind travels as a float, so ShapeKind's order must match the kind numbers in
  // kShapeFragment.
  const Vec4 shape(static_cast<float>(style.kind), style.param, style.fill_start,
                   style.fill_sweep);
  vertices_.push_back({c[0], {uv_min.x, uv_min.y}, col, shape, size});
  vertices_.push_back({c[1], {uv_max.x, uv_min.y}, col, shape, size});
  vertices_.push_back({c[2], {uv_max.x, uv_max.y}, col, shape, size});
  vertices_.push_back({c[3], {uv_min.x, uv_max.y}, col, shape, size});
}

float ShapeBatch::fitting_text_size(const FontAtlas& font, std::string_view utf8, Vec2 box) {
  float widest = 0;
  int lines = 0;
  // Using <= lets an empty text, or the end after a final newline, count as a line.
  for (std::size_t start = 0; start <= utf8.size(); ++lines) {
    std::size_t end = utf8.find('\n', start);
    if (end == std::string_view::npos) end = utf8.size();
    widest = std::max(widest, font.measure(utf8.substr(start, end - start)));
    start = end + 1;
  }
  // Three lines stand 1 + 1.1 * 2 = 3.2 sizes tall, so a box 64 high allows size 20.
  const float tall = 1 + kLineSpacing * static_cast<float>(lines - 1);
  const float by_width = widest > 0 ? box.x / widest : std::numeric_limits<float>::max();
  return std::max(0.0f, std::min(by_width, box.y / tall));
}

}  // namespace platform
