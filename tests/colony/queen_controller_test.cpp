/*
 * Checks how the queen's stored tier turns into model scale and visible decorations. Each test
 * puts a tier in the progress store or leaves it empty, builds a queen through the fixture, and
 * reads the model and decorations back. Scale grows by 1.05 for each tier above the first,
 * starting from the model's own size. The tier and the cube need are static accessors backed by
 * the current store, so the restart test swaps stores under them.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "colony/queen_controller.hpp"
#include "platform/render/particle_effect.hpp"
#include "platform/store/progress_store.hpp"
#include "support/scene_fixture.hpp"

using namespace burrow;
using platform::Object;
using platform::Vec3;

namespace {

// A queen with a model at scale (2, 3, 4), one tier-2 and two tier-3 decorations.
class QueenTiers : public burrow_test::SceneTest {
 protected:
  // Each call builds a fresh queen and overwrites the fixture's pointers, so those from an earlier
  // call must not be used after the scene is cleared. The unequal scale (2, 3, 4) would reveal an
  // axis that was mixed up or overwritten.
  QueenController& queen() {
    Object& q = scene().create_object("Queen");
    model_ = &scene().create_object("Model", &q);
    model_->set_local_scale({2, 3, 4});
    two_ = &scene().create_object("Crown", &q);
    three_ = {&scene().create_object("BigCrown", &q), &scene().create_object("Wings", &q)};
    effect_ = &scene().create_object("Sparkle", &q).add_component<platform::ParticleEffect>(
        [](platform::ParticleEffect& e) { e.play_on_awake = false; });
    return q.add_component<QueenController>([&](QueenController& c) {
      c.QueenModel = model_;
      c.UpgradeObj.TwoTire = {two_};
      c.UpgradeObj.ThreeTire = {three_[0], three_[1]};
      c.UpgradeEeffect = effect_;
    });
  }

  Object* model_ = nullptr;
  Object* two_ = nullptr;
  std::vector<Object*> three_;
  platform::ParticleEffect* effect_ = nullptr;
};

struct TierCase {
  int tier;
  bool two_shown;
  bool three_shown;
  float growth;
};

TEST_F(QueenTiers, AFreshStartShowsTheStoredTier) {
  // Growth is 1.05 to the power of tier - 1, so tier 5 gives 1.05⁴ = 1.21550625. The tier-2
  // decoration shows at tier 2 alone, while the tier-3 ones stay on at tier 5.
  const TierCase cases[] = {{1, false, false, 1.0f},
                            {2, true, false, 1.05f},
                            {3, false, true, 1.1025f},
                            {5, false, true, 1.21550625f}};
  for (const TierCase& c : cases) {
    scene().clear();
    // The tier has to be stored before the queen is made, since nothing calls SetQueen here.
    store().set_int("QueenTire", c.tier);
    queen();
    EXPECT_EQ(two_->active_self(), c.two_shown) << "tier " << c.tier;
    EXPECT_EQ(three_[0]->active_self(), c.three_shown) << "tier " << c.tier;
    EXPECT_EQ(three_[1]->active_self(), c.three_shown) << "tier " << c.tier;
    const Vec3 s = model_->local_scale();
    EXPECT_NEAR(s.x, 2 * c.growth, 1e-5f) << "tier " << c.tier;
    EXPECT_NEAR(s.y, 3 * c.growth, 1e-5f) << "tier " << c.tier;
    EXPECT_NEAR(s.z, 4 * c.growth, 1e-5f) << "tier " << c.tier;
  }
  int steps = 0;
  for (const std::string& line : log_texts()) steps += line.rfind("QueenScale : ", 0) == 0;
  // The log runs across all four cases: tiers 1, 2, 3 and 5 add 0, 1, 2 and 4 lines, seven in all.
  EXPECT_EQ(steps, 0 + 1 + 2 + 4) << "one line per 5 % step";
}

TEST_F(QueenTiers, AFirstStartIsTierOneNeedingFiveCubes) {
  QueenController& q = queen();
  EXPECT_EQ(QueenController::Instance.get(), &q);
  EXPECT_EQ(QueenController::Tier(), 1);
  EXPECT_EQ(QueenController::CubeNeedCount(), 5);
  EXPECT_EQ(model_->local_scale(), Vec3(2, 3, 4));
}

TEST_F(QueenTiers, GrowingInPlayMatchesAFreshStartAtTheSameTier) {
  QueenController& q = queen();
  for (int tier = 2; tier <= 4; ++tier) {
    QueenController::Tier(tier);
    q.SetQueen();
  }
  // Three calls at tiers 2, 3 and 4 would compound to 1 + 2 + 3 = 6 steps if each started from the
  // size already grown; starting from the original size leaves 3.
  EXPECT_NEAR(model_->local_scale().x, 2 * 1.157625f, 1e-5f) << "1.05³, not 1.05⁶";
  EXPECT_TRUE(three_[0]->active_self());
  EXPECT_FALSE(two_->active_self());
}

TEST_F(QueenTiers, TheUpgradeEffectPlays) {
  QueenController& q = queen();
  EXPECT_FALSE(effect_->is_playing());
  q.PlayUpgradeEffect();
  EXPECT_TRUE(effect_->is_playing());
}

TEST_F(QueenTiers, EmptyDecorationListsAndNoModelAreAllowed) {
  store().set_int("QueenTire", 3);
  QueenController& q = scene().create_object("Queen").add_component<QueenController>();
  // With no model the growth is applied to a scale of 1, so tier 3 returns 1.05² = 1.1025 on each
  // axis.
  EXPECT_EQ(q.SetSize(), Vec3(1.1025f, 1.1025f, 1.1025f));
}

TEST_F(QueenTiers, TierAndNeedSurviveARestart) {
  // The clock count in the name keeps separate runs from opening each other's save.
  const auto path = std::filesystem::temp_directory_path() /
                    ("queen-save-" + std::to_string(std::chrono::steady_clock::now()
                                                        .time_since_epoch()
                                                        .count()) +
                     ".db");
  {
    platform::OpenResult saved = platform::ProgressStore::open(path);
    ASSERT_TRUE(saved.store) << saved.error;
    platform::ProgressStore::set_current(saved.store.get());
    queen();
    QueenController::CubeNeedCount(QueenController::CubeNeedCount() - 1);
    QueenController::Tier(QueenController::Tier() + 1);
    scene().clear();
    saved.store->flush();
    // The fixture's store is made current again before saved goes out of scope, so the current
    // store never points at a closed one.
    platform::ProgressStore::set_current(&store());
  }
  platform::OpenResult reopened = platform::ProgressStore::open(path);
  ASSERT_TRUE(reopened.store) << reopened.error;
  platform::ProgressStore::set_current(reopened.store.get());
  queen();
  EXPECT_EQ(QueenController::Tier(), 2);
  EXPECT_EQ(QueenController::CubeNeedCount(), 4);
  EXPECT_NEAR(model_->local_scale().x, 2.1f, 1e-5f);
  EXPECT_TRUE(two_->active_self());
  scene().clear();
  platform::ProgressStore::set_current(&store());
  // The store is closed before its file and the two side files are deleted, because an open
  // database could still hold them.
  reopened.store.reset();
  std::filesystem::remove(path);
  std::filesystem::remove(path.string() + "-wal");
  std::filesystem::remove(path.string() + "-shm");
}

}  // namespace
