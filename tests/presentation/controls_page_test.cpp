// The settings pop-up's controls page in the game's own scene: it lists what the player's
// settings file bound, its back button returns to the pop-up, and every text of both fits on a
// phone held upright and on a landscape window, at the default text size and (shrinking) above.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/app/settings.hpp"
#include "platform/render/font_atlas.hpp"
#include "platform/store/store_test_support.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_rect.hpp"
#include "platform/ui/ui_system.hpp"
#include "platform/ui/ui_text.hpp"
#include "presentation/ui_manager.hpp"
#include "support/game_scene.hpp"

using namespace burrow;

namespace {

class ControlsPageInGame : public burrow_test::GameSceneTest {
 protected:
  // The game scene with the settings `settings_json` gives (empty: the file's defaults).
  void Load(const std::string& settings_json) {
    store_test::write_file(dir_ / "settings.json", settings_json);
    const platform::SettingsResult settings = platform::load_settings(dir_ / "settings.json");
    ASSERT_EQ(settings.notice, "");
    platform::apply_settings(scene(), settings.settings);
    load();
    frames(1);
  }
  void TearDown() override {
    GameSceneTest::TearDown();
    platform::set_current_settings({});
  }

  // Switched-off objects too: the first of that name outside the templates.
  platform::Object& Named(std::string_view name) {
    for (const auto& o : scene().objects())
      if (o && o->name == name && !o->is_template()) return *o;
    ADD_FAILURE() << "no object " << name;
    return *scene().objects().front();
  }
  bool Shown(std::string_view name) { return Named(name).active_in_hierarchy(); }
  std::string Text(std::string_view row, std::string_view column) {
    for (const platform::Object* child : Named("ControlsPage").children())
      if (child->name == row)
        for (const platform::Object* cell : child->children())
          if (cell->name == column) return cell->get_component<platform::UiText>()->text;
    ADD_FAILURE() << "no " << row << "/" << column;
    return {};
  }
  // A press and release at the middle of the named widget, as a finger gives it: the button
  // drawn on top there takes it.
  void Tap(std::string_view name) {
    const platform::Object& o = Named(name);
    const platform::Canvas* canvas = o.get_component_in_parent<platform::Canvas>();
    ASSERT_NE(canvas, nullptr) << name;
    const platform::Vec2 at =
        canvas->canvas_to_window(o.get_component<platform::UiRect>()->canvas_rect().center());
    platform::UiSystem* ui = scene().system<platform::UiSystem>();
    ASSERT_TRUE(ui->on_press(at)) << "no button at " << name;
    ui->on_release(at);
    frames(1);
  }

  store_test::TempDir dir_;
};

TEST_F(ControlsPageInGame, ListsWhatTheSettingsFileBoundAndBackReturnsToTheSettings) {
  Load(R"({"keys": {"up": ["I", "Up"], "pause": ["P"], "fullscreen": []},
           "gamepad": {"pause": ["Back", "Start"], "fullscreen": ["Y"]}})");
  Tap("SettingsButton");
  ASSERT_TRUE(Shown("SettingScreen"));
  EXPECT_FALSE(Shown("ControlsPage"));

  Tap("ControlsButton");
  EXPECT_FALSE(Shown("SettingScreen")) << "the page takes the pop-up's place";
  ASSERT_TRUE(Shown("ControlsPage"));
  EXPECT_EQ(Text("Up", "Keys"), "I, Up");
  EXPECT_EQ(Text("Down", "Keys"), "S, Down") << "an action the file leaves out keeps its keys";
  EXPECT_EQ(Text("Pause", "Keys"), "P");
  EXPECT_EQ(Text("Pause", "Gamepad"), "Back, Start");
  EXPECT_EQ(Text("Fullscreen", "Keys"), "none");
  EXPECT_EQ(Text("Fullscreen", "Gamepad"), "Y");
  EXPECT_EQ(Text("Left", "Gamepad"), "DPadLeft");

  Tap("Back");
  EXPECT_FALSE(Shown("ControlsPage"));
  EXPECT_TRUE(Shown("SettingScreen")) << "back returns to the settings pop-up";
  Tap("ControlsButton");
  EXPECT_TRUE(Shown("ControlsPage")) << "and the page opens again from there";
}

TEST_F(ControlsPageInGame, EveryTextFitsUprightAndLandscape) {
  const std::string font_path = platform::FontAtlas::find_game_font();
  if (font_path.empty()) GTEST_SKIP() << "the game's font is not installed";
  const std::unique_ptr<platform::FontAtlas> font = platform::FontAtlas::load(font_path);
  ASSERT_NE(font, nullptr);
  Load("{}");
  Tap("SettingsButton");
  const platform::UiSystem& ui = *scene().system<platform::UiSystem>();
  for (const std::string_view page : {"SettingScreen", "ControlsPage"}) {
    if (page == "ControlsPage") Tap("ControlsButton");
    for (const platform::Vec2 window : {platform::Vec2(540, 960), platform::Vec2(1280, 720)}) {
      scene().system<platform::UiSystem>()->set_window_size(window);
      const platform::Object& root = Named(page);
      const platform::Rect screen = root.get_component_in_parent<platform::Canvas>()->rect();
      const platform::Rect panel = root.get_component<platform::UiRect>()->canvas_rect();
      SCOPED_TRACE(std::string(page) + " at " + std::to_string(int(window.x)) + "x" +
                   std::to_string(int(window.y)));
      EXPECT_GE(panel.min.x, screen.min.x);
      EXPECT_GE(panel.min.y, screen.min.y);
      EXPECT_LE(panel.max.x, screen.max.x);
      EXPECT_LE(panel.max.y, screen.max.y);
      int texts = 0;
      for (const platform::UiText* text : root.get_components_in_children<platform::UiText>()) {
        const platform::Rect box = text->object().get_component<platform::UiRect>()->canvas_rect();
        const float size = text->font_size * ui.text_scale;
        SCOPED_TRACE(text->object().name + " \"" + text->text + "\"");
        // At the player's own size where it fits; a larger size shrinks back to the box.
        EXPECT_TRUE(text->shrink_to_fit);
        EXPECT_LE(font->measure(text->text) * size, box.size().x);
        EXPECT_LE(size, box.size().y + 1);
        EXPECT_GE(box.min.x, panel.min.x);
        EXPECT_LE(box.max.x, panel.max.x);
        EXPECT_GE(box.min.y, panel.min.y);
        EXPECT_LE(box.max.y, panel.max.y);
        ++texts;
      }
      EXPECT_GE(texts, 4);
    }
  }
}

}  // namespace
