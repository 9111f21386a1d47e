#pragma once
// The settings pop-up's page of controls: which keys and gamepad buttons steer, pause and go full
// screen, read from the bindings in force, so a key that settings.json rebinds shows rebound. The
// touch controls are the page's own fixed text. The page takes the settings pop-up's place while
// it is open; its back button brings the pop-up back.

#include <string>
#include <vector>

#include "platform/input/bindings.hpp"
#include "platform/scene/behaviour.hpp"
#include "platform/scene/ref.hpp"
#include "platform/ui/ui_text.hpp"

namespace burrow {

// One line of the page: an action and the two texts that list what does it.
struct ControlsRow {
  platform::Action action = platform::Action::Up;
  platform::Ref<platform::UiText> Keys;     // the keys bound to it
  platform::Ref<platform::UiText> Gamepad;  // the gamepad buttons bound to it
};

class ControlsPage : public platform::Behaviour {
 public:
  std::vector<ControlsRow> Rows;
  std::string Unbound = "none";  // shown where nothing is bound

  // Bound to the settings pop-up's button: the pop-up gives way to this page.
  void OpenControls();
  // Bound to the page's back button: the settings pop-up again.
  void CloseControls();
  // Every row's texts from the bindings in force: the names as settings.json writes them.
  void Refresh();

 protected:
  void on_enable() override;
};

}  // namespace burrow
