/*
 * Turns a font file into a distance-field atlas and answers the lookups that text layout makes on
 * it. load() opens the file through the same helper as check(), bakes one bitmap per wanted code
 * point, packs the bitmaps into shelves, then copies pixels, metrics and kerning into the atlas.
 * Code point order is kept from the wanted list through to the glyph table, because glyph() finds
 * entries by binary search. measure() walks UTF-8 text with next_codepoint() and sums kerning and
 * advances in line units.
 */
#include "platform/render/font_atlas.hpp"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace platform {
namespace {

constexpr float kBakePixels = 44;     // line height the distances are baked at
constexpr int kPadding = 6;           // [px] of distance field around each glyph
constexpr unsigned char kOnEdge = 128;
constexpr float kDistanceScale = 128.0f / kPadding;
constexpr int kAtlasWidth = 1024;

std::vector<char32_t> wanted_codepoints() {
  std::vector<char32_t> cps;
  for (char32_t c = 32; c < 127; ++c) cps.push_back(c);
  for (char32_t c = 160; c < 256; ++c) cps.push_back(c);
  for (char32_t c : {0x2022, 0x2026, 0x20ac, 0x2190, 0x2191, 0x2192, 0x2193, 0x2605, 0x2713,
                     0x00d7, 0x2212, 0xfffd})
    cps.push_back(c);
  // Sorted for the binary search in glyph(). U+00D7 is both in the Latin-1 range and in the list
  // of symbols, so duplicates have to go.
  std::sort(cps.begin(), cps.end());
  cps.erase(std::unique(cps.begin(), cps.end()), cps.end());
  return cps;
}

}  // namespace

std::string FontAtlas::find_system_font() {
  static const std::array<const char*, 4> candidates{
      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
      "/usr/share/fonts/TTF/DejaVuSans.ttf",
      "/usr/share/fonts/dejavu/DejaVuSans.ttf",
      "/usr/local/share/fonts/DejaVuSans.ttf",
  };
  // With an error code the file test reports failure instead of throwing, and a path that cannot
  // be examined just counts as absent.
  std::error_code ec;
  for (const char* path : candidates)
    if (std::filesystem::is_regular_file(path, ec)) return path;
  return {};
}

std::string FontAtlas::find_game_font() {
  static const std::array<const char*, 3> candidates{
      "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
      "/usr/share/fonts/TTF/Comfortaa-Bold.ttf",
      "/usr/local/share/fonts/Comfortaa-Bold.ttf",
  };
  std::error_code ec;
  for (const char* path : candidates)
    if (std::filesystem::is_regular_file(path, ec)) return path;
  return {};
}

namespace {

// Reads the file and finds its first font. Empty when it is one; else what is wrong with it.
std::string open_font(const std::string& path, std::vector<unsigned char>& data,
                      stbtt_fontinfo& font) {
  std::error_code ec;
  // Tested first because opening a folder as a stream can succeed on Linux and would then give a
  // misleading message.
  if (std::filesystem::is_directory(path, ec)) return "is a folder, not a font file";
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::filesystem::exists(path, ec) ? "cannot be read" : "does not exist";
  // The font info keeps pointers into these bytes, so the caller's vector must outlive it and stay
  // unchanged.
  data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // stb_truetype is given no length, so anything shorter than the 12-byte font header is turned
  // away before it is parsed.
  const int offset = data.size() < 12 ? -1 : stbtt_GetFontOffsetForIndex(data.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&font, data.data(), offset)) return "is not a TrueType font";
  return {};
}

}  // namespace

std::string FontAtlas::check(const std::string& path) {
  std::vector<unsigned char> data;
  stbtt_fontinfo font;
  const std::string what = open_font(path, data, font);
  return what.empty() ? what : path + ": " + what;
}

