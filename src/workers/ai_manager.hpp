#pragma once
// The worker ants: made when the worker centre opens, one more per purchase, and told of every
// speed, delay and stack upgrade. It also keeps the roll of every live worker (its own and the
// fruit cabins'), so two workers never walk to the same cube.

#include <string>
#include <vector>

#include "platform/scene/behaviour.hpp"
#include "platform/scene/not_copied.hpp"
#include "platform/scene/object.hpp"
#include "platform/scene/ref.hpp"

namespace burrow {

class AiAntBot;

class AIManager : public platform::Behaviour {
 public:
  static inline platform::Ref<AIManager> Instance;

  static constexpr float kRefreshPeriod = 5;  // [s] between refreshes of aiItems
  static constexpr int kDraws = 6;            // GiveMetargetObject's draws at most

  std::vector<platform::Ref<platform::Object>> aiItems;  // every "Item1" object at the last refresh
  platform::Ref<platform::Object> BotTemplate;           // the worker ant copied for each worker
  platform::Ref<platform::Object> BotParent;             // parent of the made workers
  std::vector<platform::Ref<AiAntBot>> bots;             // workers made here, in making order

  // The worker centre is open: makes the stored number of workers, once per scene.
  void SetUp();
  [[nodiscard]] bool CentreOpen() const { return created_; }
  void CreateAiBots();
  // A worker was bought: one more at the spawn point of the new count.
  void createBot();
  // Every worker in `bots` takes the bought value.
  void UpdateAiBotsStack();
  void UpdateAiBotsSpeed();
  void UpdateAiBotsDelays();
  void RefreshTargetsForAiAnts();
  // A random entry of aiItems whose name holds `tag`, taken out of the array (its slot emptied).
  platform::Object* GiveMetargetObject(const std::string& tag);

  // Every started worker joins the roll.
  void Enlist(AiAntBot& worker);
  // `cube` is the target of a live worker other than `asking`.
  [[nodiscard]] bool TargetOfAnother(const platform::Object& cube, const AiAntBot& asking) const;

 protected:
  void awake() override;
  void start() override;

 private:
  // One worker at spawn point `index` (shared once the points run out); none without points.
  AiAntBot* Spawn(int index, int botId);
  // A new worker carries and walks as bought.
  void ApplyUpgrades(AiAntBot& bot) const;

  platform::NotCopied<bool> created_;
  platform::NotCopied<bool> warnedSpawns_;
  platform::NotCopied<std::vector<platform::Ref<AiAntBot>>> roll_;
};

}  // namespace burrow
