/*
 * Fills a type registry with the tags, enums, the screen structure and the behaviours of the core
 * and the screens, then passes the same registry to the player, soil, economy and level
 * registration functions. Fields are given as a name and a member pointer, references to types
 * that are only declared here as a name and a type name, and callable methods as operations. The
 * tags are set before any type is described. The body keeps nothing of its own, so the result lies
 * entirely in the registry passed in.
 */
#include "core/game_types.hpp"

#include <string>
#include <vector>

#include "core/game_manager.hpp"
#include "core/game_stat.hpp"
#include "core/input_manager.hpp"
#include "core/score_manager.hpp"
#include "core/tag_handler.hpp"
#include "economy/economy_types.hpp"
#include "levels/level_types.hpp"
#include "platform/data/type_registry.hpp"
#include "player/item.hpp"
#include "player/player_types.hpp"
#include "presentation/show_in_state.hpp"
#include "presentation/ui_manager.hpp"
#include "soil/soil_types.hpp"

namespace burrow {

void register_game_types(platform::TypeRegistry& r) {
  // The registry gets its own strings: they are built from TagHandler::All and moved in, leaving
  // the original list usable.
  std::vector<std::string> tags(TagHandler::All.begin(), TagHandler::All.end());
  r.set_tags(std::move(tags));

  // These strings equal what to_string returns for the same values, but the two lists are separate
  // and must be changed together.
  r.enumeration<GameStat>("GameStat", {{"START", GameStat::START},
                                       {"PLAYING", GameStat::PLAYING},
                                       {"OVER", GameStat::OVER},
                                       {"ANIMATIONEFFECT", GameStat::ANIMATIONEFFECT},
                                       {"FINISH", GameStat::FINISH},
                                       {"COMPLETED", GameStat::COMPLETED},
                                       {"BONUS", GameStat::BONUS},
                                       {"TRANSITION", GameStat::TRANSITION}});
  // InputManager reacts to drags only while the chosen value is SLIDE; with SIMPLE a drag never
  // reaches TapToPlay through it.
  r.enumeration<StartButton>("StartButton",
                             {{"SIMPLE", StartButton::SIMPLE}, {"SLIDE", StartButton::SLIDE}});

  // A plain structure rather than a behaviour, described ahead of UiManager so that its name is
  // already known when the screens are registered.
  r.structure<UIScreenClass>("UIScreenClass")
      .field("About", &UIScreenClass::About)
      .field("ScreenObject", &UIScreenClass::ScreenObject)
      .field("Startdelay", &UIScreenClass::Startdelay)
      .field("EndDelay", &UIScreenClass::EndDelay);

  // SpiderControl and SoldierAnt are only declared so far; their refs go by type name.
  r.behaviour<GameManager>("GameManager")
      .field("currentGameState", &GameManager::currentGameState)
      .field("isDebugEnable", &GameManager::isDebugEnable)
      .field("isTDataSave", &GameManager::isTDataSave)
      .field("CubeMovementCurve", &GameManager::CubeMovementCurve)
      .field("CubeMovementCurvePick", &GameManager::CubeMovementCurvePick)
      .field("AiUpgradeColorExit", &GameManager::AiUpgradeColorExit)
      .field("StrawberryInit", &GameManager::StrawberryInit)
      .field("Strawberry", &GameManager::Strawberry)
      .field("Kiwi", &GameManager::Kiwi)
      .field("Apple", &GameManager::Apple)
      .field("Pear", &GameManager::Pear)
      .field("PearTwo", &GameManager::PearTwo)
      .field("Places", &GameManager::Places)
      .named_ref("Spider", &GameManager::Spider, "SpiderControl")
      .field("TutPlaces", &GameManager::TutPlaces)
      .field("TutArrow", &GameManager::TutArrow)
      .field("QueenUpgrade", &GameManager::QueenUpgrade)
      .field("BattleAntUpgrade", &GameManager::BattleAntUpgrade)
      .field("TutArrow_", &GameManager::TutArrow_)
      .field("ArrowTarget", &GameManager::ArrowTarget)
      .field("TargetObj", &GameManager::TargetObj)
      .named_ref("solAnt", &GameManager::solAnt, "SoldierAnt");

  r.behaviour<ScoreManager>("ScoreManager")
      .field("CurrentScore", &ScoreManager::CurrentScore)
      .field("Gems", &ScoreManager::Gems)
      .field("DisplayCoinHeader", &ScoreManager::DisplayCoinHeader)
      .field("DisplayCoinScreens", &ScoreManager::DisplayCoinScreens);

  // Registered by name alone, since its only data members are static and there is nothing to set
  // per object.
  r.behaviour<InputManager>("InputManager");

  // Besides fields, three methods are registered as operations, which makes them reachable by
  // name. Renaming the method in C++ is harmless as long as the string stays, while changing the
  // string breaks data that refers to it. TapToPlay is also called directly by InputManager when a
  // drag is long enough.
  r.behaviour<UiManager>("UiManager")
      .field("StartScreen", &UiManager::StartScreen)
      .field("GamePlayScreen", &UiManager::GamePlayScreen)
      .field("currentStartButton", &UiManager::currentStartButton)
      .field("CoinTxtHeader", &UiManager::CoinTxtHeader)
      .field("GemsTxtHeader", &UiManager::GemsTxtHeader)
      .field("AntUpdatePriceText", &UiManager::AntUpdatePriceText)
      .field("RecruitePriceText", &UiManager::RecruitePriceText)
      .field("SpeedPriceText", &UiManager::SpeedPriceText)
      .field("stackFillimg", &UiManager::stackFillimg)
      .field("stackFilltxt", &UiManager::stackFilltxt)
      .field("StackfillBlink", &UiManager::StackfillBlink)
      .field("CashTxt", &UiManager::CashTxt)
      .field("CashValue", &UiManager::CashValue)
      .field("CabinRecruiterObject", &UiManager::CabinRecruiterObject)
      .field("ShopObjectMoveEase", &UiManager::ShopObjectMoveEase)
      .field("isShopOn", &UiManager::isShopOn)
      .operation("TapToPlay", &UiManager::TapToPlay)
      .operation("TurnOnCabinRecruiterShop", &UiManager::TurnOnCabinRecruiterShop)
      .operation("TurnOffCabinRecruiterShop", &UiManager::TurnOffCabinRecruiterShop);

  r.behaviour<ShowInState>("ShowInState")
      .field("state", &ShowInState::state)
      .field("fadeOut", &ShowInState::fadeOut);

  // fruitName decides which GameManager list a cube is removed from. The comparison is exact, so
  // "Kiwi" selects a list while "kiwi" selects none and the removal does nothing.
  r.behaviour<Item>("Item")
      .field("isPickable", &Item::isPickable)
      .field("isUsed", &Item::isUsed)
      .field("isDirectCollect", &Item::isDirectCollect)
      .field("Zonename", &Item::Zonename)
      .field("priceForCube", &Item::priceForCube)
      .field("fruitName", &Item::fruitName);

  // These calls come last, after the tags and the shared types above are in the registry, so the
  // registrations they make can build on both.
  register_player_types(r);
  register_soil_types(r);
  register_economy_types(r);
  register_level_types(r);
}

}  // namespace burrow