std::unique_ptr<FontAtlas> FontAtlas::load(const std::string& path, std::string* error) {
  auto fail = [&](const std::string& what) -> std::unique_ptr<FontAtlas> {
    if (error) *error = path + ": " + what;
    return nullptr;
  };
  std::vector<unsigned char> data;
  stbtt_fontinfo font;
  if (const std::string what = open_font(path, data, font); !what.empty()) return fail(what);

  // The constructor is private, which std::make_unique could not call.
  std::unique_ptr<FontAtlas> atlas(new FontAtlas());
  const float scale = stbtt_ScaleForPixelHeight(&font, kBakePixels);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&font, &ascent, &descent, &gap);
  // Dividing pixel values by this gives line units: the 6 px padding becomes 6 / 44, about 0.136
  // of a line.
  const float line = static_cast<float>(ascent - descent) * scale;  // == kBakePixels
  atlas->ascent_ = static_cast<float>(ascent) * scale / line;
  atlas->descent_ = static_cast<float>(descent) * scale / line;
  atlas->range_ = static_cast<float>(kPadding) / line;

  // Bake each glyph's distances, then shelf-pack them in code point order.
  struct Baked {
    Glyph glyph;
    int w = 0, h = 0;
    std::vector<unsigned char> sdf;
  };
  std::vector<Baked> baked;
  for (char32_t cp : wanted_codepoints()) {
    const int index = stbtt_FindGlyphIndex(&font, static_cast<int>(cp));
    // Index 0 is the font's missing-glyph shape. Such code points are left out so that glyph()
    // falls back for them, but the space stays because text needs its advance.
    if (index == 0 && cp != 32) continue;
    Baked b;
    b.glyph.codepoint = cp;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&font, index, &advance, &bearing);
    b.glyph.advance = static_cast<float>(advance) * scale / line;
    int xoff = 0, yoff = 0;
    unsigned char* sdf = stbtt_GetGlyphSDF(&font, scale, index, kPadding, kOnEdge,
                                           kDistanceScale, &b.w, &b.h, &xoff, &yoff);
    // stb returns null for a glyph without an outline, such as the space, which then keeps its
    // advance and a zero-sized quad. Otherwise a yoff of -30 with a height of 40 puts the bottom
    // 10 px under the baseline, giving offset.y = -10 / 44.
    if (sdf) {
      b.sdf.assign(sdf, sdf + static_cast<std::size_t>(b.w) * static_cast<std::size_t>(b.h));
      stbtt_FreeSDF(sdf, nullptr);
      // stb's offsets are y down from the baseline to the top of the bitmap.
      b.glyph.offset = {static_cast<float>(xoff) / line,
                        -static_cast<float>(yoff + b.h) / line};
      b.glyph.size = {static_cast<float>(b.w) / line, static_cast<float>(b.h) / line};
    } else {
      b.w = b.h = 0;
    }
    baked.push_back(std::move(b));
  }
  if (baked.empty()) return fail("has none of the glyphs the game writes");

  // Shelf packing: glyphs run left to right, and a full row starts a new one below its tallest
  // glyph. One empty texel separates neighbours and borders the atlas.
  int x = 1, y = 1, shelf = 0;
  std::vector<std::pair<int, int>> places;
  for (const Baked& b : baked) {
    if (x + b.w + 1 > kAtlasWidth) {
      x = 1;
      y += shelf + 1;
      shelf = 0;
    }
    places.emplace_back(x, y);
    x += b.w + 1;
    shelf = std::max(shelf, b.h);
  }
  atlas->width_ = kAtlasWidth;
  // Rounds the height up to a power of two: y = 301 with a shelf of 50 needs 352 rows and gets
  // 512.
  int h = 1;
  while (h < y + shelf + 1) h *= 2;
  atlas->height_ = h;
  atlas->pixels_.assign(static_cast<std::size_t>(atlas->width_) * static_cast<std::size_t>(h), 0);
  for (std::size_t i = 0; i < baked.size(); ++i) {
    Baked& b = baked[i];
    const auto [px, py] = places[i];
    for (int row = 0; row < b.h; ++row)
      std::copy_n(b.sdf.begin() + row * b.w, b.w,
                  atlas->pixels_.begin() + (py + row) * atlas->width_ + px);
    const Vec2 inv(1.0f / static_cast<float>(atlas->width_), 1.0f / static_cast<float>(h));
    b.glyph.uv_min = Vec2(static_cast<float>(px), static_cast<float>(py)) * inv;
    b.glyph.uv_max = Vec2(static_cast<float>(px + b.w), static_cast<float>(py + b.h)) * inv;
    // Appending in baking order keeps the table sorted by code point.
    atlas->glyphs_.push_back(b.glyph);
    if (b.glyph.codepoint == '?') atlas->fallback_ = atlas->glyphs_.size() - 1;
  }

  // Rows are the left character and columns the right one, both counted from 32: "AV" is at 33 *
  // 95 + 54 = 3189. Without a kern or GPOS table all pairs stay 0.
  atlas->ascii_kern_.assign(95 * 95, 0);
  if (font.kern || font.gpos) {
    for (int a = 0; a < 95; ++a)
      for (int b = 0; b < 95; ++b)
        atlas->ascii_kern_[static_cast<std::size_t>(a * 95 + b)] =
            static_cast<float>(stbtt_GetCodepointKernAdvance(&font, a + 32, b + 32)) * scale /
            line;
  }
  return atlas;
}

