/*
 * Describes the animator and the clip player to the type registry, so that data files can set
 * their fields by name. Each quoted name is the key a file uses and is separate from the member's
 * C++ name: a member can be renamed freely, a key cannot without touching the data. A chained
 * range applies to the field just before it, so the order within a chain matters.
 */
#include "platform/anim/animation_player.hpp"
#include "platform/anim/animator.hpp"
#include "platform/data/engine_type_groups.hpp"
#include "platform/data/ranges.hpp"
#include "platform/data/type_registry.hpp"

namespace platform {

void register_anim_types(TypeRegistry& r) {
  using Mode = AnimatorCondition::Mode;
  r.enumeration<Mode>("AnimatorConditionMode", {{"If", Mode::If},
                                                {"IfNot", Mode::IfNot},
                                                {"Greater", Mode::Greater},
                                                {"Less", Mode::Less}});
  // Speed starts at 0, so a state can be held still but not played backwards.
  r.structure<AnimatorState>("AnimatorState")
      .field("name", &AnimatorState::name)
      .field("length", &AnimatorState::length)
      .range(ranges::kSeconds)
      .field("loop", &AnimatorState::loop)
      .field("speed", &AnimatorState::speed)
      .range(0, 100);
  r.structure<AnimatorCondition>("AnimatorCondition")
      .field("parameter", &AnimatorCondition::parameter)
      .field("mode", &AnimatorCondition::mode)
      .field("threshold", &AnimatorCondition::threshold);
  // Holds a list of AnimatorCondition, which is registered just above.
  r.structure<AnimatorTransition>("AnimatorTransition")
      .field("from", &AnimatorTransition::from)
      .field("to", &AnimatorTransition::to)
      .field("conditions", &AnimatorTransition::conditions)
      .field("exitTime", &AnimatorTransition::exit_time)
      .range(0, 100)
      .field("duration", &AnimatorTransition::duration)
      .range(ranges::kSeconds);
  r.structure<AnimatorFloat>("AnimatorFloat")
      .field("name", &AnimatorFloat::name)
      .field("value", &AnimatorFloat::value);
  // Only the authored setup is listed here; initialFloats gives parameters their starting values
  // as name and value pairs.
  r.component<Animator>("Animator")
      .field("states", &Animator::states)
      .field("transitions", &Animator::transitions)
      .field("entryState", &Animator::entry_state)
      .field("speed", &Animator::speed)
      .range(0, 100)
      .field("initialFloats", &Animator::initial_floats);
  r.structure<AnimationClip>("AnimationClip")
      .field("name", &AnimationClip::name)
      .field("length", &AnimationClip::length)
      .range(ranges::kSeconds)
      .field("loop", &AnimationClip::loop);
  // Clips are AnimationClip values stored in the player itself.
  r.component<AnimationPlayer>("AnimationPlayer")
      .field("clips", &AnimationPlayer::clips)
      .field("defaultClip", &AnimationPlayer::default_clip)
      .field("playAutomatically", &AnimationPlayer::play_automatically);
}

}  // namespace platform
