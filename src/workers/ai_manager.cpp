/*
 * Makes worker ants from a template at the level's spawn points, hands them the bought upgrades
 * and answers which cubes are already someone's target. SetUp runs once and leads through
 * CreateAiBots to Spawn, which places a copy and applies the upgrades; createBot adds a single
 * worker the same way. Two lists are kept apart: bots holds the workers made here and receives
 * later upgrades, while roll_ holds workers that enlisted themselves and serves the target check.
 */
#include "workers/ai_manager.hpp"

#include <string>

#include "core/tag_handler.hpp"
#include "economy/ai_power_settings.hpp"
#include "economy/cabin_recruit_ai.hpp"
#include "levels/level_details.hpp"
#include "platform/log/log.hpp"
#include "platform/nav/nav_agent.hpp"
#include "platform/random/random.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/singleton.hpp"
#include "workers/ai_ant_bot.hpp"

namespace burrow {

using platform::Object;
using platform::Ref;

// Workers look Instance up in their own start() to enlist; one that finds it empty does not join
// the roll.
void AIManager::awake() { platform::claim_instance(Instance, *this); }

void AIManager::start() {
  // The first refresh comes only after a full period, so aiItems stays empty for the first 5 s
  // unless it is refreshed by a direct call.
  invoke_repeating([this] { RefreshTargetsForAiAnts(); }, kRefreshPeriod, kRefreshPeriod);
}

void AIManager::SetUp() {
  // The centre's pad calls this when it starts open and when it is paid; one set of workers.
  if (created_) return;
  // Set before the calls below, so CentreOpen() already answers true while the cabin is shown and
  // the workers are made.
  created_ = true;
  if (CabinRecruitAI* cabin = CabinRecruitAI::Instance.get()) cabin->Show(true);
  CreateAiBots();
}

void AIManager::CreateAiBots() {
  const AIPowerSettings* power = AIPowerSettings::Instance.get();
  const int count = power ? power->AntAntWorkerCount() : 0;
  platform::log_error("CreateAiBots : " + std::to_string(count));
  for (int i = 0; power && i < power->AntAntWorkerCount(); ++i) {
    AiAntBot* bot = Spawn(i, i);
    // One failed spawn ends the loop, so a missing template or spawn point is not tried again for
    // the remaining workers.
    if (!bot) break;
    bots.emplace_back(bot);
  }
}

void AIManager::createBot() {
  const AIPowerSettings* power = AIPowerSettings::Instance.get();
  if (!power) return;
  // Ids continue from the workers made so far: with three in bots the new one gets 3. The spawn
  // index comes from the stored count instead, so the two can differ.
  const int id = static_cast<int>(bots.size());
  if (AiAntBot* bot = Spawn(power->AntAntWorkerCount(), id)) bots.emplace_back(bot);
}

AiAntBot* AIManager::Spawn(int index, int botId) {
  const LevelDetails* level = LevelDetails::Instance.get();
  const Object* original = BotTemplate.get();
  const std::size_t points = level ? level->aiBotInstTrans.size() : 0;
  if (!original || points == 0) {
    if (!warnedSpawns_)
      platform::log_warning(original ? "the level has no worker spawn points: no worker ant is made"
                                     : "AIManager has no BotTemplate: no worker ant is made");
    warnedSpawns_ = true;
    return nullptr;
  }
  auto at = static_cast<std::size_t>(index);
  if (at >= points) {
    if (!warnedSpawns_)
      platform::log_warning("worker ant " + std::to_string(index) + " has no spawn point of its own (" +
                            std::to_string(points) + " in the level): workers share them");
    warnedSpawns_ = true;
    // With 4 points, index 5 goes to 5 % 4 = 1. The check above has ruled out zero points, and
    // with that a null level.
    at %= points;
  }
  Object* point = level->aiBotInstTrans[at].get();
  if (!point) return nullptr;
  platform::Scene& scene = *platform::Scene::current();
  Object& copy = BotParent ? scene.instantiate(*original, point->position(), point->rotation(),
                                               *BotParent)
                           : scene.instantiate(*original, point->position(), point->rotation());
  AiAntBot* bot = copy.get_component<AiAntBot>();
  if (!bot) {
    platform::log_warning("AIManager's BotTemplate carries no AiAntBot: the copy is removed");
    scene.destroy(copy);
    return nullptr;
  }
  bot->BotId = botId;
  // The template cannot name a level's objects: a worker of its own rests where it came from.
  if (!bot->EndPlace) bot->EndPlace = point;
  ApplyUpgrades(*bot);
  return bot;
}

void AIManager::ApplyUpgrades(AiAntBot& bot) const {
  const AIPowerSettings* power = AIPowerSettings::Instance.get();
  if (!power) return;
  // Unset (0) values leave the template's own.
  if (const float speed = power->AntAntSpeedCount(); speed > 0)
    if (platform::NavAgent* agent = bot.object().get_component<platform::NavAgent>())
      agent->max_speed = speed;
  // A zero would otherwise replace the template's capacity and leave the worker no room for a
  // cube.
  if (const float stack = power->AntAntStackCount(); stack > 0) bot.stacksCapacity = stack;
  bot.powerWorkerAnt = power->AntAntDelayCount();
}

void AIManager::UpdateAiBotsStack() {
  const AIPowerSettings* power = AIPowerSettings::Instance.get();
  if (!power || power->AntAntStackCount() <= 0) return;
  // Only the limit changes. A worker whose isBagFull is already set still goes to sell, and uses
  // the new room after that.
  for (const Ref<AiAntBot>& b : bots)
    if (AiAntBot* bot = b.get()) bot->stacksCapacity = power->AntAntStackCount();
}

void AIManager::UpdateAiBotsSpeed() {
  const AIPowerSettings* power = AIPowerSettings::Instance.get();
  if (!power) return;
  for (const Ref<AiAntBot>& b : bots) {
    AiAntBot* bot = b.get();
    platform::NavAgent* agent = bot ? bot->path.get() : nullptr;
    // path is filled in by the worker's start(), so a worker just made may not have it yet.
    if (!agent && bot) agent = bot->object().get_component<platform::NavAgent>();
    if (agent) agent->max_speed = power->AntAntSpeedCount();
  }
}

void AIManager::UpdateAiBotsDelays() {
  const AIPowerSettings* power = AIPowerSettings::Instance.get();
  if (!power) return;
  for (const Ref<AiAntBot>& b : bots)
    if (AiAntBot* bot = b.get()) bot->powerWorkerAnt = power->AntAntDelayCount();
}

void AIManager::RefreshTargetsForAiAnts() {
  // Built anew each time, so a slot emptied by GiveMetargetObject comes back if its object still
  // exists.
  aiItems.clear();
  platform::Scene::current()->for_each_with_tag(TagHandler::ItemTag1,
                                                [this](Object& o) { aiItems.emplace_back(&o); });
}

Object* AIManager::GiveMetargetObject(const std::string& tag) {
  const int c = static_cast<int>(aiItems.size());
  if (c == 0) return nullptr;
  int i = platform::Random::range(0, c);
  // Empty slots are drawn again only when items outnumber the workers more than two to one: with
  // 10 bots, 21 items allow up to six draws, 20 items just one.
  if (2 * static_cast<int>(bots.size()) < c)
    for (int draw = 1; draw < kDraws && !aiItems[static_cast<std::size_t>(i)]; ++draw)
      i = platform::Random::range(0, c);
  Ref<Object>& slot = aiItems[static_cast<std::size_t>(i)];
  Object* o = slot.get();
  if (!o || o->name.find(tag) == std::string::npos) return nullptr;
  // slot is a reference into aiItems, so this keeps the object from being handed out again before
  // the next refresh. A name that does not match returns earlier and leaves the slot filled.
  slot = nullptr;
  return o;
}

void AIManager::Enlist(AiAntBot& worker) {
  // The roll is cleared of destroyed workers only here, when a new one joins; TargetOfAnother
  // skips the empty entries in between.
  std::erase_if(roll_, [](const Ref<AiAntBot>& b) { return !b; });
  roll_.emplace_back(&worker);
}

bool AIManager::TargetOfAnother(const Object& cube, const AiAntBot& asking) const {
  for (const Ref<AiAntBot>& b : roll_) {
    const AiAntBot* bot = b.get();
    // The asking worker is left out, since its own target would otherwise count as taken. The
    // other worker's state plays no part, so a cube stays reserved while it is being picked up.
    if (bot && bot != &asking && bot->target.get() == &cube) return true;
  }
  return false;
}

}  // namespace burrow
