#pragma once
// The queen: her tier and how many cubes she needs per egg, both kept in the save, and what the
// tier shows: a model 5 % bigger per tier and decorations at tiers 2 and 3.

#include <vector>

#include "platform/math/math.hpp"
#include "platform/render/particle_effect.hpp"
#include "platform/scene/behaviour.hpp"
#include "platform/scene/not_copied.hpp"
#include "platform/scene/object.hpp"
#include "platform/scene/ref.hpp"

namespace burrow {

// The decorations per tier.
struct UpgradeObjects {
  std::vector<platform::Ref<platform::Object>> TwoTire;    // shown at tier 2
  std::vector<platform::Ref<platform::Object>> ThreeTire;  // shown at tier 3 and above
};

class QueenController : public platform::Behaviour {
 public:
  static inline platform::Ref<QueenController> Instance;

  platform::Ref<platform::ParticleEffect> UpgradeEeffect;  // played once per upgrade
  UpgradeObjects UpgradeObj;
  platform::Ref<platform::Object> QueenModel;  // its local scale shows the tier
  platform::Vec3 QueenScale{1, 1, 1};          // the scale SetSize worked out last

  // "QueenTire": starts at 1 and only grows.
  [[nodiscard]] static int Tier();
  static void Tier(int value);
  // "CubeNeedCount": cubes eaten per egg.
  [[nodiscard]] static int CubeNeedCount();
  static void CubeNeedCount(int value);

  // Shows the current tier: decorations and model size.
  void SetQueen();
  // The model's scale for the current tier: 5 % more per tier above 1, always counted from the
  // scale the model had when the queen was created, so a tier bought in play and the same tier
  // at a fresh start look alike.
  platform::Vec3 SetSize();
  void ClearAllTires();
  // Hides every decoration, then shows `objects`.
  void SetUpgradeObjects(const std::vector<platform::Ref<platform::Object>>& objects);
  void PlayUpgradeEffect();

 protected:
  void awake() override;

 private:
  platform::NotCopied<platform::Vec3> configuredScale_;
  platform::NotCopied<bool> scaleTaken_;
};

}  // namespace burrow
