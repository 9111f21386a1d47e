/*
 * Checks how ants form up behind the leader, follow its recorded path, join, leave, and mark loops
 * with glow streaks. The leader samples its position as it walks, and each follower aims at a
 * sample a fixed spacing behind the one before. Two lists hold the ants: snakeParts for those
 * walking in the trail and allAnt for the Ant components, and a bought recruit enters the first a
 * second before the second. Tests set the power values before making the leader, because its start
 * ants come from them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/progress_keys.hpp"
#include "leader_fixture.hpp"
#include "presentation/draw_line_renderer.hpp"

using namespace burrow;
using platform::Object;
using platform::Vec2;
using platform::Vec3;

namespace {

class Trail : public burrow_test::LeaderTest {};

TEST_F(Trail, StartsWithTheRecruitCountLinedUpBehindTheLeader) {
  power(4, 1, 6, 10);
  PlayerController3D& p = leader({3, 0, 2});
  ASSERT_EQ(p.snakeParts.size(), 4u);
  ASSERT_EQ(p.allAnt.size(), 4u);
  // The first ant starts on the leader's own spot and the others step back one unit in z, giving
  // 2, 1, 0 and -1. index counts from 1, while the lists count from 0.
  for (int k = 0; k < 4; ++k) {
    const auto i = static_cast<std::size_t>(k);
    EXPECT_EQ(p.allAnt[i]->index, k + 1);
    EXPECT_EQ(p.snakeParts[i]->position(), Vec3(3, 0, 2 - static_cast<float>(k)));
  }
  EXPECT_TRUE(logged("PowerSettings.Instance.AntRecruiteCount  : 4"));
}

TEST_F(Trail, ASampleIsTakenOnlyAfterMovingMoreThanAFiftiethOfAUnit) {
  struct Case {
    float dig_speed;  // 4: 0.04 per tick, 6: 0.06 per tick
    std::size_t samples_in_20_ticks;
  };
  // At speed 4 one tick's 0.04 is too short for a sample but two ticks' 0.08 is enough, so 20
  // ticks give 10. At speed 6 a single tick's 0.06 is enough, so they give 20.
  for (const Case c : {Case{4, 10}, Case{6, 20}}) {
    SCOPED_TRACE(c.dig_speed);
    keys::AntDigSpeedCount(0).set(c.dig_speed);
    PowerSettings& settings = power(1, 1, c.dig_speed, 30);
    PlayerController3D& p = leader();
    stick({1, 0});
    ticks(2);
    const std::size_t before = p.positionList.size();
    ticks(20);
    EXPECT_EQ(p.positionList.size() - before, c.samples_in_20_ticks);
    // Both cases share one scene, so the leader, its settings and its followers are cleared, and a
    // frame is run, before the next case builds its own.
    scene().destroy(p.object());
    scene().destroy(settings.object());
    for (const auto& ant : p.snakeParts) scene().destroy(*ant);
    frames(1);
  }
}

TEST_F(Trail, FollowersAimAtEverySpacingSampleAndTheListStaysBounded) {
  power(3, 1, 6, 10);
  PlayerController3D& p = leader();
  stick({1, 0});
  // At speed 6 a sample is taken on each tick, so 300 ticks record far more than 59 and the old
  // ones must have been dropped. With a spacing of 10, follower 2 aims at entry 20.
  ticks(300);
  EXPECT_EQ(p.positionList.size(), 59u) << "2 × 10 × 3 − 1";
  // Walking straight on, each follower sits on (or just behind) its target sample.
  for (std::size_t i = 0; i < 3; ++i) {
    const Vec3 target = p.positionList[i * 10];
    EXPECT_NEAR(p.snakeParts[i]->position().x, target.x, 0.7f) << "follower " << i;
    EXPECT_LT(p.snakeParts[i]->position().x, target.x + 1e-4f) << "follower " << i;
    EXPECT_NEAR(p.snakeParts[i]->position().z, 0, 1e-3f);
  }
  // Standing still adds nothing, and the trail holds its places (the tick ends before it).
  stick({0, 0});
  ticks(2);
  const std::size_t samples = p.positionList.size();
  const Vec3 first = p.snakeParts[0]->position();
  ticks(50);
  EXPECT_EQ(p.positionList.size(), samples);
  EXPECT_EQ(p.snakeParts[0]->position(), first);
}

// The stick stays pushed throughout, so a leader that does not move is being held by isRecruiting,
// for about a second. The recruit joins snakeParts when it arrives. It is still absent from allAnt
// 0.95 s later and present after 1.05 s.
TEST_F(Trail, ABoughtRecruitWalksToTheEndAndCarriesOneSecondAfterArriving) {
  power(4, 1, 6, 10);
  PlayerController3D& p = leader();
  stick({1, 0});
  PowerSettings::Instance->OnPressAntRecruiterIncrease();  // affordable: the wallet starts rich
  EXPECT_TRUE(p.isRecruting);
  ticks(2);
  const Vec3 parked = p.object().position();
  seconds(0.9);
  EXPECT_EQ(p.object().position(), parked) << "the leader waits for its recruit";
  seconds(0.2);
  EXPECT_FALSE(p.isRecruting);

  // It walks (at most 200 frames), then joins the trail; allAnt follows a second later.
  for (int f = 0; f < 240 && p.snakeParts.size() < 5; ++f) frames(1);
  ASSERT_EQ(p.snakeParts.size(), 5u);
  EXPECT_EQ(p.allAnt.size(), 4u);
  const Ant* recruit = p.snakeParts[4]->get_component<Ant>();
  ASSERT_NE(recruit, nullptr);
  EXPECT_EQ(recruit->index, 5);
  seconds(0.95);
  EXPECT_EQ(p.allAnt.size(), 4u);
  seconds(0.1);
  ASSERT_EQ(p.allAnt.size(), 5u);
  EXPECT_EQ(p.allAnt[4].get(), recruit);
}

TEST_F(Trail, TheBoosterAntsLeaveWithTheirCubesEachPayingOneCoin) {
  power(2, 3, 6, 10);
  PlayerController3D& p = leader();
  p.GrowStartSnake(5);
  ASSERT_EQ(p.allAnt.size(), 7u);
  EXPECT_EQ(p.allAnt[6]->index, 7);
  // Ants added by GrowStartSnake line up from the leader again, so the fifth new one is 4 units
  // back, not 6.
  EXPECT_EQ(p.snakeParts[6]->position(), p.object().position() + Vec3(0, 0, -4));
  // Two copies on the last ant, one on the ant before it.
  for (std::size_t ant : {6u, 6u, 5u}) {
    Object& copy = scene().create_object("Copy", p.allAnt[ant]->StackParent.get());
    p.BagObjects.emplace_back(&copy);
  }
  const float coins = wallet_->TotalCoins();
  // Ants leave from the tail. The last one takes its two copies along for 2 coins, though the
  // copies here carry no price. The next call removes four more ants, and with them the copy on
  // ant 5.
  p.RemoveSnake(1);
  EXPECT_FLOAT_EQ(wallet_->TotalCoins(), coins + 2);
  EXPECT_EQ(p.BagObjects.size(), 1u);
  EXPECT_EQ(p.allAnt.size(), 6u);
  p.RemoveSnake(4);
  EXPECT_EQ(p.allAnt.size(), 2u);
  EXPECT_EQ(p.snakeParts.size(), 2u);
  EXPECT_TRUE(p.BagObjects.empty());
  frames(1);
  EXPECT_EQ(scene().find_objects_of_type<Ant>().size(), 2u);
}

TEST_F(Trail, LinkLinesJoinEachFollowerToTheOneBefore) {
  power(3, 1, 6, 10);
  std::vector<platform::LineRenderer*> lines;
  PlayerController3D& p = leader({0, 0, 0}, [&](PlayerController3D& l) {
    for (int i = 0; i < 3; ++i)
      lines.push_back(&scene().create_object("Link").add_component<platform::LineRenderer>());
    l.lrs = {lines[0], lines[1], lines[2]};
  });
  frames(1);
  // Line i runs from p2 of the ant before to p1 of ant i, so the first line has nothing to start
  // from and keeps zero points.
  for (std::size_t i = 1; i < 3; ++i) {
    EXPECT_EQ(p.allAnt[i]->Lr.get(), lines[i]);
    ASSERT_EQ(lines[i]->point_count(), 2u);
    EXPECT_EQ(lines[i]->point(0), p.allAnt[i - 1]->p2->position());
    EXPECT_EQ(lines[i]->point(1), p.allAnt[i]->p1->position());
  }
  EXPECT_EQ(lines[0]->point_count(), 0u) << "the first follower has no line before it";
}

// A leader whose loops glow, the tutorial's guide arrow (hidden) and the sell place that the
// step after the first loop points at.
class TrailLoop : public Trail {
 protected:
  void SetUp() override {
    Trail::SetUp();
    power(8, 1, 6, 10);
    Object& glow = scene().create_template("Glow");
    glow.tag = "Pipe";  // a tag nothing else here has, to count the streaks by
    looper_ = &leader({0, 0, 0}, [&](PlayerController3D& l) {
      l.GlowTemplate = &glow;
      l.GlowingTime = 2;
    });
    arrow_ = &scene().create_object("Arrow");
    arrow_->set_active(false);
    sell_place_ = &scene().create_object("SellPlace");
    game_->TutArrow_ = arrow_;
    // Entry 1 is the place the arrow points at once a loop has moved the tutorial on from step 1;
    // entry 0 stays empty.
    game_->TutPlaces = {nullptr, sell_place_};
  }
  PlayerController3D* looper_ = nullptr;
  Object* arrow_ = nullptr;
  Object* sell_place_ = nullptr;
};

TEST_F(TrailLoop, ALoopAtAntSixOutlinesItselfWithGlowStreaks) {
  game_->TutIndx(1);
  PlayerController3D& p = *looper_;
  p.StartGlowLines(6);
  frames(1);
  EXPECT_TRUE(p.Glowline);
  EXPECT_EQ(scene().find_all_with_tag("Pipe").size(), 6u)
      << "5 along the trail and the closing one";
  // Just past the 2 s of GlowingTime the streaks are gone and the tutorial has moved from step 1
  // to 2. The next test runs the same loop at step 0, where it must change nothing.
  seconds(2.05);
  EXPECT_FALSE(p.Glowline);
  EXPECT_TRUE(scene().find_all_with_tag("Pipe").empty()) << "each lives GlowingTime";
  EXPECT_EQ(game_->TutIndx(), 2);
  EXPECT_TRUE(arrow_->active_self());
  EXPECT_EQ(game_->ArrowTarget.get(), sell_place_);
}

TEST_F(TrailLoop, ALoopBeforeTheFirstItemLeavesTheTutorialWhereItWas) {
  ASSERT_EQ(game_->TutIndx(), 0) << "no cabin has dropped its first item yet";
  looper_->StartGlowLines(6);
  seconds(2.05);
  EXPECT_FALSE(looper_->Glowline) << "the loop's streaks came and went";
  EXPECT_EQ(game_->TutIndx(), 0);
  EXPECT_FALSE(arrow_->active_self());
  EXPECT_EQ(game_->ArrowTarget.get(), nullptr);
}

}  // namespace

namespace {

TEST_F(Trail, EachStartAntsLinkArchEndsAtTheAntMadeBeforeIt) {
  power(3, 1, 6, 10);
  PlayerController3D& p = leader({0, 0, 0}, [](PlayerController3D& l) {
    // The renderer is added to the template before the start ants are made from it, so their links
    // carry one too.
    l.AntTemplate.get()->add_component<DrawLineRenderer>();
  });
  ASSERT_EQ(p.snakeParts.size(), 3u);
  auto arch = [&](std::size_t i) {
    return p.allAnt[i]->Lr.get()->object().get_component<DrawLineRenderer>();
  };
  EXPECT_FALSE(arch(0)->Point3) << "the first ant has no ant before it";
  EXPECT_EQ(arch(1)->Point3.get(), p.snakeParts[0].get());
  EXPECT_EQ(arch(2)->Point3.get(), p.snakeParts[1].get());
  // A growth links its ants among themselves and not to the existing trail: ant 3 has no end
  // point, and ant 4 points at ant 3.
  p.GrowStartSnake(2);
  EXPECT_FALSE(arch(3)->Point3) << "a later growth starts a new run";
  EXPECT_EQ(arch(4)->Point3.get(), p.snakeParts[3].get());
}

}  // namespace
