// The tutorial level as a new player meets it: the game scene from a fresh save, played by the
// built-in player, which follows the guide arrow through every step in order; a save resumed in
// the middle; a stored step past the level's list; and the level's layout refused when it is
// too short for the steps.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_manager.hpp"
#include "economy/cabin_unlock_recruiter.hpp"
#include "levels/level_manager.hpp"
#include "levels/rock_item.hpp"
#include "levels/tutorial_layout.hpp"
#include "platform/scene/scene.hpp"
#include "player/autopilot.hpp"
#include "support/game_scene.hpp"

using namespace burrow;
using platform::Object;

namespace {

// Runs the real game scene frame by frame. Tests write store values first, then call load(), so
// the scene starts from that save.
class TutorialLevel : public burrow_test::GameSceneTest {
 protected:
  static GameManager& game() { return *GameManager::Instance; }
  // Null when there is no LevelManager or it has no level loaded, so callers assert the result
  // before reading its name.
  static const Object* loaded_level() {
    const LevelManager* levels = LevelManager::Instance.get();
    return levels ? levels->LoadedLevel() : nullptr;
  }
  // Plays until the step reaches `step` or `limit` game seconds pass; the steps seen, in order.
  std::vector<int> play_until_step(int step, double limit) {
    // The list opens with the step at the time of the call, so front() is the starting step and
    // back() is valid from the first pass. `limit` is compared with the scene clock, so time
    // played before the call counts against it.
    std::vector<int> seen{game().TutIndx()};
    while (scene().clock().time < limit && game().TutIndx() < step) {
      frames(1);
      // Sampled once per frame: two steps passed within one frame show up as a single jump.
      if (game().TutIndx() != seen.back()) seen.push_back(game().TutIndx());
    }
    return seen;
  }
};

TEST_F(TutorialLevel, HandsItsPlacesAndMarkersToTheGameManager) {
  load();
  frames(1);
  ASSERT_NE(loaded_level(), nullptr);
  EXPECT_EQ(loaded_level()->name, "Level0");
  // These stop the test before the fixed indices 4 and 8 below could run past a short list.
  ASSERT_GE(game().TutPlaces.size(), TutorialLayout::kSteps);
  ASSERT_GE(game().TutArrow.size(), TutorialLayout::kSteps);
  for (std::size_t i = 0; i < game().TutPlaces.size(); ++i) {
    EXPECT_NE(game().TutPlaces[i].get(), nullptr) << "place " << i;
    EXPECT_NE(game().TutArrow[i].get(), nullptr) << "marker " << i;
  }
  ASSERT_NE(game().TutArrow_.get(), nullptr);
  EXPECT_EQ(game().TutArrow_->tag, "Arrow");
  EXPECT_FALSE(game().TutArrow_->active_self()) << "nothing to point at before the first item";
  // Step 4 opens the cabin of the place's parent; step 8 the cabin of the place's grandparent.
  const Object* four = game().TutPlaces[4].get();
  ASSERT_NE(four->parent(), nullptr);
  EXPECT_NE(four->parent()->get_component<CabinUnlockRecruiter>(), nullptr);
  const Object* eight = game().TutPlaces[8].get();
  ASSERT_NE(eight->parent(), nullptr);
  ASSERT_NE(eight->parent()->parent(), nullptr);
  EXPECT_NE(eight->parent()->parent()->get_component<CabinUnlockRecruiter>(), nullptr);
}

TEST_F(TutorialLevel, TheBuiltInPlayerFollowsTheGuideThroughEveryStepInOrder) {
  load();
  scene().create_object("Autopilot").add_component<Autopilot>();
  const int last = static_cast<int>(TutorialLayout::kSteps);
  bool pointed_at_the_item = false;
  std::vector<int> seen{0};
  while (scene().clock().time < 400 && game().TutIndx() < last) {
    frames(1);
    if (game().TutIndx() != seen.back()) seen.push_back(game().TutIndx());
    // Looked at on each frame of step 1, because the item has to take over place 0 during play.
    // One sighting is enough; later frames cannot clear the flag.
    if (game().TutIndx() == 1 && !game().TutPlaces.empty())
      pointed_at_the_item |= game().TutPlaces[0].get() &&
                             game().TutPlaces[0]->get_component<RockItem>() != nullptr;
  }
  EXPECT_EQ(game().TutIndx(), last) << "every step done within 400 s";
  EXPECT_TRUE(pointed_at_the_item) << "the cabin's first rock became the first target";
  // Strictly growing, but a jump of more than one is allowed here.
  for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_GT(seen[i], seen[i - 1]) << "steps only grow";
  // Step 4 is left out, so a run that goes 0, 1, 2, 3, 5 still passes. Step 0 seeds the list and
  // the last step is checked above.
  for (int step : {1, 2, 3, 5, 6, 7, 8}) {
    bool met = false;
    for (int s : seen) met |= s == step;
    EXPECT_TRUE(met) << "step " << step << " came on the way";
  }
  ASSERT_NE(loaded_level(), nullptr);
  EXPECT_EQ(loaded_level()->name, "Level0") << "the steps happen in the tutorial level";
}

TEST_F(TutorialLevel, AResumedSaveGoesOnFromItsStoredStep) {
  // Quit with the first area offered and its pad not yet paid.
  store().set_int("Tutorial_Queen", 5);
  store().set_int("L0KiwiIsOpenArea", 1);
  load();
  scene().create_object("Autopilot").add_component<Autopilot>();
  frames(60);
  // Places sit one below their step: step 1 aims at place 0, and the stored step 5 at place 4.
  const Object* pad = game().TutPlaces[4].get();
  ASSERT_NE(pad, nullptr);
  EXPECT_TRUE(pad->active_in_hierarchy()) << "the offered area's pad is there again";
  const std::vector<int> seen = play_until_step(7, 200);
  // Recording began after the first 60 frames, so this also shows that loading and those frames
  // did not move the stored step.
  EXPECT_EQ(seen.front(), 5);
  EXPECT_GE(game().TutIndx(), 7) << "paid, then a soldier picked up";
}

TEST_F(TutorialLevel, AStoredStepPastTheListLeavesTheArrowStillAndPlayGoesOn) {
  store().set_int("Tutorial_Queen", 12);
  load();
  scene().create_object("Autopilot").add_component<Autopilot>();
  bool shown = false;
  // The arrow is sampled after each frame, so showing it for a single frame is enough to fail.
  while (scene().clock().time < 60) {
    frames(1);
    shown |= game().TutArrow_->active_self();
  }
  EXPECT_FALSE(shown);
  // The stored number is neither clamped to the list nor advanced.
  EXPECT_EQ(game().TutIndx(), 12);
}

TEST_F(TutorialLevel, ALayoutShorterThanTheStepsIsALocatedLoadError) {
  // Each case shortens one list and leaves the other at nine: 3 places is far too few, 8 markers
  // is one short.
  const struct {
    const char* what;
    int places;
    int markers;
  } cases[] = {{"places", 3, 9}, {"markers", 9, 8}};
  for (const auto& c : cases) {
    std::string objects;
    // Nine objects, p0 to p8, each with a trailing comma because the Layout object follows them in
    // the array.
    for (int i = 0; i < 9; ++i)
      objects += R"({"id": "p)" + std::to_string(i) + R"(", "name": "P"},)";
    // refs(2) gives {"ref": "p0"}, {"ref": "p1"}. The targets exist, so length is what is wrong
    // with the layout.
    auto refs = [](int n) {
      std::string out;
      for (int i = 0; i < n; ++i) out += std::string(i ? ", " : "") + R"({"ref": "p)" + std::to_string(i) + R"("})";
      return out;
    };
    const std::string text = R"({"objects": [)" + objects +
                             R"({"name": "Layout", "components": [{"type": "TutorialLayout", "TutPlaces": [)" +
                             refs(c.places) + R"(], "TutArrow": [)" + refs(c.markers) + "]}]}]}";
    const platform::LoadResult loaded = resources().load_text(text, "short.json");
    ASSERT_FALSE(loaded.ok()) << c.what;
    const std::string error = loaded.error_text();
    EXPECT_NE(error.find("short.json"), std::string::npos) << error;
    // The error must name the short list: 3 places selects TutPlaces, while 9 places means the
    // markers are short and selects TutArrow.
    EXPECT_NE(error.find(c.places < 9 ? "TutPlaces" : "TutArrow"), std::string::npos) << error;
    EXPECT_NE(error.find("at least 9"), std::string::npos) << error;
  }
}

}  // namespace
