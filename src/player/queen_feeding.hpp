#pragma once
// The leader's queen feeding state: the queen eats the sell pile cube by cube, and every
// `CubeNeedCount` cubes the egg timer runs and she lays an egg into an egg row.

#include <cstdint>
#include <vector>

#include "platform/anim/animator.hpp"
#include "platform/math/math.hpp"
#include "platform/scene/object.hpp"
#include "platform/scene/ref.hpp"
#include "platform/sequence/sequence.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_text.hpp"

namespace burrow {

class Eggpop;

enum class QueenAntState : std::int32_t {
  IDLE = 0,      // waiting for cubes; fewer than the need are eaten
  EATING = 1,    // an eating sequence runs
  LYINGEGG = 2,  // enough cubes eaten: the egg timer runs or an egg is being laid
};

// A slot of an egg row promised to an egg on its way there.
struct EggRowClaim {
  platform::Ref<platform::Object> row;
  int slot = 0;
};

struct LeaderFeeding {
  platform::Ref<platform::Object> c5;        // last way point of the egg path (after c1..c4)
  std::vector<platform::Vec3> Eggpath;       // the egg path, rebuilt for each egg
  platform::Ref<Eggpop> EggTemplate;         // a laid egg: its root carries the Eggpop
  platform::Ref<platform::Object> EggBag;        // where a new egg appears
  platform::Ref<platform::Object> EggPlacement;  // its children are the egg rows
  int EggRowSlots = 5;                       // eggs one row holds; a full colony waits
  platform::Ref<platform::Animator> QueenAnt;  // the queen's controller: "Ant_LayEgg"
  platform::Ref<platform::Object> SoldierAnt;  // the soldier an egg hatches into
  bool timerstart = false;                   // the egg timer runs
  float timetolayegg = 3;                    // [s] of the egg timer, > 0
  float timeRemain = 0;                      // [s] left on the egg timer
  platform::Ref<platform::UiImage> EggGauge;  // egg timer gauge, fill 0..1
  QueenAntState currentQueenState = QueenAntState::IDLE;
  int cubeEaten = 0;                         // cubes eaten towards the next egg
  platform::Ref<platform::UiText> CubeText;  // "3/5": eaten and needed
  platform::Ref<platform::Object> AntMouth;  // where eaten cubes fly to

  // Landed copies on the pile, oldest first: the queen takes the newest that has landed, so a
  // copy still flying to its slot is never taken from under its flight.
  std::vector<platform::Ref<platform::Object>> pileLanded;
  // Slots promised to eggs still on their way, one entry per egg.
  std::vector<EggRowClaim> eggRowClaims;
  bool eggRowsFullLogged = false;  // the full-rows line is written once per wait
};

}  // namespace burrow
