/*
 * Exercises a character change from end to end: the skin that shows, the animator the leader
 * drives and the drills in the hands have to move together. The fixture builds a leader, three
 * skins and a drill table and runs one frame. Tests then set an index, call ChangeCharacter or
 * AddDrillObjects, and read the result back from active flags, animator values, the table and the
 * log.
 */
#include "presentation/character_change_script.hpp"

#include <gtest/gtest.h>

#include "player/leader_fixture.hpp"
#include "soil/destructible_block.hpp"

namespace {

using burrow::CharacterChangeScript;
using burrow::PlayerController3D;
using platform::Object;
using platform::Ref;

// A leader with three skins and two dig levels of drills for characters 0 and 1.
class CharacterChange : public burrow_test::LeaderTest {
 protected:
  CharacterChange() {
    burrow::PowerSettings& ps = power(0, 1, 6, 10);
    // A row stands for a dig level and a position inside it for a character, so
    // LeftHandObjectData[1] of row 0 is the drill named L01. Skin 2 gets no entry here.
    for (int level = 0; level < 2; ++level) {
      burrow::DrillObjectClass row;
      for (int c = 0; c < 2; ++c) {
        row.LeftHandObjectData.emplace_back(&drill("L", level, c));
        row.RightHandObjectData.emplace_back(&drill("R", level, c));
      }
      ps.DrillObjects.push_back(row);
    }
    leader_ = &leader();
    for (int i = 0; i < 3; ++i) {
      Object& skin = scene().create_object("Skin" + std::to_string(i), &leader_->object());
      skin.add_component<platform::Animator>();
      skin.set_active(i == 0);
      skins_.push_back(&skin);
    }
    script_ = &scene().create_object("Skins").add_component<CharacterChangeScript>(
        [&](CharacterChangeScript& c) {
          for (Object* s : skins_) c.Animtrans.emplace_back(s);
          c.PC = Ref<PlayerController3D>(leader_);
          c.PS = Ref<burrow::PowerSettings>(&ps);
        });
    frames(1);
  }

  // Files the object under its name as well, because shown() looks drills up by that key.
  Object& drill(const std::string& hand, int level, int character) {
    Object& o = scene().create_object(hand + std::to_string(level) + std::to_string(character));
    drills_[hand + std::to_string(level) + std::to_string(character)] = &o;
    return o;
  }
  // Which of the dig level 0 drills show, as "L0 R0 L1 R1" for characters 0 and 1.
  [[nodiscard]] std::string shown() const {
    std::string out;
    // The first digit is the level and the second the character: R01 is level 0, character 1. The
    // level 1 names are in the list so that a drill of the wrong level would spoil the comparison.
    for (const char* name : {"L00", "R00", "L01", "R01", "L10", "R10", "L11", "R11"})
      if (drills_.at(name)->active_self()) out += std::string(out.empty() ? "" : " ") + name;
    return out;
  }
  [[nodiscard]] platform::Animator* animator(int skin) const {
    return skins_[static_cast<std::size_t>(skin)]->get_component<platform::Animator>();
  }
  [[nodiscard]] int warnings() const {
    int n = 0;
    for (const auto& l : log_) n += l.level == platform::LogLevel::Warning;
    return n;
  }

