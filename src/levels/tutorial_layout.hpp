#pragma once
// The tutorial level's own half of the guide: the places the guide arrow points at, step by
// step, and the marker over each. The level is a template copied into the game scene, which
// cannot name the level's objects, so the level hands its lists to the game manager when it
// comes in and takes them back when it goes.

#include <vector>

#include "platform/scene/behaviour.hpp"
#include "platform/scene/ref.hpp"

namespace burrow {

class TutorialLayout : public platform::Behaviour {
 public:
  // The fewest entries the steps use: places 0 to 8 are each some step's target.
  static constexpr std::size_t kSteps = 9;

  std::vector<platform::Ref<platform::Object>> TutPlaces;  // the target of each step
  std::vector<platform::Ref<platform::Object>> TutArrow;   // the marker of each step

  void awake() override;
  void on_destroy() override;

 private:
  void Hand();
};

}  // namespace burrow
