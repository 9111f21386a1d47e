/*
 * Loads engine components from JSON and reads them back through their own accessors, so a
 * registered property that skips its component's setter shows up. One object goes from load to
 * value checks to a scene dump, and a second load with a bad enum name must give one located
 * error.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data_fixture.hpp"
#include "platform/app/windowed_loop.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/render/line_renderer.hpp"
#include "platform/ui/ui_image.hpp"

using namespace platform;

namespace {

class EngineProperties : public burrow_test::DataTest {
 protected:
  // Active components wake during a load and register with their systems then, so the systems must
  // exist before a test body loads anything.
  EngineProperties() {
    scene().add_system<PhysicsWorld>();
    ensure_view_systems(scene());
  }
};

TEST_F(EngineProperties, GoThroughTheComponentsSetters) {
  const LoadResult r = load_components(R"(
    {"type": "Collider", "shape": {"kind": "Capsule", "radius": 0.25, "height": 3, "axis": "Z"}, "isTrigger": true},
    {"type": "UiImage", "fillMethod": "Horizontal", "fillAmount": 1.5},
    {"type": "LineRenderer", "points": [[0, 0, 0], [1, 2, 3]], "startWidth": 0.5})");
  ASSERT_TRUE(r.ok()) << r.error_text();
  const Collider& c = *r.roots[0]->get_component<Collider>();
  EXPECT_EQ(c.shape(), ColliderShape::Capsule);
  EXPECT_FLOAT_EQ(c.radius(), 0.25f);
  EXPECT_FLOAT_EQ(c.height(), 3.0f);
  EXPECT_EQ(c.axis(), Axis::Z);
  EXPECT_TRUE(c.is_trigger());
  const UiImage& image = *r.roots[0]->get_component<UiImage>();
  EXPECT_EQ(image.fill_method, FillMethod::Horizontal);
  EXPECT_FLOAT_EQ(image.fill_amount(), 1.0f) << "the setter clamps";
  const LineRenderer& line = *r.roots[0]->get_component<LineRenderer>();
  EXPECT_THAT(line.points(), ::testing::ElementsAre(Vec3(0, 0, 0), Vec3(1, 2, 3)));
  EXPECT_FLOAT_EQ(line.start_width, 0.5f);

  const std::string dumped = dump_scene(scene(), registry(), &resources());
  EXPECT_THAT(dumped, ::testing::HasSubstr(R"("kind": "Capsule")"));
  // The file said 1.5. The dump says 1 because it is written from the component's clamped value,
  // not from the loaded text.
  EXPECT_THAT(dumped, ::testing::HasSubstr(R"("fillAmount": 1)"));

  const LoadResult bad = load_components(R"({"type": "Collider", "shape": {"kind": "Cube"}})");
  EXPECT_THAT(error_lines(bad),
              ::testing::ElementsAre(
                  "test.json: A: Collider.shape.kind: expected a ColliderShape: one of Box, Sphere, "
                  "Capsule, ConvexHull, TriangleMesh (or 0, 1, 2, 3, 4), got \"Cube\""));
}

}  // namespace
