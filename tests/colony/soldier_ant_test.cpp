// Soldiers: hatching, the walk to a stand spot on the nav mesh, the stroll, the attack spots they
// share, and their strikes.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "colony/fight_fixture.hpp"
#include "platform/nav/nav_agent.hpp"

using burrow::AntState;
using burrow::SoldierAnt;
using burrow::SpiderControl;
using platform::Object;
using platform::Vec3;

namespace {

class SoldierWalk : public burrow_test::FightTest {};

TEST_F(SoldierWalk, WalksToOneOfTheFirstTwoSpotsAndStrollsBetweenThemOnly) {
  scan();
  SoldierAnt& s = soldier({0, 0.7f, 0});
  EXPECT_EQ(s.CurrentState, AntState::GOTOPLACE);
  ASSERT_NE(s.target.get(), nullptr);
  EXPECT_NE(s.target.get(), game_->Places[2].get()) << "the last stand spot is never chosen";
  ASSERT_EQ(game_->solAnt.size(), 1u);
  // The gap is a small offset drawn within limits, so the test checks its range and not a fixed
  // value.
  EXPECT_GE(s.gap.x, -0.2f);
  EXPECT_LE(s.gap.x, 0.0f);
  EXPECT_GE(s.gap.z, 0.2f);
  EXPECT_LE(s.gap.z, 1.0f);

  Object* first = s.target.get();
  ASSERT_TRUE(until([&] { return s.CurrentState == AntState::PLACED; }, 10));
  EXPECT_TRUE(logged("Placed " + first->name));
  EXPECT_EQ(s.target.get(), nullptr);
  // Contact with the spot's trigger places the soldier while it is still up to 0.8 m from the
  // centre; the second that follows lets it close to within 0.1 m on the ground plane.
  EXPECT_LT(glm::distance(s.object().position(), first->position()), 0.8f) << "placed on contact";
  seconds(1);
  const Vec3 p0 = s.object().position(), q0 = first->position();
  EXPECT_LT(glm::length(platform::Vec2(p0.x - q0.x, p0.z - q0.z)), 0.1f) << "then it stands on it";

  // Strolling: new targets every 6 to 10 s, always one of the first two, never a new state.
  std::set<const Object*> visited;
  // Forty seconds at 60 frames each leave room for several strolls, and the state is checked on
  // every frame so that a brief change cannot slip by.
  for (int i = 0; i < 60 * 40; ++i) {
    frames(1);
    if (const Object* t = s.target.get()) visited.insert(t);
    ASSERT_EQ(s.CurrentState, AntState::PLACED);
  }
  EXPECT_FALSE(visited.empty());
  EXPECT_EQ(visited.count(game_->Places[2].get()), 0u);
  const Vec3 p = s.object().position();
  const bool near_a_spot =
      glm::distance(p, game_->Places[0]->position()) < 0.6f || glm::distance(p, game_->Places[1]->position()) < 0.6f;
  EXPECT_TRUE(near_a_spot || s.target.get()) << "it walks between spots or stands at one";
}

// With a single spot in the list the soldier does take it, although it is also the last. The
// ground is 40 m wide and centred on the origin, so its edge is at x = 20, and the soldier must be
// placed between 19 and 20.01.
TEST_F(SoldierWalk, StandSpotOffTheMeshIsReachedAsNearAsTheMeshGoes) {
  game_->Places.clear();
  spot("FarSpot", {60, 0, 0});  // 40 m beyond the ground's edge
  scan();
  SoldierAnt& s = soldier({0, 0.7f, 0});
  ASSERT_EQ(s.CurrentState, AntState::GOTOPLACE);
  ASSERT_TRUE(until([&] { return s.CurrentState == AntState::PLACED; }, 20))
      << "a spot out of reach must not keep the soldier walking for ever";
  EXPECT_GT(s.object().position().x, 19) << "it walked to the ground's edge";
  EXPECT_LT(s.object().position().x, 20.01f);
}

TEST_F(SoldierWalk, WithoutStandSpotsItStaysBornWhereItHatchedAndSaysSo) {
  game_->Places.clear();
  scan();
  SoldierAnt& s = soldier({1, 0.7f, 2});
  seconds(3);
  EXPECT_EQ(s.CurrentState, AntState::BORN);
  EXPECT_EQ(s.object().position(), Vec3(1, 0.7f, 2));
  // Three seconds of frames must yield exactly one such line, so a soldier that retried and
  // complained on every frame would fail.
  EXPECT_EQ(std::count_if(log_.begin(), log_.end(),
                          [](const platform::LogLine& l) {
                            return l.text.find("no stand spots") != std::string::npos;
                          }),
            1);
}

TEST_F(SoldierWalk, SpotRemovedOnTheWayIsChosenAgain) {
  scan();
  SoldierAnt& s = soldier({0, 0.7f, 0});
  Object* first = s.target.get();
  ASSERT_NE(first, nullptr);
  // Leave only the other spot usable: the list's last place is never chosen.
  Object* other = first == game_->Places[0].get() ? game_->Places[1].get() : game_->Places[0].get();
  // The surviving spot goes first and the unused third one last, which leaves a single possible
  // choice and makes the outcome certain whichever spot was taken at first.
  game_->Places = {platform::Ref<Object>(other), game_->Places[2]};
  scene().destroy(*first);
  frames(2);
  EXPECT_EQ(s.target.get(), other);
  EXPECT_EQ(s.CurrentState, AntState::GOTOPLACE);
  ASSERT_TRUE(until([&] { return s.CurrentState == AntState::PLACED; }, 10));
}

class SoldierAttackSpots : public burrow_test::FightTest {};

// Five soldiers compete for four spots under twenty random seeds, so that a rule which holds only
// by luck is likely to be caught. The leader is needed because soldiers that get a spot are
// entered in its solantsB list.
TEST_F(SoldierAttackSpots, SharedSpotsNeverTheLastForTheFirstAndNoneForTheOneTooMany) {
  scan();
  leader({0, 0, -10});
  for (int seed = 0; seed < 20; ++seed) {
    platform::Random::seed(static_cast<std::uint32_t>(seed));
    SpiderControl& sp = spider({0, 0, 8}, true, [](SpiderControl& c) { c.places.resize(4); });
    ASSERT_EQ(sp.places.size(), 4u);
    // The full list is copied first, because every soldier sent removes its spot from the spider's
    // own list.
    const std::vector<platform::Ref<Object>> spots = sp.places;
    std::vector<SoldierAnt*> soldiers;
    for (int i = 0; i < 5; ++i) soldiers.push_back(&sent({static_cast<float>(i), 0.7f, 0}));
    EXPECT_NE(soldiers[0]->target.get(), spots[3].get()) << "seed " << seed;
    std::set<const Object*> taken;
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(soldiers[i]->CurrentState, AntState::GOTOENEMY);
      // A set drops duplicates, so a size of four proves that no two soldiers share a spot.
      taken.insert(soldiers[i]->target.get());
    }
    EXPECT_EQ(taken.size(), 4u) << "every spot went to one soldier";
    EXPECT_TRUE(sp.places.empty());
    EXPECT_EQ(soldiers[4]->CurrentState, AntState::ACTIVE) << "no spot left: it stays";
    EXPECT_EQ(soldiers[4]->target.get(), nullptr);
    // The 30 is the starting health set in the fixture's PowerSettings.
    EXPECT_EQ(soldiers[4]->Health, 30) << "it still got its health";
    EXPECT_EQ(burrow::PlayerController3D::Instance->solantsB.size(), 4u);
    for (SoldierAnt* s : soldiers) scene().destroy(s->object());
    scene().destroy(sp.object());
    frames(1);
    // The list belongs to the leader, which outlives the round, so it is emptied to keep the count
    // of four true for the next seed.
    burrow::PlayerController3D::Instance->solantsB.clear();
  }
}

