#pragma once
// What the scene-file fuzz targets share: the registry of every type, an in-memory store, the
// log switched off, and the check that a refused load made nothing.

#include <cstdlib>
#include <memory>

#include "game_types.hpp"
#include "platform/data/resources.hpp"
#include "platform/data/type_registry.hpp"
#include "platform/log/log.hpp"
#include "platform/scene/scene.hpp"
#include "platform/store/progress_store.hpp"

namespace fuzz_support {

struct Types {
  platform::TypeRegistry registry;
  std::unique_ptr<platform::ProgressStore> store;

  Types() {
    platform::set_log_enabled(false);
    platform::register_engine_types(registry);
    burrow::register_game_types(registry);
    registry.install();
    store = platform::ProgressStore::open_in_memory();
    platform::ProgressStore::set_current(store.get());
  }
};

// A failed load names what is wrong and makes nothing.
inline void check_refused(const platform::LoadResult& loaded, const platform::Scene& scene) {
  for (const auto& e : loaded.errors)
    if (e.message.empty()) std::abort();
  for (const auto& o : scene.objects())
    if (!o->is_template()) std::abort();
}

}  // namespace fuzz_support
