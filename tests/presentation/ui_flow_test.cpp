/*
 * Checks the screen flow that UiManager runs together with GameManager and LevelManager: start,
 * play, win and game over, the settings switches, the level map and the goal bar. FlowScene()
 * writes a small scene as JSON, and Load() reads it, picks up the manager instances and runs one
 * frame so that their start code has finished. Tests then press buttons by calling UiManager
 * methods, run frames to let delays pass, and read game state, active objects and the saved store.
 * Saved values that should affect the start must be stored before Load().
 */
#include <gtest/gtest.h>

#include <string>

#include "core/game_manager.hpp"
#include "core/progress_keys.hpp"
#include "economy/power_settings.hpp"
#include "game_types.hpp"
#include "levels/level_item_data.hpp"
#include "levels/level_manager.hpp"
#include "platform/app/engine_systems.hpp"
#include "platform/audio/sounds.hpp"
#include "platform/data/resources.hpp"
#include "platform/data/type_registry.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_text.hpp"
#include "presentation/ui_manager.hpp"
#include "support/scene_fixture.hpp"

using namespace burrow;

namespace {

// The screens, the settings pop-up, the haptic switch, the progress bar and a five-level map, as
// a scene file wires them. The two map entry originals stay switched off.
std::string FlowScene(const std::string& mode, int level_count) {
  // The mode and the level count are spliced between raw string pieces. Several numbers here are
  // relied on by the tests: RequireCoin 10 is the goal, the starting dig speed 4 is what a restart
  // returns to, and the EndDelay values of 0.25 s decide how many frames a screen stays up after
  // closing.
  return R"({"objects": [
  {"name": "GameManager", "components": [{"type": "GameManager"}]},
  {"name": "TutorialManager", "components": [{"type": "TutorialManager"}]},
  {"name": "PowerSettings", "components": [{"type": "PowerSettings",
    "startingAntDigSpeedCount": 4}]},
  {"name": "LevelManager", "components": [{"type": "LevelManager", "Maxlevels": 5,
    "loadLevelOnAwake": false, "RequireCoin": 10, "LevelCoinUpdate": [],
    "LevelClipperUpdate": [], "NextLevelUpdate": []}]},
  {"id": "ui", "name": "UiManager", "components": [{"type": "UiManager",
    "currentStartButton": ")" + mode + R"(",
    "StartScreen": {"ScreenObject": {"ref": "start"}},
    "GamePlayScreen": {"ScreenObject": {"ref": "play"}, "EndDelay": 0.25},
    "GameWinScreen": {"ScreenObject": {"ref": "win"}},
    "GameOverScreen": {"ScreenObject": {"ref": "over"}},
    "SettingScreen": {"ScreenObject": {"ref": "settings"}, "EndDelay": 0.25},
    "startBtnObjectSimple": [{"ref": "tap-hint"}], "startBtnObjectSlide": [{"ref": "slide-hint"}],
    "HapticImg": {"ref": "haptic"}, "HapticOnSprite": "HapticOn", "HapticOffSprite": "HapticOff",
    "SoundImg": {"ref": "sound"}, "SoundOnSprite": "SoundOn", "SoundOffSprite": "SoundOff",
    "WinParticleObject": [{"ref": "confetti"}],
    "ProgressImage": {"ref": "bar"}, "ProgressStarImage": {"ref": "star"},
    "YelloProgressSprite": "BarYellow", "YelloStarSprite": "StarYellow",
    "MapScreen": {"ref": "map"}, "LevelCount": )" + std::to_string(level_count) + R"(,
    "LevelEntryL": {"ref": "entry-l"}, "LevelEntryR": {"ref": "entry-r"},
    "LevelItemParent": {"ref": "entries"}, "levelItemHeader": ["Plain", "Passed"]}]},
  {"id": "start", "name": "StartScreen", "children": [
    {"id": "tap-hint", "name": "TapHint"}, {"id": "slide-hint", "name": "SlideHint"}]},
  {"id": "play", "name": "PlayScreen", "active": false, "children": [
    {"id": "bar", "name": "Bar", "components": [{"type": "UiImage", "sprite": "BarGrey",
      "fillMethod": "Horizontal"}]},
    {"id": "star", "name": "Star", "components": [{"type": "UiImage", "sprite": "StarGrey"}]}]},
  {"id": "win", "name": "WinScreen", "active": false},
  {"id": "over", "name": "OverScreen", "active": false},
  {"id": "confetti", "name": "Confetti", "active": false},
  {"id": "settings", "name": "Settings", "active": false},
  {"id": "haptic", "name": "HapticIcon", "components": [{"type": "UiImage"}]},
  {"id": "sound", "name": "SoundIcon", "components": [{"type": "UiImage"}]},
  {"id": "map", "name": "Map", "active": false, "children": [{"id": "entries", "name": "Entries"}]},
  {"id": "entry-l", "name": "EntryL", "active": false, "components": [{"type": "LevelItemData",
     "levelNumber": {"ref": "entry-l/number"}, "MapLevelHeader": {"ref": "entry-l/header"},
     "TravelButton": {"ref": "entry-l/travel"}, "TravelRoad": {"ref": "entry-l/road"}}],
   "children": [
     {"id": "entry-l/number", "name": "Number", "components": [{"type": "UiText"}]},
     {"id": "entry-l/header", "name": "Header", "components": [{"type": "UiImage"}]},
     {"id": "entry-l/travel", "name": "Travel", "active": false},
     {"id": "entry-l/road", "name": "Road", "active": false}]},
  {"id": "entry-r", "name": "EntryR", "active": false, "components": [{"type": "LevelItemData",
     "levelNumber": {"ref": "entry-r/number"}, "MapLevelHeader": {"ref": "entry-r/header"},
     "TravelButton": {"ref": "entry-r/travel"}, "TravelRoad": {"ref": "entry-r/road"}}],
   "children": [
     {"id": "entry-r/number", "name": "Number", "components": [{"type": "UiText"}]},
     {"id": "entry-r/header", "name": "Header", "components": [{"type": "UiImage"}]},
     {"id": "entry-r/travel", "name": "Travel", "active": false},
     {"id": "entry-r/road", "name": "Road", "active": false}]}
]})";
}

