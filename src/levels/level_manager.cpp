#include "levels/level_manager.hpp"

#include <string>

#include "core/passed_steps.hpp"
#include "core/progress_keys.hpp"
#include "core/tutorial_manager.hpp"
#include "economy/power_settings.hpp"
#include "levels/level_details.hpp"
#include "platform/data/resources.hpp"
#include "platform/log/log.hpp"
#include "platform/nav/nav_mesh.hpp"
#include "platform/random/random.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/singleton.hpp"
#include "player/player_controller.hpp"
#include "presentation/event_manager_sdk.hpp"
#include "soil/ant_clipper.hpp"
#include "soil/block_manager.hpp"

namespace burrow {

using platform::Object;

void LevelManager::awake() {
  platform::claim_instance(Instance, *this);
  // The level's soil and spawners must wake in this same pass, before anything starts.
  if (loadLevelOnAwake) LoadLevel(CurrentLevelIndex());
}

void LevelManager::start() { ApplyLevelTables(CurrentLevelIndex()); }

int LevelManager::CurrentLevelIndex() const {
  return isLevelTest ? LevelTestNumber : keys::CurrentLevelIndex.get();
}

void LevelManager::CurrentLevelIndex(int value) { keys::CurrentLevelIndex.set(value); }

void LevelManager::ApplyLevelTables(int level) {
  platform::log_error("CurrentLevelIndex" + std::to_string(level));
  // The tables follow the stored counter, which keeps growing past the last template.
  ApplyPassedSteps(LevelCoinUpdate, level,
                   [this](const LevelUpdateCoinClass& row) { CoinValueUpdate = row.coinValue; });
  ApplyPassedSteps(LevelFarmingSpeedUpdate, level, [this](const LevelUpdateFarmingSpeedClass& row) {
    FarmingSpeedUpdate = row.FarmingSpeed;
  });
  ApplyPassedSteps(NextLevelUpdate, level, [this](const NextLevelUpdateClass& row) {
    RequireCoin = static_cast<float>(row.RequiredCoin);
  });
  if (level >= Maxlevels) RequireCoin *= ReplayGoalShare();
  UpdateDrillSettings();
}

void LevelManager::UpdateDrillSettings() {
  const int dig = PowerSettings::AntDigSpeedCount110();
  AntClipper* clipper = AntClipper::Instance.get();
  BlockManager* blocks = BlockManager::Instance.get();
  // A dig row applies from its own level on, so it has been passed at dig + 1.
  ApplyPassedSteps(LevelClipperUpdate, dig + 1, [&](const LevelClipperClass& row) {
    if (clipper) clipper->diameter = row.diameter;
    if (blocks) blocks->createBlockRate = row.createBlockRate;
    SetLeaderDigSetup(row);
    requireZone2Speed = row.requireSpeed;
    if (clipper) clipper->UpdateDiameter();
  });
}

int LevelManager::TemplateNumber(int level) const {
  // A damaged store can hold a negative level; there is no template for it.
  int n = level < 0 ? 0 : level;
  if (n >= Maxlevels) {
    // Level 0 is the tutorial and never drawn; with no other template it is all there is.
    n = Maxlevels >= 2 ? platform::Random::range(1, Maxlevels) : 0;
  }
  if (!TutorialManager::TutorialDone()) n = 0;
  return n;
}

float LevelManager::ReplayGoalShare() const {
  const Object* level = LoadedLevel();
  const LevelDetails* details = level ? level->get_component<LevelDetails>() : nullptr;
  return details ? details->ReplayGoalShare : 1.0f;
}

std::string LevelManager::TemplateName(int n) const {
  return (isvideo ? "AllLevels/VLevel" : "AllLevels/Level") + std::to_string(n);
}

void LevelManager::LoadLevel(int levelIndex) {
  platform::log_info("Level :  " + std::to_string(levelIndex));
  const int n = TemplateNumber(CurrentLevelIndex());
  if (!TutorialManager::TutorialDone())
    platform::log_info("Tutorial");
  else
    platform::log_info("AllLevels/Level" + std::to_string(n));

  platform::Scene* scene = platform::Scene::current();
  auto* resources = scene ? scene->system<platform::Resources>() : nullptr;
  const std::string name = TemplateName(n);
  if (!resources) {
    platform::log_error("LevelManager: no Resources service in the scene to load " + name);
    return;
  }
  const Object* level = resources->load(name);
  if (!level) return;  // the loader has logged why; the level data must provide every template
  Object* parent = levelParent.get();
  Object& copy = parent ? scene->instantiate(*level, *parent) : scene->instantiate(*level);
  loaded_ = platform::Ref<Object>(&copy);
  loaded_template_ = n;
  // Walkers find their way on the placed level's ground, built once this frame's work is done.
  if (auto* nav = scene->system<platform::NavMesh>()) nav->request_rescan();
  if (EventManagerSDK* events = EventManagerSDK::Instance.get())
    events->SSGameStarEventCall(std::to_string(n));
}

void LevelManager::SetLeaderDigSetup(const LevelClipperClass& row) {
  if (PlayerController3D* leader = PlayerController3D::Instance.get())
    leader->SetDigSetup(row.LocalPos, row.InstLocalPos, row.Zone1ClipTime, row.Zone2ClipTime);
}

}  // namespace burrow
