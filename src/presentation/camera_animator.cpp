/*
 * Steers the camera by moving one follow point towards MainTarget and by playing named view states
 * on camAnim. Tours are sequences that redirect MainTarget, wait, switch objects on and, in most
 * cases, hand the target back to the leader through ReturnToPlayer. They share MainTarget and
 * isUnlockItem with update, which takes its chase target and speed from them. player and
 * DummyTarget must be set before start, which copies both.
 */
#include "presentation/camera_animator.hpp"

#include <algorithm>

#include "core/game_manager.hpp"
#include "levels/level_details.hpp"
#include "platform/app/settings.hpp"
#include "platform/log/log.hpp"
#include "platform/scene/singleton.hpp"
#include "platform/sequence/sequence.hpp"
#include "platform/time/clock.hpp"
#include "platform/tween/tween.hpp"
#include "player/player_controller.hpp"

namespace burrow {

using platform::Object;
using platform::Ref;

void CameraAnimator::awake() { platform::claim_instance(Instance, *this); }

void CameraAnimator::start() {
  MainTarget = player;
  // The cameras keep this one target for good; a tour changes MainTarget instead, so the view
  // glides there rather than cutting.
  for (auto& c : allCamera)
    if (platform::VirtualCamera* cam = c.get()) cam->follow = DummyTarget;
}

void CameraAnimator::update() {
  const float speed = isUnlockItem ? cameraSpeed_UnlockItems : playerFollowSpeed;
  // The share of the remaining gap closed this frame: speed 8 at 60 fps gives about 0.13. The
  // clamp makes a long frame land on the target instead of overshooting it.
  const float f = std::clamp(platform::frame_time() * speed, 0.0f, 1.0f);
  Object* follow = DummyTarget.get();
  if (const Object* target = MainTarget.get(); follow && target) {
    const platform::Vec3 p = follow->position();
    follow->set_position(p + (target->position() - p) * f);
  }
  if (!isCamOnShop && !isCamOnUpgrade) CameraToShop();
}

bool CameraAnimator::HasView(std::string_view view) const {
  const platform::CameraRig* rig = CSDC.get();
  if (!rig) return false;
  return std::any_of(rig->cameras.begin(), rig->cameras.end(), [&](const auto& c) {
    const platform::VirtualCamera* cam = c.get();
    return cam && cam->state_name() == view;
  });
}

// The blend time is set before the state is played so that it is in place for this switch. A
// missing view only adds a warning; the state is still played.
void CameraAnimator::SwitchTo(std::string_view view, float blend) {
  if (platform::CameraRig* rig = CSDC.get()) rig->default_blend.time = blend;
  if (!HasView(view)) {
    // The fallback to "Shop" asks every frame: one line per missing view is enough.
    std::vector<std::string>& seen = reportedViews_;
    if (std::find(seen.begin(), seen.end(), view) == seen.end()) {
      seen.emplace_back(view);
      platform::log_warning("CameraAnimator: the rig has no camera for the view \"" +
                            std::string(view) + "\"");
    }
  }
  if (platform::Animator* anim = camAnim.get()) anim->play(view, 0);
}

void CameraAnimator::CameraToShop() {
  SwitchTo("Shop", RegularBlendTime);
  isCamOnShop = true;
  isCamOnUpgrade = false;
  platform::log_info("CameraToShop");
}

void CameraAnimator::CameraToUpgrade() {
  SwitchTo("Upgrade", RegularBlendTime);
  isCamOnUpgrade = true;
  platform::log_info("CameraToUpgrade");
}

void CameraAnimator::CameraToPlane() {
  SwitchTo("Plane", RegularBlendTime);
  isCamOnShop = false;
}

void CameraAnimator::CameraToRock() {
  // Stopping the earlier run keeps two sequences from both changing the blend time and
  // cross-fading.
  stop_sequence(rockRoutine_);
  rockRoutine_ = start_sequence(IECameraToRock());
}

platform::Sequence CameraAnimator::IECameraToRock() {
  SwitchTo("Rock", RegularBlendTime);
  isCamOnShop = false;
  co_await platform::wait_seconds(0);
  // The rig has a single default blend time, so the slow value is set only after the wait, leaving
  // RegularBlendTime for the switch to "Rock". The next SwitchTo overwrites it again.
  if (platform::CameraRig* rig = CSDC.get()) rig->default_blend.time = RockPlaneBlendTime;
  if (platform::Animator* anim = camAnim.get()) anim->cross_fade("Plane", 5, -1);
}

void CameraAnimator::DisableIndicator() {
  const GameManager* gm = GameManager::Instance.get();
  if (!gm) return;
  // The index is one behind the current step: at TutIndx 3 this hides TutArrow[2], and at 0 it
  // gives -1 and nothing is hidden.
  const int i = gm->TutIndx() - 1;
  if (i < 0 || static_cast<std::size_t>(i) >= gm->TutArrow.size()) return;
  if (Object* arrow = gm->TutArrow[static_cast<std::size_t>(i)].get()) arrow->set_active(false);
}

void CameraAnimator::SetLeaderBlend(float value) const {
  const PlayerController3D* pc = PlayerController3D::Instance.get();
  if (platform::Animator* anim = pc ? pc->boasanim.get() : nullptr) anim->set_float("Blend", value);
}

void CameraAnimator::ReturnToPlayer() {
  MainTarget = player;
  isUnlockItem = false;
}

// The player's settings: with tours off the camera stays on the leader, and what a tour shows
// (an object switched on, a fence dropped, the tutorial moved on) still happens, at once; shorter
// tours make every stop last that share of its time.
namespace {

bool ToursOn() { return !platform::current_settings().skip_camera_tours; }

// With a camera_tour_time of 0.5, a stop of 1 s lasts 0.5 s. The settings are read on each call,
// so a change applies from the next stop.
float Stop(float seconds) {
  return ToursOn() ? seconds * platform::current_settings().camera_tour_time : 0;
}

}  // namespace

// With tours off the target and flag stay untouched, so the tours can call this without checking.
void CameraAnimator::LookAt(const Ref<Object>& item) {
  if (!ToursOn()) return;
  isUnlockItem = true;
  MainTarget = item;
}

// Each tour re-reads its refs after every wait: the object may be gone by then.
platform::Sequence CameraAnimator::MoveCameraAroundUnlockedObjs(Ref<Object> unlockingitems) {
  // This tour ends with the camera still on the item and the leader's Blend at 0. One of the
  // MoveCameraBackToPlayer sequences has to follow to restore both.
  if (ToursOn()) SetLeaderBlend(0);
  LookAt(unlockingitems);
  co_await platform::wait_seconds(Stop(0.5f));
  if (Object* item = unlockingitems.get()) item->set_active(true);
}

// Unlike MoveCameraBackToPlayer2, this also advances the tutorial index, and does so with tours
// off too.
platform::Sequence CameraAnimator::MoveCameraBackToPlayer(float timewait) {
  co_await platform::wait_seconds(Stop(timewait));
  SetLeaderBlend(1);
  ReturnToPlayer();
  if (GameManager* gm = GameManager::Instance.get()) gm->TutIndx(gm->TutIndx() + 1);
}

platform::Sequence CameraAnimator::MoveCameraBackToPlayer2(float timewait) {
  co_await platform::wait_seconds(Stop(timewait));
  SetLeaderBlend(1);
  ReturnToPlayer();
}

// The list is taken by value because the sequence outlives the call and reads it after each wait.
// Three items at full tour time take 4 s: one per item and one after the cabin appears.
platform::Sequence CameraAnimator::MoveCamerasAroundOnUnlockingItem(
    std::vector<Ref<Object>> unlockingitems, int fenceindex, Ref<Object> cabin) {
  if (ToursOn()) isUnlockItem = true;
  for (std::size_t j = 0; j < unlockingitems.size(); ++j) {
    LookAt(unlockingitems[j]);
    co_await platform::wait_seconds(Stop(1));
    // The fence drops only after the first item's stop, and a negative fenceindex means there is
    // none. An empty list skips the fence, but the cabin is still switched on.
    if (j != 0 || fenceindex < 0) continue;
    const LevelDetails* details = LevelDetails::Instance.get();
    const auto f = static_cast<std::size_t>(fenceindex);
    if (details && f < details->FenseTransform.size())
      if (Object* fence = details->FenseTransform[f].get())
        platform::tween::move_axis(*fence, platform::Axis::Y, -5, 1);
  }
  if (Object* c = cabin.get()) c->set_active(true);
  co_await platform::wait_seconds(Stop(1));
  ReturnToPlayer();
}

platform::Sequence CameraAnimator::MoveCamerasAroundOnUnlockingItem1(Ref<Object> unlockingitems,
                                                                     Ref<Object> cabin) {
  // Blend is held at 0 for the whole tour, 0.7 s at full tour time, and set back to 1 before the
  // camera returns.
  if (ToursOn()) SetLeaderBlend(0);
  LookAt(unlockingitems);
  co_await platform::wait_seconds(Stop(0.5f));
  if (Object* c = cabin.get()) c->set_active(true);
  co_await platform::wait_seconds(Stop(0.2f));
  SetLeaderBlend(1);
  ReturnToPlayer();
}

}  // namespace burrow