// The type registry and the engine systems are set up once per test, while a scene may be loaded
// more than once. Resources gets an empty asset root because the scene comes from text.
class Flow : public burrow_test::SceneTest {
 protected:
  Flow() {
    platform::register_engine_types(registry_);
    register_game_types(registry_);
    registry_.install();
    platform::install_engine_systems(scene());
    resources_ = &scene().add_system<platform::Resources>(scene(), registry_, "");
  }
  void Load(const std::string& mode = "SIMPLE", int level_count = 4) {
    const platform::LoadResult r = resources_->load_text(FlowScene(mode, level_count), "flow.json");
    // ASSERT_TRUE returns from Load() alone, before the manager pointers are set, and it needs a
    // function that returns void.
    ASSERT_TRUE(r.ok()) << r.error_text();
    // Read again on every load, because a test that clears the scene gets new managers with the
    // next one.
    ui_ = UiManager::Instance.get();
    gm_ = GameManager::Instance.get();
    levels_ = LevelManager::Instance.get();
    frames(1);
  }
  // Switched-off objects too: the first live one of that name.
  platform::Object& named(std::string_view name) {
    // Skips empty slots and template objects, so a search for a name does not end on the original
    // a copy was made from.
    for (const auto& o : scene().objects())
      if (o && o->name == name && !o->is_template()) return *o;
    ADD_FAILURE() << "no object " << name;
    // A reference has to be returned even when nothing matched. The failure is already recorded,
    // and the first object only lets the test run on.
    return *scene().objects().front();
  }
  // Takes the parents into account: an object that is itself switched on counts as inactive under
  // a hidden screen.
  bool active(const char* name) { return named(name).active_in_hierarchy(); }
  const LevelItemData& entry(int i) {
    const std::vector<platform::Ref<LevelItemData>>& entries = ui_->lDatas;
    // at() throws for an index outside the list, so a map that came out too short stops the test
    // here.
    return *entries.at(static_cast<std::size_t>(i)).get();
  }
  std::string header(int i) { return entry(i).MapLevelHeader->sprite; }

  platform::TypeRegistry registry_;
  platform::Resources* resources_ = nullptr;
  UiManager* ui_ = nullptr;
  GameManager* gm_ = nullptr;
  LevelManager* levels_ = nullptr;
};

