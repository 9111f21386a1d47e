#pragma once
// Glyphs of one TrueType font baked into a single-channel signed-distance atlas (stb_truetype),
// so the same atlas draws crisp text at every size, on the canvas and in the world. Metrics are
// in line units: a font size of 1 is one line, ascent to descent.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/math.hpp"

namespace platform {

struct Glyph {
  char32_t codepoint = 0;
  Vec2 uv_min{0, 0};   // atlas texture coordinates, y down
  Vec2 uv_max{0, 0};
  Vec2 offset{0, 0};   // [line units] the quad's lower-left corner from the pen, y up
  Vec2 size{0, 0};     // [line units] the quad, distance padding included
  float advance = 0;   // [line units] pen movement
};

class FontAtlas {
 public:
  // Bakes ASCII, Latin-1 and a few symbols of the font file. Null with `error` set when the file
  // cannot be read or is not a font.
  static std::unique_ptr<FontAtlas> load(const std::string& path, std::string* error = nullptr);
  // Whether `path` holds a font load() can bake, without baking it: empty, or "PATH: what is
  // wrong" (missing, a folder, unreadable, not a TrueType font).
  [[nodiscard]] static std::string check(const std::string& path);
  // DejaVuSans where the system keeps it; empty when it is not installed.
  [[nodiscard]] static std::string find_system_font();
  // The game's own face, Comfortaa Bold (fonts-comfortaa, SIL Open Font License): rounded and
  // heavy enough to read over the scene. Empty when it is not installed.
  [[nodiscard]] static std::string find_game_font();

  [[nodiscard]] int width() const noexcept { return width_; }
  [[nodiscard]] int height() const noexcept { return height_; }
  [[nodiscard]] const std::vector<std::uint8_t>& pixels() const noexcept { return pixels_; }

  // The glyph, or the fallback "?" for one the atlas lacks.
  [[nodiscard]] const Glyph& glyph(char32_t codepoint) const;
  [[nodiscard]] float kerning(char32_t a, char32_t b) const;  // [line units]
  [[nodiscard]] float ascent() const noexcept { return ascent_; }    // [line units] above
  [[nodiscard]] float descent() const noexcept { return descent_; }  // [line units], negative
  // How far the distance field reaches past a glyph's edge [line units].
  [[nodiscard]] float distance_range() const noexcept { return range_; }
  // Width of a line of text at font size 1.
  [[nodiscard]] float measure(std::string_view utf8) const;

  // Reads the next code point of UTF-8 text, advancing `i`; malformed bytes read as U+FFFD.
  static char32_t next_codepoint(std::string_view utf8, std::size_t& i);

 private:
  FontAtlas() = default;
  std::vector<Glyph> glyphs_;       // sorted by code point
  std::vector<float> ascii_kern_;   // 95 × 95 pairs of printable ASCII
  std::vector<std::uint8_t> pixels_;
  int width_ = 0, height_ = 0;
  float ascent_ = 0, descent_ = 0, range_ = 0;
  std::size_t fallback_ = 0;
};

}  // namespace platform
