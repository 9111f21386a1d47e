// burrow: set-up (command line, progress store, random seed), the frame loop, tear-down.

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "core/game_manager.hpp"
#include "core/input_manager.hpp"
#include "core/score_manager.hpp"
#include "platform/app/headless_loop.hpp"
#include "platform/app/options.hpp"
#include "platform/app/paths.hpp"
#include "platform/format/number_text.hpp"
#include "platform/log/log.hpp"
#include "platform/random/random.hpp"
#include "platform/scene/scene.hpp"
#include "platform/store/progress_store.hpp"
#include "presentation/ui_manager.hpp"

namespace {

int fail(const std::string& line) {
  std::fprintf(stderr, "burrow: %s\n", line.c_str());
  return 2;
}

// The managers every scene has; the level itself arrives with the scene files.
void build_demo_scene(platform::Scene& scene) {
  auto batch = scene.batch();
  scene.create_object("GameManager").add_component<burrow::GameManager>();
  scene.create_object("ScoreManager").add_component<burrow::ScoreManager>();
  scene.create_object("UiManager").add_component<burrow::UiManager>();
  scene.create_object("InputManager").add_component<burrow::InputManager>();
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

  if (options.log_path && !platform::set_log_file(*options.log_path))
    return fail("cannot write the log file " + *options.log_path);

  const std::string save_path = options.save_path ? *options.save_path : platform::default_save_path();
  if (save_path.empty()) return fail("no user data folder for the save file; pass --save PATH");
  platform::OpenResult opened = platform::ProgressStore::open(save_path);
  if (!opened.store) return fail(opened.error);
  if (!opened.notice.empty()) std::fprintf(stderr, "burrow: %s\n", opened.notice.c_str());
  platform::ProgressStore::set_current(opened.store.get());

  platform::Random::seed(options.seed ? *options.seed : std::random_device{}());

  if (!options.headless)
    std::fputs("burrow: there is no game window yet; running the headless demo\n", stderr);

  int status = 0;
  {
    platform::Scene scene;
    build_demo_scene(scene);
    platform::run_headless(scene, options.seconds);
    const float coins = burrow::ScoreManager::Instance ? burrow::ScoreManager::Instance->TotalCoins()
                                                       : 0.0f;
    std::printf("game time %s s\ncoins %s\n",
                platform::fixed_text(scene.clock().time, 3).c_str(),
                platform::float_text(coins).c_str());
    if (opened.store->save_failing()) {
      std::fputs("burrow: progress could not be saved\n", stderr);
      status = 1;
    }
  }
  platform::ProgressStore::set_current(nullptr);
  platform::close_log_file();
  return status;
}
