/*
 * Gates a behaviour's timed work and passes it to the current scene's scheduler. Sequences and
 * timed calls are registered with this behaviour as owner, which lets the stop-all and cancel-all
 * methods find them again. Starting needs an attached, active owner that is not on its way out; a
 * refusal returns an empty handle.
 */
#include "platform/scene/behaviour.hpp"

#include "platform/log/log.hpp"
#include "platform/scene/object.hpp"
#include "platform/scene/scene.hpp"

namespace platform {

SequenceHandle Behaviour::start_sequence(Sequence sequence) {
  // attached() is tested first because object() aborts the program on a detached component; the
  // log text below takes the same care.
  if (!attached() || !object().active_in_hierarchy()) {
    log_error("A sequence cannot start on inactive object \"" +
              (attached() ? object().name : std::string("(detached)")) + "\"");
    return {};
  }
  // Started from a hook of the teardown (another object's exit, say) after this owner's own
  // sequences were stopped, or from the goodbye of this behaviour alone: it would resume on a
  // freed owner.
  if (leaving() || object().destroy_pending()) return {};
  return Scene::current()->scheduler().start(std::move(sequence), this);
}

void Behaviour::stop_sequence(SequenceHandle& handle) {
  if (Scene* s = Scene::current()) s->scheduler().stop(handle);
  // Cleared even with no current scene, so the caller never keeps a stale handle.
  handle = {};
}

void Behaviour::stop_all_sequences() {
  if (Scene* s = Scene::current()) s->scheduler().stop_owned_by(this);
}

TimedCallHandle Behaviour::invoke(std::function<void()> fn, float delay) {
  Scene* s = Scene::current();
  if (!s || leaving() || !attached() || !object().active_in_hierarchy() ||
      object().destroy_pending())
    return {};
  // The scheduler takes an absolute due time: at clock time 12, a delay of 0.5 is due at 12.5. The
  // last argument is the period, and 0 means run once.
  return s->scheduler().invoke(std::move(fn), this, s->clock().time + delay, 0);
}

TimedCallHandle Behaviour::invoke_repeating(std::function<void()> fn, float delay, float period) {
  Scene* s = Scene::current();
  if (!s || leaving() || !attached() || !object().active_in_hierarchy() ||
      object().destroy_pending())
    return {};
  if (period <= 0) {
    log_error("invoke_repeating needs a period above 0; running it once");
    period = 0;
  }
  return s->scheduler().invoke(std::move(fn), this, s->clock().time + delay, period);
}

void Behaviour::cancel_invoke(TimedCallHandle& handle) {
  if (Scene* s = Scene::current()) s->scheduler().cancel(handle);
  handle = {};
}

void Behaviour::cancel_all_invokes() {
  if (Scene* s = Scene::current()) s->scheduler().cancel_owned_by(this);
}

bool Behaviour::is_invoking() const {
  Scene* s = Scene::current();
  return s && s->scheduler().invoking(this);
}

}  // namespace platform
