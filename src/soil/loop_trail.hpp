#pragma once
// What the soil's loop capture and the trail fan read from the leader ant: its trail, the ant it
// just touched, its dig trigger and its loop colour. The leader implements this and sets Leader
// when it is created; until then the capture finds no trail and does nothing.

#include <cstddef>

#include "platform/math/math.hpp"
#include "platform/scene/behaviour.hpp"
#include "platform/scene/object.hpp"
#include "platform/scene/ref.hpp"

namespace platform {
class LineRenderer;
class SpriteRenderer;
}  // namespace platform

namespace burrow {

class LoopTrail {
 public:
  virtual ~LoopTrail() = default;

  // The behaviour implementing LoopTrail (the leader ant).
  static inline platform::Ref<platform::Behaviour> Leader;
  // Leader as a LoopTrail, or null.
  [[nodiscard]] static LoopTrail* Current() {
    return dynamic_cast<LoopTrail*>(Leader.get());
  }

  // antIndex: the `index` of the trail ant the leader touched last.
  [[nodiscard]] virtual int LoopAntIndex() const = 0;
  // allAnt: the trail, first ant first.
  [[nodiscard]] virtual std::size_t TrailAntCount() const = 0;
  [[nodiscard]] virtual platform::Object* TrailAnt(std::size_t i) const = 0;
  // The ant's own `index` on the trail.
  [[nodiscard]] virtual int TrailAntIndex(std::size_t i) const = 0;
  // The ant record's line renderer `Lr` and the sprite of its `circle`; either may be null.
  [[nodiscard]] virtual platform::LineRenderer* TrailAntLine(std::size_t i) const = 0;
  [[nodiscard]] virtual platform::SpriteRenderer* TrailAntCircle(std::size_t i) const = 0;
  // Number of snakeParts.
  [[nodiscard]] virtual std::size_t SnakePartCount() const = 0;
  // TriggerObjectBlock: the dig trigger.
  [[nodiscard]] virtual platform::Object* DigTrigger() const = 0;
  [[nodiscard]] virtual platform::Color ClipColor() const = 0;

  // The trail's glow streaks towards a captured rock.
  virtual void StartGlowLines(int lindex) = 0;
  // The leader lets go of a rock it was touching.
  virtual void PTriggerExitRock(platform::Object& rock) = 0;
};

}  // namespace burrow
