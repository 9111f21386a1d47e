// The colony's fight in the game's own scene: 40 soldiers on the level's nav mesh (30 walking
// between the colony and the field, 5 following the leader's escort, 5 striking a spider that
// strikes back), the leader steered in circles. Figures:
//   BM_FightFrame          CPU time of one frame; counters: the navigation share of the frame
//                          (rebuilds, searches, walking) and the 99th-percentile frame
//   BM_FightFrameRescan    the same frame when the level asks for a nav rescan in it (a pad
//                          paid, a cabin built): the rebuild itself and the worst frame
// Run: build/test/bench/bench_colony

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "colony/soldier_ant.hpp"
#include "colony/spider_control.hpp"
#include "core/game_manager.hpp"
#include "economy/cabin_unlock_recruiter.hpp"
#include "platform/input/input.hpp"
#include "platform/nav/nav_agent.hpp"
#include "platform/nav/nav_mesh.hpp"
#include "platform/scene/frame_profile.hpp"
#include "player/player_controller.hpp"
#include "presentation/ui_manager.hpp"
#include "support/game_scene.hpp"
#include "support/percentile.hpp"

namespace {

using burrow::AntState;
using burrow::SoldierAnt;
using platform::Object;
using platform::Vec3;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kWalkers = 30;
constexpr int kEscort = 5;
constexpr int kFighters = 5;

class Fight {
 public:
  Fight() : game_(7) {
    platform::Scene& s = game_.scene();
    s.step(kFrame);
    burrow::UiManager::Instance->TapToPlay();
    for (int i = 0; i < 60; ++i) s.step(kFrame);
    auto& record = s.create_object("UnlockedItem1_pear").add_component<burrow::CabinUnlockRecruiter>(
        [](burrow::CabinUnlockRecruiter& r) { r.CabinNamePP = "ItemBench"; });
    record.isOpened(2);
    const Object* spider = s.system<platform::Resources>()->load("Templates/Spider");
    {
      auto batch = s.batch();
      Object& copy = s.instantiate(*spider, {20, 0, -2}, platform::quat_from_euler({0, -90, 0}));
      auto* control = copy.get_component<burrow::SpiderControl>();
      control->cabinrecruiter = &record;
      control->Health = 1000000000;  // the fight lasts the whole run
    }
    burrow::PlayerController3D& leader = *burrow::PlayerController3D::Instance;
    const Object* t = leader.SoldierAnt.get();
    for (int i = 0; i < kWalkers + kEscort + kFighters; ++i) {
      Object& copy = s.instantiate(*t, {-2.0f + 0.1f * static_cast<float>(i), 0.7f, -7},
                                   platform::quat_from_euler({0, 180, 0}));
      copy.set_local_scale(Vec3(1.325f));
      soldiers_.push_back(copy.get_component<SoldierAnt>());
    }
    for (int i = 0; i < 60 * 6; ++i) s.step(kFrame);
    // The escort, and the fighters sent to the spider's spots.
    for (int i = 0; i < kEscort; ++i) {
      SoldierAnt* e = soldiers_[kWalkers + i];
      e->StopMoveAnt();
      e->CurrentState = AntState::FOLLOW;
      leader.BattleAnts.emplace_back(&e->object());
      leader.solants.emplace_back(e);
    }
    for (int i = 0; i < kFighters; ++i) {
      SoldierAnt* f = soldiers_[kWalkers + kEscort + i];
      f->StopMoveAnt();
      f->target = {};
      f->CurrentState = AntState::ACTIVE;
      f->FindTheTarget();
    }
    for (int i = 0; i < kWalkers; ++i) soldiers_[i]->StopMoveAnt();
    for (int i = 0; i < 60 * 4; ++i) step();
  }

  // One frame: the leader circles, each walker that arrived turns back to the other end.
  void step() {
    platform::Scene& s = game_.scene();
    const double t = s.clock().time;
    s.system<platform::Input>()->script().stick(t, {std::cos(t * 0.8), std::sin(t * 0.8)});
    for (int i = 0; i < kWalkers; ++i) {
      platform::NavAgent* a = soldiers_[i]->path.get();
      if (!a || (a->has_path() && !a->reached())) continue;
      const bool out = soldiers_[i]->object().position().z < 0;
      a->set_destination(out ? Vec3(-12.0f + 0.8f * static_cast<float>(i), 0, 14)
                             : Vec3(-12.0f + 0.8f * static_cast<float>(i), 0, -9));
    }
    s.step(kFrame);
  }
  platform::Scene& scene() { return game_.scene(); }

 private:
  burrow_bench::GameScene game_;
  std::vector<SoldierAnt*> soldiers_;
};

void Report(benchmark::State& state, const platform::FrameProfile& profile,
            std::vector<double>& frame_ms) {
  const auto nav = static_cast<std::size_t>(platform::FramePhase::Navigation);
  const double total = static_cast<double>(profile.total_ns());
  state.counters["navigation_share"] = total > 0 ? static_cast<double>(profile.ns[nav]) / total : 0;
  state.counters["p99_frame_ms"] = burrow_bench::percentile(frame_ms, 0.99);
  state.counters["max_frame_ms"] = burrow_bench::percentile(frame_ms, 1.0);
}

void BM_FightFrame(benchmark::State& state) {
  Fight fight;
  platform::FrameProfile profile;
  std::vector<double> frame_ms;
  platform::set_frame_profile(&profile);
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    fight.step();
    frame_ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  platform::set_frame_profile(nullptr);
  Report(state, profile, frame_ms);
}
BENCHMARK(BM_FightFrame)->Unit(benchmark::kMicrosecond)->Iterations(1200);

void BM_FightFrameRescan(benchmark::State& state) {
  Fight fight;
  platform::FrameProfile profile;
  std::vector<double> frame_ms;
  auto* nav = fight.scene().system<platform::NavMesh>();
  platform::set_frame_profile(&profile);
  for (auto _ : state) {
    nav->request_rescan();
    const auto start = std::chrono::steady_clock::now();
    fight.step();
    frame_ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  platform::set_frame_profile(nullptr);
  Report(state, profile, frame_ms);
  state.counters["polygons"] = nav->polygon_count();
}
BENCHMARK(BM_FightFrameRescan)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

BENCHMARK_MAIN();
