/*
 * Plays one named clip at a time by moving a clock. play() copies the clip's length and loop flag
 * into the playing state, and advance() works from that copy alone, wrapping the time or ending
 * the clip. Enabling registers the player with the scene's AnimationSystem, whose frame step
 * drives advance().
 */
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
  // Uses the stored system, so removal reaches the one that add() registered with even if the
  // current scene has changed.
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
  play_.clip.assign(name);
  play_.last.assign(name);
  play_.time = 0;
  // A clip of zero length ends on the next advance, looping or not.
  play_.length = c->length > 0 ? c->length : 0;
  play_.loop = c->loop;
  return true;
}

void AnimationPlayer::stop() { play_.clip.clear(); }

float AnimationPlayer::normalized_time() const noexcept {
  return play_.length > 0 ? play_.time / play_.length : 1.0f;
}

void AnimationPlayer::advance(float dt) {
  if (play_.clip.empty()) return;
  play_.time += dt;
  // Float frame times reach a clip's length only within rounding.
  if (play_.time + 1e-5f < play_.length) return;
  if (play_.loop && play_.length > 0) {
    // With length 1, time 2.3 drops 2 cycles and becomes 0.3; max() catches the tiny negative left
    // when the slack completes a cycle early.
    const float cycles = std::floor((play_.time + 1e-5f) / play_.length);
    play_.time = std::max(0.0f, play_.time - play_.length * cycles);
  } else {
    play_.time = play_.length;
    play_.clip.clear();
  }
}

}  // namespace platform
