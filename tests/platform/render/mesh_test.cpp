// Meshes, procedural primitives, the palette file and the font atlas: the data the renderer
// draws from, checked without a GPU.

#include <gtest/gtest.h>

#include "platform/render/font_atlas.hpp"
#include "platform/render/material_library.hpp"
#include "platform/render/mesh.hpp"
#include "platform/render/primitives.hpp"
#include "support/scene_fixture.hpp"

namespace burrow_test {
namespace {

using platform::PrimitiveKind;
using platform::Vec3;

TEST(Mesh, NormalsOfASoilTopFacePointAwayFromTheCamera) {
  // Clockwise in x, y (the soil's rule): the outward side is local −z, world up once the grid
  // is turned 90° about X.
  platform::Mesh m;
  // With a, b, c in this order, (b − a) × (c − a) = (0, 1, 0) × (1, 1, 0) = (0, 0, −1), the normal
  // expected at all three corners.
  m.vertices = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}};
  m.triangles = {0, 1, 2};
  m.recalculate_normals();
  ASSERT_EQ(m.normals.size(), 3u);
  for (const Vec3& n : m.normals) EXPECT_NEAR(n.z, -1.0f, 1e-6f);
}

TEST(Mesh, ChangesAndCopiesAreSeenByTheRenderer) {
  platform::Mesh m = platform::make_box();
  const auto version = m.version();
  // This writes straight into the vertex list, so mark_changed() has to follow; it is what moves
  // the version on for anyone who compares it with an earlier one.
  m.vertices[0].x += 1;
  m.mark_changed();
  EXPECT_NE(m.version(), version);
  const platform::Mesh copy = m;
  EXPECT_NE(copy.id(), m.id()) << "a copy is uploaded on its own";
  // After the move the two meshes must not share an id, or the emptied one could be taken for the
  // one that now holds the data.
  platform::Mesh moved = std::move(m);
  EXPECT_NE(moved.id(), m.id());  // NOLINT: the moved-from mesh is a fresh, empty one
  EXPECT_TRUE(m.vertices.empty());
}

TEST(Mesh, ValidCatchesIndicesAndListsThatDoNotMatch) {
  struct Case {
    const char* what;
    void (*spoil)(platform::Mesh&);
  };
  // Each entry breaks one rule on a fresh box that is valid until then. The index pushed in the
  // second case is 0, which is in range, so only the count is wrong there.
  const Case cases[] = {
      {"index past the end", [](platform::Mesh& m) { m.triangles[2] = 99; }},
      {"index count not a multiple of 3", [](platform::Mesh& m) { m.triangles.push_back(0); }},
      {"fewer uvs than vertices", [](platform::Mesh& m) { m.uv.pop_back(); }},
      {"fewer normals than vertices", [](platform::Mesh& m) { m.normals.pop_back(); }},
  };
  EXPECT_TRUE(platform::make_box().valid());
  for (const Case& c : cases) {
    platform::Mesh m = platform::make_box();
    c.spoil(m);
    EXPECT_FALSE(m.valid()) << c.what;
  }
}

TEST(Primitives, EveryTriangleFacesOutward) {
  // Convex primitives about the origin: the face normal (b − a) × (c − a) points away from it.
  for (PrimitiveKind kind : {PrimitiveKind::Box, PrimitiveKind::Sphere, PrimitiveKind::Cylinder,
                             PrimitiveKind::Capsule}) {
    SCOPED_TRACE(std::string(platform::primitive_name(kind)));
    const platform::Mesh m = platform::make_primitive(kind);
    ASSERT_TRUE(m.valid());
    // Without a least count, a mesh with no triangles would pass, as the loop below would never
    // run.
    ASSERT_GT(m.triangle_count(), 8u);
    for (std::size_t t = 0; t < m.triangles.size(); t += 3) {
      const Vec3 a = m.vertices[m.triangles[t]], b = m.vertices[m.triangles[t + 1]],
                 c = m.vertices[m.triangles[t + 2]];
      const Vec3 n = glm::cross(b - a, c - a);
      // The corner average points from the origin to the middle of the face, so an outward normal
      // has a positive dot product with it. A triangle with no area fails too: its normal is zero,
      // and so is the product.
      ASSERT_GT(glm::dot(n, (a + b + c) / 3.0f), 0) << "triangle " << t / 3;
    }
  }
}

