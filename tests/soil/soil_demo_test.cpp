// The soil's demo scene: the file loads, and five seconds of its digger cut a winding tunnel
// through both soil zones.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/data/resources.hpp"
#include "platform/data/type_registry.hpp"
#include "soil/soil_types.hpp"
#include "soil_fixture.hpp"

using burrow::DestructibleTerrain;

namespace {

class SoilDemoTest : public burrow_test::SoilTest {
 protected:
  SoilDemoTest() {
    platform::register_engine_types(registry_);
    burrow::register_soil_types(registry_);
  }
  platform::TypeRegistry registry_;
};

TEST_F(SoilDemoTest, TheDemoDigsAWindingTunnelThroughBothZones) {
  const std::filesystem::path assets = BURROW_ASSETS;
  ASSERT_FALSE(assets.empty());
  auto& resources = scene().add_system<platform::Resources>(scene(), registry_, assets);
  const platform::LoadResult loaded = resources.load_scene("SoilDemo");
  ASSERT_TRUE(loaded.ok()) << loaded.error_text();
  DestructibleTerrain* t = DestructibleTerrain::Instance.get();
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(t->blocks.size(), 900u);

  frames(300);
  int dug1 = 0, dug2 = 0;
  double removed = 0;
  for (const auto& b : t->blocks) {
    const double lost = 1.0 - area(b->Polygons());
    removed += lost;
    if (lost > 1e-9) ++(b->ZoneName == "Zone2" ? dug2 : dug1);
  }
  // 34 units of path, a tunnel 1.2 wide: about 41 square units gone, in both zones.
  EXPECT_GT(removed, 35);
  EXPECT_LT(removed, 48);
  EXPECT_GT(dug1, 20);
  EXPECT_GT(dug2, 20);
  // The far corners are untouched, and the digger walked its whole path.
  EXPECT_DOUBLE_EQ(area(block(*t, 0, 0).Polygons()), 1.0);
  EXPECT_DOUBLE_EQ(area(block(*t, 29, 29).Polygons()), 1.0);
  const platform::Object* digger = scene().find("Digger");
  ASSERT_NE(digger, nullptr);
  EXPECT_LT(glm::distance(digger->position(), platform::Vec3(-3, 0, 22)), 1e-3f);
}

}  // namespace
