// Fruit cabins: what each open state shows on load, the build once the spider is beaten, the
// fruit-rock drops, the worker pads that 13 live cubes unlock, and damaged saves.

#include <gtest/gtest.h>

#include <set>

#include "pads_scene.hpp"
#include "presentation/indicator.hpp"

using namespace burrow;
using platform::Object;

namespace {

// Runs on the pads scene of the base class. area() has to be called before cabin_, ai_ or gate1_
// is used: they are null until then and point at the area built last, so a test that builds
// several areas checks each one before it builds the next.
class FruitCabin : public burrow_test::PadsScene {
 protected:
  [[nodiscard]] int rocks() const {
    int n = 0;
    for (const auto& o : scene_const().objects())
      if (o->name == "Area1" && o.get() != &cabin_->object() && !o->is_template() &&
          !o->destroy_pending())
        ++n;
    return n;
  }
  Object& block() { return *cabin_->block.get(); }
};

TEST_F(FruitCabin, EachOpenStateShowsItsPartsOnLoad) {
  struct Case {
    int state;
    bool pad, locked, built, blockShown, sunk, unlocked;
  };
  // State 1 alone shows the pad. State 2 still shows the locked model, but with the block and
  // gates sunk, and state 3 swaps that model for the built one and hides the block and the first
  // gate.
  const Case cases[] = {
      {0, false, true, false, true, false, false},
      {1, true, true, false, true, false, false},
      {2, false, true, false, true, true, false},
      {3, false, false, true, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    const std::string name = "Area" + std::to_string(c.state);
    // The state is stored before area() runs, because area() sets none itself and the cabin takes
    // what the store holds.
    keys::IsOpenArea(name).set(c.state);
    // Earlier areas stay in the scene, so each case gets its own name, and with it its own key,
    // and stands 20 units further along x.
    area(name, 125, {float(c.state) * 20, 0, 0});
    frames(1);
    EXPECT_EQ(cabin_->AreaUnlock.get()->active_self(), c.pad);
    EXPECT_EQ(cabin_->cabinObject.get()->active_self(), c.locked);
    EXPECT_EQ(cabin_->cabinObject2.get()->active_self(), c.built);
    EXPECT_EQ(cabin_->block.get()->active_self(), c.blockShown);
    EXPECT_EQ(cabin_->gate[0].get()->active_self(), c.blockShown);
    EXPECT_EQ(cabin_->isUnlocked, c.unlocked);
    if (c.sunk) {
      // The two depths differ slightly, and the material name is the one area() puts in
      // UnlockedMat.
      EXPECT_FLOAT_EQ(cabin_->block.get()->position().y, -1.42f);
      EXPECT_FLOAT_EQ(cabin_->gate[1].get()->position().y, -1.43f);
      EXPECT_EQ(gate1_->get_component<platform::MeshRenderer>()->material.name, "Unlocked");
    } else {
      EXPECT_FLOAT_EQ(cabin_->block.get()->position().y, 0) << "as placed";
    }
  }
}

TEST_F(FruitCabin, BeatingTheSpiderBuildsTheCabinAndItDropsRocksUpToItsMost) {
  keys::IsOpenArea("Area1").set(2);
  area();
  frames(1);
  // The test makes these two calls itself instead of beating the spider, which area() gives 100
  // health.
  cabin_->UnLockNewArea();
  cabin_->isOpened(3);
  EXPECT_TRUE(logged("unlockItemIndex : 99"));
  EXPECT_FALSE(cabin_->cabinObject.get()->active_self());
  EXPECT_TRUE(cabin_->cabinObject2.get()->active_self());
  EXPECT_FALSE(block().active_self());
  EXPECT_EQ(cabin_->isUnlockedString(), 1);
  EXPECT_EQ(cabin_->MaxSpawnCounter, 1) << "the build drops one rock at once";
  // An hour of ticks is not needed: 3600 frames are one minute at 60 a second. The counter must
  // have reached MaxSpawn by then and must not have gone past it.
  frames(60 * 60);
  EXPECT_EQ(cabin_->MaxSpawnCounter, cabin_->MaxSpawn);
}

TEST_F(FruitCabin, ABuiltCabinDropsItsFirstRockTwoSecondsAfterALoad) {
  keys::IsOpenArea("Area1").set(3);
  area();
  frames(110);  // 1.83 s
  EXPECT_EQ(cabin_->MaxSpawnCounter, 0);
  // 15 more frames make 125, or about 2.08 s, so the two checks stand on either side of the
  // two-second mark.
  frames(15);
  EXPECT_EQ(cabin_->MaxSpawnCounter, 1);
  Object* rock = nullptr;
  // The cabin and its rocks share one name, so the cabin's own object and the templates have to be
  // left out of the search.
  for (const auto& o : scene_const().objects())
    if (o->name == "Area1" && o.get() != &cabin_->object() && !o->is_template()) rock = o.get();
  ASSERT_NE(rock, nullptr) << "a dropped rock carries the cabin's name";
  EXPECT_FLOAT_EQ(rock->position().y, 2);
  EXPECT_LE(std::abs(rock->position().x - cabin_->object().position().x), 2.0f);
}

TEST_F(FruitCabin, TheThirteenthLiveCubeOfItsFruitUnlocksTheWorkerPads) {
  keys::IsOpenArea("Area1").set(3);
  area();
  frames(1);
  // The cubes are listed under "Strawberry", the Tag that area() gives the worker pad. Twelve must
  // leave the pad locked, so the check after them pins the threshold from below.
  for (int i = 0; i < 12; ++i) game_->SetCubeList("Strawberry", scene().create_object("Cube"));
  frames(2);
  EXPECT_EQ(keys::isAiUnLocked.get(), 0);
  EXPECT_FALSE(ai_->object().active_self());
  game_->SetCubeList("Strawberry", scene().create_object("Cube"));
  frames(2);
  // Unlocking sets a general key and also one kept under the fruit's name.
  EXPECT_EQ(keys::isAiUnLocked.get(), 1);
  EXPECT_TRUE(ai_->object().active_self());
  EXPECT_EQ(keys::AiUnLocked("Strawberry").get(), 1);
  EXPECT_TRUE(logged("isAiUnLockedStrawberry"));
}

TEST_F(FruitCabin, TheFirstWorkerWalksToOneOfTheFirstThreePlacesAndTheSecondStrengthensIt) {
  keys::IsOpenArea("Area1").set(3);
  area();
  frames(1);
  std::set<std::string> reached;
  // The tier decides the capacity: with the StartingstacksCapacity of 4 from area(), tier 1 gives
  // 4 and tier 2 gives 8.
  cabin_->Tier(1);
  cabin_->start_sequence(cabin_->AddAiAnt(ai_->AiDestPos, ai_->AiCreatePos, ai_->Tag));
  // No frame has run since start_sequence, so the ant must be made before the sequence first
  // waits.
  Object* ant = cabin_->AiAnt.get();
  ASSERT_NE(ant, nullptr);
  EXPECT_TRUE(logged("Add Ai"));
  auto* bot = ant->get_component<AiAntBot>();
  EXPECT_EQ(bot->Tag, "Strawberry");
  const Object* target = bot->EndPlace.get();
  ASSERT_NE(target, nullptr);
  // area() makes four places, with indexes 0 to 3, so an index below 3 leaves out the last one.
  EXPECT_LT(target->sibling_index(), 3u) << "the last place is never picked";
  frames(300);
  EXPECT_LT(glm::distance(ant->position(), target->position()), 0.2f);
  EXPECT_FLOAT_EQ(bot->stacksCapacity, 4);

  cabin_->Tier(2);
  // With an ant already there, the same call takes the other path and raises the capacity of the
  // existing bot.
  cabin_->start_sequence(cabin_->AddAiAnt(ai_->AiDestPos, ai_->AiCreatePos, ai_->Tag));
  EXPECT_TRUE(logged("Update Ai"));
  EXPECT_EQ(cabin_->AiAnt.get(), ant) << "no second ant";
  EXPECT_FLOAT_EQ(bot->stacksCapacity, 8);
}

TEST_F(FruitCabin, ABoughtWorkerIsMadeAgainOnEveryLoad) {
  keys::IsOpenArea("Area1").set(3);
  // The purchase is stored under the cabin's name but the tier under the fruit's name, and both
  // must be in the store before area() builds the cabin.
  keys::AiAvailable("Area1").set(1);
  keys::Tier("Strawberry").set(2);
  keys::isAiUnLocked.set(1);
  area();
  frames(1);
  Object* ant = cabin_->AiAnt.get();
  ASSERT_NE(ant, nullptr);
  EXPECT_FLOAT_EQ(ant->get_component<AiAntBot>()->stacksCapacity, 8);
  EXPECT_TRUE(ai_->object().active_self()) << "tier 2: one more to buy";
}

TEST_F(FruitCabin, ADamagedOpenStateReadsAsTheNearestWithAWarning) {
  struct Case {
    int stored, reads;
  };
  // One value lies above the range and one below it, so both ends are covered: 7 reads as 3 and -2
  // as 0.
  for (const Case c : {Case{7, 3}, Case{-2, 0}}) {
    const std::string name = "Bad" + std::to_string(c.stored);
    keys::IsOpenArea(name).set(c.stored);
    area(name, 125, {float(c.stored) * 10, 0, 0});
    frames(1);
    EXPECT_EQ(cabin_->isOpened(), c.reads);
    // The corrected value is written back, so the store no longer holds the bad one.
    EXPECT_EQ(keys::IsOpenArea(name).get(), c.reads) << "the key is mended";
    EXPECT_TRUE(logged("CabinUnlockRecruiter " + name + ": the stored open state " +
                       std::to_string(c.stored) + " is outside 0 to 3; it reads " +
                       std::to_string(c.reads)));
  }
}

TEST_F(FruitCabin, AWorkerPadWhoseFruitIsUnknownStaysHiddenWithOneWarning) {
  keys::IsOpenArea("Area1").set(3);
  keys::isAiUnLocked.set(1);
  area();
  // The tag is changed before the first frame, so the pad never runs a frame with a known fruit.
  ai_->Tag = "Banana";
  frames(30);
  EXPECT_FALSE(ai_->object().active_self());
  int warnings = 0;
  // Thirty frames would give a check made on every frame thirty chances to warn, so a count of one
  // shows that the warning is not repeated.
  for (const auto& l : log_)
    warnings += l.level == platform::LogLevel::Warning &&
                l.text.find("\"Banana\" is none of") != std::string::npos;
  EXPECT_EQ(warnings, 1);
}

}  // namespace

namespace {

TEST_F(FruitCabin, ItsArrowShowsWhileTheWalletCoversItsPrice) {
  auto& indicator = scene().create_object("Indicator").add_component<Indicator>();
  Object& arrow = scene().create_object("Arrow");
  keys::IsOpenArea("Area1").set(1);
  WalletCoins(50);
  area();
  // area() sets neither a price nor an arrow on the cabin, so the test supplies both before the
  // first arrow check.
  cabin_->PriceRecruite = 100;
  cabin_->ArrowObject = &arrow;
  cabin_->checkArrowStatus();
  EXPECT_FALSE(arrow.active_self());
  // Coins equal to the price count as enough. The arrow is then refreshed through the Indicator,
  // which is not handed the cabin here.
  WalletCoins(100);
  indicator.UpdateArrowstatus();
  EXPECT_TRUE(arrow.active_self());
  // Were the price still compared, 0 coins against 100 would hide the arrow, so its staying on
  // shows that the wallet no longer matters.
  cabin_->isUnlocked = true;
  WalletCoins(0);
  indicator.UpdateArrowstatus();
  EXPECT_TRUE(arrow.active_self()) << "a built cabin leaves its arrow alone";
}

}  // namespace
