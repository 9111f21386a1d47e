/*
 * Checks the coin and gem balances and the stored keys beneath them. ScoreManager's accessors read
 * and write through to the store, so a balance lasts longer than the component, and an unwritten
 * key answers with its default without being created. The header figure is a separate copy,
 * refreshed at start or by UpdateCurrentCoins.
 */
#include <gtest/gtest.h>

#include "core/progress_keys.hpp"
#include "core/score_manager.hpp"
#include "support/scene_fixture.hpp"

using namespace burrow;

namespace {

class Wallet : public burrow_test::SceneTest {
 protected:
  // Each call creates another ScoreManager, so a test keeps the reference unless it has cleared
  // the scene in between.
  ScoreManager& wallet() {
    return scene().create_object("ScoreManager").add_component<ScoreManager>();
  }
};

TEST_F(Wallet, FreshInstallReadsDefaultsAndStoresNothing) {
  ScoreManager& w = wallet();
  frames(1);  // start refreshes the header from the balances
  EXPECT_EQ(w.TotalCoins(), 10000.0f);
  EXPECT_EQ(w.TotalGems(), 20);
  EXPECT_EQ(w.DisplayCoinHeader, 10000.0f);
  EXPECT_EQ(store().size(), 0u);
}

TEST_F(Wallet, WritesAreStoredExactlyAndNeverClamped) {
  ScoreManager& w = wallet();
  for (float v : {12.5f, 2.5f, -40.0f, 0.0f, 1e9f}) {
    w.TotalCoins(v);
    // The fallback of 1 is none of the values written, so a write that missed the store would
    // show.
    EXPECT_EQ(store().get_float("TotalCoins", 1), v);
    EXPECT_EQ(w.CurrentScore, v);
    EXPECT_EQ(w.TotalCoins(), v);
  }
  w.TotalGems(-3);
  EXPECT_EQ(store().get_int("TotalGems", 1), -3);
  EXPECT_EQ(w.Gems, -3);
}

TEST_F(Wallet, CallersReadModifyWrite) {
  ScoreManager& w = wallet();
  // The setter replaces the balance and does not add to it, so the caller does the sum: 10000 +
  // 2.5 - 500 = 9502.5.
  w.TotalCoins(w.TotalCoins() + 2.5f);
  w.TotalCoins(w.TotalCoins() - 500);
  EXPECT_EQ(w.TotalCoins(), 9502.5f);
  w.UpdateCurrentCoins();
  EXPECT_EQ(w.DisplayCoinHeader, 9502.5f);
}

TEST_F(Wallet, BalancesOutliveTheScene) {
  wallet().TotalCoins(77);
  // This destroys the component but not the store, so the new ScoreManager below picks up 77.
  scene().clear();
  EXPECT_EQ(wallet().TotalCoins(), 77.0f);
}

TEST_F(Wallet, FreshInstallReadsEveryKeyAtItsDefault) {
  EXPECT_EQ(keys::TotalCoins.get(), 10000.0f);
  EXPECT_EQ(keys::TotalGems.get(), 20);
  EXPECT_EQ(keys::CurrentLevelIndex.get(), 0);
  EXPECT_EQ(keys::isTutorialDone.get(), 0);
  EXPECT_EQ(keys::isHapticOn.get(), 0);
  EXPECT_EQ(keys::QueenTire.get(), 1);
  EXPECT_EQ(keys::CubeNeedCount.get(), 5);
  EXPECT_EQ(keys::AntRecruiterCount.get(), 1);
  // The owner passes the default in with the call, so it is not fixed in the key itself.
  EXPECT_EQ(keys::AntRecruiteCount(4).get(), 4) << "designer defaults come from the owner";
  EXPECT_EQ(keys::AntDigSpeedCount(2.5f).get(), 2.5f);
  EXPECT_EQ(keys::BlockShape("17").get(), "DF");
  EXPECT_EQ(keys::AiCount("Kiwi").get(), 1);
  EXPECT_EQ(store().size(), 0u);
}

TEST_F(Wallet, ComposedKeysJoinWithoutASeparatorAndAreShared) {
  EXPECT_EQ(keys::RemainAreaPrice("Kiwi", 500).key, "RemainAreaPriceKiwi");
  // This key puts the area name first, unlike its two neighbours; changing the order would orphan
  // saved values.
  EXPECT_EQ(keys::IsOpenArea("CabinA").key, "CabinAIsOpenArea");
  EXPECT_EQ(keys::Tier("Pear").key, "TierPear");
  // Two pads configured with the same Tag share one price.
  const auto pad_a = keys::RemainAreaPrice("Area1", 500);
  const auto pad_b = keys::RemainAreaPrice("Area1", 900);
  EXPECT_EQ(pad_b.get(), 900) << "unwritten: each reads its own default";
  pad_a.set(120);
  EXPECT_EQ(pad_b.get(), 120);
  EXPECT_EQ(keys::RemainAreaPrice("Area2", 500).get(), 500);
}

TEST_F(Wallet, AKeptKeyIsMadeAgainWhenItsSuffixOrDefaultChanges) {
  // One holder serves changing arguments. The third call below keeps the suffix and changes only
  // the default, which must still be noticed: 75, not 40.
  KeptKey<int> kept;
  EXPECT_EQ(kept.of(keys::CurrentAiPrice, "StrawberryGarden", 40).key,
            "CurrentAiPriceStrawberryGarden");
  EXPECT_EQ(kept.of(keys::CurrentAiPrice, "Kiwi", 40).key, "CurrentAiPriceKiwi");
  EXPECT_EQ(kept.of(keys::CurrentAiPrice, "Kiwi", 75).get(), 75) << "a new default is read";
  KeptKey<int> count;
  EXPECT_EQ(count.of(keys::AiCount, "Pear").get(), 1);
  EXPECT_EQ(count.of(keys::AiCount, "Apple").key, "AiCountApple");
}

TEST_F(Wallet, KindsAreKept) {
  keys::TotalCoins.set(2.5f);
  EXPECT_EQ(keys::TotalCoins.get(), 2.5f);
  keys::CurrentLevelIndex.set(3);
  // Asking for the other kind gives the fallback, not a converted 3.
  EXPECT_EQ(store().get_float("CurrentLevelIndex", -1), -1) << "an int key is not a float";
}

}  // namespace
