// The showcase, from assets/scenes/Showcase.json and built in code: it loads, and its picture
// is a scene (soil, creatures, HUD) rather than an empty sky.

#include "platform/app/showcase.hpp"
#include "platform/data/resources.hpp"
#include "platform/data/type_registry.hpp"
#include "platform/render/font_atlas.hpp"
#include "render_fixture.hpp"

namespace burrow_test {
namespace {

class Showcase : public RenderTest {
 protected:
  // A member, so it outlives the scene's Resources (the scene goes in TearDown).
  platform::TypeRegistry registry_;

  // Share of the picture in the clear colour: the sky showing through.
  static double sky_share(const platform::Image& img) {
    int sky = 0;
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x) sky += near(img.at(x, y), kClear, 2);
    return static_cast<double>(sky) / (img.width * img.height);
  }
  // Pixels close to a colour, anywhere in the picture.
  static int count(const platform::Image& img, platform::Rgba8 c, int tolerance) {
    int n = 0;
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x) n += near(img.at(x, y), c, tolerance);
    return n;
  }
};

TEST_F(Showcase, TheSceneFileLoadsAndFillsThePicture) {
  platform::register_engine_types(registry_);
  auto& resources = scene().add_system<platform::Resources>(
      scene(), registry_, std::filesystem::path(BURROW_TEST_DATA) / ".." / ".." / "assets");
  const platform::LoadResult loaded = resources.load_scene("Showcase");
  ASSERT_TRUE(loaded.ok()) << (loaded.errors.empty() ? "" : loaded.errors.front().text());
  const platform::Image img = frame();
  EXPECT_GE(renderer().stats().instances, 30) << "ants, cubes, gems, eggs, slabs";
  EXPECT_GT(renderer().stats().ui_quads, 20) << "the HUD's panels and glyphs";
  EXPECT_LT(sky_share(img), 0.05);
  // The coin icon's gold is on screen.
  EXPECT_GT(count(img, {255, 199, 41, 255}, 40), 10);
}

TEST_F(Showcase, TheSceneBuiltInCodeMergesItsSoil) {
  platform::build_showcase(scene());
  const platform::Image img = frame();
  EXPECT_GT(renderer().stats().merged_objects, 300) << "each soil cell its own mesh";
  EXPECT_LT(renderer().stats().draw_calls, 60) << "merged by region, instanced by mesh";
  EXPECT_LT(sky_share(img), 0.05);
}

}  // namespace
}  // namespace burrow_test
