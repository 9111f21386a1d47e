#pragma once
// A behaviour is a component with game logic: the scene calls its hooks on creation, on every tick
// and on contacts, and it can own timed sequences and timed calls.
//
// Lifecycle: awake and on_enable run when the object is created (or first activated); start runs
// once, later, before the behaviour's first tick. Ticks run only while the behaviour is enabled and
// its object is active.

#include <cstdint>
#include <functional>

#include "platform/scene/component.hpp"
#include "platform/sequence/sequence.hpp"

namespace platform {

class Collider;
struct Collision;

class Behaviour : public Component {
 public:
  // --- timed sequences -----------------------------------------------------------------------
  // Runs the sequence at once up to its first wait. A behaviour on an inactive object cannot
  // start one (logged; the returned handle is empty), nor one being destroyed (its goodbye hooks
  // have begun; the handle is empty). The same holds for timed calls.
  SequenceHandle start_sequence(Sequence sequence);
  void stop_sequence(SequenceHandle& handle);
  void stop_all_sequences();

  // --- timed calls ---------------------------------------------------------------------------
  // Runs `fn` once after `delay` seconds of game time, in the frame tick phase.
  TimedCallHandle invoke(std::function<void()> fn, float delay);
  // Runs `fn` after `delay`, then every `period` seconds (period must be > 0).
  TimedCallHandle invoke_repeating(std::function<void()> fn, float delay, float period);
  void cancel_invoke(TimedCallHandle& handle);
  void cancel_all_invokes();
  [[nodiscard]] bool is_invoking() const;

  [[nodiscard]] bool started() const noexcept { return started_; }

 protected:
  friend class Scene;
  friend class PhysicsContacts;

  virtual void start() { mark_unused(kStart); }
  virtual void fixed_update() { mark_unused(kFixedUpdate); }
  virtual void update() { mark_unused(kUpdate); }
  virtual void late_update() { mark_unused(kLateUpdate); }

  virtual void on_trigger_enter(Collider& /*other*/) { mark_unused(kTriggerEnter); }
  virtual void on_trigger_stay(Collider& /*other*/) { mark_unused(kTriggerStay); }
  virtual void on_trigger_exit(Collider& /*other*/) { mark_unused(kTriggerExit); }
  virtual void on_collision_enter(const Collision& /*collision*/) {
    mark_unused(kCollisionEnter);
  }

 private:
  // A hook left at its default marks itself unused on its first call, so the scene stops
  // calling it: 10,000 soil cells with no update cost nothing per frame, and a behaviour that
  // ignores contacts is not called for each one.
  enum Hook : std::uint8_t {
    kStart = 1,
    kFixedUpdate = 2,
    kUpdate = 4,
    kLateUpdate = 8,
    kTriggerEnter = 16,
    kTriggerStay = 32,
    kTriggerExit = 64,
    kCollisionEnter = 128,
  };
  void mark_unused(Hook h) noexcept { unused_hooks_ |= h; }
  [[nodiscard]] bool uses(Hook h) const noexcept { return (unused_hooks_ & h) == 0; }

  // A copy starts fresh: not started, owning no sequences, every hook tried once again.
  NotCopied<std::uint8_t> unused_hooks_;
  NotCopied<bool> started_;
  NotCopied<bool> start_queued_;
};

}  // namespace platform
