#include "colony/queen_controller.hpp"

#include "core/progress_keys.hpp"
#include "platform/scene/singleton.hpp"

namespace burrow {

void QueenController::awake() { platform::claim_instance(Instance, *this); }

int QueenController::Tier() { return keys::QueenTire.get(); }
void QueenController::Tier(int value) { keys::QueenTire.set(value); }
int QueenController::CubeNeedCount() { return keys::CubeNeedCount.get(); }
void QueenController::CubeNeedCount(int value) { keys::CubeNeedCount.set(value); }

void QueenController::SetQueen() {}
void QueenController::PlayUpgradeEffect() {}

}  // namespace burrow
