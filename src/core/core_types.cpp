/*
 * Describes the game's tags, the GameStat enum and four manager behaviours to a type registry,
 * pairing each name string with the C++ member it stands for. One function does it all in a single
 * pass, and the tags go in first. The strings are spelled as the scene files use them, so a
 * changed string no longer matches existing data, even when the member compiles.
 */
#include "core/core_types.hpp"

#include <string>
#include <vector>

#include "core/game_manager.hpp"
#include "core/game_stat.hpp"
#include "core/input_manager.hpp"
#include "core/score_manager.hpp"
#include "core/tag_handler.hpp"
#include "core/tutorial_manager.hpp"
#include "platform/data/ranges.hpp"
#include "platform/data/type_registry.hpp"

namespace burrow {

namespace ranges = platform::ranges;

void register_core_types(platform::TypeRegistry& r) {
  // set_tags is handed a vector of strings, so the tag list is copied into one here and the copy
  // is then moved on; TagHandler::All stays intact.
  std::vector<std::string> tags(TagHandler::All.begin(), TagHandler::All.end());
  r.set_tags(std::move(tags));

  // The list is written by hand, so a new GameStat value needs its own row here as well as a case
  // in to_string.
  r.enumeration<GameStat>("GameStat", {{"START", GameStat::START},
                                       {"PLAYING", GameStat::PLAYING},
                                       {"OVER", GameStat::OVER},
                                       {"ANIMATIONEFFECT", GameStat::ANIMATIONEFFECT},
                                       {"FINISH", GameStat::FINISH},
                                       {"COMPLETED", GameStat::COMPLETED},
                                       {"BONUS", GameStat::BONUS},
                                       {"TRANSITION", GameStat::TRANSITION}});
  // SpiderControl and SoldierAnt are only declared so far; their refs go by type name.
  r.behaviour<GameManager>("GameManager")
      .field("isDebugEnable", &GameManager::isDebugEnable)
      .field("isTDataSave", &GameManager::isTDataSave)
      .field("CubeMovementCurve", &GameManager::CubeMovementCurve)
      .field("CubeMovementCurvePick", &GameManager::CubeMovementCurvePick)
      .field("AiUpgradeColorExit", &GameManager::AiUpgradeColorExit)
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

  r.behaviour<ScoreManager>("ScoreManager");

  // No fields to list: the drag thresholds are compile-time constants and Instance is static.
  r.behaviour<InputManager>("InputManager");

  r.behaviour<TutorialManager>("TutorialManager")
      .field("isTurorialTest", &TutorialManager::isTurorialTest)
      .field("TurorialTestNumber", &TutorialManager::TurorialTestNumber)
      .range(ranges::kLevel);
}

}  // namespace burrow
