#pragma once
// The queen: her tier and how many cubes she needs per egg, both kept in the save.
//
// Her model, decorations and eggs are not built yet; the persistent tier and need are.

#include "platform/scene/behaviour.hpp"

namespace burrow {

class QueenController : public platform::Behaviour {
 public:
  static inline platform::Ref<QueenController> Instance;

  // "QueenTire": starts at 1 and only grows.
  [[nodiscard]] static int Tier();
  static void Tier(int value);
  // "CubeNeedCount": cubes eaten per egg.
  [[nodiscard]] static int CubeNeedCount();
  static void CubeNeedCount(int value);

  // Shows the current tier: decorations and model size.
  void SetQueen();
  void PlayUpgradeEffect();

 protected:
  void awake() override;
};

}  // namespace burrow