TEST_F(SoldierAttackSpots, HealthAndPowerAreReadWhenSentAndStrikesComeOnceASecond) {
  scan();
  leader({0, 0, -10});
  SpiderControl& sp = spider({0, 0, 4});
  SoldierAnt& s = soldier({0, 0.7f, 0});
  // The soldier is made with the fixture's power of 10 in force, so reading 7 afterwards shows
  // that the value is fetched by FindTheTarget and not at hatching.
  power_->startingBattleAntPower = 7;  // bought while it was on its way: it counts
  s.CurrentState = AntState::ACTIVE;
  s.FindTheTarget();
  EXPECT_EQ(s.Power, 7);
  EXPECT_TRUE(sp.isUnlocked);
  ASSERT_TRUE(until([&] { return s.CurrentState == AntState::ATTACK; }, 10));
  const int before = sp.Health;
  power_->startingBattleAntPower = 50;  // bought while it fights: it does not
  // The small excess over a second lets the frame carrying the strike go by. A soldier that read
  // its power anew would take 50 here, not 7.
  seconds(1.01);
  EXPECT_EQ(sp.Health, before - 7) << "the first strike a second after arriving";
  seconds(1);
  EXPECT_EQ(sp.Health, before - 14);
  EXPECT_TRUE(s.AntAnim->is_in_state("Attack"));
}

}  // namespace