TEST_F(Flow, TapToPlayRunsOnceFromStartAndSwapsTheScreens) {
  Load();
  ui_->TapToPlay();
  EXPECT_EQ(gm_->currentGameState, GameStat::TRANSITION);
  EXPECT_TRUE(logged("Tap ToPlay"));
  frames(6);  // 0.1 s: a second tap while the first is under way changes nothing
  ui_->TapToPlay();
  EXPECT_EQ(gm_->currentGameState, GameStat::TRANSITION);
  // Together with the six frames before, 13 frames or about 0.217 s have passed, just beyond the
  // 0.2 s transition.
  frames(7);  // past 0.2 s
  EXPECT_EQ(gm_->currentGameState, GameStat::PLAYING);
  EXPECT_TRUE(active("StartScreen"));  // the start screen hides after its own 0.5 s
  // 33 frames in all, or 0.55 s, so the start screen's own 0.5 s is over as well.
  frames(20);
  EXPECT_FALSE(active("StartScreen"));
  EXPECT_TRUE(active("PlayScreen"));
  // A tap during play must not start the transition again.
  ui_->TapToPlay();
  EXPECT_EQ(gm_->currentGameState, GameStat::PLAYING);
}

TEST_F(Flow, TheStartModeShowsOnlyItsOwnStartObjects) {
  for (const char* mode : {"SIMPLE", "SLIDE"}) {
    SCOPED_TRACE(mode);
    Load(mode);
    const bool slide = std::string(mode) == "SLIDE";
    EXPECT_EQ(active("TapHint"), !slide);
    EXPECT_EQ(active("SlideHint"), slide);
    // Cleared before the next mode is loaded: named() returns the first match, which would
    // otherwise be an object of the earlier scene.
    scene().clear();
  }
}

TEST_F(Flow, TheHapticSwitchStoresTheMuteFlagUnderItsInvertedKey) {
  Load();
  auto& icon = *named("HapticIcon").get_component<platform::UiImage>();
  EXPECT_FALSE(store().has_key("isHapticOn"));  // first run: haptics play
  EXPECT_EQ(icon.sprite, "HapticOn");
  ui_->OnHapticPressed();
  // The stored value means muted: 1 after switching off and 0 after switching on. The fallback of
  // -1 tells a missing key apart from a stored 0.
  EXPECT_EQ(store().get_int("isHapticOn", -1), 1);
  EXPECT_EQ(icon.sprite, "HapticOff");
  EXPECT_TRUE(logged("Haptic off"));
  ui_->OnHapticPressed();
  EXPECT_EQ(store().get_int("isHapticOn", -1), 0);
  EXPECT_EQ(icon.sprite, "HapticOn");
  EXPECT_TRUE(logged("Haptic on"));
}

TEST_F(Flow, TheSoundSwitchMutesTheGameAndTheSaveKeepsItForTheNextScene) {
  Load();
  auto* sounds = scene().system<platform::Sounds>();
  ASSERT_NE(sounds, nullptr);
  EXPECT_FALSE(store().has_key("SoundMuted"));  // first run: sound plays
  EXPECT_FALSE(sounds->muted());
  EXPECT_EQ(named("SoundIcon").get_component<platform::UiImage>()->sprite, "SoundOn");
  ui_->OnSoundPressed();
  EXPECT_EQ(store().get_int("SoundMuted", -1), 1);
  EXPECT_TRUE(sounds->muted());
  EXPECT_EQ(named("SoundIcon").get_component<platform::UiImage>()->sprite, "SoundOff");

  sounds->set_muted(false);  // a fresh program: the engine starts unmuted
  // The test goes on using sounds after this, so it relies on clear() removing the objects but
  // keeping the scene's systems.
  scene().clear();
  Load();
  EXPECT_TRUE(sounds->muted()) << "the scene's start applies the saved switch";
  EXPECT_EQ(named("SoundIcon").get_component<platform::UiImage>()->sprite, "SoundOff");
  ui_->OnSoundPressed();
  EXPECT_EQ(store().get_int("SoundMuted", -1), 0);
  EXPECT_FALSE(sounds->muted());
}

TEST_F(Flow, TheSettingsPopUpHidesAfterItsCloseDelay) {
  Load();
  ui_->TapToSetting();
  EXPECT_TRUE(active("Settings"));
  ui_->TapToSettingClose();
  // The close delay is 0.25 s, or 15 frames. After 10 the pop-up is still up, and after 20 it is
  // gone.
  frames(10);
  EXPECT_TRUE(active("Settings"));
  frames(10);
  EXPECT_FALSE(active("Settings"));
}

