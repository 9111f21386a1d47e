/*
 * Drives scene loads and reloads through the resource system: one reload hidden behind a fade, one
 * from a file that has gone bad, and scene names that point outside the assets folder. The fade
 * test counts frames, because a granted reload happens later, inside a scene step, while
 * reload_now hands back its result at once. Ref handles taken before a reload turn false when
 * their object is destroyed, so they tell what was swapped and what stayed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "data_fixture.hpp"

using namespace platform;
using burrow_test::Mood;
using burrow_test::Warden;

namespace {

namespace fs = std::filesystem;

class SceneReload : public burrow_test::DataTest {
 protected:
  SceneReload() { fader_ = &scene().add_system<Fader>(scene()); }
  Fader* fader_;
};

TEST_F(SceneReload, ReloadBehindAFadeKeepsSurvivorsAndMakesFreshManagers) {
  const LoadResult first = resources().load_scene("Small");
  ASSERT_TRUE(first.ok()) << first.error_text();
  EXPECT_EQ(resources().active_scene(), "Small");
  Object& keeper = scene().create_object("Keeper");
  keeper.survives_loads = true;
  scene().create_object("Child", &keeper);
  const Ref<Object> keeper_ref(&keeper);
  const Ref<Warden> old_manager = Warden::Instance;
  ASSERT_TRUE(old_manager);
  const Ref<Object> old_template(resources().load("T/Ant"));
  ASSERT_TRUE(old_template);
  frames(2);
  // Start brings the old manager to state 1 before the reload, so the 0 expected afterwards can
  // only come from a new object.
  Warden::Instance->Start();
  frames(60);
  ASSERT_EQ(Warden::Instance->state, 1);

  ASSERT_TRUE(resources().reload_scene(Color{0, 0, 0, 1}, 2));
  EXPECT_FALSE(resources().reload_scene()) << "a second reload during the fade is refused";

  // 2 alpha per second: covered after 30 frames, when the reload happens after that frame.
  float last_alpha = 0;
  int frame = 0;
  // The bound of 40 ends the loop if the swap never comes. The step that destroys the old manager
  // still runs ++frame: the thirtieth step begins with frame at 29 and leaves it at 30.
  for (; frame < 40 && old_manager; ++frame) {
    scene().step(kFrame);
    if (old_manager) {
      EXPECT_GE(fader_->alpha(), last_alpha) << "the fade only darkens before the reload";
      last_alpha = fader_->alpha();
    }
  }
  EXPECT_EQ(frame, 30) << "the scene is swapped once the screen is covered";
  EXPECT_FLOAT_EQ(fader_->alpha(), 1.0f);
  EXPECT_TRUE(fader_->busy());

  ASSERT_TRUE(keeper_ref) << "a survive-load object stays";
  EXPECT_EQ(keeper.child_count(), 1u) << "with its children";
  ASSERT_TRUE(Warden::Instance);
  EXPECT_NE(Warden::Instance.get(), old_manager.get());
  EXPECT_FALSE(old_manager) << "the old manager is gone";
  EXPECT_EQ(Warden::Instance->state, 0) << "a fresh manager";
  EXPECT_EQ(Warden::Instance->mood, Mood::Busy) << "read from the file again";
  EXPECT_EQ(Warden::Instance->screen.get(), scene().find("StartScreen"));
  Object* new_template = resources().load("T/Ant");
  ASSERT_NE(new_template, nullptr);
  EXPECT_FALSE(old_template) << "the old scene's templates went with it";
  EXPECT_EQ(resources().name_of(*new_template), "T/Ant") << "loaded again for the new scene";
  EXPECT_EQ(scene().find_objects_of_type<Warden>().size(), 1u);

  // Clearing takes another 30 frames at the same speed; the 31st is a margin for rounding.
  frames(31);
  EXPECT_FLOAT_EQ(fader_->alpha(), 0.0f);
  EXPECT_FALSE(fader_->busy());
  EXPECT_TRUE(resources().reload_scene()) << "another reload once the fade is over";
}

TEST_F(SceneReload, ABrokenSceneFileKeepsTheSceneAsItWas) {
  const fs::path dir = fs::temp_directory_path() / ("burrow-reload-" + std::to_string(::getpid()));
  fs::create_directories(dir / "scenes");
  const fs::path file = dir / "scenes" / "Level.json";
  // The unnamed stream closes at the end of the statement, so the whole text is on disk before the
  // load reads it. The same holds for the rewrite below, which also truncates the old text.
  std::ofstream(file) << R"({"objects": [{"name": "Warden", "components": [{"type": "Warden"}]}]})";
  Resources& own = scene().add_system<Resources>(scene(), registry(), dir);
  ASSERT_TRUE(own.load_scene("Level").ok());
  const Ref<Warden> manager = Warden::Instance;

  std::ofstream(file) << R"({"objects": [{"name": "Warden", "components": [{"type": "Wardn"}]}]})";
  const LoadResult r = own.reload_now();
  EXPECT_THAT(r.error_text(), ::testing::HasSubstr("unknown component type \"Wardn\""));
  EXPECT_TRUE(manager) << "nothing was unloaded";
  EXPECT_TRUE(logged(r.errors.at(0).text()));
  fs::remove_all(dir);
}

TEST_F(SceneReload, NamesThatLeaveTheAssetsFolderAreRefused) {
  for (const char* name : {"../Small", "/tmp/x", "scenes\\Small"}) {
    const LoadResult r = resources().load_scene(name);
    ASSERT_EQ(r.errors.size(), 1u) << name;
    EXPECT_THAT(r.errors[0].text(), ::testing::StartsWith("the scene name \"")) << name;
  }
  EXPECT_TRUE(resources().active_scene().empty());
  EXPECT_FALSE(resources().reload_scene()) << "nothing to reload";
}

}  // namespace
