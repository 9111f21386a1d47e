#include "colony/colony_types.hpp"

#include "colony/eggpop.hpp"
#include "colony/queen_controller.hpp"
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
  r.behaviour<SpiderControl>("SpiderControl")
      .field("inithealth", &SpiderControl::inithealth)
      .range(0, 1000000)
      .field("Health", &SpiderControl::Health)
      .range(0, 1000000)
      .field("Power", &SpiderControl::Power)
      .range(0, 1000000)
      .field("places", &SpiderControl::places)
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
  r.behaviour<Eggpop>("Eggpop").field("AntChild", &Eggpop::AntChild);
}

}  // namespace burrow
