#pragma once
// A state-driven camera rig: its virtual cameras each answer to a state name, and the rig shows
// the camera of its current state. A switch blends from what was on screen to the new camera
// with the rig's default blend as it is at the moment of the switch (the game rewrites it just
// before switching). Both cameras keep following their points while the blend runs; a switch
// during a blend starts from the blended view of that moment.
//
// The state comes from an animation controller when one is set (its next state while it
// cross-fades, so the camera leaves with the fade's start), else from set_state. The rig
// advances in the late step (CameraSystem), after the game's late updates moved the follow
// point, and yields the view and projection the renderer uses.

#include <string>
#include <string_view>
#include <vector>

#include "platform/camera/camera_pose.hpp"
#include "platform/camera/virtual_camera.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/ref.hpp"
#include "platform/scene/scene.hpp"

namespace platform {

class Animator;
class CameraSystem;

class CameraRig : public Component {
 public:
  std::vector<Ref<VirtualCamera>> cameras;  // the rig's cameras, each with its state name
  Ref<Animator> state_source;               // when set, the rig follows this controller's state
  CameraBlend default_blend;                // used by the next switch: ease in-out, 0.5 s
  float near_plane = 0.3f;                  // [world units]
  float far_plane = 500;                    // [world units]
  // A screen narrower than this (width / height) sees as far to the sides as one of this
  // shape, with a taller view: a phone held upright keeps what stands beside the leader.
  // 0: the cameras' vertical field of view holds on every screen.
  float narrowest_aspect = 0;

  // The state to show, when no controller drives the rig.
  void set_state(std::string_view state);
  // The state asked for with set_state.
  [[nodiscard]] const std::string& state() const noexcept { return state_; }
  // Every camera of the rig follows this point.
  void set_follow(Object* follow);

  [[nodiscard]] VirtualCamera* active_camera() const noexcept;
  [[nodiscard]] bool blending() const noexcept { return blend_length_ > 0; }
  // 0..1 through the running blend; 1 when none runs.
  [[nodiscard]] float blend_progress() const noexcept;

  // The view after the last step.
  [[nodiscard]] const CameraPose& pose() const noexcept { return pose_; }
  [[nodiscard]] Mat4 view() const noexcept;
  [[nodiscard]] Mat4 projection(float aspect) const noexcept;

  // Advances the blend by `dt`, takes up a new state, and computes the pose.
  void step(float dt);

 protected:
  void on_enable() override;
  void on_disable() override;
  void remap_refs(const CopyMap& map) override;

 private:
  [[nodiscard]] VirtualCamera* camera_for(std::string_view state) const;
  [[nodiscard]] CameraPose blended_pose() const;

  // A copy has the original's cameras and settings and shows nothing until it steps.
  NotCopied<std::string> state_;        // requested by set_state
  NotCopied<std::string> shown_state_;  // the state the active camera was chosen for
  NotCopied<Ref<VirtualCamera>> active_;
  NotCopied<Ref<VirtualCamera>> from_;  // the camera being left; none: from_pose_ is frozen
  NotCopied<CameraPose> from_pose_;
  NotCopied<CameraBlendStyle, CameraBlendStyle::Cut> blend_style_;
  NotCopied<float> blend_length_;   // [s]; 0: no blend runs
  NotCopied<float> blend_elapsed_;  // [s]
  NotCopied<bool> has_view_;        // something has been shown
  NotCopied<CameraPose> pose_;
  NotCopied<CameraSystem*> system_;
};

// Steps every enabled rig in the late step; add it before the renderer so the renderer sees
// this frame's view: scene.add_system<CameraSystem>().
class CameraSystem final : public FrameSystem {
 public:
  CameraSystem() { rigs_.reserve(2); }
  void late_step(float frame_time) override;

  void add(CameraRig& rig);
  void remove(CameraRig& rig);
  // The rig the renderer draws through: the first enabled one, or none.
  [[nodiscard]] CameraRig* main_rig() const noexcept {
    return rigs_.empty() ? nullptr : rigs_.front();
  }

 private:
  std::vector<CameraRig*> rigs_;
};

}  // namespace platform
