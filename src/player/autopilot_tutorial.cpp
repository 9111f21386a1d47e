// The built-in player's errand in the tutorial level: do what the guide arrow's step asks. Most
// steps are the game's usual errands done early (loop the first item, sell, hatch, pay a pad);
// this one only takes the leader to where the step happens, and leaves the rest to them.

#include <optional>

#include "core/game_manager.hpp"
#include "core/tag_handler.hpp"
#include "core/tutorial_manager.hpp"
#include "levels/rock_item.hpp"
#include "platform/scene/scene.hpp"
#include "player/autopilot_errands.hpp"
#include "player/player_controller.hpp"

namespace burrow {

namespace {

using platform::Object;
using platform::Vec3;

// The rock errand takes over this near to the first item (it loops only rocks it sees near).
constexpr float kNearTheItem = 8;  // [world units]

// Tutorial steps, by the value of the step counter while they wait.
constexpr int kLoopTheItem = 1;
constexpr int kSell = 2;
constexpr int kHatch = 3;

float Flat(const Vec3& a, const Vec3& b) { return glm::length(Vec3(a.x - b.x, 0, a.z - b.z)); }

}  // namespace

std::optional<Vec3> FollowTheGuideWhere() {
  if (TutorialManager::TutorialDone()) return std::nullopt;
  GameManager* gm = GameManager::Instance.get();
  const PlayerController3D* leader = PlayerController3D::Instance.get();
  if (!gm || !leader) return std::nullopt;
  const Vec3 at = leader->object().position();
  switch (gm->TutIndx()) {
    case kLoopTheItem: {
      const Object* item = gm->TutPlaces.empty() ? nullptr : gm->TutPlaces[0].get();
      if (item && item->get_component<RockItem>() && Flat(item->position(), at) > kNearTheItem)
        return item->position();
      return std::nullopt;
    }
    case kSell:
      if (leader->BagObjects.empty() && !leader->isSelling) return std::nullopt;
      if (const Object* place = platform::Scene::current()->find_with_tag(TagHandler::SellCabinTag))
        return place->position();
      return std::nullopt;
    case kHatch:
      return FirstEggWhere();
    default:
      break;
  }
  // Past the egg, the place pointed at last is a pad or a part of one (the area pad, the upgrade
  // centre, the next area's pad): stand on it once the wallet pays it off. Not the arrow's
  // target: standing on a pad hides the arrow.
  const int step = gm->TutIndx();
  if (step <= kHatch || step > static_cast<int>(gm->TutPlaces.size())) return std::nullopt;
  for (const Object* o = gm->TutPlaces[static_cast<std::size_t>(step - 1)].get(); o; o = o->parent())
    if (auto pad = PayablePadOf(*o)) return pad;
  return std::nullopt;
}

bool TheGuideLeads() {
  if (TutorialManager::TutorialDone()) return false;
  const GameManager* gm = GameManager::Instance.get();
  return gm && !gm->TutPlaces.empty() && gm->TutIndx() < static_cast<int>(gm->TutPlaces.size());
}

}  // namespace burrow
