/*
 * Binds the colony's classes and the AntState values to text names in the type registry, pairing
 * each field name with a pointer to its member. A range or required call applies to the field
 * named just before it, so the order within a chain matters. Values left out of the chains, such
 * as SoldierAnt's Health or QueenController's QueenScale, are set by code while the game runs.
 */
#include "colony/colony_types.hpp"

#include "colony/creature_pose.hpp"
#include "colony/eggpop.hpp"
#include "colony/life_bar_3d.hpp"
#include "colony/queen_controller.hpp"
#include "colony/soldier_ant.hpp"
#include "colony/spider_control.hpp"
#include "platform/data/ranges.hpp"
#include "platform/data/type_registry.hpp"

namespace burrow {

void register_colony_types(platform::TypeRegistry& r) {
  r.structure<UpgradeObjects>("UpgradeObjects")
      .field("TwoTire", &UpgradeObjects::TwoTire)
      .field("ThreeTire", &UpgradeObjects::ThreeTire);
  r.behaviour<QueenController>("QueenController")
      .field("UpgradeEeffect", &QueenController::UpgradeEeffect)
      .field("UpgradeObj", &QueenController::UpgradeObj)
      .field("QueenModel", &QueenController::QueenModel)
      .expected();
  // Health starts at 1 because SpiderControl takes 0 or less as dead and would begin its death on
  // the first update. AttackSpeed starts at 1 because the pause before a strike is 3 s divided by
  // it: 3 s at 1, 0.03 s at 100.
  r.behaviour<SpiderControl>("SpiderControl")
      .field("inithealth", &SpiderControl::inithealth)
      .range(0, 1000000)
      .field("Health", &SpiderControl::Health)
      .range(1, 1000000)
      .field("Power", &SpiderControl::Power)
      .range(0, 1000000)
      .field("places", &SpiderControl::places)
      .required()
      .field("GemCount", &SpiderControl::GemCount)
      .range(0, 100)
      .field("LifeBar", &SpiderControl::LifeBar)
      .field("spiderAnim", &SpiderControl::spiderAnim)
      .field("Dummy", &SpiderControl::Dummy)
      .field("cabinrecruiter", &SpiderControl::cabinrecruiter)
      .field("AttackSpeed", &SpiderControl::AttackSpeed)
      .range(1, 100)
      .field("Diamond", &SpiderControl::Diamond)
      .field("Places2", &SpiderControl::Places2);
  r.enumeration<AntState>("AntState", {{"BORN", AntState::BORN},
                                       {"GOTOPLACE", AntState::GOTOPLACE},
                                       {"PLACED", AntState::PLACED},
                                       {"FOLLOW", AntState::FOLLOW},
                                       {"ACTIVE", AntState::ACTIVE},
                                       {"GOTOENEMY", AntState::GOTOENEMY},
                                       {"ATTACK", AntState::ATTACK},
                                       {"DEAD", AntState::DEAD}});
  // path is required since a soldier without an agent jumps to its destinations instead of
  // walking.
  r.behaviour<SoldierAnt>("SoldierAnt")
      .field("rb", &SoldierAnt::rb)
      .field("path", &SoldierAnt::path)
      .required()
      .field("AntAnim", &SoldierAnt::AntAnim)
      .field("UpgradeEeffect", &SoldierAnt::UpgradeEeffect);
  // lunge stays at 0 or more: a negative value would swap the directions of the strike and the
  // flinch.
  r.behaviour<CreaturePose>("CreaturePose")
      .field("anim", &CreaturePose::anim)
      .field("body", &CreaturePose::body)
      .field("lunge", &CreaturePose::lunge)
      .range(0, 5);
  r.behaviour<LifeBar3D>("LifeBar3D")
      .field("image", &LifeBar3D::image)
      .field("fill", &LifeBar3D::fill);
  r.behaviour<Eggpop>("Eggpop").field("AntChild", &Eggpop::AntChild);
}

}  // namespace burrow
