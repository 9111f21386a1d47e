#pragma once
// The carried stack's state: every copy riding on the trail's backs, the ant being loaded, and the
// bag-full signal.

#include <string>
#include <vector>

#include "platform/anim/animator.hpp"
#include "platform/math/math.hpp"
#include "platform/render/material.hpp"
#include "platform/render/particle_effect.hpp"
#include "platform/scene/object.hpp"
#include "platform/scene/ref.hpp"

namespace burrow {

// What the leader needs to make a carried copy.
struct BagSettingClass {
  platform::Ref<platform::Object> CubeDummy;  // template of a carried copy (ItemDummy)
  platform::Vec3 EndRotation{0, 0, 0};        // [degrees] local rotation once on an ant's back
};

// A carried copy of a picked-up cube, for the leader's trail and the worker ants alike: a copy of
// `original` at `at` with the cube's price and look; a zone-2 cube's copy takes the zone-2 soil
// look and does not move.
platform::Object& MakeCarriedCopy(const platform::Object& original, platform::Vec3 at,
                                  const std::string& Zonename, const platform::Material& mat,
                                  float priceForCube);

struct LeaderStack {
  BagSettingClass bagSetting;
  std::vector<platform::Ref<platform::Object>> BagObjects;  // every carried copy, by pick-up
  bool isBagFull = false;      // pick-ups are refused while set
  float itemCollectTime = 1.2f;  // [s] flight of a picked copy, and of a delivered one
  int lastAntIndex = 0;          // trail position of the ant being loaded
  platform::Ref<platform::Animator> FullTextAnim;  // the floating bag-full text
  platform::Ref<platform::ParticleEffect> GemEffect;
};

}  // namespace burrow