const Glyph& FontAtlas::glyph(char32_t codepoint) const {
  auto it = std::lower_bound(glyphs_.begin(), glyphs_.end(), codepoint,
                             [](const Glyph& g, char32_t c) { return g.codepoint < c; });
  if (it != glyphs_.end() && it->codepoint == codepoint) return *it;
  // If the font has no "?", the index is still 0 and the first baked glyph stands in. load()
  // refuses an empty table, so there is one.
  return glyphs_[fallback_];
}

float FontAtlas::kerning(char32_t a, char32_t b) const {
  // Also covers the 0 that measure() passes as the character before the first.
  if (a < 32 || a > 126 || b < 32 || b > 126) return 0;
  return ascii_kern_[static_cast<std::size_t>((a - 32) * 95 + (b - 32))];
}

float FontAtlas::measure(std::string_view utf8) const {
  float w = 0;
  char32_t prev = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t c = next_codepoint(utf8, i);
    w += kerning(prev, c) + glyph(c).advance;
    prev = c;
  }
  return w;
}

// Needs i < s.size() and moves i by at least one byte, so loops over text end. The bytes E2 82 AC
// give 2, then 130, then 8364, which is U+20AC.
char32_t FontAtlas::next_codepoint(std::string_view s, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = byte(i);
  int extra = 0;
  char32_t cp = 0;
  if (c < 0x80) {
    ++i;
    return c;
  } else if ((c & 0xe0) == 0xc0) {
    extra = 1;
    cp = c & 0x1f;
  } else if ((c & 0xf0) == 0xe0) {
    extra = 2;
    cp = c & 0x0f;
  } else if ((c & 0xf8) == 0xf0) {
    extra = 3;
    cp = c & 0x07;
  } else {
    ++i;
    return 0xfffd;
  }
  // A sequence cut off by the end of the text consumes the rest as a single U+FFFD.
  if (i + static_cast<std::size_t>(extra) >= s.size()) {
    i = s.size();
    return 0xfffd;
  }
  for (int k = 1; k <= extra; ++k) {
    const unsigned char n = byte(i + static_cast<std::size_t>(k));
    if ((n & 0xc0) != 0x80) {
      // Stops on the offending byte so it is decoded by itself next: E2 41 42 reads as U+FFFD,
      // "A", "B".
      i += static_cast<std::size_t>(k);
      return 0xfffd;
    }
    cp = (cp << 6) | (n & 0x3f);
  }
  i += static_cast<std::size_t>(extra) + 1;
  return cp;
}

}  // namespace platform
