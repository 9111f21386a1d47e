#include "presentation/camera_animator.hpp"

#include "platform/scene/singleton.hpp"

namespace burrow {

using platform::Object;
using platform::Ref;

void CameraAnimator::awake() { platform::claim_instance(Instance, *this); }

void CameraAnimator::CameraToShop() {}
void CameraAnimator::CameraToUpgrade() {}
void CameraAnimator::CameraToPlane() {}
void CameraAnimator::CameraToRock() {}
void CameraAnimator::DisableIndicator() {}

platform::Sequence CameraAnimator::MoveCameraAroundUnlockedObjs(Ref<Object> /*unlockingitems*/) {
  co_return;
}
platform::Sequence CameraAnimator::MoveCameraBackToPlayer(float /*timewait*/) { co_return; }
platform::Sequence CameraAnimator::MoveCameraBackToPlayer2(float /*timewait*/) { co_return; }
platform::Sequence CameraAnimator::MoveCamerasAroundOnUnlockingItem(
    std::vector<Ref<Object>> /*unlockingitems*/, int /*fenceindex*/, Ref<Object> /*cabin*/) {
  co_return;
}
platform::Sequence CameraAnimator::MoveCamerasAroundOnUnlockingItem1(Ref<Object> /*unlockingitems*/,
                                                                     Ref<Object> /*cabin*/) {
  co_return;
}

}  // namespace burrow
