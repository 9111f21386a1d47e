// libFuzzer target: whatever a level template file holds, the loader either refuses it with
// errors or the level is placed in a scene with the engine systems and plays a few frames: the
// soil field is built (cells, meshes, colliders), its bodies join the physics world. Never a
// crash, a hang or an allocation past the budget the loader states. The level may name the
// shipped templates: the assets folder is the game's own. Seeds: every shipped level
// (scripts/test adds assets/AllLevels/*.json).

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_support.hpp"
#include "platform/app/engine_systems.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzz_support::Types w;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  platform::Scene scene;
  auto& resources = scene.add_system<platform::Resources>(scene, w.registry, BURROW_ASSETS);
  platform::install_engine_systems(scene);
  const platform::LoadResult loaded = resources.load_text(text, "AllLevels/Fuzz.json");
  if (!loaded.ok()) {
    fuzz_support::check_refused(loaded, scene);
    return 0;
  }
  // A scene file's objects are awake already; a template is placed as the level manager does.
  for (platform::Object* root : loaded.roots)
    if (root->is_template()) scene.instantiate(*root);
  for (int frame = 0; frame < 3; ++frame) scene.step(1.0f / 60);
  return 0;
}
