// Text layout of ShapeBatch (templated on how glyph corners are placed).
#pragma once

#include "platform/render/font_atlas.hpp"

namespace platform {

template <class Place>
void ShapeBatch::text(const FontAtlas& font, std::string_view utf8, float size, TextAlign align,
                      Vec2 origin, Color color, float outline, Place&& place) {
  int lines = 1;
  for (char c : utf8) lines += c == '\n' ? 1 : 0;
  const float block = size * kLineSpacing * static_cast<float>(lines - 1);
  // The middle of the first line's ascent-to-descent box sits block/2 above the origin.
  float baseline = origin.y + block * 0.5f - size * (font.ascent() + font.descent()) * 0.5f;
  std::size_t line_start = 0;
  while (line_start <= utf8.size()) {
    std::size_t line_end = utf8.find('\n', line_start);
    if (line_end == std::string_view::npos) line_end = utf8.size();
    const std::string_view line = utf8.substr(line_start, line_end - line_start);
    const float width = font.measure(line) * size;
    float x = origin.x;
    if (align == TextAlign::Center) x -= width * 0.5f;
    if (align == TextAlign::Right) x -= width;
    char32_t prev = 0;
    for (std::size_t i = 0; i < line.size();) {
      const char32_t c = FontAtlas::next_codepoint(line, i);
      x += font.kerning(prev, c) * size;
      const Glyph& g = font.glyph(c);
      if (g.size.x > 0) {
        const Vec2 lo = Vec2(x, baseline) + g.offset * size;
        const Vec2 hi = lo + g.size * size;
        const std::array<Vec3, 4> corners{place(Vec2(lo.x, lo.y)), place(Vec2(hi.x, lo.y)),
                                          place(Vec2(hi.x, hi.y)), place(Vec2(lo.x, hi.y))};
        // Atlas rows run down: the glyph's bottom is its uv_max.y.
        quad(corners, {g.uv_min.x, g.uv_max.y}, {g.uv_max.x, g.uv_min.y}, color,
             ShapeStyle{ShapeKind::Glyph, outline, 0, 7}, g.size * size);
      }
      x += g.advance * size;
      prev = c;
    }
    baseline -= size * kLineSpacing;
    line_start = line_end + 1;
  }
}

}  // namespace platform
