// Spiders: the soldiers' strikes on them, their own strikes, a soldier's death, and the death and
// unlock sequence; and the spider and soldier data a level file must get right.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "colony/fight_fixture.hpp"
#include "platform/log/log.hpp"

using burrow::AntState;
using burrow::PlayerController3D;
using burrow::SoldierAnt;
using burrow::SpiderControl;
using platform::Object;
using platform::Ref;
using platform::Vec3;

namespace {

// Every test starts with the nav mesh built and a leader well away from the fight, since soldiers
// need the first to walk and the second to keep the lists they join.
class SpiderFight : public burrow_test::FightTest {
 protected:
  void SetUp() override {
    scan();
    leader({0, 0, -15});
  }
  static PlayerController3D& lead() { return *PlayerController3D::Instance.get(); }
  // Waits for all the soldiers to be in ATTACK on the same frame, and returns false when the limit
  // in seconds runs out first.
  bool attacking(const std::vector<SoldierAnt*>& all, double limit) {
    return until([&] {
      return std::all_of(all.begin(), all.end(),
                         [](const SoldierAnt* s) { return s->CurrentState == AntState::ATTACK; });
    }, limit);
  }
};

// Health falls 100, 70, 40, 10 over three full rounds, and the tenth strike, early in the fourth
// round, brings it to 0. Even if the whole last round landed it would end at -20, hence the bound
// of -30.
TEST_F(SpiderFight, ThreeSoldiersOfPowerTenTakeThirtyASecondAndKillAHundredInFourStrikes) {
  SpiderControl& sp = spider({0, 0, 4}, false);  // dormant: it strikes nobody back
  std::vector<SoldierAnt*> all = {&sent({-1, 0.7f, 0}), &sent({0, 0.7f, 0}), &sent({1, 0.7f, 0})};
  ASSERT_TRUE(attacking(all, 10));
  ASSERT_TRUE(until([&] { return sp.Health < 100; }, 2));
  const double first = scene().clock().time;
  seconds(1.2);  // every soldier has struck once by now
  const int before = sp.Health;
  // Each soldier strikes once a second on its own beat, so a window of one second holds one strike
  // from each wherever it begins.
  seconds(1);
  EXPECT_EQ(before - sp.Health, 30) << "three soldiers of power 10, once a second each";
  ASSERT_TRUE(until([&] { return sp.died; }, 3));
  // The clock starts at the first strike, so the fourth round begins about three seconds later.
  EXPECT_LT(scene().clock().time - first, 4.0) << "ten strikes in four rounds";
  EXPECT_LE(sp.Health, 0);
  EXPECT_GT(sp.Health, -30);
  EXPECT_FLOAT_EQ(sp.LifeBar->fill_amount(), 0);
  EXPECT_TRUE(sp.spiderAnim->is_in_state("Spider_Death"));
  const int final_health = sp.Health;
  seconds(2);
  EXPECT_EQ(sp.Health, final_health) << "nobody strikes a dead spider";
}

TEST_F(SpiderFight, DyingMidStrikeStrikesNoMoreScattersGemsAndOpensItsArea5Point1SecondsLater) {
  SoldierAnt& waiting = soldier({-5, 0.7f, -6});  // stays near the queen
  SpiderControl& sp = spider({0, 0, 4}, true, [](SpiderControl& c) { c.Health = 40; });
  ASSERT_EQ(game_->Spider.get(), &sp);
  SoldierAnt& s = sent({0, 0.7f, 0});
  // The helper that sends a soldier does not put it in solants, so the test adds it to see that
  // the spider's death clears that list too.
  lead().solants.emplace_back(&s);
  ASSERT_TRUE(attacking({&s}, 10));
  // The spider picks its victim and starts turning to it; the soldier's fourth strike lands
  // before the spider's own.
  ASSERT_TRUE(until([&] { return sp.target.get() == &s.object() && !sp.canAttack; }, 6));
  const Object* spider_object = &sp.object();
  ASSERT_TRUE(until([&] { return sp.died; }, 4));
  const double killed = scene().clock().time;
  EXPECT_EQ(s.Health, 30) << "the strike in progress never lands";
  EXPECT_FALSE(scene().scheduler().running(sp.AttackOnAntSequence)) << "the strike was stopped";
  Ref<SoldierAnt> fighter(&s);
  Ref<SpiderControl> gone(&sp);
  // The record is fetched while the spider still exists, because it is read after the spider has
  // gone.
  burrow::CabinUnlockRecruiter* record = sp.cabinrecruiter.get();
  ASSERT_NE(record, nullptr);

  ASSERT_TRUE(until([&] { return !fighter.get(); }, 3)) << "the fighters vanish";
  EXPECT_NEAR(scene().clock().time - killed, 2, 0.05);
  EXPECT_TRUE(lead().solants.empty());
  EXPECT_TRUE(lead().solantsB.empty());
  EXPECT_EQ(game_->Spider.get(), nullptr);
  ASSERT_EQ(game_->solAnt.size(), 1u);
  EXPECT_EQ(game_->solAnt[0].get(), &waiting) << "a soldier that never joined stays";
  EXPECT_TRUE(logged("DiaCall"));

  seconds(1.2);  // the gems have landed
  std::vector<Object*> gems = scene().find_all_with_tag("Gem");
  ASSERT_EQ(gems.size(), 3u);
  // Positions are rounded to tenths of a metre, so two gems count as distinct only when their
  // rounded places differ.
  std::set<std::pair<int, int>> landed;
  for (const Object* g : gems) {
    landed.insert({static_cast<int>(std::lround(g->position().x * 10)),
                   static_cast<int>(std::lround(g->position().z * 10))});
    EXPECT_NEAR(g->local_scale().x, 0.3f, 1e-4f);
  }
  EXPECT_EQ(landed.size(), 3u) << "three distinct gem spots";

  ASSERT_TRUE(until([&] { return record->isOpened() == 3; }, 5));
  // The area opens 5.1 seconds after the kill, about three seconds after the fighters vanish.
  EXPECT_NEAR(scene().clock().time - killed, 5.1, 0.05);
  EXPECT_LT(spider_object->position().y, -0.9f) << "it sank";
  EXPECT_TRUE(logged("Name : UnlockedItem1_pear"));
  EXPECT_EQ(record->isUnlockedString(), 1) << "the cabin is built";
  frames(1);
  EXPECT_FALSE(gone.get()) << "the spider is gone";
}

// Power 100 against the soldier's 30 health kills with one blow, while the spider's huge health
// keeps it alive throughout.
TEST_F(SpiderFight, AKilledSoldierGivesItsSpotBackAndIsGoneASecondAndAHalfLater) {
  SpiderControl& sp = spider({0, 0, 4}, true, [](SpiderControl& c) {
    c.Power = 100;
    c.AttackSpeed = 3;
    c.Health = 100000;
  });
  const std::size_t spots = sp.places.size();
  SoldierAnt& s = sent({0, 0.7f, 0});
  lead().solants.emplace_back(&s);
  // The spot is remembered now, so that it can be recognised when it returns to the end of the
  // spider's list.
  Object* its_spot = s.target.get();
  ASSERT_EQ(sp.places.size(), spots - 1);
  ASSERT_TRUE(until([&] { return s.CurrentState == AntState::DEAD; }, 12));
  EXPECT_TRUE(s.AntAnim->is_in_state("Death"));
  EXPECT_EQ(sp.places.size(), spots);
  EXPECT_EQ(sp.places.back().get(), its_spot);
  EXPECT_TRUE(lead().solants.empty());
  EXPECT_TRUE(lead().solantsB.empty());
  Ref<SoldierAnt> dead(&s);
  // Checks at 1.4 and 1.6 seconds bracket the removal at a second and a half.
  seconds(1.4);
  EXPECT_TRUE(dead.get());
  seconds(0.2);
  EXPECT_FALSE(dead.get());
  EXPECT_TRUE(logged("Destroyrd this"));
  // A soldier sent later may take that very spot.
  bool took = false;
  for (int i = 0; i < 20 && !took; ++i) {
    SoldierAnt& next = sent({1, 0.7f, 0});
    took = next.target.get() == its_spot;
    // Handing the taken spot back keeps the list the same length for each try. It also moves the
    // wanted spot off the last place, which the first soldier sent never gets, so a later try can
    // draw it.
    sp.places.push_back(next.target);
    scene().destroy(next.object());
    frames(1);
  }
  EXPECT_TRUE(took);
}

// With power 1 the soldier's 30 health outlasts the three blows measured here. They fall at about
// 5.1, 9.9 and 14.7 seconds, inside the limit of 20.
TEST_F(SpiderFight, ASurvivorIsStruckEvery4Point8SecondsTheFirstAfter5Point1) {
  SpiderControl& sp = spider({0, 0, 4}, true, [](SpiderControl& c) {
    c.Power = 1;
    c.Health = 100000;
  });
  SoldierAnt& s = sent({0, 0.7f, 0});
  ASSERT_TRUE(attacking({&s}, 10));
  // Timing starts when canAttack goes false, which marks the start of the sequence and not the
  // blow itself.
  ASSERT_TRUE(until([&] { return !sp.canAttack; }, 6));
  const double started = scene().clock().time;
  std::vector<double> hits;
  int health = s.Health;
  while (hits.size() < 3 && scene().clock().time < started + 20) {
    frames(1);
    if (s.Health != health) {
      health = s.Health;
      hits.push_back(scene().clock().time - started);
      EXPECT_TRUE(s.AntAnim->is_in_state("Hit"));
    }
  }
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_NEAR(hits[0], 5.1, 0.05);
  EXPECT_NEAR(hits[1] - hits[0], 4.8, 0.05);
  EXPECT_NEAR(hits[2] - hits[1], 4.8, 0.05);
}

TEST_F(SpiderFight, StrikesOnlyASoldierThatStandsAtItsSpot) {
  SpiderControl& sp = spider({0, 0, 4});
  SoldierAnt& s = sent({0, 0.7f, 3});  // inside the spider's volume from the start
  s.path->follow_enabled = false;     // held on its way
  s.EnablePathFind();
  // Following is switched off once more after EnablePathFind, so the soldier stays held whatever
  // that call sets.
  s.path->follow_enabled = false;
  const int health = s.Health;
  sp.target = Ref<Object>(&s.object());
  // Eight seconds is well past the 5.1 a first blow takes, and canAttack still being true shows
  // that no attack was even begun.
  seconds(8);
  EXPECT_EQ(s.CurrentState, AntState::GOTOENEMY);
  EXPECT_EQ(s.Health, health);
  EXPECT_TRUE(sp.canAttack);
}

TEST_F(SpiderFight, ASoldierArrivingAfterTheSpiderDiedStrikesNothing) {
  SpiderControl& sp = spider({0, 0, 4}, false);
  SoldierAnt& s = sent({0, 0.7f, 0});
  // The flag is set by hand and health left at 5, so that a single strike of 10 would show at
  // once. Health alone does not mark the spider as dead.
  sp.died = true;  // beaten while this one was on its way
  sp.Health = 5;
  ASSERT_TRUE(until([&] { return s.CurrentState == AntState::ATTACK; }, 10));
  seconds(3);
  EXPECT_EQ(sp.Health, 5);
}

// A level file's mistakes are found where they are, before anything is made.
TEST(SpiderAndSoldierFiles, MissingSpotsNoHealthAndNoAgentAreLocatedErrors) {
  platform::TypeRegistry registry;
  platform::register_engine_types(registry);
  burrow::register_game_types(registry);
  // The types are registered and installed before the scene and its resources are made, since the
  // loader needs them to read component names and fields.
  registry.install();
  platform::Scene scene;
  auto& resources = scene.add_system<platform::Resources>(scene, registry,
                                                           std::filesystem::path(BURROW_ASSETS));
  struct Case {
    const char* name;
    const char* component;
    const char* field;
  };
  // Each case has one fault only: the second lists a spot that refers to its own object, so that
  // the zero health is the sole thing wrong with it.
  for (const Case& c : {Case{"no attack spots", R"({"type": "SpiderControl", "Health": 50})", "places"},
                        Case{"no health", R"({"type": "SpiderControl", "Health": 0, "places": [{"ref": "a"}]})", "Health"},
                        Case{"no agent", R"({"type": "SoldierAnt"})", "path"}}) {
    SCOPED_TRACE(c.name);
    const std::string text = std::string(R"({"objects": [{"id": "a", "name": "Thing", "components": [)") +
                             c.component + "]}]}";
    const platform::LoadResult r = resources.load_text(text, "fight.json");
    ASSERT_FALSE(r.ok());
    // The message has to name both the field and the file, so that whoever edits a level can find
    // the mistake.
    EXPECT_NE(r.error_text().find(c.field), std::string::npos) << r.error_text();
    EXPECT_NE(r.error_text().find("fight.json"), std::string::npos) << r.error_text();
    EXPECT_TRUE(scene.objects().empty()) << "nothing of a bad file is kept";
  }
}

}  // namespace