TEST(Primitives, SizesFollowTheUsualEnginePrimitives) {
  struct Case {
    PrimitiveKind kind;
    Vec3 size;
  };
  for (const Case c : {Case{PrimitiveKind::Box, {1, 1, 1}}, Case{PrimitiveKind::Sphere, {1, 1, 1}},
                       Case{PrimitiveKind::Cylinder, {1, 2, 1}},
                       Case{PrimitiveKind::Capsule, {1, 2, 1}}}) {
    SCOPED_TRACE(std::string(platform::primitive_name(c.kind)));
    const platform::MeshBounds b = platform::make_primitive(c.kind).bounds();
    // The size tolerance leaves room for round shapes made of flat facets, which can fall a little
    // short of the full width; the centre is held much closer.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(b.size()[i], c.size[i], 0.02f);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(b.center()[i], 0, 1e-5f);
  }
}

TEST(Primitives, AntStandsOnTheGroundFacingForwardWithSwingingLegs) {
  const platform::Mesh ant = platform::make_ant();
  ASSERT_TRUE(ant.valid());
  const platform::MeshBounds b = ant.bounds();
  EXPECT_NEAR(b.min.y, 0, 0.03f) << "feet at y = 0";
  // The mesh has to reach further ahead of the origin than behind it.
  EXPECT_GT(b.max.z, -b.min.z) << "the head end is +Z";
  ASSERT_EQ(ant.swing.size(), ant.vertices.size());
  // In swing, a w below zero marks a vertex that does not swing. Zero or more marks a leg vertex,
  // and exactly zero the legs of one tripod; the counts are of vertices, not of legs.
  std::size_t legs = 0, in_phase = 0;
  for (const platform::Vec4& s : ant.swing)
    if (s.w >= 0) {
      ++legs;
      in_phase += s.w == 0;
    }
  EXPECT_GT(legs, 0u);
  EXPECT_LT(legs, ant.vertices.size()) << "the body stays rigid";
  EXPECT_EQ(in_phase * 2, legs) << "two tripods of equal size, half a stride apart";
}

TEST(PrimitiveNames, RoundTrip) {
  for (PrimitiveKind k : {PrimitiveKind::Box, PrimitiveKind::Sphere, PrimitiveKind::Cylinder,
                          PrimitiveKind::Capsule, PrimitiveKind::Ant, PrimitiveKind::Spider})
    EXPECT_EQ(platform::primitive_from_name(platform::primitive_name(k)), k);
  // An unknown name must give a result that tests false, not some default kind.
  EXPECT_FALSE(platform::primitive_from_name("Teapot"));
}

// Uses the scene fixture for its captured log, which shows how often a missing material is
// reported.
class MaterialFile : public SceneTest {};

TEST_F(MaterialFile, EntriesOverrideThePaletteAndMissingNamesDrawMagenta) {
  platform::MaterialLibrary lib;
  // Colours come in three forms here: six hex digits, which leave alpha at 1, eight hex digits
  // with alpha last, and a list of numbers from 0 to 1. In "#80604080" the last pair is 0x80 =
  // 128, so alpha is 128 / 255, about 0.5.
  const auto r = lib.load_text(R"({"materials": {
      "Apple": {"color": "#ff0000"},
      "Glass": {"color": [0.5, 0.5, 1, 0.25], "transparent": true, "lit": false},
      "Soil1": {"color": "#80604080", "texture": "Speckle", "texture_scale": [4, 8]}}})",
                               "test.json");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(lib.resolve("Apple").color, (platform::Color{1, 0, 0, 1}));
  EXPECT_TRUE(lib.resolve("Glass").transparent);
  EXPECT_FALSE(lib.resolve("Glass").lit);
  EXPECT_FLOAT_EQ(lib.resolve("Glass").color.a, 0.25f);
  EXPECT_EQ(lib.resolve("Soil1").texture, platform::TexturePattern::Speckle);
  EXPECT_FLOAT_EQ(lib.resolve("Soil1").texture_scale.y, 8);
  EXPECT_NEAR(lib.resolve("Soil1").color.a, 128.0f / 255, 1e-6f);
  // The built-in palette keeps what the file does not name.
  EXPECT_NE(lib.find("Kiwi"), nullptr);
  EXPECT_EQ(lib.resolve("Nope").color, platform::MaterialLibrary::kMissingColor);
  (void)lib.resolve("Nope");
  // The missing name was resolved twice but may be logged once, so that a material asked for again
  // and again does not flood the log.
  int lines = 0;
  for (const std::string& t : log_texts()) lines += t.find("\"Nope\"") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

