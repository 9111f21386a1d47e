#pragma once
// Effects and floating texts: dig puffs, the "$" texts of a sale, reward bursts, damage numbers.
//
// Not built yet: every request shows nothing.

#include <string>

#include "platform/math/math.hpp"
#include "platform/scene/behaviour.hpp"
#include "platform/scene/object.hpp"

namespace burrow {

class EffectManager : public platform::Behaviour {
 public:
  static inline platform::Ref<EffectManager> Instance;

  bool canEffectcreate = true;      // a dig puff may be made now
  float canEffectCreateTime = 0.2f; // [s] at least between two dig puffs

  // A floating damage number over a strike.
  void ExecuteLifeTextEffect(platform::Vec3 position, const std::string& s);
  // A rising cash text: under the effects' parent; without a parent, a little above; over a place.
  void ExecuteTextUpEffect(platform::Vec3 position, const std::string& s);
  void ExecuteTextUpEffect1(platform::Vec3 position, const std::string& s);
  void ExecuteTextUpEffect2(platform::Object& place, const std::string& s);
  // One throttled dust puff where the leader digs.
  void ExecuteAntDigEffect(platform::Vec3 position);

 protected:
  void awake() override;
};

}  // namespace burrow
