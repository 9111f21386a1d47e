#pragma once
// A pit that swallows rocks: a rock that falls into its volume sinks below the ground, takes the
// sunk look and no longer collides.

#include <vector>

#include "platform/physics/collider.hpp"
#include "platform/render/material.hpp"
#include "platform/scene/behaviour.hpp"
#include "platform/scene/not_copied.hpp"
#include "platform/scene/object.hpp"

namespace burrow {

class RoackCollaps : public platform::Behaviour {
 public:
  static constexpr float kSunkHeight = -1.42f;  // [world units] a sunk rock's height
  static constexpr float kSinkTime = 1;         // [s]

  platform::Material UnlockedMat;  // the sunk rock's look

 protected:
  void on_trigger_stay(platform::Collider& other) override;

 private:
  // One sink per rock: a rock that stays in the volume for many ticks keeps the sink it started.
  platform::NotCopied<std::vector<platform::Ref<platform::Object>>> sinking_;
};

}  // namespace burrow
