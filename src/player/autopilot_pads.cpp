// The built-in player's errand at the spending pads: stand on an offered pad the wallet can pay
// off in full until it is paid (an area pad, the workers' centre, a worker pad).

#include <optional>

#include "core/score_manager.hpp"
#include "economy/ai_upgrade.hpp"
#include "economy/area_unlock.hpp"
#include "economy/cabin_unlock_recruiter.hpp"
#include "economy/upgrade_center_unlock.hpp"
#include "levels/level_details.hpp"
#include "player/autopilot.hpp"
#include "player/autopilot_errands.hpp"

namespace burrow {

namespace {

// Beyond a pad's middle on the line from the leader: where the leader stops is on it.
constexpr float kPastThePad = 0.9f * Autopilot::kArrived;  // [world units]

bool Affordable(int owed) { return owed > 0 && WalletCoins() >= static_cast<float>(owed); }


}  // namespace

std::optional<platform::Vec3> PayablePadOf(const platform::Object& item) {
  if (auto* cabin = item.get_component<CabinUnlockRecruiter>()) {
    const platform::Object* pad = cabin->AreaUnlock.get();
    if (pad && pad->active_in_hierarchy())
      if (auto* area = pad->get_component<AreaUnlock>(); area && Affordable(area->AreaPrice))
        return StopOn(pad->position(), kPastThePad);
    const AiUpgrade* worker = cabin->MyAiRecruitPlace.get();
    if (worker && worker->object().active_in_hierarchy() && Affordable(worker->PriceAiRecruit))
      return StopOn(worker->object().position(), kPastThePad);
  } else if (auto* centre = item.get_component<UpgadeCenterUnlock>()) {
    const platform::Object* locked = centre->cabinObject.get();
    if (!centre->isUnlocked && locked && locked->active_in_hierarchy() &&
        Affordable(centre->PriceRecruite))
      return StopOn(item.position(), kPastThePad);
  }
  return std::nullopt;
}

std::optional<platform::Vec3> PayPadWhere() {
  const LevelDetails* level = LevelDetails::Instance.get();
  if (!level) return std::nullopt;
  for (const auto& entry : level->CabinUnlockedItemList)
    if (const platform::Object* item = entry.get())
      if (auto at = PayablePadOf(*item)) return at;
  return std::nullopt;
}

}  // namespace burrow
