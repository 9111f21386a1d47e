/*
 * Ties the text names used in scene files to the level classes, their members and two callable
 * methods, and attaches limits to the values that arrive from data. The plain row structures come
 * first, then the behaviours. main fills the registry through the game's registration before it
 * installs it and loads a scene, so a type or field has to be entered here by then to be known
 * under its name.
 */
#include "levels/level_types.hpp"

#include "levels/level_details.hpp"
#include "levels/level_item_data.hpp"
#include "levels/level_manager.hpp"
#include "levels/power_drill_object.hpp"
#include "levels/roack_collaps.hpp"
#include "levels/rock_item.hpp"
#include "levels/tutorial_layout.hpp"
#include "platform/data/ranges.hpp"
#include "platform/data/type_registry.hpp"

namespace burrow {

namespace ranges = platform::ranges;

// In these chains a modifier such as range or required belongs to the field named just before it,
// so a field inserted between the two would take over the limit. A member can be renamed in C++
// alone, but changing its quoted name cuts it off from scene files that already use the old one.
void register_level_types(platform::TypeRegistry& r) {
  // The lower bound is written out as -1, one below the first template number 0, while the upper
  // bound follows ranges::kLevel. The four row types share this pair, so keep them alike.
  r.structure<LevelUpdateCoinClass>("LevelUpdateCoinClass")
      .field("About", &LevelUpdateCoinClass::About)
      .field("afterLevelIndex", &LevelUpdateCoinClass::afterLevelIndex)
      .range(-1, ranges::kLevel.max)
      .field("coinValue", &LevelUpdateCoinClass::coinValue)
      .range(ranges::kCoins);
  // FarmingSpeed shares ranges::kSpeed with requireSpeed below and with two LevelManager fields;
  // widening that range moves the limit of them all.
  r.structure<LevelUpdateFarmingSpeedClass>("LevelUpdateFarmingSpeedClass")
      .field("About", &LevelUpdateFarmingSpeedClass::About)
      .field("afterLevelIndex", &LevelUpdateFarmingSpeedClass::afterLevelIndex)
      .range(-1, ranges::kLevel.max)
      .field("FarmingSpeed", &LevelUpdateFarmingSpeedClass::FarmingSpeed)
      .range(ranges::kSpeed);
  // RequiredCoin has the same limits as coinValue above, so a coin goal and a coin value are held
  // to one scale.
  r.structure<NextLevelUpdateClass>("NextLevelUpdateClass")
      .field("About", &NextLevelUpdateClass::About)
      .field("afterLevelIndex", &NextLevelUpdateClass::afterLevelIndex)
      .range(-1, ranges::kLevel.max)
      .field("RequiredCoin", &NextLevelUpdateClass::RequiredCoin)
      .range(ranges::kCoins);
  // Limits are per field: nothing here relates Zone1ClipTime to Zone2ClipTime, or LocalPos to
  // InstLocalPos.
  r.structure<LevelClipperClass>("LevelClipperClass")
      .field("About", &LevelClipperClass::About)
      .field("afterLevelIndex", &LevelClipperClass::afterLevelIndex)
      .range(-1, ranges::kLevel.max)
      .field("diameter", &LevelClipperClass::diameter)
      .range(ranges::kSize)
      .field("createBlockRate", &LevelClipperClass::createBlockRate)
      .range(0, 1000)
      .field("LocalPos", &LevelClipperClass::LocalPos)
      .range(ranges::kPosition)
      .field("InstLocalPos", &LevelClipperClass::InstLocalPos)
      .range(ranges::kPosition)
      .field("requireSpeed", &LevelClipperClass::requireSpeed)
      .range(ranges::kSpeed)
      .field("Zone1ClipTime", &LevelClipperClass::Zone1ClipTime)
      .range(ranges::kSeconds)
      .field("Zone2ClipTime", &LevelClipperClass::Zone2ClipTime)
      .range(ranges::kSeconds);

  // Maxlevels starts at 1 because main loads templates 0 to Maxlevels - 1 before play: a value of
  // 3 means templates 0, 1 and 2 must all load. Three of the four table lists are marked expected;
  // LevelFarmingSpeedUpdate is not.
  r.behaviour<LevelManager>("LevelManager")
      .field("Maxlevels", &LevelManager::Maxlevels)
      .range(1, 1000)
      .field("levelParent", &LevelManager::levelParent)
      .field("isLevelTest", &LevelManager::isLevelTest)
      .field("LevelTestNumber", &LevelManager::LevelTestNumber)
      .range(ranges::kLevel)
      .field("LevelCoinUpdate", &LevelManager::LevelCoinUpdate)
      .expected()
      .field("LevelFarmingSpeedUpdate", &LevelManager::LevelFarmingSpeedUpdate)
      .field("LevelClipperUpdate", &LevelManager::LevelClipperUpdate)
      .expected()
      .field("NextLevelUpdate", &LevelManager::NextLevelUpdate)
      .expected()
      .field("CoinValueUpdate", &LevelManager::CoinValueUpdate)
      .range(ranges::kCoins)
      .field("FarmingSpeedUpdate", &LevelManager::FarmingSpeedUpdate)
      .range(ranges::kSpeed)
      .field("RequireCoin", &LevelManager::RequireCoin)
      .range(ranges::kCoins)
      .field("requireZone2Speed", &LevelManager::requireZone2Speed)
      .range(ranges::kSpeed)
      .field("isvideo", &LevelManager::isvideo)
      .field("loadLevelOnAwake", &LevelManager::loadLevelOnAwake);

  using D = LevelDetails;
  // SellArea and AntStartPosition carry no mark here, yet main refuses a level that leaves either
  // unset. The lists that rocks add themselves to at start, roundClipperObjects and CubeBlocks,
  // are filled at run time and so have no entry.
  r.behaviour<D>("LevelDetails")
      .field("PowersObjects", &D::PowersObjects)
      .field("RandRockIndex", &D::RandRockIndex)
      .range(0, 100000)
      .field("TutorialDoor", &D::TutorialDoor)
      .field("LockAnim", &D::LockAnim)
      .field("CabinUnlockedItemList", &D::CabinUnlockedItemList)
      .field("SellArea", &D::SellArea)
      .field("aiBotInstTrans", &D::aiBotInstTrans)
      .field("fenceDownIndex", &D::fenceDownIndex)
      .range(0, 100000)
      .field("FenseTransform", &D::FenseTransform)
      .field("maxAreaSpawnCount", &D::maxAreaSpawnCount)
      .range(0, 1000)
      .field("ReplayGoalShare", &D::ReplayGoalShare)
      .range(0.01, 10)
      .field("AntStartPosition", &D::AntStartPosition)
      .operation("GoDownTutorialDoor", &D::GoDownTutorialDoor);
  // The two stage lists must be present, but their length depends on Health, which a fixed minimum
  // cannot express; RockItem::start() compares them instead. MC is left out because start() finds
  // it. itemOrigin gives its type as text, since rock_item.hpp only forward-declares that class.
  r.behaviour<RockItem>("RockItem")
      .field("DestroyItemObject", &RockItem::DestroyItemObject)
      .field("ObjectOffset", &RockItem::ObjectOffset)
      .range(ranges::kPosition)
      .field("instPos", &RockItem::instPos)
      .field("MainObject", &RockItem::MainObject)
      .field("Health", &RockItem::Health)
      .range(1, 1000)
      .field("ObjectWithHealth", &RockItem::ObjectWithHealth)
      .required()
      .field("CubeObjectWithHealth", &RockItem::CubeObjectWithHealth)
      .required()
      .named_ref("itemOrigin", &RockItem::itemOrigin, "CabinUnlockRecruiter");
  r.behaviour<RoackCollaps>("RoackCollaps").field("UnlockedMat", &RoackCollaps::UnlockedMat);
  // kKey is also the last index of the pop-up table in power_drill_object.cpp, so 0 to 4 matches
  // its five entries. A new power needs both changed together.
  r.behaviour<PowerDrillObject>("PowerDrillObject")
      .field("StartY", &PowerDrillObject::StartY)
      .range(ranges::kPosition)
      .field("EndY", &PowerDrillObject::EndY)
      .range(ranges::kPosition)
      .field("PowerIndex", &PowerDrillObject::PowerIndex)
      .range(0, PowerDrillObject::kKey);
  r.behaviour<LevelItemData>("LevelItemData")
      .field("levelNumber", &LevelItemData::levelNumber)
      .field("MapLevelHeader", &LevelItemData::MapLevelHeader)
      .field("TravelButton", &LevelItemData::TravelButton)
      .field("TravelRoad", &LevelItemData::TravelRoad)
      .operation("TravelButtonclicked", &LevelItemData::TravelButtonclicked);
  // Steps index these lists directly by number: nine entries cover places 0 to 8.
  r.behaviour<TutorialLayout>("TutorialLayout")
      .field("TutPlaces", &TutorialLayout::TutPlaces)
      .required()
      .min_entries(TutorialLayout::kSteps)
      .field("TutArrow", &TutorialLayout::TutArrow)
      .required()
      .min_entries(TutorialLayout::kSteps);
}

}  // namespace burrow
