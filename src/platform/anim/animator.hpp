#pragma once
// An animation controller: the current state by name, its normalized time, a cross-fade to a
// next state, and float, bool and trigger parameters. The renderer reads it for procedural
// motion (a "Blend" of 1 swings the legs); state and parameter names are the game's strings.
//
// Time advances on frame ticks (AnimationSystem) while the component is enabled. Transitions,
// when the controller has any, are checked after each advance in list order; the first whose
// conditions hold fires, consuming the triggers it tested. Triggers stay set until something
// consumes them: a transition, consume_trigger or reset_trigger.

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/component.hpp"

namespace platform {

class AnimationSystem;

struct AnimatorState {
  std::string name;
  float length = 1;   // [s] of one cycle; normalized time 1 is one cycle
  bool loop = true;   // false: normalized time stops at 1
  float speed = 1;    // multiplies the controller's speed
};

struct AnimatorCondition {
  enum class Mode : std::uint8_t {
    If,       // bool true, or trigger set
    IfNot,    // bool false
    Greater,  // float > threshold
    Less,     // float < threshold
  };
  std::string parameter;
  Mode mode = Mode::If;
  float threshold = 0;
};

struct AnimatorTransition {
  std::string from;  // "" : from any state
  std::string to;
  std::vector<AnimatorCondition> conditions;  // all must hold; none: exit time alone
  float exit_time = -1;   // [normalized] fire only once the from-state reaches it; < 0: any time
  float duration = 0.1f;  // [s] of the cross-fade; 0 switches at once
};

// A float parameter's value when the controller is created (a walking ant starts with "Blend" 1).
struct AnimatorFloat {
  std::string name;
  float value = 0;
};

class Animator final : public Component {
 public:
  std::vector<AnimatorState> states;            // known states; others play with length 1 s
  std::vector<AnimatorTransition> transitions;  // checked after every advance
  std::string entry_state;                      // the state on creation
  float speed = 1;                              // time scale of every state
  std::vector<AnimatorFloat> initial_floats;    // float parameters set on creation

  // Keeps-time marker for play(): a state already playing goes on, another starts at 0.
  static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

  // Switches at once, ending any cross-fade. `layer` is the base layer (-1 or 0): the game's
  // controllers have one layer.
  void play(std::string_view state, int layer = -1, float normalized_time = kKeepTime);
  // Fades to `state` over `normalized_duration` cycles of the current state.
  void cross_fade(std::string_view state, float normalized_duration, int layer = -1);
  void cross_fade_in_fixed_time(std::string_view state, float seconds, int layer = -1);

  [[nodiscard]] const std::string& current_state() const noexcept { return current_; }
  [[nodiscard]] bool is_in_state(std::string_view state) const noexcept { return current_ == state; }
  [[nodiscard]] float normalized_time() const noexcept { return current_time_; }
  [[nodiscard]] bool in_transition() const noexcept { return !next_.empty(); }
  // The state being faded to; empty when none.
  [[nodiscard]] const std::string& next_state() const noexcept { return next_; }
  [[nodiscard]] float next_normalized_time() const noexcept { return next_time_; }
  // 0 when the fade begins, 1 when it is done; 0 without a fade.
  [[nodiscard]] float transition_progress() const noexcept;
  // Where the controller is going: the next state while fading, else the current one.
  [[nodiscard]] const std::string& target_state() const noexcept {
    return next_.empty() ? current_ : next_;
  }

  // Parameters are made on first write; reading one never written gives 0 / false. A name
  // keeps the kind it was first written as (a mismatched write is logged and ignored).
  void set_float(std::string_view name, float value);
  void set_bool(std::string_view name, bool value);
  void set_trigger(std::string_view name);
  void reset_trigger(std::string_view name);
  [[nodiscard]] float get_float(std::string_view name) const;
  [[nodiscard]] bool get_bool(std::string_view name) const;
  [[nodiscard]] bool is_trigger_set(std::string_view name) const;
  // True once per set: reads and clears the trigger.
  bool consume_trigger(std::string_view name);

  // Advances by `dt` seconds and runs the transitions. The AnimationSystem calls this.
  void advance(float dt);

 protected:
  void awake() override;
  void on_enable() override;
  void on_disable() override;

 private:
  enum class ParamKind : std::uint8_t { Float, Bool, Trigger };
  struct Parameter {
    std::string name;
    ParamKind kind = ParamKind::Float;
    float value = 0;
  };
  Parameter* find(std::string_view name);
  const Parameter* find(std::string_view name) const;
  Parameter* write(std::string_view name, ParamKind kind);
  [[nodiscard]] const AnimatorState* state(std::string_view name) const;
  [[nodiscard]] float length_of(std::string_view name) const;
  [[nodiscard]] bool holds(const AnimatorTransition& t, const std::array<int, 2>& ids) const;
  void start_fade(std::string_view state, float seconds);
  void run_transitions();
  // States by index instead of by name, so a frame compares no strings: the indices of the
  // current and next state and of each transition's ends (-1: no such state), looked up again
  // whenever the state or transition lists are not the ones they were taken from.
  [[nodiscard]] int index_of(std::string_view name) const;
  void intern_current();
  void intern_lists();
  [[nodiscard]] bool same_state(int id, const std::string& name, int other_id,
                                const std::string& other) const;

  // A copy has the original's set-up and starts fresh in the entry state with no parameters,
  // and interns its own lists again.
  NotCopied<std::vector<Parameter>> params_;
  NotCopied<std::string> current_;
  NotCopied<std::string> next_;
  NotCopied<float> current_time_;  // normalized
  NotCopied<float> next_time_;     // normalized
  NotCopied<float> fade_elapsed_;  // [s]
  NotCopied<float> fade_length_;   // [s]
  NotCopied<AnimationSystem*> system_;
  NotCopied<int, -1> current_id_;
  NotCopied<int, -1> next_id_;
  NotCopied<std::vector<std::array<int, 2>>> transition_ids_;  // from, to
  NotCopied<const AnimatorState*> interned_states_;
  NotCopied<std::size_t> interned_state_count_;
  NotCopied<const AnimatorTransition*> interned_transitions_;
  NotCopied<std::size_t> interned_transition_count_;
};

}  // namespace platform
