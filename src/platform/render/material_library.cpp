#include "platform/render/material_library.hpp"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/log/log.hpp"

namespace platform {
namespace {

using Json = nlohmann::json;

// Takes 0xRRGGBB and makes it opaque: 0xa5683a has red 0xa5 = 165, so 165 / 255 = 0.647.
Color hex(std::uint32_t rgb) {
  return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f,
          static_cast<float>((rgb >> 8) & 0xff) / 255.0f, static_cast<float>(rgb & 0xff) / 255.0f,
          1};
}

// The look of the game when assets/materials.json is missing; the file repeats and tunes it.
void add_defaults(MaterialLibrary& lib) {
  auto lit = [](Color c) {
    MaterialStyle s;
    s.color = c;
    return s;
  };
  auto textured = [](Color c, TexturePattern p, Vec2 scale, float strength) {
    MaterialStyle s;
    s.color = c;
    s.texture = p;
    s.texture_scale = scale;
    s.texture_strength = strength;
    return s;
  };
  lib.set("Default", lit(hex(0xc8c8c8)));
  lib.set("Ground", textured(hex(0xcdb07e), TexturePattern::Speckle, {2.2f, 2.2f}, 0.12f));
  lib.set("Soil1", textured(hex(0xa5683a), TexturePattern::Speckle, {3, 3}, 0.2f));
  lib.set("Soil2", textured(hex(0x74452f), TexturePattern::Speckle, {3, 3}, 0.22f));
  lib.set("Tunnel", lit(hex(0x4a3020)));
  lib.set("Apple", lit(hex(0xd7262b)));
  lib.set("Pear", lit(hex(0xb7c93a)));
  lib.set("PearTwo", lit(hex(0x8fd66a)));
  lib.set("Kiwi", lit(hex(0x7d7a34)));
  lib.set("Strawberry", lit(hex(0xe8455f)));
  lib.set("StrawberryInit", lit(hex(0xc4141c)));
  MaterialStyle gem = lit(hex(0x29d8e8));
  gem.emission = 0.35f;
  lib.set("Gem", gem);
  lib.set("Ant", lit(hex(0x1e1a1c)));
  lib.set("AntLeader", lit(hex(0xc42a22)));
  lib.set("Queen", lit(hex(0xb8862e)));
  lib.set("Spider", lit(hex(0x6a3a9a)));
  lib.set("Egg", lit(hex(0xf2ead2)));
  MaterialStyle coin = lit(hex(0xf5c232));
  coin.emission = 0.2f;
  lib.set("Coin", coin);
  lib.set("Rock", lit(hex(0x8a8d92)));
  lib.set("Wood", textured(hex(0x9c6b3c), TexturePattern::Stripes, {1, 6}, 0.15f));
  MaterialStyle line = lit(hex(0xfff2c0));
  line.lit = false;
  lib.set("Line", line);
  // Copied from the plain line, so it shares its colour and stays unlit.
  MaterialStyle dashed = line;
  dashed.texture = TexturePattern::Dash;
  dashed.texture_scale = {2, 1};
  lib.set("DashedLine", dashed);
}

// Accepts "#rrggbb", "#rrggbbaa", or an array of three or four numbers. On false, `out` is
// untouched.
bool read_color(const Json& j, Color& out) {
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    std::uint32_t v = 0;
    for (std::size_t i = 1; i < s.size(); ++i) {
      const char c = s[i];
      std::uint32_t d;
      if (c >= '0' && c <= '9') d = static_cast<std::uint32_t>(c - '0');
      else if (c >= 'a' && c <= 'f') d = static_cast<std::uint32_t>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F') d = static_cast<std::uint32_t>(c - 'A' + 10);
      else return false;
      // Shifts in one hex digit at a time; eight digits exactly fill the 32 bits.
      v = v * 16 + d;
    }
    if (s.size() == 7) {
      out = hex(v);
    } else {
      // The alpha byte comes last, so the colour is what remains above it: "#ff000080" gives
      // 0xff0000 and alpha 128 / 255, about 0.5.
      out = hex(v >> 8);
      out.a = static_cast<float>(v & 0xff) / 255.0f;
    }
    return true;
  }
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    // Alpha stays 1 when the array has only three numbers.
    float c[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < j.size(); ++i) {
      if (!j[i].is_number()) return false;
      c[i] = j[i].get<float>();
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
  }
  return false;
}

