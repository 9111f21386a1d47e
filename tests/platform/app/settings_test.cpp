/*
 * Checks how a settings file on disk turns into a Settings value, and what becomes of the file
 * itself. Each test works in a temporary directory and goes through load_settings, which hands
 * back the settings together with a notice that stays empty when nothing went wrong. Whole
 * Settings values are compared through their settings_json text, so two values count as the same
 * when they would be written the same.
 */
#include "platform/app/settings.hpp"

#include <gtest/gtest.h>

#include <string>

#include "platform/store/store_test_support.hpp"

namespace {

using namespace platform;
using store_test::read_file;
using store_test::TempDir;
using store_test::write_file;

// The bindings are indexed by the action's numeric value, so the values of Action must stay in
// step with that array. The list comes back as a copy, in binding order, and order counts in the
// comparisons.
std::vector<Key> keys_of(const Settings& s, Action a) {
  return s.bindings.keys[static_cast<std::size_t>(a)];
}
std::vector<GamepadButton> buttons_of(const Settings& s, Action a) {
  return s.bindings.buttons[static_cast<std::size_t>(a)];
}

TEST(SettingsFile, AMissingFileIsWrittenWithTheDefaultsAndReadsBackTheSame) {
  TempDir dir;
  const SettingsResult first = load_settings(dir / "settings.json");
  EXPECT_EQ(first.notice, "");
  // The new file must hold exactly the text of settings_json, byte for byte, so both have to share
  // one format.
  EXPECT_EQ(read_file(dir / "settings.json"), settings_json(Settings{}));
  const SettingsResult again = load_settings(dir / "settings.json");
  EXPECT_EQ(again.notice, "");
  EXPECT_EQ(settings_json(again.settings), settings_json(Settings{}));
  EXPECT_EQ(keys_of(again.settings, Action::Up), (std::vector<Key>{Key::W, Key::Up}));
  EXPECT_EQ(buttons_of(again.settings, Action::Pause), std::vector<GamepadButton>{GamepadButton::Start});
}

TEST(SettingsFile, WhatTheFileSetsIsKeptAndTheRestStaysAtItsDefault) {
  TempDir dir;
  write_file(dir / "settings.json", R"({"textScale": 1.5, "skipCameraTours": true, "cameraTourTime": 0.5,
    "keys": {"up": ["I", "Up"], "pause": ["P"]}, "gamepad": {"left": ["X"], "fullscreen": ["Back"]}})");
  const SettingsResult r = load_settings(dir / "settings.json");
  EXPECT_EQ(r.notice, "");
  EXPECT_FLOAT_EQ(r.settings.text_scale, 1.5f);
  EXPECT_TRUE(r.settings.skip_camera_tours);
  EXPECT_FLOAT_EQ(r.settings.camera_tour_time, 0.5f);
  EXPECT_EQ(keys_of(r.settings, Action::Up), (std::vector<Key>{Key::I, Key::Up}));
  EXPECT_EQ(keys_of(r.settings, Action::Pause), std::vector<Key>{Key::P});
  EXPECT_EQ(keys_of(r.settings, Action::Down), (std::vector<Key>{Key::S, Key::Down}));
  EXPECT_EQ(buttons_of(r.settings, Action::Left), std::vector<GamepadButton>{GamepadButton::X});
  EXPECT_EQ(buttons_of(r.settings, Action::Fullscreen),
            std::vector<GamepadButton>{GamepadButton::Back});
  EXPECT_EQ(buttons_of(r.settings, Action::Pause), std::vector<GamepadButton>{GamepadButton::Start});
}

TEST(SettingsFile, AFileWithAMistakeIsOneLineTheDefaultsAndLeftAsItIs) {
  struct Case {
    const char* text;
    const char* why;
  };
  // In the fourth case textScale 1.5 is valid and skipCameraTours is not, yet the loop below
  // expects plain defaults: one mistake discards the whole file, including the good values read
  // before it.
  const Case cases[] = {
      {"{\"textScale\": ", "not JSON"},
      {"[1, 2]", "expected an object {...}"},
      {R"({"textScale": 10})", "textScale: expected a number from 0.5 to 3, got 10"},
      {R"({"textScale": 1.5, "skipCameraTours": "yes"})", "skipCameraTours: expected true or false"},
      {R"({"cameraTourTime": 0.1})", "cameraTourTime: expected a number from 0.25 to 1, got 0.1"},
      {R"({"keys": {"up": ["Banana"]}})", "keys.up: unknown name \"Banana\""},
      {R"({"keys": {"jump": ["Space"]}})", "keys.jump: unknown action"},
      {R"({"gamepad": {"pause": "Start"}})", "gamepad.pause: expected a list of names"},
      {R"({"volume": 3})", "unknown setting \"volume\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TempDir dir;
    write_file(dir / "settings.json", c.text);
    const SettingsResult r = load_settings(dir / "settings.json");
    EXPECT_NE(r.notice.find((dir / "settings.json").string() + ": " + c.why), std::string::npos)
        << r.notice;
    EXPECT_NE(r.notice.find("using the default settings"), std::string::npos);
    EXPECT_EQ(r.notice.find('\n'), std::string::npos);
    EXPECT_EQ(settings_json(r.settings), settings_json(Settings{}));
    // Unlike a missing file, a faulty one is not written over, so the user's text is still there
    // to correct.
    EXPECT_EQ(read_file(dir / "settings.json"), c.text);
  }
}

}  // namespace
