/*
 * Holds the tag strings as compile-time constants, together with an array of the same values that
 * IsKnown searches. Code that handles one kind of object compares with a single constant, while a
 * check of arbitrary text goes through IsKnown. Nothing here has state, so it can all be used
 * before any scene exists.
 */
#pragma once
// Every tag the game tells objects apart by. Contacts compare an object's tag with these,
// exactly and case-sensitively.

#include <array>
#include <string_view>

namespace burrow {

struct TagHandler {
  static constexpr std::string_view PlayerTag = "Player";
  static constexpr std::string_view WaterTag = "Water";
  static constexpr std::string_view WallTag = "Wall";
  static constexpr std::string_view FloorTag = "Floor";
  static constexpr std::string_view PaddleTag = "Paddle";
  static constexpr std::string_view MultiplyTag = "Multiplier";
  static constexpr std::string_view PickItemTag = "PickableItem";
  static constexpr std::string_view BreackItemTag = "Breackable";
  static constexpr std::string_view CabinTag = "Cabin";
  static constexpr std::string_view ItemTag = "Item";
  // "Item1" and "Item2" are tags of their own: a comparison with ItemTag matches neither, so code
  // that wants all three must test all three.
  static constexpr std::string_view ItemTag1 = "Item1";
  static constexpr std::string_view ItemTag2 = "Item2";
  static constexpr std::string_view PipeTag = "Pipe";
  static constexpr std::string_view BranchTag = "Branch";
  static constexpr std::string_view AntTag = "Ant";
  static constexpr std::string_view TerrainTag = "Terrain";
  static constexpr std::string_view ObstacleTag = "Obstacle";
  static constexpr std::string_view EnvironmentTag = "Environment";
  static constexpr std::string_view CashTag = "Cash";
  // AiUpgrade's trigger handlers look for this tag on the body that touches the pad, not on the
  // pad itself.
  static constexpr std::string_view AiUpgradeTag = "AiUpgrade";
  static constexpr std::string_view CashCollectTag = "CashCollect";
  static constexpr std::string_view CashDipositTag = "CashDiposit";
  static constexpr std::string_view BlackAntTag = "BlackAnt";
  static constexpr std::string_view EggTag = "Egg";
  static constexpr std::string_view BugTag = "Bug";
  static constexpr std::string_view RockTag = "Rock";
  static constexpr std::string_view SoldierTag = "Soldier";
  static constexpr std::string_view SpiderTag = "Spider";
  static constexpr std::string_view SpiderAttackTag = "SpiderAttack";
  static constexpr std::string_view AreaUnlockTag = "AreaUnlock";
  static constexpr std::string_view AntplacementTag = "Antplacement";
  static constexpr std::string_view AreanewTag = "Areanew";
  static constexpr std::string_view QueenRecruitAreaTag = "QueenRecruitArea";
  static constexpr std::string_view SellCabinTag = "SellCabin";
  static constexpr std::string_view GemTag = "Gem";
  // A new tag goes in both places, here and in All, with the array size raised to match. Too small
  // a size does not compile; too large a size leaves empty entries at the end, and IsKnown would
  // then accept an empty tag.
  static constexpr std::string_view ArrowTag = "Arrow";

  // All of them, in table order: the scene loader checks object tags against this list.
  static constexpr std::array<std::string_view, 36> All = {
      PlayerTag,     WaterTag,       WallTag,         FloorTag,         PaddleTag,
      MultiplyTag,   PickItemTag,    BreackItemTag,   CabinTag,         ItemTag,
      ItemTag1,      ItemTag2,       PipeTag,         BranchTag,        AntTag,
      TerrainTag,    ObstacleTag,    EnvironmentTag,  CashTag,          AiUpgradeTag,
      CashCollectTag, CashDipositTag, BlackAntTag,    EggTag,           BugTag,
      RockTag,       SoldierTag,     SpiderTag,       SpiderAttackTag,  AreaUnlockTag,
      AntplacementTag, AreanewTag,   QueenRecruitAreaTag, SellCabinTag, GemTag,
      ArrowTag};

  // Scans All from the front and stops at the first equal entry. The match covers the whole
  // string: "Item1" is found, "Item3" and "item" are not. Being constexpr, it can also be used in
  // a static_assert.
  [[nodiscard]] static constexpr bool IsKnown(std::string_view tag) {
    for (std::string_view t : All)
      if (t == tag) return true;
    return false;
  }
};

}  // namespace burrow
