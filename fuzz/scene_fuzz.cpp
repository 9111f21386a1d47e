// libFuzzer target: whatever bytes a scene file holds, the loader either builds the scene or
// lists errors, never crashes or hangs, and a scene it built dumps to a file that loads again.
// A few templates (a good one, one that places two copies of it, two that name each other) sit
// in a scratch assets folder so that template refs, placed copies, sharing and cycles are reached
// too.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz_support.hpp"
#include "platform/data/scene_dump.hpp"

namespace {

namespace fs = std::filesystem;

struct World : fuzz_support::Types {
  fs::path assets;

  World() {
    assets = fs::temp_directory_path() / ("burrow-scene-fuzz-" + std::to_string(::getpid()));
    fs::create_directories(assets / "T");
    std::ofstream(assets / "T" / "Cube.json")
        << R"({"template": {"id": "c", "name": "Cube", "tag": "Item",
              "components": [{"type": "Item", "fruitName": "Kiwi"}],
              "children": [{"name": "Glow", "id": "g"}]}})";
    std::ofstream(assets / "T" / "Pair.json")
        << R"({"template": {"name": "Pair", "children": [
              {"id": "a", "place": "T/Cube", "name": "A"},
              {"id": "b", "place": "T/Cube", "name": "B", "position": [1, 0, 0],
               "override": {"Item.fruitName": "Pear", "Glow/active": false}}]}})";
    std::ofstream(assets / "T" / "A.json")
        << R"({"template": {"name": "A", "components": [{"type": "UiManager",
              "StartScreen": {"ScreenObject": {"template": "T/B"}}}]}})";
    std::ofstream(assets / "T" / "B.json")
        << R"({"template": {"name": "B", "components": [{"type": "UiManager",
              "StartScreen": {"ScreenObject": {"template": "T/A"}}}]}})";
  }
};

World& world() {
  static World w;
  return w;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  World& w = world();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  platform::Scene scene;
  auto& resources = scene.add_system<platform::Resources>(scene, w.registry, w.assets);
  const platform::LoadResult first = resources.load_text(text, "fuzz.json");
  if (!first.ok()) {
    fuzz_support::check_refused(first, scene);
    return 0;
  }
  const std::vector<const platform::Object*> roots(first.roots.begin(), first.roots.end());
  const bool is_template = roots.size() == 1 && roots.front()->is_template();
  const std::string dumped = is_template
                                 ? platform::dump_template(*roots.front(), w.registry, &resources)
                                 : platform::dump_objects(roots, w.registry, &resources);
  const platform::LoadResult second = resources.load_text(dumped, "dumped.json");
  if (!second.ok() || second.roots.size() != first.roots.size()) {
    std::fputs(second.error_text().c_str(), stderr);
    std::fputs(dumped.c_str(), stderr);
    std::abort();
  }
  return 0;
}
