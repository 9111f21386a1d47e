#pragma once
// The leader ant, the one the player steers. It digs where it goes, records its path for the
// trail of follower ants behind it, loads the cubes it touches onto their backs, and sells them
// at the queen's sell place. Each concern keeps its state in its own struct and its code in its
// own source file:
//   player_controller.cpp  life cycle and the two ticks
//   movement.*             steering and digging
//   trail.*                the follower trail: sampling, following, growing, links, glow
//   carried_stack.*        pick-ups, the flight onto an ant's back, the bag-full signal, gems
//   contact_handlers.cpp   which contact leads to which action
//   selling.*              delivery onto the sell pile, cash bills
//   queen_feeding.*        the queen eating the pile and laying eggs
//   escort.*               the soldiers that follow the leader into a spider's arena

#include <cstddef>
#include <string>

#include "platform/math/math.hpp"
#include "platform/render/material.hpp"
#include "platform/scene/behaviour.hpp"
#include "platform/scene/object.hpp"
#include "platform/scene/ref.hpp"
#include "player/carried_stack.hpp"
#include "player/escort.hpp"
#include "player/movement.hpp"
#include "player/queen_feeding.hpp"
#include "player/selling.hpp"
#include "player/trail.hpp"
#include "soil/loop_trail.hpp"

