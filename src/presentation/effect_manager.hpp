#pragma once
// Effects and floating texts: dig puffs, the "$" texts of a sale, damage numbers, currency icons
// that fly to the coin counter. Copies are pooled per template: an effect that has lived its
// time is switched off and handed out again, so a burst in a steady frame makes no objects.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/math.hpp"
#include "platform/scene/behaviour.hpp"
#include "platform/scene/object.hpp"
#include "platform/ui/ui_text.hpp"

namespace burrow {

struct Effectclass {
  std::string About;                             // designer's label
  platform::Ref<platform::Object> EffectTemplate;  // copied for each effect
  platform::Ref<platform::Object> EffectParent;    // each copy's parent; none: the scene root
  platform::Vec3 EffectOffset{0, 0, 0};          // [world units] added to the asked position
  float DestroyTime = 3;                         // [s] a copy lives
};

// The same, with one template drawn at random per effect.
struct Effectclass2 {
  std::string About;
  std::vector<platform::Ref<platform::Object>> EffectTemplate;
  platform::Ref<platform::Object> EffectParent;
  platform::Vec3 EffectOffset{0, 0, 0};
  float DestroyTime = 3;
};

class EffectManager : public platform::Behaviour {
 public:
  static inline platform::Ref<EffectManager> Instance;

  Effectclass LifeEffect;            // floating damage number
  Effectclass TextUpEffect;          // floating cash text
  Effectclass currencyEffect;        // a currency icon of a burst (under the canvas)
  Effectclass currencyEffectSingle;  // a single currency icon
  std::vector<platform::Ref<platform::UiText>> tottleCoinText;  // counters that pulse on arrival
  Effectclass2 antDigEffect;         // dust puffs of digging
  bool canEffectcreate = true;       // a dig puff may be made now
  float canEffectCreateTime = 0.2f;  // [s] at least between two dig puffs
  float canEffectCreateTimer = 0;    // [s] since the last dig puff

  // A floating damage number over a strike.
  void ExecuteLifeTextEffect(platform::Vec3 position, const std::string& s);
  // A rising cash text: under the effects' parent; without a parent, a little above; over a place.
  void ExecuteTextUpEffect(platform::Vec3 position, const std::string& s);
  void ExecuteTextUpEffect1(platform::Vec3 position, const std::string& s);
  void ExecuteTextUpEffect2(platform::Object& place, const std::string& s);
  // One throttled dust puff where the leader digs.
  void ExecuteAntDigEffect(platform::Vec3 position);
  // Currency icons from a world point to a canvas point (a HUD counter's); see FlyingIconCount.
  void ExecuteSingleDiamondEffect(platform::Vec3 start, platform::Vec3 end);
  platform::Sequence DiamondAnimationWithDiamondCount(int TotalDiamondCount, platform::Vec3 startpos,
                                                      platform::Vec3 endPos);
  // `ec`'s template at pos + offset, its first world text "-$ amount"; nothing without a template.
  void ExecuterEffect(const Effectclass& ec, platform::Vec3 pos, int amount);
  // An icon arrived: the coin counters pulse.
  void DiamondCallback(int diamond);
  // A copy is done before its time (an icon that arrived): back to its pool.
  void Release(platform::Object& copy);

  // How many icons a burst for `count` units flies.
  [[nodiscard]] static int FlyingIconCount(int count);
  // Copies now alive, and copies waiting in the pools.
  [[nodiscard]] std::size_t LiveEffects() const noexcept { return live_.size(); }
  [[nodiscard]] std::size_t PooledEffects() const noexcept;

 protected:
  void awake() override;
  void update() override;
  void on_destroy() override;

 private:
  struct Pool {
    platform::Ref<platform::Object> source;
    std::vector<platform::Ref<platform::Object>> idle;
  };
  struct Live {
    platform::Ref<platform::Object> copy;
    std::size_t pool = 0;
    double until = 0;  // game time it goes back to its pool
  };
  // A copy of `source` at a world pose under `parent`, live for `life` seconds; none without a
  // source (reported once per record).
  platform::Object* Spawn(const platform::Ref<platform::Object>& source, std::string_view record,
                          platform::Vec3 position, platform::Quat rotation,
                          platform::Object* parent, float life);
  platform::Object* SpawnText(const Effectclass& ec, std::string_view record, platform::Vec3 position,
                              platform::Quat rotation, platform::Object* parent,
                              const std::string& s);
  void FlyIcon(const Effectclass& ec, std::string_view record, platform::Vec3 start, platform::Vec3 end);
  void Report(std::string_view record);

  platform::NotCopied<std::vector<Pool>> pools_;
  platform::NotCopied<std::vector<Live>> live_;
  platform::NotCopied<std::vector<std::string>> reported_;
};

}  // namespace burrow
