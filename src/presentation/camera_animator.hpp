#pragma once
// The camera director: which view of the rig is live (the plane, a shop, the upgrade centre, a
// rock), the tours to newly opened objects and the return to the leader.
//
// Not built yet: every view and tour request leaves the rig as it is, and the flags keep the
// values of a director that has switched nothing.

#include <vector>

#include "platform/scene/behaviour.hpp"
#include "platform/scene/object.hpp"

namespace burrow {

class CameraAnimator : public platform::Behaviour {
 public:
  static inline platform::Ref<CameraAnimator> Instance;

  bool isCamOnShop = false;     // the rig shows a shop; the trail then uses its shop gap table
  bool isCamOnUpgrade = false;  // the rig shows the upgrade view
  bool isUnlockItem = false;    // a tour is running; the leader stands while it does
  float RegularBlendTime = 0.5f;    // [s] of an ordinary switch
  float RockPlaneBlendTime = 3.0f;  // [s] of the move from the rock view back to the plane

  void CameraToShop();
  void CameraToUpgrade();
  void CameraToPlane();
  // The rock view while a loop capture breaks soil.
  void CameraToRock();
  // Hides the marker of the tutorial step just finished.
  void DisableIndicator();

  // Tours, each a sequence its caller runs on its own object.
  platform::Sequence MoveCameraAroundUnlockedObjs(platform::Ref<platform::Object> unlockingitems);
  platform::Sequence MoveCameraBackToPlayer(float timewait);
  platform::Sequence MoveCameraBackToPlayer2(float timewait);
  platform::Sequence MoveCamerasAroundOnUnlockingItem(
      std::vector<platform::Ref<platform::Object>> unlockingitems, int fenceindex,
      platform::Ref<platform::Object> cabin);
  platform::Sequence MoveCamerasAroundOnUnlockingItem1(platform::Ref<platform::Object> unlockingitems,
                                                       platform::Ref<platform::Object> cabin);

 protected:
  void awake() override;
};

}  // namespace burrow
