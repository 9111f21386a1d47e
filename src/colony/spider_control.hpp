#pragma once
// A spider guarding one area of the colony. Once its area's pad is paid it is the level's live
// spider: soldiers take its attack spots and strike it, it strikes one soldier at a time, and at
// zero health it scatters gems, sinks and opens its area through the fruit cabin's record.

#include <vector>

#include "economy/cabin_unlock_recruiter.hpp"
#include "platform/anim/animator.hpp"
#include "platform/scene/behaviour.hpp"
#include "platform/scene/ref.hpp"
#include "platform/sequence/sequence.hpp"
#include "platform/ui/ui_image.hpp"

namespace burrow {

class SoldierAnt;

class SpiderControl : public platform::Behaviour {
 public:
  int inithealth = 0;  // the life bar's full value
  int Health = 0;      // current hit points
  int Power = 0;       // damage per strike on a soldier
  platform::Ref<platform::Object> target;                 // the soldier being fought
  std::vector<platform::Ref<platform::Object>> places;    // free attack spots
  int GemCount = 3;                                       // gems scattered at death
  platform::Ref<platform::UiImage> LifeBar;               // fill: Health / inithealth
  platform::Ref<platform::Animator> spiderAnim;
  platform::Ref<platform::Object> Dummy;                  // aiming marker
  platform::Ref<CabinUnlockRecruiter> cabinrecruiter;     // the guarded area's record
  int AttackSpeed = 1;                                    // strikes 3 / AttackSpeed s apart
  bool canAttack = true;
  bool isUnlocked = false;  // the area's pad is paid: the spider may choose victims
  bool died = false;
  bool look = false;
  platform::Ref<platform::Object> Diamond;                // the gem template
  std::vector<platform::Ref<platform::Object>> Places2;   // gem drop spots
  platform::SequenceHandle AttackOnAntSequence;           // the running strike

  // FindTheTarget 1 s from now, then every 5 s.
  void Attack();
  // Chooses a victim among the soldiers sent to fight.
  void FindTheTarget();
  void AttackOnAnt(platform::Object& other);
  void StopAttackOnAnt();
  // The life bar; at zero health the death and unlock sequence starts.
  void UpdateHealth();
  void GoToDestinationObject() {}

 protected:
  void awake() override;
  void start() override;
  void update() override;
  void on_trigger_stay(platform::Collider& other) override;

 private:
  platform::Sequence AttackOnAntRoutine(platform::Ref<SoldierAnt> victim);
  // The death and unlock sequence: gems, the fighters gone, sinking, the area opened.
  platform::Sequence UnLockNewArea();
  void ScatterGem(const platform::Object& gem);
};

}  // namespace burrow
