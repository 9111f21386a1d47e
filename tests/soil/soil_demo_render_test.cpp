// The soil's demo scene drawn offscreen: after the digger's run the picture shows the tunnel
// floor through the soil, the tunnel's side walls, and the soil of both zones around it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/app/windowed_loop.hpp"
#include "platform/data/resources.hpp"
#include "platform/data/type_registry.hpp"
#include "platform/render/offscreen_context.hpp"
#include "platform/render/renderer.hpp"
#include "soil/soil_types.hpp"
#include "soil_fixture.hpp"

namespace {

using platform::Rgba8;

// What a pixel shows, by the flat colours the test gives the palette: tops in full colour,
// vertical faces (the side walls) at the ambient half.
enum class Seen { Other, Floor, Soil1, Soil2, Wall };

Seen classify(Rgba8 p) {
  auto is = [&](int r, int g, int b) {
    return std::abs(p.r - r) <= 12 && std::abs(p.g - g) <= 12 && std::abs(p.b - b) <= 12;
  };
  if (is(255, 0, 0)) return Seen::Floor;
  if (is(0, 255, 0)) return Seen::Soil1;
  if (is(0, 0, 255)) return Seen::Soil2;
  if (is(0, 128, 0) || is(0, 0, 128)) return Seen::Wall;
  return Seen::Other;
}

class SoilDemoRenderTest : public burrow_test::SoilTest {
 protected:
  static constexpr int kWidth = 270;
  static constexpr int kHeight = 480;

  struct Counts {
    int floor = 0, soil1 = 0, soil2 = 0, wall = 0;
  };
  Counts count(const platform::Image& img) const {
    Counts c;
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x) switch (classify(img.at(x, y))) {
          case Seen::Floor: ++c.floor; break;
          case Seen::Soil1: ++c.soil1; break;
          case Seen::Soil2: ++c.soil2; break;
          case Seen::Wall: ++c.wall; break;
          case Seen::Other: break;
        }
    return c;
  }
};

TEST_F(SoilDemoRenderTest, TheTunnelShowsItsFloorAndWallsThroughBothZones) {
  std::string error;
  std::shared_ptr<platform::OffscreenContext> context =
      platform::OffscreenContext::create({kWidth, kHeight, 0}, &error);
  ASSERT_TRUE(context) << "offscreen GL is needed for render tests: " << error;
  platform::TypeRegistry registry;
  platform::register_engine_types(registry);
  burrow::register_soil_types(registry);
  platform::ensure_view_systems(scene());
  auto& resources =
      scene().add_system<platform::Resources>(scene(), registry, BURROW_ASSETS);
  const platform::LoadResult loaded = resources.load_scene("SoilDemo");
  ASSERT_TRUE(loaded.ok()) << loaded.error_text();

  platform::RenderSettings s;
  // Light straight down, half of it ambient: tops show their colour, walls half of it.
  s.light_direction = {0, -1, 0};
  s.light_color = {0.5f, 0.5f, 0.5f, 1};
  s.ambient_sky = {0.5f, 0.5f, 0.5f, 1};
  s.ambient_ground = {0.5f, 0.5f, 0.5f, 1};
  s.shadow_strength = 0;
  auto& renderer = scene().add_system<platform::Renderer>(context, s);
  ASSERT_TRUE(renderer.ready()) << renderer.error();
  auto flat = [&](const char* name, platform::Color c) {
    platform::MaterialStyle m;
    m.color = c;
    renderer.materials().set(name, m);
  };
  flat("Tunnel", {1, 0, 0, 1});
  flat("Soil1", {0, 1, 0, 1});
  flat("Soil2", {0, 0, 1, 1});

  frames(1);
  const Counts before = count(renderer.read_pixels());
  frames(299);
  const Counts after = count(renderer.read_pixels());

  const int pixels = kWidth * kHeight;
  EXPECT_GT(before.soil1, pixels / 10);
  EXPECT_GT(before.soil2, pixels / 10);
  EXPECT_LT(before.wall, pixels / 200) << "only the field's own outer faces before digging";
  // The tunnel: its floor shows where soil was, and its walls run along it.
  EXPECT_GT(after.floor, before.floor + pixels / 50);
  EXPECT_GT(after.wall, before.wall + pixels / 200);
  EXPECT_LT(after.soil1, before.soil1);
  EXPECT_LT(after.soil2, before.soil2);
  EXPECT_GT(after.soil1, pixels / 20);
  EXPECT_GT(after.soil2, pixels / 20);
}

}  // namespace
