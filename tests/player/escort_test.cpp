// The leader's battle-ant escort: the pick-up at the ant placement, its limit of five, the hints,
// the follow step and the release in a spider's arena.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "colony/fight_fixture.hpp"
#include "platform/nav/nav_agent.hpp"

using burrow::AntState;
using burrow::PlayerController3D;
using burrow::SoldierAnt;
using platform::Object;
using platform::Vec3;

namespace {

// Moves the leader by setting its position, so each meeting with a volume or a soldier is a jump
// followed by a few frames. Soldiers have to reach PLACED before they can be met, which is why
// placed() comes before the first step.
class EscortPickUp : public burrow_test::FightTest {
 protected:
  // `n` soldiers hatched and standing at their spots.
  std::vector<SoldierAnt*> placed(int n) {
    std::vector<SoldierAnt*> out;
    // Spots lie 0.1 apart along z, so six soldiers reach from -3.0 to -2.5 and a leader standing
    // at one may touch its neighbours too.
    for (int i = 0; i < n; ++i) out.push_back(&soldier({-4.5f, 0.7f, -3.0f + 0.1f * static_cast<float>(i)}));
    EXPECT_TRUE(until([&] {
      return std::all_of(out.begin(), out.end(),
                         [](const SoldierAnt* s) { return s->CurrentState == AntState::PLACED; });
    }, 10));
    // The scene owns the soldiers; these pointers only name them for the test.
    return out;
  }
  // The leader steps onto `at` for two physics ticks.
  void step_to(PlayerController3D& l, Vec3 at) {
    l.object().set_position(at);
    // Three frames of 1/60 s make 0.05 s, room for two ticks of 0.02 s.
    frames(3);
  }
};

TEST_F(EscortPickUp, WithoutASpiderTheHintShowsAndNobodyIsPickedUp) {
  scan();
  volume("Antplacement", {-4.5f, 0.5f, -6}, {6, 1, 3});
  // Starts well away from the placement, so the first step onto it counts as entering.
  PlayerController3D& l = leader({0, 0, -15});
  std::vector<SoldierAnt*> soldiers = placed(2);
  step_to(l, {-4.5f, 0, -5});
  EXPECT_TRUE(no_enemy_->active_self());
  EXPECT_FALSE(max_->active_self());
  for (SoldierAnt* s : soldiers) step_to(l, s->object().position());
  EXPECT_TRUE(l.BattleAnts.empty());
  for (SoldierAnt* s : soldiers) EXPECT_EQ(s->CurrentState, AntState::PLACED);
  // Soldiers still standing stay listed here; the list shrinks only as they are taken.
  EXPECT_EQ(game_->solAnt.size(), 2u);
  step_to(l, {0, 0, -15});
  EXPECT_FALSE(no_enemy_->active_self()) << "leaving the placement hides it";
}

TEST_F(EscortPickUp, FiveOfSixAreTakenTheFullHintShowsAndASoldierMetTwiceCountsOnce) {
  scan();
  volume("Antplacement", {-4.5f, 0.5f, -6}, {6, 1, 3});
  spider({0, 0, 12});
  // Without a registered spider nobody would be picked up and the counts below would mean nothing.
  ASSERT_NE(game_->Spider.get(), nullptr);
  PlayerController3D& l = leader({0, 0, -15});
  std::vector<SoldierAnt*> soldiers = placed(6);
  step_to(l, {-4.5f, 0, -4.6f});
  EXPECT_FALSE(no_enemy_->active_self());
  // Each soldier met on its own, the first one twice.
  std::vector<SoldierAnt*> order = soldiers;
  // Seven meetings with six soldiers: s0, s0, s1 and so on to s5. Were the repeat counted, s0
  // would fill two of the five places and only four soldiers would follow.
  order.insert(order.begin() + 1, soldiers[0]);
  for (SoldierAnt* s : order) {
    // Stepping 3 aside first makes the next step a fresh contact. The position is read anew for
    // each step, since a soldier already taken moves with the leader.
    step_to(l, s->object().position() + Vec3(0, 0, 3));
    step_to(l, s->object().position());
  }
  ASSERT_EQ(l.BattleAnts.size(), 5u);
  EXPECT_EQ(l.solants.size(), 5u);
  EXPECT_TRUE(max_->active_self());
  int following = 0;
  for (SoldierAnt* s : soldiers) following += s->CurrentState == AntState::FOLLOW;
  EXPECT_EQ(following, 5);
  // Found by its state, not taken to be the last one, because neighbours may be picked up out of
  // turn.
  const auto left = std::find_if(soldiers.begin(), soldiers.end(),
                                 [](const SoldierAnt* s) { return s->CurrentState == AntState::PLACED; });
  ASSERT_NE(left, soldiers.end()) << "the sixth is left standing";
  ASSERT_EQ(game_->solAnt.size(), 1u);
  EXPECT_EQ(game_->solAnt[0].get(), *left);
  step_to(l, {0, 0, -15});
  EXPECT_FALSE(max_->active_self()) << "leaving the placement hides the full hint";
}

TEST_F(EscortPickUp, EscortCrowdsRoundTheLeaderAndTheArenaSendsItToFight) {
  scan();
  volume("Antplacement", {-4.5f, 0.5f, -6}, {6, 1, 3});
  burrow::SpiderControl& sp = spider({0, 0, 12});
  Object& arena = volume("Areanew", {0, 0.5f, 8}, {10, 1, 4});
  PlayerController3D& l = leader({0, 0, -15});
  std::vector<SoldierAnt*> soldiers = placed(3);
  for (SoldierAnt* s : soldiers) {
    step_to(l, s->object().position() + Vec3(0, 0, 3));
    step_to(l, s->object().position());
  }
  ASSERT_EQ(l.BattleAnts.size(), 3u);

  // Walk up the field: the escort keeps to the leader, each at its own offset.
  stick({0, 1});
  seconds(3);
  const Vec3 at = l.object().position();
  EXPECT_GT(at.z, -4.0f) << "the leader walked";
  // At 3 m/s the leader gains 0.06 m a tick, and the soldier then closes a tenth of the distance.
  // That settles at 0.9 × (0.54 + 0.06) = 0.54 m, just under the bound of 0.6.
  for (SoldierAnt* s : soldiers) {
    EXPECT_EQ(s->CurrentState, AntState::FOLLOW);
    // 3 m/s behind a tenth of the way per tick: it trails by half a metre.
    EXPECT_LT(glm::distance(s->object().position(), at + s->gap), 0.6f);
    EXPECT_FALSE(s->path->follow_enabled) << "the leader moves it, not its agent";
    EXPECT_TRUE(s->AntAnim->is_in_state("Run"));
  }
  stick({0, 0});
  frames(2);
  for (SoldierAnt* s : soldiers) EXPECT_TRUE(s->AntAnim->is_in_state("Idel"));

  // Into the arena: every escort soldier is sent to a spot at the spider.
  step_to(l, arena.position());
  EXPECT_FALSE(l.canFollow);
  // Only the following list is emptied; solants keeps its three entries and solantsB now holds
  // three as well.
  EXPECT_TRUE(l.BattleAnts.empty());
  EXPECT_EQ(l.solants.size(), 3u);
  EXPECT_EQ(l.solantsB.size(), 3u);
  for (SoldierAnt* s : soldiers) {
    EXPECT_EQ(s->CurrentState, AntState::GOTOENEMY);
    // Movement goes back from the leader to the soldier's own agent.
    EXPECT_TRUE(s->path->follow_enabled);
  }
  EXPECT_EQ(sp.places.size(), 2u);
  step_to(l, {0, 0, 2});
  EXPECT_TRUE(l.canFollow) << "leaving the arena";
}

TEST_F(EscortPickUp, WhileTheEscortMayNotFollowSamplesAreStillTaken) {
  scan();
  volume("Antplacement", {-4.5f, 0.5f, -6}, {6, 1, 3});
  spider({0, 0, 12});
  PlayerController3D& l = leader({0, 0, -15});
  std::vector<SoldierAnt*> soldiers = placed(1);
  step_to(l, soldiers[0]->object().position());
  ASSERT_EQ(l.BattleAnts.size(), 1u);
  // Half a second of walking with the escort lets samples build up before following is switched
  // off.
  stick({1, 0});
  seconds(0.5);
  // Switched off by hand, so the soldier stays in the escort and no arena is involved.
  l.canFollow = false;
  const Vec3 held = soldiers[0]->object().position();
  seconds(1);
  ASSERT_FALSE(l.positionList1.empty());
  // One tick of walking is 0.06 m, so 0.07 allows the newest sample to be a single step old.
  EXPECT_LT(glm::distance(l.positionList1.front(), l.object().position()), 0.07f)
      << "the newest sample is where the leader is";
  // The leader walked on for 1 s, about 50 ticks, so a list this short means old samples are
  // dropped.
  EXPECT_LT(l.positionList1.size(), 6u) << "2 × e × escort size samples at most";
  EXPECT_EQ(soldiers[0]->object().position(), held);
}

}  // namespace
