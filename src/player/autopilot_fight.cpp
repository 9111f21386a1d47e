// The autopilot's escort errand: while a spider is live, gather the waiting soldiers and lead
// them into its arena.

#include "colony/soldier_ant.hpp"
#include "colony/spider_control.hpp"
#include "core/game_manager.hpp"
#include "core/tag_handler.hpp"
#include "player/autopilot_errands.hpp"
#include "player/player_controller.hpp"

namespace burrow {

using platform::Object;
using platform::Vec3;

namespace {

// The volume in front of the spider that sends the escort to fight, else the spider itself.
Vec3 ArenaOf(const Object& spider) {
  for (const Object* child : spider.children())
    if (child->tag == TagHandler::AreanewTag && child->active_self()) return child->position();
  return spider.position();
}

}  // namespace

std::optional<Vec3> EscortErrandWhere() {
  const GameManager* gm = GameManager::Instance.get();
  const PlayerController3D* leader = PlayerController3D::Instance.get();
  const SpiderControl* spider = gm ? gm->Spider.get() : nullptr;
  if (!leader || !spider || spider->died) return std::nullopt;
  const SoldierAnt* waiting = nullptr;
  for (const auto& s : gm->solAnt)
    if (const SoldierAnt* soldier = s.get(); soldier && soldier->CurrentState == AntState::PLACED) {
      waiting = soldier;
      break;
    }
  const std::size_t escort = leader->BattleAnts.size();
  if (escort > 0 && (escort >= LeaderEscort::kMaxEscort || !waiting)) return ArenaOf(spider->object());
  if (waiting) return waiting->object().position();
  return std::nullopt;
}

}  // namespace burrow
