#pragma once
// A worker ant: it walks to free cubes of its fruit, stacks them on its back, sells them at the
// sell place like the leader does, and rests at its place when there is nothing to collect.
//
// States (`currentstateIndex`): 0 idle, 1 walking to a cube, 2 picking it up, 3 its copy flying
// onto the back, 99 at the resting place, 100 at the sell place.

#include <string>
#include <vector>

#include "platform/anim/animator.hpp"
#include "platform/math/math.hpp"
#include "platform/nav/nav_agent.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/material.hpp"
#include "platform/render/particle_effect.hpp"
#include "platform/scene/behaviour.hpp"
#include "platform/scene/not_copied.hpp"
#include "platform/scene/object.hpp"
#include "platform/scene/ref.hpp"
#include "platform/sequence/sequence.hpp"

namespace burrow {

class AiAntBot : public platform::Behaviour {
 public:
  static constexpr int kIdle = 0;
  static constexpr int kToCube = 1;
  static constexpr int kPicking = 2;
  static constexpr int kStacking = 3;
  static constexpr int kResting = 99;
  static constexpr int kToSell = 100;

  static constexpr float kFirstSearch = 1;    // [s] after start
  static constexpr float kSearchPeriod = 5;   // [s]
  static constexpr float kArrival = 0.5f;     // [m] horizontal distance that counts as there
  static constexpr float kFallenY = -5;       // a target below this fell out of the level
  static constexpr float kStackStep = 0.5f;   // [StackParent units] between carried copies
  static constexpr float kFlightHeight = 0.15f;
  static constexpr float kSellStep = 0.1f;    // [s] between copies leaving for the pile
  static constexpr float kPileSettle = 0.03f; // [s] a copy rests on the pile before flying
  static constexpr float kPileFlight = 0.05f; // [s]
  static constexpr int kDraws = 6;            // a pick's draws at most

  platform::Ref<platform::Rigidbody> rb;      // zeroed when walking switches; own one if empty
  int currentstateIndex = kIdle;              // see the states above
  int BotId = 0;                              // creation number from the worker manager
  std::string Tag;                            // the fruit this worker collects
  platform::Ref<platform::Object> EndPlace;   // where it rests with nothing to do (none: where it is)
  float stacksCapacity = 0;                   // cubes it carries
  float powerWorkerAnt = 0;                   // [s] a reached cube shrinks this long
  bool isBagFull = false;                     // the carried count reached stacksCapacity
  std::vector<platform::Ref<platform::Object>> BagObjects;  // carried copies, in pick-up order
  platform::Ref<platform::Object> CubeDummy;  // template of a carried copy (an ItemDummy)
  platform::Ref<platform::Object> StackParent;  // carried copies stack under it
  float itemCollectTime = 1.2f;               // [s] a copy's flight onto the back
  platform::Ref<platform::Object> PositionTransform;  // the current walking destination
  platform::Ref<platform::NavAgent> path;     // the path agent; own one if empty
  platform::Ref<platform::Object> target;     // the cube, sell place or resting place
  platform::Ref<platform::Animator> playerController;  // "Blend": 1 walking, 0 standing
  platform::Ref<platform::ParticleEffect> upgradeEffect;  // played when it is strengthened
  float cashouttimer = 2;                     // [s] after the last cube of a sale
  float cashcount = 0;                        // level progress earned in the current sale
  bool isCashing = false;
  bool isNearItemUsed = false;
  bool isSelling = false;                     // from the sell place until the last cube left

  // --- search ---------------------------------------------------------------------------------
  void FindTheTarget();
  // A random free cube of `tag` from the worker's cube list, or none.
  platform::Object* GiveMetargetObject(const std::string& tag);
  // The fruit registry list named by Tag; none for a name that is no fruit.
  [[nodiscard]] std::vector<platform::Ref<platform::Object>>* GetCubeList_() const;
  // `cube` is the target of another live worker.
  [[nodiscard]] bool ReservedByOther(const platform::Object& cube) const;

  // --- walking --------------------------------------------------------------------------------
  void SetUp(platform::Object& t);
  void SetDestination(platform::Object& t);
  void disbalePathFind();
  void GoToDestinationObject();
  void GoForSell();
  void Park();
  // No cube of its fruit is left: rest with an empty bag, else sell what it carries.
  void NothingToCollect();
  [[nodiscard]] bool Arrived() const;

  // --- taking a cube --------------------------------------------------------------------------
  void StackTheObject(float price, platform::Object& cube);
  void CollectItem(float price, platform::Object& cube);
  void AddNewObjectInCube(platform::Vec3 Pos, int stackCount, const std::string& Zonename,
                          const platform::Material& mat, float priceForCube);

  // --- selling --------------------------------------------------------------------------------
  // From the forwarding trigger volume: a sell place entered, a cash-out cabin left.
  void PTriggerEnter(platform::Object& other);
  void PTriggerExit(platform::Object& other);
  void StopCashOut();

  // --- tiers ----------------------------------------------------------------------------------
  // The worker's model takes `look`; the cabins call it as the worker's tier rises.
  void SetLook(const platform::Material& look);

 protected:
  void start() override;
  void update() override;
  void on_trigger_enter(platform::Collider& other) override;

 private:
  platform::Sequence IEStackTheObject(float price, platform::Ref<platform::Object> cube);
  platform::Sequence AddObjects(platform::Ref<platform::Object> go);
  platform::Sequence SellCubes(platform::Ref<platform::Object> other);
  platform::Sequence MoveCubes(platform::Ref<platform::Object> cube);
  void SetBlend(float value);
  // After a sale or a cash-out: an empty bag, the gauges refreshed, idle, and a new search.
  void BackToWork();
  // Drops entries of destroyed cubes from the cube list, a few per frame.
  void TrimCubeList(std::vector<platform::Ref<platform::Object>>& list);
  // Workers made from a template without an agent, a copy template or a fruit do nothing.
  [[nodiscard]] bool CheckParts();

  platform::NotCopied<platform::SequenceHandle> pickUp_;
  platform::NotCopied<platform::SequenceHandle> sale_;
  platform::NotCopied<std::size_t> trimCursor_;
  platform::NotCopied<bool> warnedNoSellPlace_;
};

}  // namespace burrow
