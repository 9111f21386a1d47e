/*
 * Opens the shop while the player stands in the cabin and closes it again on leaving. The stay
 * contact repeats, so isClosed lets one accepted contact start UiDelay and the camera move.
 * on_trigger_exit sets the flag again for the next visit.
 */
#include "economy/cabin_recruiter.hpp"

#include "core/progress_keys.hpp"
#include "core/tag_handler.hpp"
#include "economy/cabin_door.hpp"
#include "economy/power_settings.hpp"
#include "platform/log/log.hpp"
#include "platform/physics/collider.hpp"
#include "platform/scene/object.hpp"
#include "platform/scene/singleton.hpp"
#include "presentation/camera_animator.hpp"
#include "presentation/ui_manager.hpp"

namespace burrow {

void CabinRecruiter::awake() { platform::claim_instance(Instance, *this); }

void CabinRecruiter::on_trigger_stay(platform::Collider& other) {
  if (!isClosed || other.object().tag != TagHandler::PlayerTag) return;
  if (!InsideCabin(object(), other)) return;
  if (PowerSettings* power = PowerSettings::Instance.get()) power->SetVisibility();
  start_sequence(UiDelay());
  if (CameraAnimator* cam = CameraAnimator::Instance.get()) cam->CameraToUpgrade();
  platform::log_info("CameraToUpgrade1");
  isClosed = false;
}

void CabinRecruiter::on_trigger_exit(platform::Collider& other) {
  if (other.object().tag != TagHandler::PlayerTag) return;
  // Contact can end for one collider while the position test still holds; returning here keeps
  // isClosed false and the shop open.
  if (InsideCabin(object(), other)) {
    platform::log_info("point is inside collider");
    return;
  }
  isClosed = true;
  if (UiManager* ui = UiManager::Instance.get()) ui->ExecuteCabinRecruiterShop(false);
  if (CameraAnimator* cam = CameraAnimator::Instance.get()) cam->CameraToShop();
  platform::log_info("CameraToShop");
}

platform::Sequence CabinRecruiter::UiDelay() {
  // Read before the wait and written after the shop call, so a run that ends during the wait
  // counts as first again.
  const bool first = keys::UpgradUnlocked.get() == 0;
  co_await platform::wait_seconds(first ? kFirstOpenDelay : 0.0f);
  if (UiManager* ui = UiManager::Instance.get()) ui->ExecuteCabinRecruiterShop(true);
  if (first) keys::UpgradUnlocked.set(1);
}

}  // namespace burrow
