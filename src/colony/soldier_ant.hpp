#pragma once
// A soldier ant hatched from the queen's egg. It walks to a stand spot near the queen and strolls
// between stand spots; the leader gathers it into its escort, and once released in a spider's
// arena it takes a free attack spot and strikes the spider once a second until one of them dies.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/anim/animator.hpp"
#include "platform/math/math.hpp"
#include "platform/nav/nav_agent.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/particle_effect.hpp"
#include "platform/scene/behaviour.hpp"
#include "platform/scene/ref.hpp"
#include "platform/sequence/sequence.hpp"

namespace burrow {

class SpiderControl;

enum class AntState : std::int32_t {
  BORN = 0,       // just created
  GOTOPLACE = 1,  // walking to its first stand spot
  PLACED = 2,     // waiting near the queen, strolling between stand spots
  FOLLOW = 3,     // in the leader's escort
  ACTIVE = 4,     // sent to fight, choosing an attack spot
  GOTOENEMY = 5,  // walking to its attack spot
  ATTACK = 6,     // at its attack spot, striking the spider
  DEAD = 7,       // killed by the spider
};

class SoldierAnt : public platform::Behaviour {
 public:
  platform::Ref<platform::Rigidbody> rb;           // velocity zeroed on every path switch
  platform::Ref<platform::Object> target;          // a stand spot or its attack spot
  std::string Tag;                                 // designer's note; not read
  platform::Ref<platform::Object> PositionTransform;  // the current walking target
  // Walks to the destination on the level's nav mesh; its search, follow and smooth switches
  // are the path searcher, follower and smoother.
  platform::Ref<platform::NavAgent> path;
  bool isActive = true;
  platform::Ref<platform::Animator> AntAnim;       // "Run", "Idel", "Hatch", "Attack", "Hit", "Death"
  platform::Ref<platform::Object> enemy;           // the spider: the first object tagged "Bug"
  int Health = 0;                                  // set from BattleAntHealth when sent to fight
  int Power = 0;                                   // set from BattleAntPower when sent to fight
  AntState CurrentState = AntState::BORN;
  platform::Ref<platform::ParticleEffect> UpgradeEeffect;  // played when an upgrade is bought
  platform::Ref<platform::Object> DummyTarget;     // the previous stroll target
  platform::SequenceHandle CRMoveAndStop;          // the running stroll
  platform::Vec3 gap{0, 0, 0};                     // own offset in the escort formation

  void FindTheTarget();
  void StopMoveAnt();
  void IEMoveAndStop();
  void PlaceAnt();
  void GoToDestinationObject();
  void SetUp(platform::Object& t);
  void SetDestination(platform::Object& t);
  void EnablePathFind();
  void disbalePathFind();
  void PlayUpgradeEffect();
  void StopMoveAndStop() {}

  // The spider of `enemy`, if it still stands.
  [[nodiscard]] SpiderControl* Spider() const;

 protected:
  void awake() override;
  void start() override;
  void update() override;
  void on_trigger_enter(platform::Collider& other) override;

 private:
  platform::Sequence MoveAndStop();
  platform::Sequence AttackLoop();
  void Placed(platform::Object& spot);
  void ReachAttackSpot();
  // Warns once that the template lacks its agent; the soldier then steps straight to its goals.
  void WarnNoAgent();
  // The searcher, follower and smoother together; the body stops either way.
  void SwitchPathFind(bool on);
  // Plays a state of AntAnim; `again` starts it over when it already plays.
  void Play(std::string_view state, bool again = false);
  bool warned_ = false;
};

}  // namespace burrow
