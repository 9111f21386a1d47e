/*
 * Checks that a worker described in JSON loads only when its required references are present, and
 * that a failed load says where the problem is. The fixture fills a type registry, installs the
 * engine systems and adds a resource loader to the scene, in that order. The test then loads one
 * text repeatedly, dropping a different reference each time.
 */
#include <gtest/gtest.h>

#include <string>

#include "game_types.hpp"
#include "platform/app/engine_systems.hpp"
#include "platform/data/resources.hpp"
#include "platform/data/type_registry.hpp"
#include "support/scene_fixture.hpp"

namespace {

class WorkerFiles : public burrow_test::SceneTest {
 protected:
  WorkerFiles() {
    platform::register_engine_types(registry_);
    burrow::register_game_types(registry_);
    platform::install_engine_systems(scene());  // a NavAgent wakes on the scene's nav mesh
    resources_ = &scene().add_system<platform::Resources>(scene(), registry_, "");
  }
  platform::LoadResult load(const std::string& text) {
    return resources_->load_text(text, "workers.json");
  }

  platform::TypeRegistry registry_;
  platform::Resources* resources_ = nullptr;
};

// A worker on a file with its agent, stack point and copy template; each case leaves one out.
TEST_F(WorkerFiles, AWorkerWithoutItsAgentStackOrCopyTemplateIsALocatedLoadError) {
  const std::string parts[] = {R"("path": {"ref": "w"})", R"("StackParent": {"ref": "s"})",
                               R"("CubeDummy": {"ref": "c"})"};
  const char* names[] = {"path", "StackParent", "CubeDummy"};
  // Pass -1 matches no index, so it keeps all three fields and proves the text itself is valid;
  // pass 1 leaves out only StackParent.
  for (int left_out = -1; left_out < 3; ++left_out) {
    SCOPED_TRACE(left_out);
    std::string fields;
    for (int i = 0; i < 3; ++i)
      if (i != left_out) fields += ", " + parts[i];
    const platform::LoadResult r = load(R"({"objects": [
      {"id": "w", "name": "Worker", "components": [
        {"type": "AiAntBot", "Tag": "Apple")" + fields + R"(},
        {"type": "NavAgent"}],
       "children": [{"id": "s", "name": "Stack"}]},
      {"id": "c", "name": "Copy"}]})");
    if (left_out < 0) {
      EXPECT_TRUE(r.ok()) << r.error_text();
      // The complete file has no error to inspect, so the checks below are skipped.
      continue;
    }
    ASSERT_FALSE(r.ok());
    // The message must name the file, the omitted field and the object.
    EXPECT_NE(r.error_text().find("workers.json"), std::string::npos) << r.error_text();
    EXPECT_NE(r.error_text().find(names[left_out]), std::string::npos) << r.error_text();
    EXPECT_NE(r.error_text().find("Worker"), std::string::npos) << r.error_text();
  }
}

}  // namespace
