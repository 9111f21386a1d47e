/*
 * Turns the player's door contacts into opening and closing the worker shop, with two flags
 * guarding the opening. Show sets shown_ from the state of the workers' centre, while isClosed
 * drops when the shop opens and rises once the player's own position has left, so repeated stay
 * contacts open it once per visit.
 */
#include "economy/cabin_recruit_ai.hpp"

#include "core/tag_handler.hpp"
#include "economy/cabin_door.hpp"
#include "platform/log/log.hpp"
#include "platform/physics/collider.hpp"
#include "platform/scene/object.hpp"
#include "platform/scene/singleton.hpp"
#include "presentation/camera_animator.hpp"
#include "presentation/ui_manager.hpp"
#include "workers/ai_manager.hpp"

namespace burrow {

void CabinRecruitAI::awake() { platform::claim_instance(Instance, *this); }

void CabinRecruitAI::start() {
  // The centre's pad may have opened it already, earlier in this same start pass.
  const AIManager* workers = AIManager::Instance.get();
  Show(workers && workers->CentreOpen());
}

void CabinRecruitAI::Show(bool shown) {
  shown_ = shown;
  // The cabin object itself is not switched off, so shown_ is what keeps its door shut.
  for (platform::Object* child : object().children()) child->set_active(shown);
}

void CabinRecruitAI::on_trigger_stay(platform::Collider& other) {
  if (!shown_ || !isClosed || other.object().tag != TagHandler::PlayerTag) return;
  if (!InsideCabin(object(), other)) return;
  if (UiManager* ui = UiManager::Instance.get()) ui->ExecuteAICabinRecruiterShop(true);
  if (CameraAnimator* cam = CameraAnimator::Instance.get()) cam->CameraToUpgrade();
  platform::log_info("CameraToUpgrade2");
  isClosed = false;
}

void CabinRecruitAI::on_trigger_exit(platform::Collider& other) {
  if (other.object().tag != TagHandler::PlayerTag) return;
  if (InsideCabin(object(), other)) {
    platform::log_info("point is inside collider");
    return;
  }
  // shown_ is not asked here, so leaving closes the shop even if the cabin was hidden meanwhile.
  isClosed = true;
  if (UiManager* ui = UiManager::Instance.get()) ui->ExecuteAICabinRecruiterShop(false);
  if (CameraAnimator* cam = CameraAnimator::Instance.get()) cam->CameraToShop();
}

}  // namespace burrow
