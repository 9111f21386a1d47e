#pragma once
// A trigger volume that only looks at the layer of what falls in; it removes nothing (the clean-up
// it was placed for is done by the objects' own delayed destroys).

#include "platform/scene/behaviour.hpp"

namespace burrow {

class DestroyObjects : public platform::Behaviour {
 public:
  [[nodiscard]] int LastLayer() const noexcept { return lastLayer_; }

 protected:
  void on_trigger_enter(platform::Collider& other) override;

 private:
  platform::NotCopied<int, -1> lastLayer_;  // the layer of the last body in, -1 before any
};

}  // namespace burrow
