/*
 * Ties text names to member pointers for the leader, its followers and its helpers, so scene data
 * can fill those fields. Each chain opens one type, and a range, required or expected call applies
 * to the field named just before it. Members that are built up in play, such as the trail lists
 * and the pile counters, are left out on purpose. The text is the name scene data uses and need
 * not match the member: "ClipColor" fills clipColor.
 */
#include "player/player_types.hpp"

#include "platform/data/ranges.hpp"
#include "platform/data/type_registry.hpp"
#include "player/ant.hpp"
#include "player/cam_controller.hpp"
#include "player/drag_spline_mover.hpp"
#include "player/player_controller.hpp"
#include "player/player_trigger.hpp"
#include "player/snake_manager.hpp"

namespace burrow {

namespace ranges = platform::ranges;

void register_player_types(platform::TypeRegistry& r) {
  r.structure<BagSettingClass>("BagSettingClass")
      .field("CubeDummy", &BagSettingClass::CubeDummy)
      .required()
      .field("EndRotation", &BagSettingClass::EndRotation)
      .range(ranges::kPosition);

  // What the designer sets; the trail, the stack and the pile are made in play.
  using P = PlayerController3D;
  // Two of the ranges guard the egg code. EggTimer divides by timetolayegg, so its lower end of
  // 0.01 keeps the gauge from dividing by zero. EggRowSlots starts at 1 because with 0 FreeEggSlot
  // would never find a place and IECreateEgg would wait for ever. EggTemplate gives its type as
  // text, as queen_feeding.hpp only forward-declares Eggpop.
  r.behaviour<P>("PlayerController3D")
      .field("rb", &P::rb)
      .field("digCoolDownTime", &P::digCoolDownTime)
      .range(ranges::kSeconds)
      .field("digRoundDownTime", &P::digRoundDownTime)
      .range(ranges::kSeconds)
      .field("digEffectObjecttrans", &P::digEffectObjecttrans)
      .field("anim", &P::anim)
      .field("boasanim", &P::boasanim)
      .field("TriggerObjectBlock", &P::TriggerObjectBlock)
      .field("InstObjectBlock", &P::InstObjectBlock)
      .field("InstObjectTrans", &P::InstObjectTrans)
      .field("PowerDrillObject", &P::PowerDrillObject)
      .field("PowerMagnetObject", &P::PowerMagnetObject)
      .field("DigTimeZone1", &P::DigTimeZone1)
      .range(ranges::kSeconds)
      .field("DigTimeZone2", &P::DigTimeZone2)
      .range(ranges::kSeconds)
      .field("AntTemplate", &P::AntTemplate)
      .required()
      .field("GlowingTime", &P::GlowingTime)
      .range(ranges::kSeconds)
      .field("GlowTemplate", &P::GlowTemplate)
      .field("ClipColor", &P::clipColor)
      .field("DeClipColor", &P::DeClipColor)
      .field("lrs", &P::lrs)
      .field("bagSetting", &P::bagSetting)
      .required()
      .field("itemCollectTime", &P::itemCollectTime)
      .range(ranges::kSeconds)
      .field("FullTextAnim", &P::FullTextAnim)
      .field("GemEffect", &P::GemEffect)
      .field("WorkerAntTemplate", &P::WorkerAntTemplate)
      .field("SoldierAnt", &P::SoldierAnt)
      .field("CashBlast", &P::CashBlast)
      .field("EffectPlace", &P::EffectPlace)
      .field("CashTemplate", &P::CashTemplate)
      .field("PadCashTemplate", &P::PadCashTemplate)
      .field("CashBox", &P::CashBox)
      .field("c1", &P::c1)
      .field("c2", &P::c2)
      .field("c3", &P::c3)
      .field("c4", &P::c4)
      .field("WaitTimeSelling", &P::WaitTimeSelling)
      .range(ranges::kSeconds)
      .field("CubeSellBag", &P::CubeSellBag)
      .required()
      .field("MAXTxt", &P::MAXTxt)
      .field("NoEnemyTxt", &P::NoEnemyTxt)
      .field("c5", &P::c5)
      .named_ref("EggTemplate", &P::EggTemplate, "Eggpop")
      .expected()
      .field("EggBag", &P::EggBag)
      .field("EggPlacement", &P::EggPlacement)
      .expected()
      .field("EggRowSlots", &P::EggRowSlots)
      .range(1, 1000)
      .field("QueenAnt", &P::QueenAnt)
      .expected()
      .field("timetolayegg", &P::timetolayegg)
      .range(0.01, 3600)
      .field("EggGauge", &P::EggGauge)
      .field("CubeText", &P::CubeText)
      .field("AntMouth", &P::AntMouth);

  // The ant's index is not a scene field: GrowStartSnake and GrowSnakeShop number the ants as they
  // join, from 1. Lr may be replaced in play, since UpdateLinkLines prefers the leader's lrs entry
  // where there is one. That line runs from p2 of the ant before to p1 of this one.
  r.behaviour<Ant>("Ant")
      .field("anim", &Ant::anim)
      .field("StackParent", &Ant::StackParent)
      .field("Lr", &Ant::Lr)
      .field("circle", &Ant::circle)
      .field("p1", &Ant::p1)
      .field("p2", &Ant::p2);

  // PayForCopy reads this price from the carried copy itself; a copy without an ItemDummy sells
  // for 0.
  r.behaviour<ItemDummy>("ItemDummy").field("priceForCube", &ItemDummy::priceForCube)
      .range(ranges::kCoins);

  // The member starts out as the environment tag, so an obstacle volume has to set its placement.
  r.behaviour<PlayerTrigger>("PlayerTrigger").field("placement", &PlayerTrigger::placement);

  r.behaviour<CamController>("CamController").field("player", &CamController::player);

  using D = PlayerMovementDragSpline;
  r.behaviour<D>("PlayerMovementDragSpline")
      .field("MovementLerpSpeed", &D::MovementLerpSpeed)
      .range(ranges::kSpeed)
      .field("currentSensitivity", &D::currentSensitivity)
      .range(ranges::kSpeed)
      .field("isRotationOn", &D::isRotationOn)
      .field("dragSestivity", &D::dragSestivity)
      .range(ranges::kSpeed)
      .field("PlayerWalkBody", &D::PlayerWalkBody)
      .field("PlayerTurnBody", &D::PlayerTurnBody)
      .field("PlayerRotateanimation", &D::PlayerRotateanimation)
      .field("RotateSensitivity", &D::RotateSensitivity)
      .range(ranges::kSpeed)
      .field("zDistance", &D::zDistance)
      .range(ranges::kSize);

  // startLength counts the copies made, not the player, so 0 is valid and leaves a chain without
  // links. snakeList is not offered here because start() fills it.
  r.behaviour<SnakeManager>("SnakeManager")
      .field("player", &SnakeManager::player)
      .field("snakePart", &SnakeManager::snakePart)
      .field("startLength", &SnakeManager::startLength)
      .range(0, 100000);
}

}  // namespace burrow
