/*
 * Chooses which virtual camera a rig shows from a state name and blends the view whenever that
 * choice changes. CameraSystem steps its registered rigs in late_step; each rig then picks a
 * camera, advances its blend and stores the result in pose_, from which view() and projection()
 * are computed. A blend is running exactly while blend_length_ is above zero.
 */
#include "platform/camera/camera_rig.hpp"

#include <algorithm>
#include <cmath>

#include "platform/anim/animator.hpp"
#include "platform/camera/virtual_camera.hpp"
#include "platform/scene/object.hpp"

namespace platform {

CameraPose VirtualCamera::pose() const {
  const Object* f = follow.get();
  // The offset is added in world axes; the followed object's rotation does not turn it.
  const Vec3 at = f ? f->position() + framing.follow_offset : object().position();
  return {at, quat_from_euler({framing.pitch, framing.yaw, 0}), framing.fov};
}

void CameraRig::set_state(std::string_view state) { state_.assign(state); }

VirtualCamera* CameraRig::active_camera() const noexcept { return active_.get(); }

void CameraRig::set_follow(Object* follow) {
  for (auto& c : cameras)
    if (VirtualCamera* cam = c.get()) cam->follow = Ref<Object>(follow);
}

float CameraRig::blend_progress() const noexcept {
  if (!(blend_length_ > 0)) return 1;
  return std::clamp(blend_elapsed_ / blend_length_, 0.0f, 1.0f);
}

// The first match in list order wins when two cameras share a state name.
VirtualCamera* CameraRig::camera_for(std::string_view state) const {
  for (const auto& c : cameras)
    if (VirtualCamera* cam = c.get(); cam && cam->state_name() == state) return cam;
  return nullptr;
}

CameraPose CameraRig::blended_pose() const {
  const VirtualCamera* to = active_.get();
  if (!to) return pose_;
  const CameraPose target = to->pose();
  if (!(blend_length_ > 0)) return target;
  const VirtualCamera* from = from_.get();
  // A live old camera keeps moving during the blend. Without one, the pose stored when the blend
  // began is the start.
  const CameraPose start = from ? from->pose() : static_cast<const CameraPose&>(from_pose_);
  return mix(start, target, blend_weight(blend_style_, blend_elapsed_ / blend_length_));
}

// The running blend advances before the state is checked, so a blend begun in this step starts at
// zero elapsed time.
void CameraRig::step(float dt) {
  if (blend_length_ > 0) {
    blend_elapsed_ += dt;
    // Float frame times reach the blend time only within rounding.
    if (blend_elapsed_ + 1e-5f >= blend_length_) {
      blend_length_ = blend_elapsed_ = 0;
      from_.reset();
    }
  }

  const Animator* source = state_source.get();
  // An animator, when present, takes precedence over the name given to set_state().
  const std::string& wanted = source ? source->target_state() : state_;
  if (wanted != shown_state_) {
    VirtualCamera* next = camera_for(wanted);
    // Recorded even when no camera matches, so the lookup runs once per change and not on every
    // frame.
    shown_state_ = wanted;
    // A state no camera answers to keeps the view where it is.
    if (next && next != active_.get()) {
      // The first view has nothing to blend from, so it cuts.
      const bool blend = has_view_ && default_blend.style != CameraBlendStyle::Cut &&
                         default_blend.time > 0;
      if (blend) {
        // Mid-blend, the blended view is frozen as the start; otherwise the old camera stays live.
        const bool mid = blend_length_ > 0;
        // Must be taken before the blend fields and active_ change, because blended_pose() reads
        // them all.
        from_pose_ = blended_pose();
        from_ = mid ? Ref<VirtualCamera>() : active_;
        blend_style_ = default_blend.style;
        blend_length_ = default_blend.time;
        blend_elapsed_ = 0;
      } else {
        blend_length_ = blend_elapsed_ = 0;
        from_.reset();
      }
      active_ = Ref<VirtualCamera>(next);
    }
  }

  // Before any state names a camera, the first camera shows.
  if (!active_.get())
    for (const auto& c : cameras)
      if (VirtualCamera* cam = c.get()) {
        active_ = Ref<VirtualCamera>(cam);
        break;
      }
  if (active_.get()) {
    // With no active camera this is skipped, and the last pose stays in use.
    pose_ = blended_pose();
    has_view_ = true;
  }
}

Mat4 CameraRig::view() const noexcept { return view_matrix(pose_); }

Mat4 CameraRig::projection(float aspect) const noexcept {
  float fov = pose_.fov;
  if (narrowest_aspect > 0 && aspect > 0 && aspect < narrowest_aspect) {
    // Below the narrowest aspect the vertical view widens so that the horizontal one stays
    // constant. With 50 degrees, a limit of 0.5625 and an aspect of 0.45, the tangent grows by
    // 1.25 and the result is about 60.5 degrees.
    const float half = glm::radians(fov) * 0.5f;
    fov = glm::degrees(2.0f * std::atan(std::tan(half) * narrowest_aspect / aspect));
  }
  return projection_matrix(fov, aspect, near_plane, far_plane);
}

void CameraRig::on_enable() {
  Scene* scene = Scene::current();
  // The system is remembered so that on_disable() leaves the same one that was joined, whatever
  // scene is current by then.
  system_ = scene ? scene->system<CameraSystem>() : nullptr;
  if (system_) system_->add(*this);
}

void CameraRig::on_disable() {
  if (system_) system_->remove(*this);
  system_ = nullptr;
}

// Points a copied rig at the copies of its cameras and animator, as the map gives them.
void CameraRig::remap_refs(const CopyMap& map) {
  for (auto& c : cameras) c = map.map(c);
  state_source = map.map(state_source);
}

void CameraSystem::late_step(float frame_time) {
  for (CameraRig* rig : rigs_) rig->step(frame_time);
}

void CameraSystem::add(CameraRig& rig) {
  // A rig registered twice would be stepped twice a frame and blend at double speed.
  if (std::find(rigs_.begin(), rigs_.end(), &rig) == rigs_.end()) rigs_.push_back(&rig);
}

void CameraSystem::remove(CameraRig& rig) { std::erase(rigs_, &rig); }

}  // namespace platform
