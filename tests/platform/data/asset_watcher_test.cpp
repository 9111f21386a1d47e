/*
 * Checks that editing data files while a level runs reloads the level, and that a faulty edit does
 * not. The fixture writes a small scene and a template to a temporary directory, and the test
 * rewrites them between runs of frames, since the watcher works as frames pass. One level goes
 * through a good edit, a broken one and a repair, so the reload counts and object references carry
 * over from step to step.
 */
#include "platform/data/asset_watcher.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/data/fader.hpp"
#include "platform/store/store_test_support.hpp"
#include "platform/ui/ui_text.hpp"
#include "support/scene_fixture.hpp"

namespace {

using namespace platform;
namespace fs = std::filesystem;

class Watch : public burrow_test::SceneTest {
 protected:
  Watch() {
    register_engine_types(registry_);
    registry_.install();
    // Opening a file for writing does not create its directory, so both must exist before the
    // first write.
    fs::create_directories(dir_ / "scenes");
    fs::create_directories(dir_ / "L");
    write("scenes/W.json", scene_text("one"));
    write("L/Part.json", R"({"template": {"name": "Part"}})");
    resources_ = &scene().add_system<Resources>(scene(), registry_, dir_.path());
    scene().add_system<Fader>(scene());
  }
  void TearDown() override { SceneTest::TearDown(); }

  static std::string scene_text(const std::string& word) {
    // The scene names L/Part as the target of a component, which is what ties the template to the
    // level: a change to that file alone must be noticed and checked. The word becomes Alpha's
    // text, so a test can tell which version is loaded.
    return R"({"objects": [{"name": "Alpha", "components": [{"type": "UiText", "text": ")" + word +
           R"("}]}, {"name": "Holder", "components": [{"type": "TweenAnimation",
           "target": {"template": "L/Part"}}]}]})";
  }
  void write(const std::string& name, const std::string& text) {
    // The stream is a temporary, so it is closed and its text flushed by the end of this
    // statement, before the next frame can look at the file.
    std::ofstream(dir_ / name, std::ios::trunc) << text;
  }
  std::string alpha_text() {
    Object* alpha = scene().find("Alpha");
    const UiText* t = alpha ? alpha->get_component<UiText>() : nullptr;
    return t ? t->text : "<none>";
  }

  TypeRegistry registry_;
  store_test::TempDir dir_;
  Resources* resources_ = nullptr;
};

TEST_F(Watch, AChangeReloadsBehindTheFadeAndABrokenFileLeavesTheLevelAsItIs) {
  ASSERT_TRUE(resources_->load_scene("W").ok());
  std::vector<std::string> reported;
  auto& watcher = scene().add_system<AssetWatcher>(
      scene(), *resources_, 5, [&](const std::string& line) { reported.push_back(line); });
  Object& keeper = scene().create_object("Keeper");
  keeper.survives_loads = true;
  // A Ref turns false once its object is destroyed, which is how the test tells a kept object from
  // a fresh one with the same name.
  const Ref<Object> keeper_ref(&keeper);
  store().set_int("coins", 42);

  frames(20);
  EXPECT_EQ(watcher.reloads(), 0) << "nothing changed";

  write("scenes/W.json", scene_text("three"));
  // Forty frames are two thirds of a second. The fade takes 15 of them, which leaves 25 for
  // noticing the change and for the reload.
  frames(40);  // the next look, a quarter-second fade, the reload after it
  EXPECT_EQ(watcher.reloads(), 1);
  EXPECT_EQ(alpha_text(), "three");
  EXPECT_TRUE(keeper_ref) << "objects that survive loads stay";
  EXPECT_EQ(store().get_int("coins"), 42) << "the save is kept";
  EXPECT_TRUE(reported.empty());

  // A broken template the scene names: checked before anything is unloaded.
  const Ref<Object> alpha(scene().find("Alpha"));
  write("L/Part.json", R"({"template": {"name": "Part", "components": [{"type": "UiText", "fontSize": -5}]}})");
  frames(40);
  EXPECT_EQ(watcher.reloads(), 1);
  EXPECT_TRUE(alpha) << "the running level is the one that was there";
  // The message leads from the file to the object, then to the component and field, then to the
  // value, so the mistake can be found from this line alone.
  const std::string want = (dir_ / "L/Part.json").string() +
                           ": Part: UiText.fontSize: expected a number from 0 to 1000, got -5";
  ASSERT_FALSE(reported.empty());
  EXPECT_EQ(reported.back(), want);
  EXPECT_EQ(watcher.errors(), reported);
  ASSERT_NE(watcher.overlay(), nullptr) << "the errors are shown in the window too";
  std::vector<std::string> shown;
  for (const UiText* t : watcher.overlay()->get_components_in_children<UiText>()) shown.push_back(t->text);
  ASSERT_GE(shown.size(), 2u);
  // The overlay's second text holds the first 64 characters of the message, so a long error is not
  // put into one text whole.
  EXPECT_EQ(shown[1], want.substr(0, 64));

  // Fixed: the reload happens, and the overlay goes.
  write("L/Part.json", R"({"template": {"name": "Part", "components": [{"type": "UiText", "fontSize": 5}]}})");
  frames(40);
  EXPECT_EQ(watcher.reloads(), 2);
  // The scene file has not changed since the first reload; repairing the template is enough to
  // replace Alpha with a new object, though its text is the same.
  EXPECT_FALSE(alpha) << "a fresh level";
  EXPECT_EQ(alpha_text(), "three");
  EXPECT_TRUE(watcher.errors().empty());
  EXPECT_EQ(watcher.overlay(), nullptr);
  EXPECT_EQ(scene().find("WatchErrors"), nullptr);
}

}  // namespace
