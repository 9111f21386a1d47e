#include "levels/level_types.hpp"

#include "levels/level_details.hpp"
#include "levels/level_item_data.hpp"
#include "levels/level_manager.hpp"
#include "levels/rock_item.hpp"
#include "platform/data/type_registry.hpp"

namespace burrow {

void register_level_types(platform::TypeRegistry& r) {
  r.structure<LevelUpdateCoinClass>("LevelUpdateCoinClass")
      .field("About", &LevelUpdateCoinClass::About)
      .field("afterLevelIndex", &LevelUpdateCoinClass::afterLevelIndex)
      .field("coinValue", &LevelUpdateCoinClass::coinValue);
  r.structure<LevelUpdateFarmingSpeedClass>("LevelUpdateFarmingSpeedClass")
      .field("About", &LevelUpdateFarmingSpeedClass::About)
      .field("afterLevelIndex", &LevelUpdateFarmingSpeedClass::afterLevelIndex)
      .field("FarmingSpeed", &LevelUpdateFarmingSpeedClass::FarmingSpeed);
  r.structure<NextLevelUpdateClass>("NextLevelUpdateClass")
      .field("About", &NextLevelUpdateClass::About)
      .field("afterLevelIndex", &NextLevelUpdateClass::afterLevelIndex)
      .field("RequiredCoin", &NextLevelUpdateClass::RequiredCoin);
  r.structure<LevelClipperClass>("LevelClipperClass")
      .field("About", &LevelClipperClass::About)
      .field("afterLevelIndex", &LevelClipperClass::afterLevelIndex)
      .field("diameter", &LevelClipperClass::diameter)
      .field("createBlockRate", &LevelClipperClass::createBlockRate)
      .field("LocalPos", &LevelClipperClass::LocalPos)
      .field("InstLocalPos", &LevelClipperClass::InstLocalPos)
      .field("requireSpeed", &LevelClipperClass::requireSpeed)
      .field("Zone1ClipTime", &LevelClipperClass::Zone1ClipTime)
      .field("Zone2ClipTime", &LevelClipperClass::Zone2ClipTime);

  r.behaviour<LevelManager>("LevelManager")
      .field("Maxlevels", &LevelManager::Maxlevels)
      .field("levelParent", &LevelManager::levelParent)
      .field("isLevelTest", &LevelManager::isLevelTest)
      .field("LevelTestNumber", &LevelManager::LevelTestNumber)
      .field("LevelCoinUpdate", &LevelManager::LevelCoinUpdate)
      .expected()
      .field("LevelFarmingSpeedUpdate", &LevelManager::LevelFarmingSpeedUpdate)
      .field("LevelClipperUpdate", &LevelManager::LevelClipperUpdate)
      .expected()
      .field("NextLevelUpdate", &LevelManager::NextLevelUpdate)
      .expected()
      .field("CoinValueUpdate", &LevelManager::CoinValueUpdate)
      .field("FarmingSpeedUpdate", &LevelManager::FarmingSpeedUpdate)
      .field("RequireCoin", &LevelManager::RequireCoin)
      .field("requireZone2Speed", &LevelManager::requireZone2Speed)
      .field("isvideo", &LevelManager::isvideo)
      .field("loadLevelOnAwake", &LevelManager::loadLevelOnAwake);

  using D = LevelDetails;
  r.behaviour<D>("LevelDetails")
      .field("PowersObjects", &D::PowersObjects)
      .field("RandRockIndex", &D::RandRockIndex)
      .field("TutorialDoor", &D::TutorialDoor)
      .field("LockAnim", &D::LockAnim)
      .field("CabinUnlockedItemList", &D::CabinUnlockedItemList)
      .field("SellArea", &D::SellArea)
      .field("aiBotInstTrans", &D::aiBotInstTrans)
      .field("fenceDownIndex", &D::fenceDownIndex)
      .field("FenseTransform", &D::FenseTransform)
      .field("maxAreaSpawnCount", &D::maxAreaSpawnCount)
      .field("AntStartPosition", &D::AntStartPosition)
      .operation("GoDownTutorialDoor", &D::GoDownTutorialDoor);
  r.behaviour<RockItem>("RockItem");
  r.behaviour<LevelItemData>("LevelItemData")
      .field("levelNumber", &LevelItemData::levelNumber)
      .field("MapLevelHeader", &LevelItemData::MapLevelHeader)
      .field("TravelButton", &LevelItemData::TravelButton)
      .field("TravelRoad", &LevelItemData::TravelRoad)
      .operation("TravelButtonclicked", &LevelItemData::TravelButtonclicked);
}

}  // namespace burrow
