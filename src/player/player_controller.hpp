#pragma once
// The leader ant, the one the player steers. It digs where it goes, records its path for the
// trail of follower ants behind it, loads the cubes it touches onto their backs, and sells them
// at the queen's sell place. One class with several concerns, each in its own source file:
//   player_controller.cpp  life cycle, the ticks, steering and digging
//   trail.cpp              the follower trail: sampling, following, growing, links, glow
//   carried_stack.cpp      pick-ups, the flight onto an ant's back, the bag-full signal, gems
//   contact_handlers.cpp   which contact leads to which action
//   selling.cpp            delivery onto the sell pile, cash bills

#include <cstddef>
#include <string>
#include <vector>

#include "platform/anim/animator.hpp"
#include "platform/math/math.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/line_renderer.hpp"
#include "platform/render/material.hpp"
#include "platform/render/particle_effect.hpp"
#include "platform/scene/behaviour.hpp"
#include "platform/scene/object.hpp"
#include "platform/scene/ref.hpp"
#include "soil/loop_trail.hpp"

namespace burrow {

class Ant;

// What the leader needs to make a carried copy.
struct BagSettingClass {
  platform::Ref<platform::Object> CubeDummy;  // template of a carried copy (ItemDummy)
  platform::Vec3 EndRotation{0, 0, 0};        // [degrees] local rotation once on an ant's back
};

class PlayerController3D : public platform::Behaviour, public LoopTrail {
 public:
  static inline platform::Ref<PlayerController3D> Instance;

  // --- movement and digging ------------------------------------------------------------------
  float moveSpeed = 5;         // distance per physics tick; AntDigSpeedCount × 0.01 every frame
  int gap = 10;                // trail spacing in samples, recomputed every frame
  platform::Vec3 Direction{0, 0, 0};  // the stick of this physics tick as (x, y, 0)
  platform::Ref<platform::Rigidbody> rb;  // moved by position, never by velocity
  bool isDigging = false;             // in soil; read by the drill visuals
  float digCoolDownTime = 1;          // [s] without a soil contact after which digging ends
  float digCoolDowntimer = 1;         // [s] since the last soil contact
  float digRoundDownTime = 2;         // [s] at least between two loop captures
  float digRoundCoolDowntimer = 2;    // [s] since the last loop capture
  platform::Ref<platform::Object> digEffectObjecttrans;  // where the dig effect plays
  platform::Ref<platform::Animator> anim;      // body animation ("Blend")
  platform::Ref<platform::Animator> boasanim;  // second controller, driven by stick use
  int antIndex = 0;             // `index` of the trail ant touched by the last loop capture
  bool isRecruting = false;     // a shop recruit is arriving; the leader stands still
  platform::Ref<platform::Object> TriggerObjectBlock;  // the dig trigger
  platform::Ref<platform::Object> InstObjectBlock;     // parent of the block-spawn point
  platform::Ref<platform::Object> InstObjectTrans;     // where dug-out cubes are spawned
  std::vector<platform::Ref<platform::Object>> PowerDrillObject;  // drill booster visuals
  platform::Ref<platform::Object> PowerMagnetObject;              // magnet booster visual
  platform::Vec3 startY{0, 0, 0};  // start position; its y is the travel height
  int terrainCutTimer = 0;         // physics ticks that reached the tunnel cut
  float DigTimeZone1 = 1;          // [s] between dig spawns in "Zone1" (written as a pair)
  float DigTimeZone2 = 1;          // [s] between dig spawns in "Zone2"
  float DigTimer = 1;              // [s] since the last dig spawn
  std::string currentZone = "Zone1";  // zone of the last soil contact

  // --- the follower trail --------------------------------------------------------------------
  std::vector<platform::Vec3> positionList;  // leader positions, newest first
  platform::Ref<platform::Object> AntTemplate;  // a follower (Ant)
  std::vector<platform::Ref<Ant>> allAnt;       // the followers' records, in trail order
  float GlowingTime = 2;                        // [s] a glow streak lives
  platform::Ref<platform::Object> GlowTemplate;  // one glow streak
  platform::Color clipColor{1, 1, 1, 1};    // ClipColor: links and rings while a loop is captured
  platform::Color DeClipColor{1, 1, 1, 1};  // links and rings after leaving a "BlackAnt"
  platform::SequenceHandle RecruiteCounter;     // the running recruiting pause
  platform::SequenceHandle CRStartGlowLines;    // the running glow sequence
  bool Glowline = false;                        // glow streaks are showing
  platform::Vec3 lastPositionadded{0, 0, 0};    // leader position at the last sample
  std::vector<platform::Ref<platform::LineRenderer>> lrs;  // entry i links ant i − 1 to ant i
  std::vector<platform::Ref<platform::Object>> snakeParts;  // the followers, in trail order