TEST_F(Flow, TheMapHoldsOneEntryPerLevelInOrderWithPassedHeaders) {
  // Stored before Load() because the map is built when the scene starts. The index counts from 0,
  // so levels 0 and 1 are passed, and level 2, the current one, is still plain.
  store().set_int("CurrentLevelIndex", 2);
  Load();
  const std::vector<platform::Ref<LevelItemData>>& entries = ui_->lDatas;
  // LevelCount is 4, yet there are five entries: the count is the last index, and the map runs
  // from 0 up to and including it.
  ASSERT_EQ(entries.size(), 5u);
  const char* expected[] = {"Passed", "Passed", "Plain", "Plain", "Plain"};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(entry(i).levelNumber->text, std::to_string(i + 1));
    EXPECT_EQ(header(i), expected[i]);
    EXPECT_TRUE(entry(i).object().active_in_hierarchy() || !active("Map"));
    // Odd levels take the left-hand entry.
    EXPECT_EQ(entry(i).object().name, i % 2 != 0 ? "EntryL" : "EntryR");
  }
  ui_->ExecuteMap(true);
  EXPECT_TRUE(active("Map"));
  ui_->ExecuteMap(false);
  EXPECT_FALSE(active("Map"));
}

TEST_F(Flow, AMapPastTheLastTemplateStopsAtItWithAWarning) {
  Load("SIMPLE", 9);
  const std::vector<platform::Ref<LevelItemData>>& entries = ui_->lDatas;
  // A count of 9 would ask for ten entries. Five are kept, as many as Maxlevels allows in the
  // scene.
  EXPECT_EQ(entries.size(), 5u);
  EXPECT_TRUE(logged("UiManager: LevelCount 9 is past the last level template; the map stops at level 5"));
}

TEST_F(Flow, AMissingEntryTemplateLeavesTheMapEmptyWithAWarning) {
  Load();
  ui_->LevelEntryL = {};
  // The map from Load() is already there, and this builds it a second time. With one of the two
  // templates gone the list must end up empty, neither keeping the old entries nor filling only
  // the places the other template could serve.
  ui_->SetUpMap();
  const std::vector<platform::Ref<LevelItemData>>& entries = ui_->lDatas;
  EXPECT_TRUE(entries.empty());
  EXPECT_TRUE(logged("UiManager: no map entry template for level 3; the map is left empty"));
  // Meeting the goal normally opens the way to another entry. Here there are no entries, and only
  // the bar changes.
  levels_->currentCoin = 10;
  ui_->UpdateLevelProgress();  // nothing to open, nothing out of range
  EXPECT_EQ(named("Bar").get_component<platform::UiImage>()->sprite, "BarYellow");
}

TEST_F(Flow, ADamagedNegativeLevelShowsNoPassedLevelAndOpensNoTravel) {
  store().set_int("CurrentLevelIndex", -3);
  Load();
  // The goal is met on purpose, because that is when the level index is used to reach into the
  // entries. A stored -3 must not be used as a position in the list.
  levels_->currentCoin = 10;
  ui_->UpdateLevelProgress();
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(header(i), "Plain");
    EXPECT_FALSE(entry(i).TravelButton->active_self());
  }
}

TEST_F(Flow, TheGoalTurnsTheBarYellowAndOpensTheWayToTheNextLevel) {
  store().set_int("CurrentLevelIndex", 1);
  Load();
  auto& bar = *named("Bar").get_component<platform::UiImage>();
  // 4 of the 10 coins required fill the bar to 0.4, and nothing is opened yet.
  levels_->currentCoin = 4;
  ui_->UpdateLevelProgress();
  EXPECT_FLOAT_EQ(bar.fill_amount(), 0.4f);
  EXPECT_EQ(bar.sprite, "BarGrey");
  EXPECT_FALSE(entry(2).TravelButton->active_self());

  levels_->currentCoin = 10;
  ui_->UpdateLevelProgress();
  EXPECT_FLOAT_EQ(bar.fill_amount(), 1);
  EXPECT_EQ(bar.sprite, "BarYellow");
  EXPECT_EQ(named("Star").get_component<platform::UiImage>()->sprite, "StarYellow");
  // The current level is index 1. Travel opens on the entry after it, while the road and the
  // passed header belong to entry 1 itself.
  EXPECT_TRUE(entry(2).TravelButton->active_self());
  EXPECT_TRUE(entry(1).TravelRoad->active_self());
  EXPECT_EQ(header(1), "Passed");
}

