#pragma once
// The camera director: which view of the rig is live (the normal "Shop" view, the upgrade
// centre, the plane, a rock), the tours to newly opened objects and the return to the leader.
// Every camera of the rig frames one follow point, which chases MainTarget each frame.

#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animator.hpp"
#include "platform/camera/camera_rig.hpp"
#include "platform/camera/virtual_camera.hpp"
#include "platform/scene/behaviour.hpp"
#include "platform/scene/object.hpp"

namespace burrow {

class CameraAnimator : public platform::Behaviour {
 public:
  static inline platform::Ref<CameraAnimator> Instance;

  platform::Ref<platform::CameraRig> CSDC;       // the rig; its default blend time is set per switch
  platform::Ref<platform::Object> DummyTarget;   // the follow point every camera frames
  platform::Ref<platform::Object> MainTarget;    // what the follow point chases: the leader, or a tour's object
  float cameraSpeed_UnlockItems = 2;             // [1/s] chase speed during a tour
  float playerFollowSpeed = 8;                   // [1/s] chase speed otherwise; 50 at 60 fps is a hard lock
  std::vector<platform::Ref<platform::VirtualCamera>> allCamera;  // the rig's cameras
  platform::Ref<platform::Animator> camAnim;     // picks the rig's state by name
  platform::Ref<platform::Object> player;        // the leader ant
  bool isCamOnShop = false;     // the rig shows its normal view; the trail then uses its shop gap table
  bool isCamOnUpgrade = false;  // the rig shows the upgrade view
  bool isUnlockItem = false;    // a tour is running; the leader stands while it does
  float RegularBlendTime = 0.5f;    // [s] of an ordinary switch
  float RockPlaneBlendTime = 3.0f;  // [s] of the move from the rock view back to the plane

  void CameraToShop();
  void CameraToUpgrade();
  void CameraToPlane();
  // The rock view while a loop capture breaks soil, then a slow move to the plane.
  void CameraToRock();
  // Hides the marker of the tutorial step just finished.
  void DisableIndicator();

  // Tours, each a sequence its caller runs on its own object. Tours do not queue: a later one
  // takes over the target, and the first to end sends the camera back to the leader. The
  // player's settings may turn them off (what they show still happens) or shorten every stop.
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
  void start() override;
  void update() override;

 private:
  // Sets the rig's blend time and plays `view`; a view no camera answers to is reported once.
  void SwitchTo(std::string_view view, float blend);
  [[nodiscard]] bool HasView(std::string_view view) const;
  platform::Sequence IECameraToRock();
  void SetLeaderBlend(float value) const;
  void ReturnToPlayer();
  // A tour's stop: the camera follows `item` (unless the player turned tours off).
  void LookAt(const platform::Ref<platform::Object>& item);

  platform::NotCopied<platform::SequenceHandle> rockRoutine_;
  platform::NotCopied<std::vector<std::string>> reportedViews_;
};

}  // namespace burrow