bool read_vec2(const Json& j, Vec2& out) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
  out = {j[0].get<float>(), j[1].get<float>()};
  return true;
}

}  // namespace

TexturePattern texture_pattern_from_name(std::string_view name) noexcept {
  if (name == "Speckle") return TexturePattern::Speckle;
  if (name == "Stripes") return TexturePattern::Stripes;
  if (name == "Checker") return TexturePattern::Checker;
  if (name == "Dash") return TexturePattern::Dash;
  if (name == "Grid") return TexturePattern::Grid;
  // An unknown name gives None as well; load_text() tells it apart from a deliberately empty one.
  return TexturePattern::None;
}

MaterialLibrary::MaterialLibrary() {
  missing_.color = kMissingColor;
  missing_.lit = false;
  // Runs before any file can be loaded, so a file's entries replace these and names it leaves out
  // keep their built-in look.
  add_defaults(*this);
}

void MaterialLibrary::set(std::string name, const MaterialStyle& style) {
  styles_.insert_or_assign(std::move(name), style);
}

const MaterialStyle* MaterialLibrary::find(std::string_view name) const {
  auto it = styles_.find(name);
  return it == styles_.end() ? nullptr : &it->second;
}

const MaterialStyle& MaterialLibrary::resolve(std::string_view name) const {
  if (const MaterialStyle* s = find(name)) return *s;
  // Drawing may ask for the same name every frame, so each missing name is remembered and reported
  // only the first time.
  if (reported_missing_.find(name) == reported_missing_.end()) {
    reported_missing_.emplace(std::string(name), true);
    log_error("material \"" + std::string(name) + "\" is not in the palette; drawn magenta");
  }
  return missing_;
}

MaterialLoadResult MaterialLibrary::load_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {false, path + ": cannot be read"};
  std::ostringstream text;
  text << in.rdbuf();
  return load_text(text.str(), path);
}

MaterialLoadResult MaterialLibrary::load_text(std::string_view json, std::string_view source_name) {
  const std::string src(source_name);
  auto fail = [&](const std::string& what) { return MaterialLoadResult{false, src + ": " + what}; };
  Json root;
  try {
    root = Json::parse(json);
  } catch (const Json::parse_error& e) {
    return fail(std::string("not JSON (") + e.what() + ")");
  }
  // The order matters: contains() comes before the lookup because operator[] on a mutable JSON
  // object would insert the missing key.
  if (!root.is_object() || !root.contains("materials") || !root["materials"].is_object())
    return fail("expected an object with a \"materials\" object");

  std::vector<std::pair<std::string, MaterialStyle>> parsed;
  for (const auto& [name, entry] : root["materials"].items()) {
    const std::string where = "material \"" + name + "\": ";
    if (!entry.is_object()) return fail(where + "expected an object");
    // Each entry starts from a fresh style, so fields it omits get the MaterialStyle defaults and
    // not the values of the built-in style with the same name.
    MaterialStyle s;
    for (const auto& [key, value] : entry.items()) {
      bool good = true;
      if (key == "color") {
        good = read_color(value, s.color);
      } else if (key == "lit" || key == "transparent") {
        // The type is tested before get(), which throws on a mismatch, and the catch above handles
        // parse errors only.
        good = value.is_boolean();
        if (good) (key == "lit" ? s.lit : s.transparent) = value.get<bool>();
      } else if (key == "texture") {
        good = value.is_string();
        if (good) {
          s.texture = texture_pattern_from_name(value.get<std::string>());
          // An empty string asks for no pattern and is accepted, while a misspelt name also maps
          // to None but is an error.
          good = s.texture != TexturePattern::None || value.get<std::string>().empty();
        }
      } else if (key == "texture_scale") {
        good = read_vec2(value, s.texture_scale);
      } else if (key == "texture_strength" || key == "emission") {
        good = value.is_number();
        if (good) (key == "emission" ? s.emission : s.texture_strength) = value.get<float>();
      } else {
        // Unknown keys are refused, so a typo in a field name is reported instead of silently
        // having no effect.
        return fail(where + "unknown field \"" + key + "\"");
      }
      if (!good) return fail(where + "bad value for \"" + key + "\"");
    }
    parsed.emplace_back(name, s);
  }
  // Reached only when every entry was good; an earlier failure leaves the palette as it was.
  for (auto& [name, style] : parsed) set(std::move(name), style);
  return {true, {}};
}

}  // namespace platform
