#include <gtest/gtest.h>

#include <algorithm>

#include "data_fixture.hpp"
#include "platform/app/windowed_loop.hpp"
#include "platform/nav/nav_mesh.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/tween/tween.hpp"

using namespace platform;

namespace {

// The engine components register with their systems when they wake.
class EngineTypes : public burrow_test::DataTest {
 protected:
  EngineTypes() {
    scene().add_system<PhysicsWorld>();
    scene().add_system<NavMesh>();
    scene().add_system<TweenSystem>();
    ensure_view_systems(scene());
  }
};

// Catches a field whose getter and setter disagree, or an enum default left out of its names:
// either makes the dump unreadable or different the second time.
TEST_F(EngineTypes, EveryRegisteredTypeLoadsBackWhatItDumps) {
  ASSERT_GE(registry().types().size(), 20u);
  for (const auto& type : registry().types()) {
    SCOPED_TRACE(type->name);
    // A type with required fields cannot load empty; its own files cover it.
    if (std::any_of(type->fields.begin(), type->fields.end(),
                    [](const FieldInfo& f) { return f.required; }))
      continue;
    const LoadResult first = load(R"({"objects": [{"name": "X", "components": [{"type": ")" +
                                  type->name + R"("}]}]})");
    ASSERT_TRUE(first.ok()) << first.error_text();
    const std::string dumped = dump_objects({first.roots[0]}, registry(), &resources());
    const LoadResult second = load(dumped, "dumped.json");
    ASSERT_TRUE(second.ok()) << second.error_text() << dumped;
    EXPECT_EQ(dump_objects({second.roots[0]}, registry(), &resources()), dumped);
    scene().clear();
  }
}

}  // namespace
