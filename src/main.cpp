// burrow: set-up (command line, types, progress store, random seed), the frame loop, tear-down.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/game_manager.hpp"
#include "game_types.hpp"
#include "core/input_manager.hpp"
#include "core/progress_keys.hpp"
#include "core/score_manager.hpp"
#include "economy/cabin_unlock_recruiter.hpp"
#include "levels/level_details.hpp"
#include "levels/level_manager.hpp"
#include "levels/rock_item.hpp"
#include "platform/app/engine_systems.hpp"
#include "platform/app/headless_loop.hpp"
#include "platform/app/options.hpp"
#include "platform/app/paths.hpp"
#include "platform/app/screenshot.hpp"
#include "platform/app/settings.hpp"
#include "platform/app/showcase.hpp"
#include "platform/app/startup_checks.hpp"
#include "platform/app/window.hpp"
#include "platform/app/window_input_file.hpp"
#include "platform/app/windowed_loop.hpp"
#include "platform/data/asset_watcher.hpp"
#include "platform/data/fader.hpp"
#include "platform/data/resources.hpp"
#include "platform/data/scene_dump.hpp"
#include "platform/data/scene_snapshot.hpp"
#include "platform/data/type_registry.hpp"
#include "platform/format/number_text.hpp"
#include "platform/input/input.hpp"
#include "platform/log/log.hpp"
#include "platform/random/random.hpp"
#include "platform/render/font_atlas.hpp"
#include "platform/scene/scene.hpp"
#include "platform/store/progress_store.hpp"
#include "platform/ui/ui_system.hpp"
#include "player/autopilot.hpp"
#include "soil/destructible_terrain.hpp"
#include "presentation/play_record.hpp"
#include "presentation/ui_manager.hpp"

