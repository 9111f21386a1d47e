#pragma once
// The two shop pads the first gem opens: the queen's upgrade (paid in gems) and the battle ants'
// upgrade. Their open flags are kept in the save.
//
// The payments are not built yet; the open flags are.

#include "platform/scene/behaviour.hpp"

namespace burrow {

class QueenRecruiter : public platform::Behaviour {
 public:
  // "QueenRecruiterIsOpen": 1 once the pad is offered.
  [[nodiscard]] static int isOpened();
  static void isOpened(int value);
};

class BattleAntUpgrade : public platform::Behaviour {
 public:
  static inline platform::Ref<BattleAntUpgrade> Instance;

  // "BattleAntUpgradeIsOpen": 1 once the pad is offered.
  [[nodiscard]] static int isOpened();
  static void isOpened(int value);

 protected:
  void awake() override;
};

}  // namespace burrow
