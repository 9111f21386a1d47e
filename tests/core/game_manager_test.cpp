/*
 * Checks the game state, the fruit registry, the guide arrow, the stored tutorial index and the
 * tag list in a scene stepped with frames(). A frame is 1/60 s, so 24 frames make 0.4 s. The
 * registry tests call the manager directly, while the start-of-play tests go in through a tap or a
 * drag and read the outcome from currentGameState and the log. That second fixture builds on the
 * first and adds the screens' manager and the input manager.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/game_manager.hpp"
#include "core/input_manager.hpp"
#include "core/tag_handler.hpp"
#include "platform/input/input.hpp"
#include "soil/item.hpp"
#include "presentation/ui_manager.hpp"
#include "support/scene_fixture.hpp"

using namespace burrow;
using platform::Object;
using platform::Ref;

namespace {

class GameManagerTest : public burrow_test::SceneTest {
 protected:
  // The flag is set in the callback because creation itself acts on it: the log switch is checked
  // without running a frame, and a value set on the returned reference would come too late.
  GameManager& manager(bool debug = true) {
    return scene().create_object("GameManager").add_component<GameManager>([&](GameManager& g) {
      g.isDebugEnable = debug;
    });
  }
  // The cube is not in the registry yet: a test files it with SetCubeList, or runs 25 frames and
  // lets its Item do so.
  Object& cube(const std::string& fruit) {
    Object& c = scene().create_object("cube");
    c.add_component<Item>([&](Item& i) { i.fruitName = fruit; });
    return c;
  }
};

TEST_F(GameManagerTest, CreationSetsTheFrameRateAndTheLogSwitch) {
  manager(true);
  EXPECT_EQ(platform::target_frame_rate(), 60);
  EXPECT_TRUE(platform::log_enabled());
  // The first manager to exist holds Instance, so the scene is emptied to let the second one start
  // on its own.
  scene().clear();
  manager(false);
  EXPECT_FALSE(platform::log_enabled());
}

TEST_F(GameManagerTest, StartsInStartAndTheFirstManagerWins) {
  GameManager& first = manager();
  GameManager& second = manager();
  EXPECT_EQ(GameManager::Instance.get(), &first);
  // Without this line the Instance check would also pass if both calls had returned one and the
  // same component.
  EXPECT_NE(&second, &first);
  EXPECT_EQ(first.currentGameState, GameStat::START);
}

TEST_F(GameManagerTest, RegistryFilesCubesUnderTheirFruit) {
  GameManager& gm = manager();
  const char* fruits[] = {"StrawberryInit", "Strawberry", "Kiwi", "Apple", "Pear", "PearTwo"};
  for (const char* f : fruits) {
    Object& c = cube(f);
    // No frame runs in this loop, so the cube's Item does not file it a second time. If two names
    // shared a list, such as "Strawberry" and "StrawberryInit", the later one would find two cubes
    // and fail the size check.
    gm.SetCubeList(f, c);
    auto* list = gm.FruitList(f);
    ASSERT_NE(list, nullptr) << f;
    ASSERT_EQ(list->size(), 1u) << f;
    EXPECT_EQ((*list)[0].get(), &c);
  }
  // Names are exact: a near miss or another fruit selects nothing.
  for (const char* other : {"Cherry", "apple", "Pear ", ""}) {
    gm.SetCubeList(other, cube(other));
    EXPECT_EQ(gm.FruitList(other), nullptr) << other;
  }
  // The sizes are read again to show that the unknown names did not end up in a neighbouring list.
  for (const char* f : fruits) EXPECT_EQ(gm.FruitList(f)->size(), 1u) << f;
}

TEST_F(GameManagerTest, RemoveCubeTakesTheFirstOccurrenceByItsItemsFruit) {
  GameManager& gm = manager();
  Object& a = cube("Kiwi");
  Object& b = cube("Kiwi");
  gm.SetCubeList("Kiwi", a);
  gm.SetCubeList("Kiwi", b);
  // The same cube may be filed twice. The list is now a, b, a, and one removal takes index 0 and
  // leaves b, a.
  gm.SetCubeList("Kiwi", a);
  gm.RemoveCube(a);
  ASSERT_EQ(gm.Kiwi.size(), 2u);
  EXPECT_EQ(gm.Kiwi[0].get(), &b);
  EXPECT_EQ(gm.Kiwi[1].get(), &a);
  Object& stranger = cube("Kiwi");
  gm.RemoveCube(stranger);  // not registered: nothing
  // "Cherry" has no list to search, and the bare object below has no Item to read a fruit from.
  // Both removals must leave the two entries alone.
  Object& cherry = cube("Cherry");
  gm.RemoveCube(cherry);
  Object& bare = scene().create_object("no item");
  gm.RemoveCube(bare);
  EXPECT_EQ(gm.Kiwi.size(), 2u);
}

TEST_F(GameManagerTest, ItemRegistersWhenItBecomesPickable) {
  GameManager& gm = manager();
  Object& c = cube("Apple");
  Item& item = *c.get_component<Item>();
  // At 24/60 = 0.4 s the cube is still not pickable; the flag and the registration come together
  // on the 25th frame.
  frames(24);  // 0.4 s
  EXPECT_FALSE(item.isPickable);
  EXPECT_TRUE(gm.Apple.empty());
  frames(1);
  EXPECT_TRUE(item.isPickable);
  ASSERT_EQ(gm.Apple.size(), 1u);
  EXPECT_EQ(gm.Apple[0].get(), &c);
}

TEST_F(GameManagerTest, TargetPlaceNeverPicksTheLastPlace) {
  GameManager& gm = manager();
  for (int i = 0; i < 3; ++i) gm.Places.emplace_back(&scene().create_object("place"));
  std::set<Object*> seen;
  // With two reachable places, 500 draws make it practically certain that both turn up, so the set
  // shows the whole range and not just a lucky part of it.
  for (int i = 0; i < 500; ++i) seen.insert(gm.TargetPlace());
  EXPECT_EQ(seen, (std::set<Object*>{gm.Places[0].get(), gm.Places[1].get()}));

  gm.Places.resize(1);
  EXPECT_EQ(gm.TargetPlace(), gm.Places[0].get()) << "one place: the range 0..0 gives it";
  gm.Places.clear();
  EXPECT_EQ(gm.TargetPlace(), nullptr);
}

TEST_F(GameManagerTest, GuideArrowHidesWithoutATargetAndAimsAtIt) {
  GameManager& gm = manager();
  Object& arrow = scene().create_object("arrow");
  arrow.set_position({0, 2, 0});
  Object& aim = scene().create_object("aim");
  Object& target = scene().create_object("target");
  target.set_position({4, 7, 0});
  gm.TutArrow_ = &arrow;
  gm.TargetObj = &aim;
  gm.ArrowTarget = &target;
  frames(1);
  EXPECT_TRUE(arrow.active_self());
  EXPECT_NEAR(aim.local_position().x, 4, 1e-5);
  // The aim takes the target's x but keeps height 2, so the arrow turns level and its forward x is
  // 1. Aimed at the real height 7, the direction (4, 5, 0) would give about 0.62.
  EXPECT_NEAR(aim.local_position().y, 2, 1e-5) << "aimed at the arrow's own height";
  EXPECT_NEAR(arrow.forward().x, 1, 1e-5);

  gm.ArrowTarget = nullptr;
  frames(1);
  EXPECT_FALSE(arrow.active_self());
}

TEST_F(GameManagerTest, TutorialIndexLivesInTheStore) {
  GameManager& gm = manager();
  EXPECT_EQ(gm.TutIndx(), 0);
  // Reading gives 0 without creating the key, so a fresh save stays empty until an index is set.
  EXPECT_FALSE(store().has_key("Tutorial_Queen"));
  gm.TutIndx(3);
  EXPECT_EQ(store().get_int("Tutorial_Queen"), 3);
  store().set_int("Tutorial_Queen", 5);
  EXPECT_EQ(gm.TutIndx(), 5) << "read on every access, no stale copy";
}

TEST(TagHandler, HoldsEveryTagOnceAndExactly) {
  std::set<std::string_view> unique(TagHandler::All.begin(), TagHandler::All.end());
  // A set drops duplicates, so a tag listed twice would make it smaller than the list.
  EXPECT_EQ(unique.size(), TagHandler::All.size());
  // The tags are compared letter for letter, odd spellings included, so tidying one up in the
  // handler fails here.
  EXPECT_EQ(TagHandler::BreackItemTag, "Breackable");
  EXPECT_EQ(TagHandler::CashDipositTag, "CashDiposit");
  EXPECT_EQ(TagHandler::MultiplyTag, "Multiplier");
  EXPECT_TRUE(TagHandler::IsKnown("Antplacement"));
  EXPECT_FALSE(TagHandler::IsKnown("player"));
}

class StartOfPlay : public GameManagerTest {
 protected:
  // Runs before each test body on a fresh fixture, so the three pointers belong to that test's
  // scene alone.
  void SetUp() override {
    gm = &manager();
    ui = &scene().create_object("UiManager").add_component<UiManager>();
    input = &scene().create_object("InputManager").add_component<InputManager>();
  }
  GameManager* gm = nullptr;
  UiManager* ui = nullptr;
  InputManager* input = nullptr;
};

TEST_F(StartOfPlay, TapMovesThroughTransitionToPlaying) {
  Object& start_screen = scene().create_object("start");
  Object& play_screen = scene().create_object("play");
  play_screen.set_active(false);
  ui->StartScreen.ScreenObject = &start_screen;
  ui->GamePlayScreen.ScreenObject = &play_screen;
  frames(1);
  ui->TapToPlay();
  EXPECT_EQ(gm->currentGameState, GameStat::TRANSITION);
  EXPECT_TRUE(logged("Tap ToPlay"));
  ASSERT_EQ(log_.back().level, platform::LogLevel::Error);
  frames(11);  // 0.183 s
  EXPECT_EQ(gm->currentGameState, GameStat::TRANSITION);
  frames(1);   // 0.2 s after the tap
  EXPECT_EQ(gm->currentGameState, GameStat::PLAYING);
  // The state and the screens run on separate delays: play begins after 12 frames, and the start
  // screen stays up for another 18.
  EXPECT_TRUE(start_screen.active_self());
  frames(18);  // 0.5 s: the screens swap
  EXPECT_FALSE(start_screen.active_self());
  EXPECT_TRUE(play_screen.active_self());
}

TEST_F(StartOfPlay, TapOutsideStartChangesNothing) {
  gm->currentGameState = GameStat::PLAYING;
  ui->TapToPlay();
  // A full second outlasts both the 0.2 s and the 0.5 s delay, so a late change would show as
  // well.
  frames(60);
  EXPECT_EQ(gm->currentGameState, GameStat::PLAYING);
  EXPECT_FALSE(logged("Tap ToPlay"));
  gm->currentGameState = GameStat::START;
  ui->TapToPlay();
  ui->TapToPlay();  // the second tap finds TRANSITION
  const auto texts = log_texts();
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Tap ToPlay"), 1);
}

TEST_F(StartOfPlay, DragStartsPlayOnlyInSlideModeAndPastTheThreshold) {
  struct Case {
    StartButton mode;
    GameStat state;
    platform::Vec2 drag;
    GameStat after;
    int drag_lines;
  };
  // Two limits are at work. In START a drag must be longer than 0.1 to begin play, though a
  // shorter one is still logged. In PLAYING 0.2 is logged and 0.19 is not.
  const Case cases[] = {
      {StartButton::SLIDE, GameStat::START, {0.1f, 0}, GameStat::START, 1},
      {StartButton::SLIDE, GameStat::START, {0, 0.11f}, GameStat::TRANSITION, 1},
      {StartButton::SLIDE, GameStat::START, {0.06f, 0.08f}, GameStat::START, 1},  // length 0.1
      {StartButton::SIMPLE, GameStat::START, {1, 1}, GameStat::START, 0},
      {StartButton::SIMPLE, GameStat::PLAYING, {1, 1}, GameStat::PLAYING, 0},
      {StartButton::SLIDE, GameStat::PLAYING, {0.2f, 0}, GameStat::PLAYING, 1},
      {StartButton::SLIDE, GameStat::PLAYING, {0.19f, 0}, GameStat::PLAYING, 0},
      {StartButton::SLIDE, GameStat::TRANSITION, {5, 5}, GameStat::TRANSITION, 0},
      {StartButton::SLIDE, GameStat::OVER, {5, 5}, GameStat::OVER, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode) << " state "
                                    << to_string(c.state) << " drag " << c.drag.x << ","
                                    << c.drag.y);
    log_.clear();
    ui->currentStartButton = c.mode;
    // No frame runs in the loop, so the delayed step to PLAYING begun by the second row cannot
    // overwrite the state of a later row.
    gm->currentGameState = c.state;
    input->DragInput(c.drag);
    EXPECT_EQ(gm->currentGameState, c.after);
    int lines = 0;
    // rfind with position 0 matches only at the start of the text, and the comparison adds 1 for
    // each such line.
    for (const auto& t : log_texts()) lines += t.rfind("draging Mag", 0) == 0;
    EXPECT_EQ(lines, c.drag_lines);
  }
  log_.clear();
  ui->currentStartButton = StartButton::SLIDE;
  gm->currentGameState = GameStat::PLAYING;
  input->DragInput({0.5f, -0.25f});
  EXPECT_TRUE(logged("draging Mag(0.50, -0.25)"));
}

TEST_F(StartOfPlay, APointerDragOffTheButtonsStartsPlayInSlideMode) {
  auto& pointer = scene().add_system<platform::Input>();
  ui->currentStartButton = StartButton::SLIDE;
  pointer.script().drag(0.1, {540, 900}, {540, 600}, 0.4f);
  // Five frames are 0.083 s, which is before the 0.1 given to the script.
  frames(5);
  EXPECT_EQ(gm->currentGameState, GameStat::START) << "before the drag";
  frames(20);
  // Only leaving START is checked, because by now the state may be TRANSITION or already PLAYING.
  EXPECT_NE(gm->currentGameState, GameStat::START) << "the drag reached the manager";
}

}  // namespace
