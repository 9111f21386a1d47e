#include "platform/ui/ui_system.hpp"

#include <algorithm>
#include <array>

#include "platform/audio/sound.hpp"
#include "platform/scene/object.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/world_text.hpp"

namespace platform {
namespace {

template <class T>
void add_once(std::vector<T*>& list, T* x) {
  if (std::find(list.begin(), list.end(), x) == list.end()) list.push_back(x);
}

// Sibling indices from the root down, for "drawn later" comparisons. Deeper than the array is
// cut off; UI trees are a handful of levels.
struct TreePath {
  std::array<std::size_t, 24> index{};
  std::size_t depth = 0;
};

TreePath path_of(const Object& o) {
  std::array<std::size_t, 24> up{};
  std::size_t n = 0;
  for (const Object* x = &o; x && n < up.size(); x = x->parent()) up[n++] = x->sibling_index();
  TreePath p;
  for (std::size_t i = 0; i < n; ++i) p.index[i] = up[n - 1 - i];
  p.depth = n;
  return p;
}

// True when a is drawn after b within one tree: a child after its parent, a later sibling's
// subtree after an earlier one's.
bool drawn_after(const TreePath& a, const TreePath& b) {
  const std::size_t n = std::min(a.depth, b.depth);
  for (std::size_t i = 0; i < n; ++i)
    if (a.index[i] != b.index[i]) return a.index[i] > b.index[i];
  return a.depth > b.depth;
}

}  // namespace

UiSystem::UiSystem(Input& input) : window_size_(input.screen.window_size) {
  canvases_.reserve(4);
  buttons_.reserve(64);
  texts_.reserve(16);
  input.set_pointer_listener(this);
}

UiSystem* UiSystem::of_current_scene() {
  Scene* scene = Scene::current();
  return scene ? scene->system<UiSystem>() : nullptr;
}

void UiSystem::set_window_size(Vec2 window_px) {
  window_size_ = window_px;
  if (Input* input = listened_input()) input->set_window_size(window_px);
  for (Canvas* c : canvases_) {
    c->set_window_size(window_px);
    apply_safe_area(*c);  // pixels stay pixels: a new scale means new canvas units
  }
}

void UiSystem::set_window_safe_area(Insets window_px) {
  window_safe_px_ = window_px;
  for (Canvas* c : canvases_) apply_safe_area(*c);
}

void UiSystem::set_safe_area(std::optional<Insets> canvas_units) {
  safe_override_ = canvas_units;
  for (Canvas* c : canvases_) apply_safe_area(*c);
}

void UiSystem::apply_safe_area(Canvas& c) const {
  if (safe_override_) {
    c.safe_area = *safe_override_;
    return;
  }
  const float s = c.scale();
  c.safe_area = {window_safe_px_.top / s, window_safe_px_.right / s, window_safe_px_.bottom / s,
                 window_safe_px_.left / s};
}

void UiSystem::add(Canvas& c) {
  c.set_window_size(window_size_);
  apply_safe_area(c);
  add_once(canvases_, &c);
}
void UiSystem::remove(Canvas& c) { std::erase(canvases_, &c); }
void UiSystem::add(UiButton& b) { add_once(buttons_, &b); }
void UiSystem::remove(UiButton& b) { std::erase(buttons_, &b); }
void UiSystem::add(WorldText& t) { add_once(texts_, &t); }
void UiSystem::remove(WorldText& t) { std::erase(texts_, &t); }

UiButton* UiSystem::button_at(Vec2 window_point) const {
  UiButton* best = nullptr;
  int best_order = 0;
  TreePath best_path;
  for (UiButton* b : buttons_) {
    if (!b->interactable || !b->is_active_and_enabled() || !b->hit(window_point)) continue;
    const Canvas* canvas = b->object().get_component_in_parent<Canvas>();
    const int order = canvas ? canvas->sort_order : 0;
    const TreePath path = path_of(b->object());
    if (!best || order > best_order ||
        (order == best_order && drawn_after(path, best_path))) {
      best = b;
      best_order = order;
      best_path = path;
    }
  }
  return best;
}

bool UiSystem::on_press(Vec2 window_point) {
  UiButton* b = button_at(window_point);
  pressed_ = Ref<UiButton>(b);
  return b != nullptr;
}

void UiSystem::on_release(Vec2 window_point) {
  UiButton* b = pressed_.get();
  pressed_.reset();
  // A press dragged off the button is a cancel, as on every touch screen.
  if (b && button_at(window_point) == b) {
    if (!click_sound.empty()) play_sound(click_sound);
    b->click();
  }
}

}  // namespace platform
