/*
 * Runs a state machine over named states with at most one cross-fade at a time. Each advance()
 * refreshes the cached state indices, moves the current and next state's normalized time,
 * completes a due fade and then tests the transitions. Game code steers it through play(), the
 * cross-fades and the parameters that transitions read. Names are the truth and the ids only
 * mirror them, so code that changes current_ or next_ must update current_id_ and next_id_ as
 * well.
 */
#include "platform/anim/animator.hpp"

#include <algorithm>

#include "platform/anim/animation_system.hpp"
#include "platform/log/log.hpp"
#include "platform/scene/object.hpp"
#include "platform/scene/scene.hpp"

namespace platform {
namespace {

// Float frame times add up to a state's length or a fade's duration only within rounding; without
// this slack a fade of 12 frames could take 13.
constexpr float kSlack = 1e-5f;

// A looping state's time is not wrapped: it keeps growing, so 2.25 means a quarter into the third
// cycle. Other states are pinned to exactly 1 at their end.
float step_time(float t, float rate, float dt, bool loop) {
  const float next = t + rate * dt;
  return loop || next + kSlack < 1 ? next : 1.0f;
}

// Normalized time per second of state S (null: an unknown state, 1 s long).
float rate_of(const AnimatorState* s, float speed) {
  const float state_speed = s ? s->speed : 1.0f;
  // With controller speed 2, state speed 1 and length 4 s, the rate is 0.5 cycles per second.
  return speed * state_speed / (s && s->length > 0 ? s->length : 1.0f);
}

}  // namespace

void Animator::awake() {
  for (const AnimatorFloat& f : initial_floats) set_float(f.name, f.value);
  // A state chosen by play() before this call is kept.
  if (current_.empty()) current_ = entry_state;
  intern_current();
}

void Animator::on_enable() {
  Scene* scene = Scene::current();
  if (!scene) return;
  system_ = scene->system<AnimationSystem>();
  if (system_) system_->add(*this);
}

void Animator::on_disable() {
  if (system_) system_->remove(*this);
  system_ = nullptr;
}

const AnimatorState* Animator::state(std::string_view name) const {
  for (const auto& s : states)
    if (s.name == name) return &s;
  return nullptr;
}

float Animator::length_of(std::string_view name) const {
  const AnimatorState* s = state(name);
  return s && s->length > 0 ? s->length : 1.0f;
}

int Animator::index_of(std::string_view name) const {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

void Animator::intern_current() {
  current_id_ = index_of(current_);
  next_id_ = next_.empty() ? -1 : index_of(next_);
}

void Animator::intern_lists() {
  // Address and count together identify a list, which keeps the usual frame free of string
  // lookups.
  if (interned_states_ == states.data() && interned_state_count_ == states.size() &&
      interned_transitions_ == transitions.data() &&
      interned_transition_count_ == transitions.size())
    return;
  interned_states_ = states.data();
  interned_state_count_ = states.size();
  interned_transitions_ = transitions.data();
  interned_transition_count_ = transitions.size();
  transition_ids_.resize(transitions.size());
  for (std::size_t i = 0; i < transitions.size(); ++i)
    transition_ids_[i] = {index_of(transitions[i].from), index_of(transitions[i].to)};
  // The current and next state may sit at other indices in the new list.
  intern_current();
}

// Two names are the same state; a known state never equals an unknown name.
bool Animator::same_state(int id, const std::string& name, int other_id,
                          const std::string& other) const {
  // An unknown state has id -1, so two unknown names would look equal by id; only then is the text
  // compared.
  if (id >= 0 || other_id >= 0) return id == other_id;
  return name == other;
}

void Animator::play(std::string_view name, int layer, float normalized_time) {
  assert(layer <= 0 && "Animator has one layer: play on layer 0 or -1 (all)");
  (void)layer;
  const bool same = current_ == name;
  next_.clear();
  fade_elapsed_ = fade_length_ = 0;
  if (!same) current_.assign(name);
  intern_current();
  if (normalized_time != kKeepTime)
    current_time_ = normalized_time;
  else if (!same)
    current_time_ = 0;
}

void Animator::start_fade(std::string_view name, float seconds) {
  // Zero, negative and NaN durations all switch at once, restarting the state at 0.
  if (!(seconds > 0)) {
    play(name, -1, 0);
    return;
  }
  // A fade to where it already is (and not fading away) changes nothing.
  if (next_.empty() && current_ == name) return;
  // Asking again for the fade already running lets it finish, so callers may repeat the request
  // every frame.
  if (next_ == name) return;
  // A fade to a third state replaces the one in progress: its target is dropped and the new fade
  // starts from the current state at zero.
  next_.assign(name);
  intern_current();
  next_time_ = 0;
  fade_elapsed_ = 0;
  fade_length_ = seconds;
}

void Animator::cross_fade(std::string_view name, float normalized_duration, int layer) {
  assert(layer <= 0 && "Animator has one layer: cross-fade on layer 0 or -1 (all)");
  (void)layer;
  // A duration of 0.25 in a state 2 s long fades for 0.5 s; speeds are not taken into account.
  start_fade(name, normalized_duration * length_of(current_));
}

void Animator::cross_fade_in_fixed_time(std::string_view name, float seconds, int layer) {
  assert(layer <= 0 && "Animator has one layer: cross-fade on layer 0 or -1 (all)");
  (void)layer;
  start_fade(name, seconds);
}

float Animator::transition_progress() const noexcept {
  if (next_.empty() || !(fade_length_ > 0)) return 0;
  return std::clamp(fade_elapsed_ / fade_length_, 0.0f, 1.0f);
}

Animator::Parameter* Animator::find(std::string_view name) {
  for (auto& p : params_)
    if (p.name == name) return &p;
  return nullptr;
}

const Animator::Parameter* Animator::find(std::string_view name) const {
  for (const auto& p : params_)
    if (p.name == name) return &p;
  return nullptr;
}

Animator::Parameter* Animator::write(std::string_view name, ParamKind kind) {
  if (Parameter* p = find(name)) {
    if (p->kind == kind) return p;
    log_warning("Animator parameter '" + std::string(name) + "' is of another kind");
    return nullptr;
  }
  // Growing the vector can move the parameters, so a returned pointer must not be kept past the
  // next write.
  params_.push_back({std::string(name), kind, 0});
  return &params_.back();
}

void Animator::set_float(std::string_view name, float value) {
  if (Parameter* p = write(name, ParamKind::Float)) p->value = value;
}

void Animator::set_bool(std::string_view name, bool value) {
  if (Parameter* p = write(name, ParamKind::Bool)) p->value = value ? 1.0f : 0.0f;
}

void Animator::set_trigger(std::string_view name) {
  if (Parameter* p = write(name, ParamKind::Trigger)) p->value = 1;
}

void Animator::reset_trigger(std::string_view name) {
  if (Parameter* p = write(name, ParamKind::Trigger)) p->value = 0;
}

float Animator::get_float(std::string_view name) const {
  const Parameter* p = find(name);
  return p ? p->value : 0.0f;
}

bool Animator::get_bool(std::string_view name) const {
  const Parameter* p = find(name);
  return p && p->value != 0;
}

bool Animator::is_trigger_set(std::string_view name) const {
  const Parameter* p = find(name);
  return p && p->kind == ParamKind::Trigger && p->value != 0;
}

bool Animator::consume_trigger(std::string_view name) {
  Parameter* p = find(name);
  // Looks the name up without write(), so an unknown name or another kind gives false and neither
  // creates nor logs anything.
  if (!p || p->kind != ParamKind::Trigger || p->value == 0) return false;
  p->value = 0;
  return true;
}

bool Animator::holds(const AnimatorTransition& t, const std::array<int, 2>& ids) const {
  if (!t.from.empty() && !same_state(ids[0], t.from, current_id_, current_)) return false;
  // An any-state transition into the state already playing would restart it every frame.
  if (t.from.empty() && same_state(ids[1], t.to, current_id_, current_)) return false;
  // In a looping state an exit time of 1.5 is reached halfway through the second cycle, and stays
  // reached after that.
  if (t.exit_time >= 0 && current_time_ + kSlack < t.exit_time) return false;
  // With neither conditions nor an exit time the transition would fire at once, so it is treated
  // as never holding.
  if (t.conditions.empty() && t.exit_time < 0) return false;
  for (const auto& c : t.conditions) {
    const Parameter* p = find(c.parameter);
    // A parameter never written counts as 0: If fails and IfNot holds.
    const float v = p ? p->value : 0.0f;
    switch (c.mode) {
      case AnimatorCondition::Mode::If:
        if (v == 0) return false;
        break;
      case AnimatorCondition::Mode::IfNot:
        if (v != 0) return false;
        break;
      case AnimatorCondition::Mode::Greater:
        if (!(v > c.threshold)) return false;
        break;
      case AnimatorCondition::Mode::Less:
        if (!(v < c.threshold)) return false;
        break;
    }
  }
  return true;
}

void Animator::run_transitions() {
  if (!next_.empty()) return;  // no transition interrupts a fade
  for (std::size_t k = 0; k < transitions.size(); ++k) {
    const AnimatorTransition& t = transitions[k];
    if (!holds(t, transition_ids_[k])) continue;
    // Triggers are cleared only after every condition has held, so a transition that fails leaves
    // them set for later ones. Only If conditions consume; IfNot does not.
    for (const auto& c : t.conditions)
      if (c.mode == AnimatorCondition::Mode::If) {
        Parameter* p = find(c.parameter);
        if (p && p->kind == ParamKind::Trigger) p->value = 0;
      }
    start_fade(t.to, t.duration);
    if (!(t.duration > 0)) current_time_ = 0;
    // At most one transition fires per advance.
    return;
  }
}

void Animator::advance(float dt) {
  // Must come first: the ids index straight into states below, and stale ones could point past the
  // end of a changed list.
  intern_lists();
  const auto at = [this](int id) {
    return id >= 0 ? &states[static_cast<std::size_t>(id)] : nullptr;
  };
  const AnimatorState* cur = at(current_id_);
  current_time_ = step_time(current_time_, rate_of(cur, speed), dt, !cur || cur->loop);
  if (!next_.empty()) {
    const AnimatorState* nxt = at(next_id_);
    // The next state runs during the fade as well, at its own rate.
    next_time_ = step_time(next_time_, rate_of(nxt, speed), dt, !nxt || nxt->loop);
    fade_elapsed_ += dt;
    if (fade_elapsed_ + kSlack >= fade_length_) {
      // The next state takes over with its name, id and time together, so its motion continues
      // from where the fade brought it instead of restarting.
      current_.swap(next_);
      next_.clear();
      current_id_ = next_id_;
      next_id_ = -1;
      current_time_ = next_time_;
      fade_elapsed_ = fade_length_ = 0;
    }
  }
  // Tested after the fade completes, so a transition out of the new state can begin in the same
  // frame.
  run_transitions();
}

}  // namespace platform
