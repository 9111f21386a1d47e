#include "platform/anim/animation_player.hpp"

#include <algorithm>
#include <cmath>

#include "platform/anim/animation_system.hpp"
#include "platform/log/log.hpp"
#include "platform/scene/object.hpp"
#include "platform/scene/scene.hpp"

namespace platform {

void AnimationPlayer::awake() {
  if (play_automatically) play();
}

void AnimationPlayer::on_enable() {
  Scene* scene = Scene::current();
  if (!scene) return;
  system_ = scene->system<AnimationSystem>();
  if (system_) system_->add(*this);
}

void AnimationPlayer::on_disable() {
  if (system_) system_->remove(*this);
  system_ = nullptr;
}

const AnimationClip* AnimationPlayer::find(std::string_view name) const {
  for (const auto& c : clips)
    if (c.name == name) return &c;
  return nullptr;
}

bool AnimationPlayer::play() {
  if (default_clip.empty()) {
    log_warning("AnimationPlayer on " + (attached() ? object().name : std::string()) +
                " has no default clip to play");
    return false;
  }
  return play(default_clip);
}

bool AnimationPlayer::play(std::string_view name) {
  const AnimationClip* c = find(name);
  if (!c) {
    log_warning("AnimationPlayer on " + (attached() ? object().name : std::string()) +
                " has no clip '" + std::string(name) + "'");
    return false;
  }
  playing_.assign(name);
  last_.assign(name);
  time_ = 0;
  length_ = c->length > 0 ? c->length : 0;
  loop_ = c->loop;
  return true;
}

void AnimationPlayer::stop() { playing_.clear(); }

float AnimationPlayer::normalized_time() const noexcept {
  return length_ > 0 ? time_ / length_ : 1.0f;
}

void AnimationPlayer::advance(float dt) {
  if (playing_.empty()) return;
  time_ += dt;
  // Float frame times reach a clip's length only within rounding.
  if (time_ + 1e-5f < length_) return;
  if (loop_ && length_ > 0) {
    time_ = std::max(0.0f, time_ - length_ * std::floor((time_ + 1e-5f) / length_));
  } else {
    time_ = length_;
    playing_.clear();
  }
}

}  // namespace platform