namespace {

namespace fs = std::filesystem;

int fail(const std::string& line) {
  std::fprintf(stderr, "burrow: %s\n", line.c_str());
  return 2;
}

// The game itself, played when nothing else is asked for.
constexpr const char* kGameScene = "Game";

bool has_game_scene(const platform::Resources& resources) {
  std::error_code ec;
  return !resources.assets().empty() &&
         fs::is_regular_file(resources.path_of(std::string("scenes/") + kGameScene), ec);
}


// Every level template the scene's level manager may place. The manager places one as the scene
// wakes, and a template that does not load would leave play on an empty field: such a scene is
// refused like a broken scene file, with the template's errors.
void check_level_templates(platform::Resources& resources, platform::LoadResult& loaded,
                           const fs::path& assets) {
  const burrow::LevelManager* levels = burrow::LevelManager::Instance.get();
  if (!levels) return;
  for (int n = 0; n < std::max(levels->Maxlevels, 1); ++n) {
    const std::string name = levels->TemplateName(n);
    const std::string file = (assets / (name + ".json")).string();
    const platform::Object* level = resources.load(name, &loaded.errors);
    // Every level carries its own lists: where to sell, where the leader starts.
    const auto* details = level ? level->get_component_in_children<burrow::LevelDetails>(true) : nullptr;
    if (level && !details)
      loaded.errors.push_back({file, level->name, "", "no LevelDetails on the level"});
    else if (details && (details->SellArea.empty() || !details->AntStartPosition))
      loaded.errors.push_back({file, level->name, "LevelDetails",
                               "SellArea and AntStartPosition must be set"});
    // ... and something to sell: soil to dig, or fruit rocks and the cabins that drop them.
    else if (details && !level->get_component_in_children<burrow::DestructibleTerrain>(true) &&
             !level->get_component_in_children<burrow::RockItem>(true) &&
             !level->get_component_in_children<burrow::CabinUnlockRecruiter>(true))
      loaded.errors.push_back({file, level->name, "",
                               "nothing to dig or break (no DestructibleTerrain, fruit rock or "
                               "fruit cabin): the level's coin goal cannot be reached"});
  }
}

// What the game adds on top of the scene in a snapshot: its state, the screen, the map and the
// settings pop-up, the level.
std::vector<std::pair<std::string, std::string>> snapshot_header() {
  const burrow::GameManager* gm = burrow::GameManager::Instance.get();
  const burrow::UiManager* ui = burrow::UiManager::Instance.get();
  const platform::Object* settings = ui ? ui->SettingScreen.ScreenObject.get() : nullptr;
  const auto shown = [](bool on) { return std::string(on ? "shown" : "hidden"); };
  return {{"gameState", gm ? burrow::to_string(gm->currentGameState) : ""},
          {"screen", ui ? ui->CurrentScreen() : ""},
          {"map", shown(ui && ui->isMapUp)},
          {"settings", shown(settings && settings->active_in_hierarchy())},
          {"level", std::to_string(burrow::keys::CurrentLevelIndex.get())}};
}

void print_errors(const platform::LoadResult& result) {
  for (const platform::LoadError& e : result.errors) std::fprintf(stderr, "%s\n", e.text().c_str());
}

// --dump-scene: the file as the loader read it, printed back through the field registry. A
// scratch store keeps the player's progress out of it.
int dump_scene_file(const std::string& file, const platform::TypeRegistry& registry,
                    const fs::path& assets) {
  auto store = platform::ProgressStore::open_in_memory();
  platform::ProgressStore::set_current(store.get());
  int status = 0;
  {
    platform::Scene scene;
    auto& resources = scene.add_system<platform::Resources>(scene, registry, assets);
    platform::install_engine_systems(scene);
    const platform::LoadResult loaded = resources.load_file(file);
    if (!loaded.ok()) {
      print_errors(loaded);
      status = 1;
    } else if (loaded.roots.size() == 1 && loaded.roots.front()->is_template()) {
      std::fputs(platform::dump_template(*loaded.roots.front(), registry, &resources).c_str(),
                 stdout);
    } else {
      const std::vector<const platform::Object*> roots(loaded.roots.begin(), loaded.roots.end());
      std::fputs(platform::dump_objects(roots, registry, &resources).c_str(), stdout);
    }
  }
  platform::ProgressStore::set_current(nullptr);
  return status;
}

// The frame loop: a window when there is a display, else headless, drawn offscreen when a
// picture or the draw figures are asked for. Returns the exit status.
int run_scene(platform::Scene& scene, const platform::Options& options, const fs::path& assets,
              bool windowed) {
  platform::RenderSettings render;
  if (!assets.empty()) render.materials_path = (assets / "materials.json").string();
  if (options.font_path) render.font_path = *options.font_path;
  platform::RunStats stats;
  bool have_stats = false;
  int status = 0;
  if (windowed) {
    platform::WindowedRun run;
    run.window.width = options.width;
    run.window.height = options.height;
    run.window.fullscreen = options.fullscreen;
    run.render = render;
    run.screenshot = options.screenshot.value_or("");
    run.seconds = options.seconds_given ? options.seconds : 0;
    const platform::WindowedRunResult r = platform::run_windowed(scene, run);
    if (!r.ok && r.stats.frames == 0) {
      // The display went away or has no GL 3.3: play on headless, as without a display.
      std::fprintf(stderr, "burrow: %s; playing headless\n", r.error.c_str());
      windowed = false;
    } else {
      if (!r.ok) {
        std::fprintf(stderr, "burrow: %s\n", r.error.c_str());
        status = 1;
      }
      stats = r.stats;
      have_stats = true;
    }
  }
  if (!windowed) {
    if (options.screenshot || options.stats) {
      platform::OffscreenRun run;
      run.width = options.width;
      run.height = options.height;
      run.seconds = options.seconds;
      run.screenshot = options.screenshot.value_or("");
      run.every_frame = options.stats;  // a picture alone needs only the last frame drawn
      run.render = render;
      const platform::OffscreenRunResult r = platform::run_offscreen(scene, run);
      if (!r.ok) {
        std::fprintf(stderr, "burrow: %s\n", r.error.c_str());
        status = 1;
      }
      stats = r.stats;
      have_stats = r.stats.frames > 0;
    } else {
      platform::run_headless(scene, options.seconds);
    }
  }
  if (options.stats && have_stats) std::printf("%s\n", platform::stats_text(stats).c_str());
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const platform::ParseResult parsed = platform::parse_options(args);
  if (!parsed.error.empty()) return fail(parsed.error);
  const platform::Options& options = parsed.options;
  if (options.help) {
    std::fputs(platform::usage_text().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("burrow %s\n", BURROW_VERSION);
    return 0;
  }

  // Every path the run reads or writes is checked before anything is opened or played.
  struct PathCheck {
    const char* option;
    const std::optional<std::string>& path;
    std::string (*check)(const std::string&);
  };
  for (const PathCheck& c : {PathCheck{"--log", options.log_path, platform::check_output_file},
                             PathCheck{"--record", options.record, platform::check_output_file},
                             PathCheck{"--screenshot", options.screenshot, platform::check_output_file},
                             PathCheck{"--font", options.font_path, platform::FontAtlas::check},
                             PathCheck{"--input", options.input_path, platform::check_input_file}})
    if (c.path)
      if (const std::string why = c.check(*c.path); !why.empty())
        return fail(std::string(c.option) + " " + why);
  platform::ScriptedInput script;
  if (options.input_path) {
    const platform::InputFileResult in = platform::load_input_file(*options.input_path, script);
    if (!in.ok) return fail("--input " + in.error);
  }
  if (options.log_path && !platform::set_log_file(*options.log_path))
    return fail("cannot write the log file " + *options.log_path);

  // Every type a scene file may name, registered once.
  platform::TypeRegistry registry;
  platform::register_engine_types(registry);
  burrow::register_game_types(registry);
  registry.install();
  const fs::path assets =
      options.assets_dir ? fs::path(*options.assets_dir) : platform::find_assets_folder();
  if (options.assets_dir && !fs::is_directory(assets))
    return fail("the assets folder " + *options.assets_dir + " does not exist");
  if (options.dump_scene) {
    const int status = dump_scene_file(*options.dump_scene, registry, assets);
    platform::close_log_file();
    return status;
  }
  // Without the game's files there is nothing to play: say so rather than show an empty scene.
  if (assets.empty() && !options.showcase)
    return fail(
        "no assets folder in the working directory or within three folders above the program; "
        "pass --assets DIR");
  if (options.scene)
    if (const std::string why = platform::check_scene(assets, *options.scene); !why.empty())
      return fail(why);
  if (options.watch && options.showcase)
    return fail("--watch reloads scene files, and the showcase is built in code");

  std::string save_path;
  if (options.save_path) {
    save_path = *options.save_path;
  } else {
    const platform::SavePlace place = platform::default_save_place();
    if (!place.error.empty()) return fail(place.error);
    if (!place.notice.empty()) std::fprintf(stderr, "burrow: %s\n", place.notice.c_str());
    save_path = place.path;
  }
  platform::OpenResult opened = platform::ProgressStore::open(save_path);
  if (!opened.store) return fail(opened.error);
  if (!opened.notice.empty()) std::fprintf(stderr, "burrow: %s\n", opened.notice.c_str());
  platform::ProgressStore::set_current(opened.store.get());
  // The player's settings live beside the save.
  const platform::SettingsResult settings =
      platform::load_settings(fs::path(save_path).parent_path() / "settings.json");
  if (!settings.notice.empty()) std::fprintf(stderr, "burrow: %s\n", settings.notice.c_str());

  platform::Random::seed(options.seed ? *options.seed : std::random_device{}());
  if (options.level) burrow::keys::CurrentLevelIndex.set(*options.level);

  bool windowed = !options.headless;
  if (windowed && !platform::Window::display_available()) {
    std::fputs("burrow: no display found; playing headless\n", stderr);
    windowed = false;
  }

  int status = 0;
  {
    platform::Scene scene;
    auto& resources = scene.add_system<platform::Resources>(scene, registry, assets);
    scene.add_system<platform::Fader>(scene);
    platform::install_engine_systems(scene);
    scene.system<platform::Input>()->script() = script;
    platform::apply_settings(scene, settings.settings);
    scene.system<platform::UiSystem>()->set_safe_area(options.safe_area);
    platform::LoadResult loaded;
    if (options.scene)
      loaded = resources.load_scene(*options.scene);
    else if (options.showcase)
      platform::build_showcase(scene);
    else if (has_game_scene(resources))
      loaded = resources.load_scene(kGameScene);
    else
      return fail("the assets folder " + assets.string() + " has no scenes/" + kGameScene +
                  ".json; pass --assets DIR");
    if (loaded.ok()) check_level_templates(resources, loaded, assets);
    if (!loaded.ok()) {
      print_errors(loaded);
      status = 1;
    } else {
      if (options.watch) {
        if (resources.active_scene().empty())
          std::fputs("burrow: --watch: no scene file is playing, so there is nothing to reload\n",
                     stderr);
        else
          scene.add_system<platform::AssetWatcher>(scene, resources);
      }
      if (options.autoplay) {
        platform::Object& pilot = scene.create_object("Autopilot");
        pilot.survives_loads = true;  // it plays on across level reloads
        pilot.add_component<burrow::Autopilot>();
      }
      burrow::PlayRecord* record = nullptr;
      if (options.autoplay || options.record) {
        platform::Object& keeper = scene.create_object("PlayRecord");
        keeper.survives_loads = true;  // one record spans the levels of the run
        record = &keeper.add_component<burrow::PlayRecord>();
        if (options.record && !record->WriteTo(*options.record))
          status = fail("cannot write the record " + *options.record);
      }
      if (status == 0) status = run_scene(scene, options, assets, windowed);
      if (record) record->Finish();
      if (options.snapshot) {
        const std::string error =
            platform::write_scene_snapshot(scene, snapshot_header(), *options.snapshot);
        if (!error.empty()) status = fail(error);
      }
      // The balance itself, from the store, whether or not the scene has a wallet.
      const float coins = burrow::keys::TotalCoins.get();
      std::printf("game time %s s\ncoins %s\nlevel %d\n",
                  platform::fixed_text(scene.clock().time, 3).c_str(),
                  platform::float_text(coins).c_str(), burrow::keys::CurrentLevelIndex.get());
      if (record) std::fputs(record->LevelLines().c_str(), stdout);
    }
    opened.store->flush();  // the writer thread's last writes, before the verdict
    if (opened.store->save_failing()) {
      std::fputs("burrow: progress could not be saved\n", stderr);
      status = 1;
    }
  }
  platform::ProgressStore::set_current(nullptr);
  platform::close_log_file();
  return status;
}
