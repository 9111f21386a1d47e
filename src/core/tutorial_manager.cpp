/*
 * Answers whether the tutorial is done from the stored flag, or from TurorialTestNumber while
 * isTurorialTest is set. The setter writes the store even under that override, so the reading then
 * stays at the test number.
 */
#include "core/tutorial_manager.hpp"

#include "core/progress_keys.hpp"
#include "platform/scene/singleton.hpp"

namespace burrow {

void TutorialManager::awake() { platform::claim_instance(Instance, *this); }

int TutorialManager::isTutorialDone() const {
  return isTurorialTest ? TurorialTestNumber : keys::isTutorialDone.get();
}

void TutorialManager::isTutorialDone(int value) const { keys::isTutorialDone.set(value); }

bool TutorialManager::TutorialDone() {
  const TutorialManager* tutorial = Instance.get();
  const int done = tutorial ? tutorial->isTutorialDone() : keys::isTutorialDone.get();
  return done != 0;
}

}  // namespace burrow
