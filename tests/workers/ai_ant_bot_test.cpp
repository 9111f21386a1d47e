/*
 * Plays the worker ant's round of searching for a cube of its fruit, walking to it, stacking a
 * copy and selling the stack, along with the ways that round can break off. Each test calls
 * level() first, which builds the ground's navigation mesh, then far_leader(), and then copies a
 * worker from a template. Time passes only through frames() and run_until(), so the numbers of
 * frames are part of what is tested. Results are read from the bot's public fields, the wallet,
 * the level and the captured log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/game_manager.hpp"
#include "worker_fixture.hpp"

using namespace burrow;
using platform::Object;
using platform::Vec3;

namespace {

class WorkerAnt : public burrow_test::WorkerTest {
 protected:
  // A cube of `fruit` at `at`, registered once pickable.
  Object& fruit_cube(const std::string& fruit, Vec3 at, float price = 1) {
    // Unlike the fixture's apple(), this takes the fruit's name, so a test can put out a cube that
    // the worker must ignore or wait for.
    Object& c = scene().create_object("Cube");
    c.tag = "Item1";
    c.set_position(at);
    c.add_component<Item>([&](Item& i) {
      i.fruitName = fruit;
      i.priceForCube = price;
      i.Zonename = "Zone1";
    });
    c.add_component<platform::MeshRenderer>();
    return c;
  }
  // Frames until `done` holds or `limit` seconds pass; true when it held.
  bool run_until(const std::function<bool()>& done, double limit) {
    // Counts 60 frames to the second, so a limit of 1.5 allows 90 frames. The condition is checked
    // before each frame and once more after the last one, so a result reached in the final frame
    // still counts.
    for (int f = 0; f < static_cast<int>(limit * 60); ++f) {
      if (done()) return true;
      frames(1);
    }
    return done();
  }
  // `n` carried copies priced 1, 2, ... (times `scale`) on the worker's back.
  void load(AiAntBot& bot, int n, float scale = 1) {
    // The last copy is the dearest: n = 2 with scale 2.5 gives 2.5 and then 5, which lets a sale
    // show the order in which copies leave.
    for (int i = 1; i <= n; ++i) {
      Object& copy = scene().create_object("Copy", bot.StackParent.get());
      copy.add_component<ItemDummy>(
          [&](ItemDummy& d) { d.priceForCube = static_cast<float>(i) * scale; });
      // The bag is filled directly, without a pick-up, so isBagFull is not touched here.
      bot.BagObjects.emplace_back(&copy);
    }
  }
};

TEST_F(WorkerAnt, WithNoCubeOfItsFruitItRestsAndLeavesAtTheSearchAfterOneAppears) {
  level();
  far_leader();
  fruit_cube("Apple", {2, 0.25f, 2});
  Object& rest = scene().create_object("EndPlace");
  rest.set_position({-6, 0, 4});
  AiAntBot& bot = worker(worker_template("Kiwi"), {0, 0, 0}, &rest);
  frames(1);
  EXPECT_EQ(bot.currentstateIndex, AiAntBot::kResting) << "nothing of its fruit: it parks";
  EXPECT_TRUE(logged("target not Found"));
  // The resting place is about 7.2 units away, which takes at least 1.8 s at the template's speed
  // of 4. The limit of 6 s leaves room for turning and slowing down.
  ASSERT_TRUE(run_until([&] { return flat_distance(bot.object().position(), rest.position()) < 0.5f; }, 6));
  EXPECT_TRUE(bot.BagObjects.empty()) << "an apple is not its fruit";

  Object& kiwi = fruit_cube("Kiwi", {4, 0.25f, 4});
  frames(30);  // registered after 0.4 s; the worker waits for its search
  EXPECT_EQ(bot.currentstateIndex, AiAntBot::kResting);
  // Half a second after the cube appeared the worker was still resting, so the cube alone does not
  // wake it. The next search has to come within these 330 frames.
  ASSERT_TRUE(run_until([&] { return bot.currentstateIndex == AiAntBot::kToCube; }, 5.5));
  EXPECT_EQ(bot.target.get(), &kiwi);
}

TEST_F(WorkerAnt, ItGoesToSellWhenNothingIsLeftAndItCarriesCubes) {
  level();
  far_leader();
  AiAntBot& bot = worker(worker_template(), {0, 0, 0});
  frames(1);
  // Loaded after the opening frame, which ran with an empty bag, so that the next search finds
  // something to sell.
  load(bot, 1);
  // Its first search, with the bag holding a cube and no apple anywhere.
  frames(61);
  EXPECT_EQ(bot.currentstateIndex, AiAntBot::kToSell);
  ASSERT_NE(LevelDetails::Instance.get(), nullptr);
  // The target is the SellPoint object listed in SellArea, not the SellPlace trigger that stands
  // at the same position.
  EXPECT_EQ(bot.target.get(), LevelDetails::Instance->SellArea[0].get());
  EXPECT_TRUE(logged("Go For Sell"));
}

TEST_F(WorkerAnt, GivesUpTheLastCubeWhenTheLeaderTakesItFirst) {
  level();
  far_leader();
  Object& c = apple({10, 0.25f, 0});
  AiAntBot& bot = worker(worker_template(), {0, 0, 0});
  ASSERT_TRUE(run_until([&] { return bot.currentstateIndex == AiAntBot::kToCube; }, 1.5));
  // At speed 4, 20 frames cover at most 1.33 of the 10 units, so the worker is under way but
  // cannot have reached the cube.
  frames(20);
  ASSERT_GT(bot.object().position().x, 0.2f) << "on its way";
  // The leader's pick-up: used, unregistered, destroyed at the end of the frame.
  c.get_component<Item>()->isUsed = true;
  game_->RemoveCube(c);
  scene().destroy(c);
  frames(2);
  // EndPlace is optional. Without one the worker becomes its own target, which means it rests
  // where it stands.
  EXPECT_EQ(bot.target.get(), bot.EndPlace ? bot.EndPlace.get() : &bot.object());
  EXPECT_EQ(bot.currentstateIndex, AiAntBot::kResting);
  EXPECT_TRUE(bot.BagObjects.empty());
}

TEST_F(WorkerAnt, ACubeAlreadyTakenWhenTheWorkerArrivesIsLeftAlone) {
  level();
  far_leader();
  Object& c = apple({1.5f, 0.25f, 0});
  AiAntBot& bot = worker(worker_template(), {0, 0, 0});
  ASSERT_TRUE(run_until([&] { return bot.currentstateIndex == AiAntBot::kToCube; }, 1.5));
  // Only the flag is set. The cube stays in the scene and in the registry, so the worker can still
  // arrive, and the check on arrival has to refuse it.
  c.get_component<Item>()->isUsed = true;  // taken, its destruction still to come
  // One second is enough to cover the 1.5 units, which take about 0.4 s at full speed.
  frames(60);
  EXPECT_TRUE(bot.BagObjects.empty());
  EXPECT_NE(bot.currentstateIndex, AiAntBot::kPicking);
}

TEST_F(WorkerAnt, AFullStackOfThreeSendsItToTheSellPlace) {
  level();
  far_leader();
  for (int i = 0; i < 3; ++i) apple({2.0f + static_cast<float>(i), 0.25f, 2});
  apple({6, 0.25f, 6});  // left over: the bag is full before it
  AiAntBot& bot = worker(worker_template("Apple", 3), {0, 0, 0});
  ASSERT_TRUE(run_until([&] { return bot.isBagFull; }, 30));
  EXPECT_EQ(bot.BagObjects.size(), 3u);
  // The third copy's flight ends, then it walks to the sell place.
  ASSERT_TRUE(run_until([&] { return bot.currentstateIndex == AiAntBot::kToSell; }, 2));
  EXPECT_TRUE(logged("bag full go for sell"));
  EXPECT_EQ(bot.target.get(), LevelDetails::Instance->SellArea[0].get());
  const Object& stack = *bot.StackParent;
  ASSERT_EQ(stack.child_count(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    // Copies are stacked 0.5 apart in the stack point's own space, so the three lie at heights 0,
    // 0.5 and 1, each at half scale.
    EXPECT_NEAR(stack.children()[i]->local_position().y, 0.5f * static_cast<float>(i), 1e-4f);
    EXPECT_NEAR(stack.children()[i]->local_scale().x, 0.5f, 1e-6f);
  }
  EXPECT_EQ(game_->Apple.size(), 1u) << "the three taken cubes left the registry";
}

TEST_F(WorkerAnt, TwoWorkersNeverGoForTheSameCube) {
  level();
  far_leader();
  Object& c = apple({3, 0.25f, 0});
  Object& t = worker_template();
  AiAntBot& a = worker(t, {0, 0, 0});
  AiAntBot& b = worker(t, {0, 0, 1});
  manager(t);
  frames(61);  // both searched once
  // Exactly one worker may aim at the cube: 0 would mean that neither found it, 2 that both were
  // sent to it.
  const int aiming = (a.target.get() == &c ? 1 : 0) + (b.target.get() == &c ? 1 : 0);
  EXPECT_EQ(aiming, 1);
  ASSERT_TRUE(run_until([&] { return a.BagObjects.size() + b.BagObjects.size() == 1; }, 10));
  const AiAntBot& idle = a.BagObjects.empty() ? a : b;
  frames(120);
  EXPECT_EQ(idle.currentstateIndex, AiAntBot::kResting) << "nothing left for the other one";
  EXPECT_TRUE(idle.BagObjects.empty());
  // Both texts are counted together, so a second pick-up would show whichever of the two it
  // logged.
  const auto texts = log_texts();
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "CubeCall1") +
                std::count(texts.begin(), texts.end(), "CubeCall2"),
            1) << "one cube, one pick-up";
}

TEST_F(WorkerAnt, ASalePaysEachCopyAndTheLevelCoinValueThroughTheLeadersPayment) {
  level();
  PlayerController3D& leader = far_leader();
  levels_->CoinValueUpdate = 3;
  AiAntBot& bot = worker(worker_template("Apple", 5), {0, 0, 0});
  frames(1);
  load(bot, 2, 2.5f);  // prices 2.5 and 5
  const float coins = wallet_->TotalCoins();
  Object& place = *scene().find("SellPlace");
  // The trigger is entered by hand, so the sale starts at a known frame and needs no walk to the
  // sell place.
  bot.PTriggerEnter(place);
  bot.PTriggerEnter(place);  // still selling: ignored
  EXPECT_TRUE(bot.isSelling);
  frames(3);
  EXPECT_FLOAT_EQ(wallet_->TotalCoins(), coins + 5) << "the last copy leaves first";
  frames(6);
  EXPECT_FLOAT_EQ(wallet_->TotalCoins(), coins + 7.5f);
  // The level's coins grow by CoinValueUpdate for each copy, 2 * 3 = 6, while the wallet grows by
  // the copies' prices, 5 + 2.5 = 7.5.
  EXPECT_FLOAT_EQ(levels_->currentCoin, 6) << "CoinValueUpdate per copy";
  EXPECT_FLOAT_EQ(bot.cashcount, 6);
  frames(6);
  EXPECT_FALSE(bot.isSelling);
  // Both copies landed on the pile, where the queen has begun to eat them.
  EXPECT_EQ(leader.CubeSellBag->child_count() + static_cast<std::size_t>(leader.cubeEaten), 2u);
  EXPECT_EQ(leader.cubeSoled + leader.cubeEaten, 2);
  EXPECT_TRUE(bot.BagObjects.empty());
  // This makes 115 frames since the trigger, still short of 2 s. The last copy was paid by frame
  // 9, so its 2 s end by about frame 129, and the 25 frames below go on to 140.
  frames(100);
  EXPECT_FLOAT_EQ(bot.cashcount, 6) << "it waits 2 s after the last copy";
  frames(25);
  EXPECT_FLOAT_EQ(bot.cashcount, 0);
  EXPECT_FALSE(bot.isBagFull);
}

TEST_F(WorkerAnt, PassingTheSellPlaceWithAnEmptyBagKeepsItsWalk) {
  level();
  far_leader();
  AiAntBot& bot = worker(worker_template(), {0, 0, 0});
  frames(1);
  bot.PTriggerEnter(*scene().find("SellPlace"));
  EXPECT_FALSE(bot.isSelling);
}

TEST_F(WorkerAnt, WalksToACubeCollectsAndSellsItOnItsOwn) {
  level();
  far_leader();
  levels_->CoinValueUpdate = 1;
  apple({4, 0.25f, 3}, 7);
  AiAntBot& bot = worker(worker_template("Apple", 3), {0, 0, 0});
  const float coins = wallet_->TotalCoins();
  ASSERT_TRUE(run_until([&] { return wallet_->TotalCoins() > coins; }, 30));
  // The wallet gains only the cube's price of 7. The CoinValueUpdate of 1 goes to the level's own
  // count.
  EXPECT_FLOAT_EQ(wallet_->TotalCoins(), coins + 7);
  // The sell box reaches 1.3 to each side, so its corner is about 1.84 from the centre. With the
  // worker's touch radius of 0.35 that makes 2.19, just under the bound.
  EXPECT_LT(flat_distance(bot.object().position(), kSellAt), 2.3f) << "it sold at the sell place";
}

// One way to break a worker. spoil runs on the finished template before the worker is copied from
// it, so the copy starts with the part already missing.
struct BadWorker {
  const char* name;
  std::function<void(Object&)> spoil;
  const char* warning;  // a part of the one warning line
};

TEST_F(WorkerAnt, AWorkerMissingAPartWarnsOnceAndStaysWhereItIs) {
  const BadWorker cases[] = {
      {"no agent", [](Object& t) { t.get_component<AiAntBot>()->path = nullptr; },
       "has no NavAgent"},
      {"no copy template", [](Object& t) { t.get_component<AiAntBot>()->CubeDummy = nullptr; },
       "has no CubeDummy"},
      {"no fruit", [](Object& t) { t.get_component<AiAntBot>()->Tag = "Banana"; }, "which is no fruit"},
  };
  level();
  far_leader();
  apple({2, 0.25f, 0});
  for (const BadWorker& c : cases) {
    SCOPED_TRACE(c.name);
    // Workers of earlier cases stay in the scene. With the log emptied, a warning repeated by one
    // of them would raise the count above 1 as well.
    log_.clear();
    // Clearing path is not enough for the first case: the template must also be built without the
    // NavAgent component. The other cases set this back to true.
    with_agent_ = std::string(c.name) != "no agent";
    AiAntBot& bot = worker(worker_template("Apple", 3, c.spoil), {0, 0, 0});
    frames(180);
    EXPECT_EQ(warnings(), 1) << warning_texts();
    EXPECT_NE(warning_texts().find(c.warning), std::string::npos) << warning_texts();
    EXPECT_LT(flat_distance(bot.object().position(), {0, 0, 0}), 1e-4f);
    EXPECT_TRUE(bot.BagObjects.empty());
  }
}

TEST_F(WorkerAnt, WithoutStackPointItStacksOnItsBodyAfterOneWarning) {
  level();
  far_leader();
  apple({2, 0.25f, 0});
  AiAntBot& bot = worker(worker_template("Apple", 3, [](Object& t) {
                           t.get_component<AiAntBot>()->StackParent = nullptr;
                         }), {0, 0, 0});
  ASSERT_TRUE(run_until([&] { return bot.BagObjects.size() == 1; }, 10));
  EXPECT_EQ(bot.StackParent.get(), &bot.object());
  EXPECT_TRUE(logged("worker ant Worker has no StackParent: cubes stack on its body"));
}

TEST_F(WorkerAnt, WithoutSellPlaceAFullWorkerKeepsItsCubesAndRests) {
  // The SellPlace object is still made, but SellArea stays empty, so the worker has no sell
  // target.
  level(2, false);
  far_leader();
  apple({2, 0.25f, 0});
  AiAntBot& bot = worker(worker_template("Apple", 1), {0, 0, 0});
  ASSERT_TRUE(run_until([&] { return bot.isBagFull; }, 10));
  frames(12 * 60);  // two more searches
  EXPECT_EQ(bot.currentstateIndex, AiAntBot::kResting);
  EXPECT_EQ(bot.BagObjects.size(), 1u);
  // The searches go on for 12 s, yet the missing sell place is reported once, not at each search.
  EXPECT_EQ(warnings(), 1) << warning_texts();
}

}  // namespace

namespace {

TEST_F(WorkerAnt, ATierLookRecoloursTheWorkerButNotTheCubesItCarries) {
  level();
  far_leader();
  AiAntBot& bot = worker(worker_template("Apple", 3, [this](Object& t) {
                           Object& model = scene().create_object("Model", &t);
                           model.add_component<platform::MeshRenderer>();
                         }), {0, 0, 0});
  frames(1);
  // The copy hangs below StackParent and so inside the worker's own hierarchy. A recolouring that
  // took in every child renderer would change it too.
  Object& copy = scene().create_object("Copy", bot.StackParent.get());
  auto& cube_look = copy.add_component<platform::MeshRenderer>(
      [](platform::MeshRenderer& r) { r.set_material("Apple"); });
  // A copy of the material from before SetLook, so that the last check compares with the old look
  // and not with the renderer itself.
  const platform::Material apple = cube_look.material;
  platform::Material tier2;
  tier2.name = "AntWorker2";
  bot.SetLook(tier2);
  const auto* model = scene().find("Model")->get_component<platform::MeshRenderer>();
  EXPECT_EQ(model->material, tier2);
  EXPECT_EQ(cube_look.material, apple);
}

}  // namespace
