#pragma once
// The UI's lists (canvases, buttons, world texts) and its tap handling. Add it after Input:
// scene.add_system<UiSystem>(input). A press on a button is claimed (the joystick ignores it);
// releasing on the same button, still interactable, clicks it. When buttons overlap, the one
// drawn last takes the tap: the higher canvas sort order, then the later one in the hierarchy.

#include <optional>
#include <string>
#include <vector>

#include "platform/input/input.hpp"
#include "platform/scene/ref.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/rect.hpp"

namespace platform {

class Canvas;
class UiButton;
class WorldText;

class UiSystem final : public FrameSystem, public PointerListener {
 public:
  explicit UiSystem(Input& input);

  // The system of the running scene, or none.
  [[nodiscard]] static UiSystem* of_current_scene();

  // The player's text size: every canvas and world text is drawn this many times its font size.
  float text_scale = 1;
  std::string click_sound = "Click";  // played by a button's click; empty: none

  // Every canvas and the Input follow the window: the window layer calls this on a resize.
  void set_window_size(Vec2 window_px);
  // The edges of the window the screen covers, as the window knows them [window pixels]; each
  // canvas gets them in its own units.
  void set_window_safe_area(Insets window_px);
  // A safe area in canvas units for every canvas, over whatever the window says (tests,
  // screenshots, --safe-area); none gives the window's back.
  void set_safe_area(std::optional<Insets> canvas_units);

  // The button a tap at this window point would click, or none.
  [[nodiscard]] UiButton* button_at(Vec2 window_point) const;

  [[nodiscard]] const std::vector<Canvas*>& canvases() const noexcept { return canvases_; }
  [[nodiscard]] const std::vector<UiButton*>& buttons() const noexcept { return buttons_; }
  [[nodiscard]] const std::vector<WorldText*>& world_texts() const noexcept { return texts_; }

  void add(Canvas& c);
  void remove(Canvas& c);
  void add(UiButton& b);
  void remove(UiButton& b);
  void add(WorldText& t);
  void remove(WorldText& t);

  bool on_press(Vec2 window_point) override;
  void on_release(Vec2 window_point) override;

 private:
  void apply_safe_area(Canvas& c) const;

  Vec2 window_size_;  // what new canvases are set to
  Insets window_safe_px_;
  std::optional<Insets> safe_override_;
  std::vector<Canvas*> canvases_;
  std::vector<UiButton*> buttons_;
  std::vector<WorldText*> texts_;
  Ref<UiButton> pressed_;
};

}  // namespace platform