namespace burrow {

class Ant;

class PlayerController3D final : public platform::Behaviour,
                                 public LoopTrail,
                                 public LeaderMovement,
                                 public LeaderTrail,
                                 public LeaderStack,
                                 public LeaderSelling,
                                 public LeaderFeeding,
                                 public LeaderEscort {
 public:
  static inline platform::Ref<PlayerController3D> Instance;

  // --- trail ---------------------------------------------------------------------------------
  // `length` followers at once behind the leader, 1 unit apart.
  void GrowStartSnake(int length);
  // Walks `length` new followers one by one from the ants' start point to the trail's end.
  platform::Sequence GrowSnakeShop(int length);
  // The 1-second pause while a bought recruit arrives.
  void RecruiteCounterGrowSnakeShop();
  // Removes the last `length` followers; each carried copy pays 1 coin.
  void RemoveSnake(int length);
  void StartGlowLines(int lindex) override;

  // --- carried stack -------------------------------------------------------------------------
  // Cubes the trail can carry: trail ants × cubes per ant.
  [[nodiscard]] int Capacity() const;
  // Where the dig trigger and the dug cubes' spawn point sit, and the two zones' spawn periods:
  // set by the level's dig row and, while it runs, by the drill booster.
  void SetDigSetup(platform::Vec3 triggerAt, platform::Vec3 spawnAt, float zone1, float zone2);
  // Cubes one ant carries: cubes per ant, times the triple-box multiplier while it runs.
  [[nodiscard]] int StackHeight() const;
  void BagCheck();
  platform::Sequence CollectItem(platform::Ref<platform::Object> cube);
  platform::Sequence CollectItemRound(platform::Ref<platform::Object> cube);
  void Magnettrigger(platform::Object& other);
  void AddNewObjectInCube(platform::Vec3 Pos, int stackCount, const std::string& Zonename,
                          const platform::Material& mat, float priceForCube);
  // What the carried copies pay once sold: the sum of their prices.
  [[nodiscard]] float LoadValue() const;
  platform::Sequence AddObjects(platform::Ref<platform::Object> go);
  void BagFullEffect();
  platform::Sequence CollectGem(platform::Ref<platform::Object> gem);
  [[nodiscard]] static int FirstGemCollect();
  static void FirstGemCollect(int value);

  // --- contacts forwarded by PlayerTrigger ----------------------------------------------------
  void PTriggerEnter(platform::Object& other);
  void PTriggerStay(platform::Object& other);
  void PTriggerExit(platform::Object& other);
  void PTriggerEnterRock(platform::Object& other);
  void PTriggerExitRock(platform::Object& rock) override;

  // --- selling and cash ----------------------------------------------------------------------
  platform::Sequence SellCubes(platform::Ref<platform::Object> other);
  platform::Sequence MoveCubes(platform::Ref<platform::Object> cube,
                               platform::Ref<platform::Object> other, float delay);
  // Hands out the next slot of the sell pile, in its local space.
  platform::Vec3 CubePos();
  // The payment of one copy leaving for the pile, whoever carried it: the stack gauge, the price
  // text and coin burst at EffectPlace, the price into the wallet. Returns the level progress it
  // added (CoinValueUpdate).
  float PayForCopy(const platform::Object& copy);
  platform::Sequence IECreateCash(float cashvalue);
  void CollectCashThis(platform::Object& bill);
  void StopCashOut();

  // --- queen feeding -------------------------------------------------------------------------
  // The counter of cubes eaten towards the next egg: "3/5".
  void SetQueenCounterText();
  // A copy ends its flight onto the sell pile: the queen may eat it.
  void PileCopyLanded(platform::Ref<platform::Object> copy);
  platform::Sequence EatCubes();
  platform::Sequence IECreateEgg();

  // --- LoopTrail: what the soil's loop capture reads ------------------------------------------
  [[nodiscard]] int LoopAntIndex() const override { return antIndex; }
  [[nodiscard]] std::size_t TrailAntCount() const override { return allAnt.size(); }
  [[nodiscard]] platform::Object* TrailAnt(std::size_t i) const override;
  [[nodiscard]] int TrailAntIndex(std::size_t i) const override;
  [[nodiscard]] platform::LineRenderer* TrailAntLine(std::size_t i) const override;
  [[nodiscard]] platform::SpriteRenderer* TrailAntCircle(std::size_t i) const override;
  [[nodiscard]] std::size_t SnakePartCount() const override { return snakeParts.size(); }
  [[nodiscard]] platform::Object* DigTrigger() const override { return TriggerObjectBlock.get(); }
  [[nodiscard]] platform::Color ClipColor() const override { return clipColor; }

  // The drills in the hands of the current character: digging shows the left one.
  void ShowDrills(bool digging);

 protected:
  void awake() override;
  void start() override;
  void update() override;
  void fixed_update() override;
  void on_trigger_enter(platform::Collider& other) override;
  void on_trigger_exit(platform::Collider& other) override;
  void on_collision_enter(const platform::Collision& collision) override;

 private:
  // Physics-tick steps; each returns false when the rest of the tick is skipped.
  void EndDiggingAfterCoolDown();
  void AnimateBodies(float stick);
  bool Steer(float stick);
  bool FollowTrail();
  void CutTunnel();
  platform::Sequence RecruitPause();
  platform::Sequence GlowLines(int lindex);
  // Frame-tick steps.
  void SpawnDugCubes();
  void UpdateLinkLines();
  // PTriggerEnter steps 2 and 3.
  void StartDigging(platform::Object& soil);
  void TryLoopCapture(platform::Object& ant);
  // The five steps every pick-up path ends with.
  void TakeCube(platform::Object& cube);
  // Pick-up tests shared by the paths: a live Item, pickable, unused, and the bag not full.
  [[nodiscard]] bool CanTake(const platform::Object& cube) const;
  void SetTrailBlend(float blend);
  [[nodiscard]] platform::Vec2 Stick() const;
  [[nodiscard]] Ant* TrailRecord(std::size_t i) const;
  // A copy of `original` at `position` that destroys itself after `seconds`.
  void SpawnFor(const platform::Ref<platform::Object>& original, platform::Vec3 position,
                float seconds);

  // Queen feeding, each frame: starts the eating, runs the egg timer and its gauge.
  void EggTimer();
  // The egg row with the fewest eggs (those on their way counted; ties to the first), and its
  // lowest free slot; none when every row is full or there are no rows.
  [[nodiscard]] platform::Object* FreeEggSlot(int& slot) const;
  // An egg reached c1: the gauge empties, and the queen waits for cubes or times the next egg.
  void EggReachedC1();
  // The escort: the hint that follows the leader, the follow step (false ends the tick), the
  // soldiers' run and idle, and the contacts that pick soldiers up and release them.
  void PlaceEscortHint();
  bool MoveEscort();
  void AnimateEscort(bool running);
  void EscortContact(platform::Object& other);
  void EscortExit(platform::Object& other);
};

}  // namespace burrow
