#pragma once
// Whether the tutorial level has been played through. The step inside the tutorial is a separate
// value, GameManager's TutIndx; this flag picks the level to load and a few level details.

#include "platform/scene/behaviour.hpp"

namespace burrow {

class TutorialManager : public platform::Behaviour {
 public:
  static inline platform::Ref<TutorialManager> Instance;

  bool isTurorialTest = false;  // the test number below stands in for the stored flag
  int TurorialTestNumber = 0;   // what isTutorialDone reads while isTurorialTest is set

  // 1 once the player has left the tutorial level ("isTutorialDone").
  [[nodiscard]] int isTutorialDone() const;
  void isTutorialDone(int value) const;

  // The one reader of the flag for everyone: the scene's manager when there is one (it honours
  // the test override), else the stored value. The int reads as a flag: anything but 0 is done.
  [[nodiscard]] static bool TutorialDone();

 protected:
  void awake() override;
};

}  // namespace burrow
