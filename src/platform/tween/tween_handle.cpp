// TweenHandle: the record behind a handle, its queries, set-up calls, play / pause, restart, kill.
#include <algorithm>

#include "platform/time/clock.hpp"
#include "platform/tween/tween.hpp"
#include "platform/tween/tween_internal.hpp"

namespace platform {

// An index alone is not enough, because slots are recycled for later tweens. A handle holding
// generation 5 finds nothing once its slot carries another generation.
TweenSystem::Record* TweenSystem::live(std::uint32_t index, std::uint32_t generation) noexcept {
  if (index >= records_.size()) return nullptr;
  Record& r = *records_[index];
  return r.alive && r.generation == generation ? &r : nullptr;
}

const TweenSystem::Record* TweenSystem::live(std::uint32_t index,
                                             std::uint32_t generation) const noexcept {
  if (index >= records_.size()) return nullptr;
  const Record& r = *records_[index];
  return r.alive && r.generation == generation ? &r : nullptr;
}

TweenSystem::Record* TweenSystem::live_of(const TweenHandle& handle) noexcept {
  TweenSystem* s = handle.system_;
  // The system pointer is compared with the running one before it is followed, since a handle can
  // outlive the system it came from.
  return s && s == current() ? s->live(handle.index_, handle.generation_) : nullptr;
}

bool TweenHandle::active() const noexcept {
  return system_ && system_ == TweenSystem::current() &&
         system_->live(index_, generation_) != nullptr;
}
bool TweenHandle::playing() const noexcept {
  const auto* r = TweenSystem::live_of(*this);
  return r && r->playing;
}
bool TweenHandle::complete() const noexcept {
  const auto* r = TweenSystem::live_of(*this);
  return r && r->complete;
}
float TweenHandle::duration() const noexcept {
  const auto* r = TweenSystem::live_of(*this);
  return r ? r->duration : 0;
}
float TweenHandle::elapsed() const noexcept {
  const auto* r = TweenSystem::live_of(*this);
  return r ? static_cast<float>(r->elapsed) : 0;
}
int TweenHandle::completed_loops() const noexcept {
  const auto* r = TweenSystem::live_of(*this);
  return r ? r->completed_loops : 0;
}

TweenHandle& TweenHandle::set_ease(Ease ease) {
  if (auto* r = TweenSystem::live_of(*this)) r->ease = ease;
  return *this;
}
TweenHandle& TweenHandle::set_loops(int loops, LoopType type) {
  if (auto* r = TweenSystem::live_of(*this)) {
    // Negative counts become -1 and zero becomes one loop: -5 gives -1, 0 gives 1, 3 stays 3.
    r->loops = loops < 0 ? -1 : std::max(1, loops);
    r->loop_type = type;
  }
  return *this;
}
TweenHandle& TweenHandle::set_relative(bool relative) {
  if (auto* r = TweenSystem::live_of(*this)) r->relative = relative;
  return *this;
}
TweenHandle& TweenHandle::set_target(Object& link) {
  if (auto* r = TweenSystem::live_of(*this)) {
    r->target = Ref<Object>(link);
    r->has_target = true;
  }
  return *this;
}
TweenHandle& TweenHandle::set_auto_kill(bool auto_kill) {
  if (auto* r = TweenSystem::live_of(*this)) r->auto_kill = auto_kill;
  return *this;
}
TweenHandle& TweenHandle::set_paused(bool paused) {
  if (paused)
    pause();
  else
    play();
  return *this;
}
TweenHandle& TweenHandle::on_update(TweenCallback fn) {
  if (auto* r = TweenSystem::live_of(*this)) r->on_update = std::move(fn);
  return *this;
}
TweenHandle& TweenHandle::on_complete(TweenCallback fn) {
  if (auto* r = TweenSystem::live_of(*this)) r->on_complete = std::move(fn);
  return *this;
}

void TweenHandle::pause() {
  if (auto* r = TweenSystem::live_of(*this)) r->playing = false;
}
void TweenHandle::play() {
  // A completed tween stays stopped here; only restart() clears the complete flag.
  if (auto* r = TweenSystem::live_of(*this))
    if (!r->complete) r->playing = true;
}

void TweenHandle::restart() {
  auto* r = TweenSystem::live_of(*this);
  if (!r) return;
  // With its target gone the tween is ended instead of being started again, even if it was to be
  // kept.
  if (!system_->target_alive(*r)) {
    system_->end(*r);
    return;
  }
  r->elapsed = 0;
  r->completed_loops = 0;
  r->complete = false;
  r->playing = true;
  // Holds the tween for the rest of this frame: restarted in frame 120, it first advances in 121.
  r->hold_frame = frame_count();
  // Before the start values have been read there is nothing to go back to; the first advance reads
  // them.
  if (r->captured) system_->rewind(*r);
}

void TweenHandle::kill(bool complete) {
  auto* r = TweenSystem::live_of(*this);
  if (!r) return;
  if (complete && system_->target_alive(*r)) {
    // A tween that has not advanced yet has no start values, and the jump below computes from
    // them.
    if (!r->captured) system_->capture(*r);
    // Jump to where the last loop would end.
    if (r->loops > 0)
      while (r->completed_loops < r->loops - 1) {
        // Steps through the remaining loops one by one: with 3 loops and none done this runs
        // twice, leaving the last loop's ends in place. A tween that loops forever skips it and
        // lands at the end of its current loop.
        ++r->completed_loops;
        if (r->loop_type == LoopType::Incremental) {
          // Taken before from is overwritten: ends 0 and 2 become 2 and 4, then 4 and 6, so three
          // loops land on 6.
          const Vec4 shift = r->to - r->from;
          r->from = r->to;
          r->to += shift;
          // The same step for rotations: the turn made by one loop is applied again on top of its
          // end. Normalizing keeps rounding errors from building up over many loops.
          const Quat delta = r->q_to * glm::inverse(r->q_from);
          r->q_from = r->q_to;
          r->q_to = glm::normalize(delta * r->q_to);
          // Moves the path by the distance from its first sample to its last; the check matters
          // because tweens of other kinds have no samples.
          if (!r->samples.empty()) r->path_shift += r->samples.back() - r->samples.front();
        } else if (r->loop_type == LoopType::Yoyo) {
          // Two loops flip this once, so the last one runs backwards and lands on the start value.
          r->backwards = !r->backwards;
        }
      }
    system_->apply_end(*r);
    // The tween may have died during apply_end, so it is looked up again before r is written to.
    if (!system_->live(index_, generation_)) return;
    r->complete = true;
    r->playing = false;
    // The flags are set first, so the callback sees the tween as complete and not playing. A false
    // result means it died inside the callback and must not be ended a second time.
    if (!system_->call(*r, &TweenSystem::Record::on_complete)) return;
  }
  system_->end(*r);
}

}  // namespace platform