  PlayerController3D* leader_ = nullptr;
  CharacterChangeScript* script_ = nullptr;
  std::vector<Object*> skins_;
  std::map<std::string, Object*> drills_;
};

TEST_F(CharacterChange, OneModelShowsAndTheLeaderAnimatesIt) {
  EXPECT_EQ(leader_->anim.get(), animator(0)) << "the scene's skin is applied at start";
  EXPECT_EQ(shown(), "L00 R00") << "character 0 holds a drill in each hand";
  script_->CharacterIndex = 2;
  script_->ChangeCharacter();
  EXPECT_FALSE(skins_[0]->active_self());
  EXPECT_FALSE(skins_[1]->active_self());
  EXPECT_TRUE(skins_[2]->active_self());
  EXPECT_EQ(leader_->anim.get(), animator(2));
  EXPECT_EQ(CharacterChangeScript::Current(), 2);
  script_->CharacterIndex = 1;
  script_->ChangeCharacter();
  EXPECT_EQ(shown(), "R01") << "other characters hold one drill, in the right hand";
  // Goes to skin 1's animator, which the leader holds at this point. Finding the 1 on skin 0's
  // animator afterwards means the change copied the value across.
  leader_->anim.get()->set_float("Blend", 1);
  script_->CharacterIndex = 0;
  script_->ChangeCharacter();
  EXPECT_EQ(shown(), "L00 R00");
  EXPECT_FLOAT_EQ(animator(0)->get_float("Blend"), 1) << "the walk carries over";
  for (const auto& l : log_)
    EXPECT_EQ(l.text.find("CharacterChangeScript"), std::string::npos) << l.text;
}

TEST_F(CharacterChange, ASkinIndexPastTheListIsOneWarningAndChangesNothing) {
  script_->CharacterIndex = 1;
  script_->ChangeCharacter();
  // The valid indices are 0 to 2, so these are the first value past each end.
  for (int bad : {3, -1}) {
    // Cleared on each pass, so the count of one belongs to this index alone.
    log_.clear();
    script_->CharacterIndex = bad;
    script_->ChangeCharacter();
    ASSERT_EQ(warnings(), 1) << bad;
    EXPECT_NE(log_.back().text.find("no skin " + std::to_string(bad)), std::string::npos)
        << log_.back().text;
    EXPECT_TRUE(skins_[1]->active_self());
    EXPECT_EQ(leader_->anim.get(), animator(1));
    EXPECT_EQ(CharacterChangeScript::Current(), 1) << "the drills keep following the shown skin";
  }
  // CharacterIndex still holds -1 during these frames, so R01 below shows that the drills go by
  // the applied skin and not by the requested index.
  frames(3);
  EXPECT_EQ(shown(), "R01");
}

TEST_F(CharacterChange, AChangeMidDigPutsTheNewCharactersDrillInTheDiggingHand) {
  Object& soil = scene().create_object("Soil");
  soil.tag = "Terrain";
  soil.add_component<burrow::DestructibleBlock>([](burrow::DestructibleBlock& b) { b.ZoneName = "Zone1"; });
  leader_->PTriggerEnter(soil);
  ticks(5);
  ASSERT_TRUE(leader_->isDigging);
  EXPECT_EQ(shown(), "L00 R00");
  script_->CharacterIndex = 1;
  script_->ChangeCharacter();
  // No tick runs between the change and this check, so ChangeCharacter itself has to swap the
  // drills.
  EXPECT_EQ(shown(), "L01") << "digging: the left hand, at once";
  EXPECT_TRUE(leader_->isDigging);
  ticks(1);
  EXPECT_GE(animator(1)->get_float("Blend"), 1) << "the new model digs on";
  // A further soil contact during the dig must leave the drill in the left hand.
  leader_->PTriggerEnter(soil);
  EXPECT_EQ(shown(), "L01");
  ticks(60);  // 1.2 s without soil: digging ends
  EXPECT_FALSE(leader_->isDigging);
  EXPECT_EQ(shown(), "R01");
  // And back mid-dig: character 0 digs with both.
  leader_->PTriggerEnter(soil);
  script_->CharacterIndex = 0;
  script_->ChangeCharacter();
  EXPECT_EQ(shown(), "L00 R00");
}

TEST_F(CharacterChange, AddDrillObjectsFilesTheHandsUnderItsCharacterInEveryRow) {
  Object& left = scene().create_object("NewLeft");
  Object& right = scene().create_object("NewRight");
  script_->LeftHandObject = Ref<Object>(&left);
  script_->RightHandObject = Ref<Object>(&right);
  // This lower-case field picks the position AddDrillObjects fills and is separate from
  // CharacterIndex. The rows hold two entries, so filing at position 2 has to grow them to three.
  ASSERT_EQ(script_->characterindex, 2);
  script_->AddDrillObjects();
  for (const burrow::DrillObjectClass& row : script_->PS->DrillObjects) {
    ASSERT_EQ(row.LeftHandObjectData.size(), 3u);
    EXPECT_EQ(row.LeftHandObjectData[2].get(), &left);
    EXPECT_EQ(row.RightHandObjectData[2].get(), &right);
    EXPECT_TRUE(row.LeftHandObjectData[1]) << "the other characters' drills stay";
  }
  // Position 0 is already taken: the new drill replaces the old one, and the size stays at 3
  // instead of growing to 4.
  script_->characterindex = 0;
  script_->AddDrillObjects();
  EXPECT_EQ(script_->PS->DrillObjects[1].RightHandObjectData[0].get(), &right);
  EXPECT_EQ(script_->PS->DrillObjects[1].RightHandObjectData.size(), 3u);
}

}  // namespace