TEST_F(Flow, AtTheLastEntryTheGoalOnlyRecoloursAndAZeroGoalWarnsOnce) {
  // Index 4 is the last of the five entries, so there is no next one to open, and its own header
  // stays plain too.
  store().set_int("CurrentLevelIndex", 4);
  Load();
  // A goal of 0 cannot be divided by. It counts as reached, with the bar full, and the second
  // update must not repeat the warning.
  levels_->RequireCoin = 0;
  ui_->UpdateLevelProgress();
  ui_->UpdateLevelProgress();
  auto& bar = *named("Bar").get_component<platform::UiImage>();
  EXPECT_FLOAT_EQ(bar.fill_amount(), 1);
  EXPECT_EQ(bar.sprite, "BarYellow");
  EXPECT_EQ(header(4), "Plain");
  int warnings = 0;
  for (const auto& t : log_texts())
    if (t.find("RequireCoin is not positive") != std::string::npos) ++warnings;
  EXPECT_EQ(warnings, 1);
}

TEST_F(Flow, RestartAdvancesTheLevelResetsTheDigSpeedAndIgnoresASecondPress) {
  Load();
  // A value other than the starting 4, so the reset can be seen.
  store().set_float("AntDigSpeedCount", 9);
  ui_->OnPressedRestart();
  // No level was stored, which counts as index 0, so the first advance writes 1.
  EXPECT_EQ(store().get_int("CurrentLevelIndex", -1), 1);
  EXPECT_EQ(store().get_int("isTutorialDone", -1), 1);
  EXPECT_FLOAT_EQ(store().get_float("AntDigSpeedCount", -1), 4);
  EXPECT_TRUE(ui_->isPressed);
  // No frame has run since the restart. Both buttons share isPressed, so this press is dropped and
  // the level does not advance twice.
  ui_->OnPressedNextLevelButton();  // during the fade
  EXPECT_EQ(store().get_int("CurrentLevelIndex", -1), 1);
}

TEST_F(Flow, WalkingIntoTheMapWithTheGoalMetWinsTheLevelOnce) {
  Load();
  ui_->TapToPlay();
  // 40 frames, about 0.67 s, take the flow past both the transition and the start screen's delay.
  frames(40);
  ASSERT_EQ(gm_->currentGameState, GameStat::PLAYING);
  ui_->ExecuteMap(true);  // goal not met: only the map
  frames(1);
  EXPECT_EQ(gm_->currentGameState, GameStat::PLAYING);
  ui_->ExecuteMap(false);

  levels_->currentCoin = 10;
  ui_->ExecuteMap(true);
  frames(1);
  EXPECT_EQ(gm_->currentGameState, GameStat::COMPLETED);
  // The level is advanced at the moment of winning, before the win screen appears.
  EXPECT_EQ(store().get_int("CurrentLevelIndex", -1), 1);
  // With the frame before, 17 frames or about 0.28 s, enough for the play screen's delay to run
  // out.
  frames(16);  // the play screen's 0.25 s
  EXPECT_FALSE(active("PlayScreen"));
  EXPECT_TRUE(active("WinScreen"));
  EXPECT_TRUE(active("Confetti"));
  // Travelling on from a won level does not count it twice.
  entry(1).object().get_component<LevelItemData>()->TravelButtonclicked();
  EXPECT_EQ(store().get_int("CurrentLevelIndex", -1), 1);
  // Travelling sets the same flag as the restart and next-level buttons, although the stored level
  // stays put.
  EXPECT_TRUE(ui_->isPressed);
}

TEST_F(Flow, GameOverOnlyFromPlayAndKeepsTheLevel) {
  Load();
  // GameOverScreenOn() is a sequence spread over frames, so it is handed to start_sequence() and
  // its effect is checked after frames have run.
  ui_->start_sequence(ui_->GameOverScreenOn());  // from START: nothing
  frames(20);
  EXPECT_EQ(gm_->currentGameState, GameStat::START);
  // Set directly to skip the start transition. The same call that did nothing from START now goes
  // through.
  gm_->currentGameState = GameStat::PLAYING;
  ui_->start_sequence(ui_->GameOverScreenOn());
  frames(20);
  EXPECT_EQ(gm_->currentGameState, GameStat::OVER);
  EXPECT_TRUE(active("OverScreen"));
  EXPECT_FALSE(active("Confetti"));
  // The fallback of -1 comes back, so losing never wrote the level key at all.
  EXPECT_EQ(store().get_int("CurrentLevelIndex", -1), -1);
}

}  // namespace