  // --- the carried stack ---------------------------------------------------------------------
  BagSettingClass bagSetting;
  std::vector<platform::Ref<platform::Object>> BagObjects;  // every carried copy, by pick-up
  bool isBagFull = false;      // pick-ups are refused while set
  float itemCollectTime = 1.2f;  // [s] flight of a picked copy, and of a delivered one
  int lastAntIndex = 0;          // trail position of the ant being loaded
  platform::Ref<platform::Animator> FullTextAnim;  // the floating bag-full text
  platform::Ref<platform::ParticleEffect> GemEffect;

  // --- contacts ------------------------------------------------------------------------------
  bool isSelling = false;  // a delivery is running

  // --- selling and cash ----------------------------------------------------------------------
  platform::Ref<platform::Object> WorkerAntTemplate;  // a worker ant; read by the fruit cabins
  platform::Ref<platform::Object> CashBlast;   // coin burst at a sale; copies live 3 s
  platform::Ref<platform::Object> EffectPlace;  // where sale texts and bursts appear
  platform::Ref<platform::Object> CashTemplate;     // a cash bill (Doller)
  platform::Ref<platform::Object> PadCashTemplate;  // the bill flying into a spending pad
  platform::Ref<platform::Object> CashBox;          // its children are the cash stacks
  platform::Ref<platform::Object> c1, c2, c3, c4;   // way points of a new bill
  int k = 0;                  // child count of the stack chosen last
  float cashcount = 0;        // coin-value units earned in this scene (first-sale hint)
  platform::Ref<platform::Object> otherTrans;  // the sell place of the last delivery
  float WaitTimeSelling = 0.1f;  // [s] between two copies leaving the trail
  float sellOnebyOneDelay = 0;   // running delay while a delivery is scheduled
  int cubeSoled = 0;             // copies landed on the pile and not eaten yet
  platform::Vec3 SellPos{0, 0, 0};  // last pile slot handed out
  int a = 0;                        // pile slots taken: the next slot's number
  platform::Ref<platform::Object> CubeSellBag;  // the sell pile; its children, in delivery order

  static constexpr float kSampleDistance = 0.05f;  // leader travel between two trail samples
  static constexpr float kFollowRate = 5;          // followers close this fraction per second
  static constexpr float kStickDeadZone = 0.1f;
  static constexpr int kLoopAntIndex = 5;  // touching this trail ant or a later one closes a loop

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
  // Cubes one ant carries: cubes per ant, times the triple-box multiplier while it runs.
  [[nodiscard]] int StackHeight() const;
  void BagCheck();
  platform::Sequence CollectItem(platform::Ref<platform::Object> cube);
  platform::Sequence CollectItemRound(platform::Ref<platform::Object> cube);
  void Magnettrigger(platform::Object& other);
  void AddNewObjectInCube(platform::Vec3 Pos, int stackCount, const std::string& Zonename,
                          const platform::Material& mat, float priceForCube);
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
  platform::Sequence IECreateCash(float cashvalue);
  void CollectCashThis(platform::Object& bill);
  void StopCashOut();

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
  // The drills in the hands of the current character: digging shows the left one.
  void ShowDrills(bool digging);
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

  // --- calls into parts of the game built elsewhere; each does nothing until wired ----------
  void PlaceEscortHint() {}      // battle-ant escort: MAXTxt follows the leader
  void SetQueenCounterText() {}  // queen feeding: the counter over the queen
  void EggTimer() {}             // queen feeding: the egg timer
  bool MoveEscort() { return true; }  // battle-ant escort: the soldiers follow
  void AnimateEscort(bool /*running*/) {}  // battle-ant escort: "Run" / "Idel"
  void EscortContact(platform::Object& /*other*/) {}  // "Areanew", "Antplacement", "Soldier"
  void EscortExit(platform::Object& /*other*/) {}     // "Areanew", "Antplacement"
  [[nodiscard]] bool CameraShowsUnlock() const { return false; }  // CameraAnimator.isUnlockItem
  void CameraToPlane() {}                                        // CameraAnimator
  [[nodiscard]] bool MapScreenShowing() const { return false; }  // UiManager.MapScreen
  [[nodiscard]] int CharacterIndex() const { return 0; }         // CharacterChangeScript
  [[nodiscard]] bool TripleBoxOn() const { return false; }       // Booster.isTrippletOn
  [[nodiscard]] int TripleBoxMultiplier() const { return 1; }    // Booster
  void AntDigEffect(platform::Vec3 /*position*/) {}              // EffectManager
  void TextUpEffect(const std::string& /*text*/, platform::Vec3 /*position*/) {}  // EffectManager
  void CheckForIndicatorchange() {}  // Indicator: the pointer to the sell place
  void TurnOffSellIndicator() {}     // Indicator
  void UpdateLevelProgress() {}      // UiManager's level bar
  void FirstSell() {}                // LevelDetails: the first-sale hint
  void HideCircularTarget() {}       // Indicator.CircularTargetObject and the camera's marker
  [[nodiscard]] platform::Object* AntStartPosition() const { return nullptr; }  // LevelDetails
};

}  // namespace burrow
