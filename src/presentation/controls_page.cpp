/*
 * Fills each row's two texts with the names of the keys and buttons bound to its action, and swaps
 * this page with the settings pop-up. Refresh runs whenever the page is enabled, so a reopened
 * page picks up changed bindings.
 */
#include "presentation/controls_page.hpp"

#include "platform/input/input.hpp"
#include "platform/scene/object.hpp"
#include "platform/scene/scene.hpp"
#include "presentation/ui_manager.hpp"

namespace burrow {

namespace {

template <class T, class Name>
std::string Joined(const std::vector<T>& names, Name name, const std::string& none) {
  // An action with no bindings gets the fallback word, so its text is not left blank.
  if (names.empty()) return none;
  std::string text;
  for (const T& n : names) {
    if (!text.empty()) text += ", ";
    text += name(n);
  }
  return text;
}

void SetText(const platform::Ref<platform::UiText>& text, std::string value) {
  if (platform::UiText* t = text.get()) t->text = std::move(value);
}

}  // namespace

void ControlsPage::on_enable() { Refresh(); }

void ControlsPage::Refresh() {
  // The Input holds what the settings file bound; without one nothing is read from the keys.
  const platform::Scene* scene = platform::Scene::current();
  const platform::Input* input = scene ? scene->system<platform::Input>() : nullptr;
  if (!input) return;
  for (const ControlsRow& row : Rows) {
    const auto a = static_cast<std::size_t>(row.action);
    // The cast turns a negative value into a huge one, so this one test guards both ends of the
    // binding tables.
    if (a >= platform::kActionCount) continue;
    SetText(row.Keys, Joined(input->bindings.keys[a], platform::key_name, Unbound));
    SetText(row.Gamepad, Joined(input->bindings.buttons[a], platform::button_name, Unbound));
  }
}

void ControlsPage::OpenControls() {
  if (UiManager* ui = UiManager::Instance.get())
    if (platform::Object* settings = ui->SettingScreen.ScreenObject.get())
      settings->set_active(false);
  object().set_active(true);
}

void ControlsPage::CloseControls() {
  // The page goes off first, so the two pop-ups are not shown together.
  object().set_active(false);
  if (UiManager* ui = UiManager::Instance.get()) ui->TapToSetting();
}

}  // namespace burrow
