/*
 * Checks the two ways numbers are shortened for display and the texts that show them. ScoreShow
 * and GetAbreviation are tested as plain functions with tables of worked values. The HudCounters
 * fixture then joins a ScoreManager to a UiManager with real text components, so a write to the
 * wallet can be followed to the string on the header.
 */
#include <gtest/gtest.h>

#include "core/score_manager.hpp"
#include "platform/ui/ui_text.hpp"
#include "platform/ui/world_text.hpp"
#include "presentation/score_show.hpp"
#include "presentation/ui_manager.hpp"
#include "support/scene_fixture.hpp"

using namespace burrow;

namespace {

TEST(ScoreShow, WorkedValues) {
  // The next suffix takes over at 900, not at 1000, so 900 becomes 0.9k. Shortened values are cut,
  // not rounded: 999 stays 0.9k and 1550 gives 1.5k. Below 900 the tenth is rounded, so 12.97
  // gives 13.0. Negative values are not shortened.
  const struct {
    float score;
    const char* text;
  } cases[] = {{0, "0"},          {899, "899"},        {900, "0.9k"},    {999, "0.9k"},
               {1000, "1k"},      {1550, "1.5k"},      {12345, "12.3k"}, {899999, "899.9k"},
               {900000, "0.9M"},  {1000000, "1M"},     {12.5f, "12.5"},  {12.04f, "12"},
               {12.97f, "13.0"},  {-1500, "-1500"},    {10000, "10k"},   {1234567, "1.2M"},
               {150, "150"},      {1e12f, "1T"},       {1e15f, "1aa"}};
  for (auto c : cases) EXPECT_EQ(ScoreShow(c.score), c.text) << c.score;
}

TEST(ScoreShow, TheLargestFloatStaysInsideTheSuffixTable) {
  const std::string text = ScoreShow(3.4e38f);
  EXPECT_FALSE(text.empty());
  // Twelve steps of a thousand: 10^36 is the twelfth suffix, "ah".
  ASSERT_GE(text.size(), 3u);
  // 3.4e38 is 340 times 10^36, below the 900 at which a further suffix would be needed. The length
  // check before this keeps size() - 2 from wrapping around.
  EXPECT_EQ(text.substr(text.size() - 2), "ah") << text;
}

TEST(GetAbreviation, WholeNumberFormat) {
  // Unlike ScoreShow, this format starts at 1000, rounds to two decimals (123456 gives 123.46K)
  // and drops them for whole multiples (2000000 gives 2M).
  const struct {
    int value;
    const char* text;
  } cases[] = {{999, "999"},   {1000, "1K"},      {1500, "1.50K"}, {2000000, "2M"}, {0, "0"},
               {7, "7"},       {123456, "123.46K"}, {1234567890, "1.23B"}, {-5, "-5"}};
  for (auto c : cases) EXPECT_EQ(GetAbreviation(c.value), c.text) << c.value;
  // Zero and negative numbers count as having no digits.
  EXPECT_EQ(GetNumberOfDigits(0), 0);
  EXPECT_EQ(GetNumberOfDigits(-12), 0);
  EXPECT_EQ(GetNumberOfDigits(10), 2);
  EXPECT_EQ(GetNumberOfDigits(2147483647), 10);
}

class HudCounters : public burrow_test::SceneTest {
 protected:
  void SetUp() override {
    platform::Object& hud = scene().create_object("hud");
    coins = &hud.add_component<platform::UiText>();
    gems = &hud.add_component<platform::UiText>();
    cash = &scene().create_object("pile").add_component<platform::WorldText>();
    ui = &scene().create_object("UiManager").add_component<UiManager>([&](UiManager& u) {
      // The same text sits in the coin list twice, so each coin refresh writes it through both
      // slots.
      u.CoinTxtHeader = {coins, coins};
      u.GemsTxtHeader = {gems};
      u.CashTxt = cash;
    });
    wallet = &scene().create_object("ScoreManager").add_component<ScoreManager>();
  }
  platform::UiText* coins = nullptr;
  platform::UiText* gems = nullptr;
  platform::WorldText* cash = nullptr;
  UiManager* ui = nullptr;
  ScoreManager* wallet = nullptr;
};

TEST_F(HudCounters, TheWalletRefreshesTheHeadersAtStartAndOnEveryWrite) {
  frames(1);
  // The test sets neither amount: 10k and 20 are what the wallet starts with.
  EXPECT_EQ(coins->text, "10k");
  EXPECT_EQ(gems->text, "20");
  // The call replaces the balance and does not add to it, or the header would still read about
  // 10k. No frame runs before the check, so the refresh happens inside the call.
  wallet->TotalCoins(12.5f);
  EXPECT_EQ(coins->text, "12.5");
  wallet->TotalCoins(1234567);
  EXPECT_EQ(coins->text, "1.2M");
  wallet->TotalGems(7);
  EXPECT_EQ(gems->text, "7");
}

TEST_F(HudCounters, CashOnThePileAddsUpAndEmpties) {
  // Amounts ending in .5 are exact in a float, so the same values taken away again bring CashValue
  // to exactly 0.
  ui->CashHandle(25.5f);
  ui->CashHandle(4.5f);
  EXPECT_EQ(cash->text, "30");
  ui->CashHandle(-25.5f);
  ui->CashHandle(-4.5f);
  EXPECT_EQ(cash->text, "0");
  EXPECT_EQ(ui->CashValue, 0);
}

}  // namespace
