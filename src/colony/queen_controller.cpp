/*
 * Shows the saved queen tier as decorations and model size. awake claims the shared instance and
 * calls SetQueen, which picks the decoration set, has SetSize work out the scale and applies it to
 * the model. The tier setter only writes the saved value, so SetQueen has to run again before a
 * new tier is seen.
 */
#include "colony/queen_controller.hpp"

#include "core/progress_keys.hpp"
#include "platform/format/number_text.hpp"
#include "platform/log/log.hpp"
#include "platform/scene/singleton.hpp"

namespace burrow {

namespace {

constexpr float kGrowthPerTier = 0.05f;

void ShowAll(const std::vector<platform::Ref<platform::Object>>& objects, bool shown) {
  for (const auto& o : objects)
    if (platform::Object* obj = o.get()) obj->set_active(shown);
}

}  // namespace

void QueenController::awake() {
  platform::claim_instance(Instance, *this);
  SetQueen();
}

int QueenController::Tier() { return keys::QueenTire.get(); }
void QueenController::Tier(int value) { keys::QueenTire.set(value); }
int QueenController::CubeNeedCount() { return keys::CubeNeedCount.get(); }
void QueenController::CubeNeedCount(int value) { keys::CubeNeedCount.set(value); }

void QueenController::SetQueen() {
  // Tiers 1 and 2 are matched exactly; other values get the ThreeTire set, and get it alone, since
  // the TwoTire set is hidden first.
  const int tier = Tier();
  if (tier == 1)
    ClearAllTires();
  else if (tier == 2)
    SetUpgradeObjects(UpgradeObj.TwoTire);
  else
    SetUpgradeObjects(UpgradeObj.ThreeTire);
  const platform::Vec3 size = SetSize();
  if (platform::Object* model = QueenModel.get()) model->set_local_scale(size);
}

platform::Vec3 QueenController::SetSize() {
  // The first call takes the configured scale; every tier counts from it.
  if (!scaleTaken_) {
    const platform::Object* model = QueenModel.get();
    configuredScale_ = model ? model->local_scale() : QueenScale;
    scaleTaken_ = true;
  }
  QueenScale = configuredScale_;
  // Growth compounds: from 1, tier 3 gives 1 * 1.05 * 1.05 = 1.1025. Tier 1 skips the loop.
  for (int i = 1; i < Tier(); ++i) {
    QueenScale += QueenScale * kGrowthPerTier;
    platform::log_info("QueenScale : " + platform::vec_text(QueenScale));
  }
  return QueenScale;
}

void QueenController::ClearAllTires() {
  ShowAll(UpgradeObj.TwoTire, false);
  ShowAll(UpgradeObj.ThreeTire, false);
}

void QueenController::SetUpgradeObjects(
    const std::vector<platform::Ref<platform::Object>>& objects) {
  // Hiding comes first, so an object listed in both sets ends up shown.
  ClearAllTires();
  ShowAll(objects, true);
}

void QueenController::PlayUpgradeEffect() {
  if (platform::ParticleEffect* effect = UpgradeEeffect.get()) effect->play();
}

}  // namespace burrow