TEST_F(MaterialFile, ErrorsNameTheFileAndTheMaterialAndKeepNothing) {
  struct Case {
    const char* json;
    const char* says;
  };
  // In the last case A is sound and B is not, since lit takes a boolean. That A is missing
  // afterwards shows that a load applies all of its entries or none.
  const Case cases[] = {
      {"{", "not JSON"},
      {R"({"palette": {}})", "\"materials\""},
      {R"({"materials": {"Apple": {"color": "#ff00"}}})", "material \"Apple\": bad value for \"color\""},
      {R"({"materials": {"Apple": {"colour": "#ff0000"}}})", "unknown field \"colour\""},
      {R"({"materials": {"Apple": {"texture": "Plaid"}}})", "bad value for \"texture\""},
      {R"({"materials": {"A": {"color": "#00ff00"}, "B": {"lit": 1}}})", "material \"B\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    platform::MaterialLibrary lib;
    // A new library already holds the built-in palette, so a failed load is checked against this
    // size and not against zero.
    const std::size_t before = lib.size();
    const auto r = lib.load_text(c.json, "bad.json");
    EXPECT_FALSE(r.ok);
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the message begins with the file name.
    EXPECT_EQ(r.error.rfind("bad.json: ", 0), 0u) << r.error;
    EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
    EXPECT_EQ(lib.size(), before);
    EXPECT_EQ(lib.find("A"), nullptr) << "nothing of a bad file is kept";
  }
}

TEST(FontAtlas, LoadsTheSystemFontAndMeasuresText) {
  const std::string path = platform::FontAtlas::find_system_font();
  ASSERT_FALSE(path.empty()) << "fonts-dejavu-core should be installed";
  const auto font = platform::FontAtlas::load(path);
  ASSERT_TRUE(font);
  EXPECT_GT(font->ascent(), 0);
  EXPECT_LT(font->descent(), 0);
  // Metrics are in units of one line height and descent is negative, so subtracting it adds the
  // part below the baseline.
  EXPECT_NEAR(font->ascent() - font->descent(), 1.0f, 1e-4f) << "one line is ascent to descent";
  EXPECT_GT(font->measure("WW"), font->measure("ii"));
  // A text's width is the sum of its advances plus the kerning between neighbours; the kerning
  // term is needed for pairs that sit closer or wider than their advances alone.
  EXPECT_NEAR(font->measure("ab"), font->glyph('a').advance + font->glyph('b').advance +
                                       font->kerning('a', 'b'),
              1e-6f);
  EXPECT_EQ(font->glyph(0x4e00).codepoint, U'?') << "a glyph the atlas lacks falls back";
}

TEST(FontAtlas, AMissingFileOrANonFontIsAnError) {
  std::string error;
  EXPECT_FALSE(platform::FontAtlas::load("/no/such/font.ttf", &error));
  EXPECT_NE(error.find("/no/such/font.ttf"), std::string::npos);
  // The path leads to a file of another kind, so the error must speak of the content.
  // BURROW_TEST_DATA has to be a string literal, as it is joined to the next one at compile time.
  EXPECT_FALSE(platform::FontAtlas::load(BURROW_TEST_DATA "/../CMakeLists.txt", &error));
  EXPECT_NE(error.find("not a TrueType font"), std::string::npos) << error;
}

TEST(Utf8, DecodesCodePointsAndReplacesBrokenBytes) {
  struct Case {
    std::string text;
    std::vector<char32_t> expected;
  };
  // Some literals are split because a hex escape takes in all hex digits that follow: unsplit,
  // "\xac5" would read as one escape. The sequence cut short gives one replacement for its two
  // bytes, not one for each.
  const Case cases[] = {
      {"A$", {U'A', U'$'}},
      {"\xc3\x97", {0xd7}},            // ×
      {"\xe2\x82\xac" "5", {0x20ac, U'5'}},  // €5
      {"\xe2\x82", {0xfffd}},          // cut short
      {"\xff" "a", {0xfffd, U'a'}},    // not a lead byte
  };
  for (const Case& c : cases) {
    std::vector<char32_t> got;
    // next_codepoint() moves i past what it read. It has to advance on broken bytes as well, or
    // this loop would not end.
    for (std::size_t i = 0; i < c.text.size();) got.push_back(platform::FontAtlas::next_codepoint(c.text, i));
    EXPECT_EQ(got, c.expected) << c.text;
  }
}

}  // namespace
}  // namespace burrow_test
