/*
 * Gives the UI types the names they have in data files. It hands the registry three enums, then
 * the canvas scaler's structure, then six components, and each chain ties a data name to a member
 * pointer or to a getter and setter. A range call limits the field named just before it. Reading
 * and writing by these names happens elsewhere, through the registry, so renaming a string here
 * changes the file format while renaming a C++ member does not.
 */
#include "platform/data/engine_type_groups.hpp"
#include "platform/data/ranges.hpp"
#include "platform/data/type_registry.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_rect.hpp"
#include "platform/ui/ui_text.hpp"
#include "platform/ui/world_text.hpp"

namespace platform {

void register_ui_types(TypeRegistry& r) {
  // The enums need their own entries: a field such as "align" is read by looking its enum up in
  // the registry, and is refused when the enum is not there.
  r.enumeration<TextAlign>("TextAlign", {{"Left", TextAlign::Left},
                                         {"Center", TextAlign::Center},
                                         {"Right", TextAlign::Right}});
  r.enumeration<FillMethod>("FillMethod", {{"None", FillMethod::None},
                                           {"Horizontal", FillMethod::Horizontal},
                                           {"Vertical", FillMethod::Vertical},
                                           {"Radial360", FillMethod::Radial360}});
  r.enumeration<FillOrigin>("FillOrigin", {{"Bottom", FillOrigin::Bottom},
                                           {"Right", FillOrigin::Right},
                                           {"Top", FillOrigin::Top},
                                           {"Left", FillOrigin::Left}});
  // The window size is the program's, not the scene's.
  r.structure<CanvasScaler>("CanvasScaler")
      .field("referenceSize", &CanvasScaler::reference_size)
      .range(1, 16384)
      .field("match", &CanvasScaler::match)
      .range(ranges::kShare);
  r.component<Canvas>("Canvas")
      .field("scaler", &Canvas::scaler)
      .field("sortOrder", &Canvas::sort_order)
      .range(-32768, 32767);
  // A range is checked against each number of an array on its own, so an error can name one entry,
  // such as anchoredPosition[1].
  r.component<UiRect>("UiRect")
      .field("anchorMin", &UiRect::anchor_min)
      .field("anchorMax", &UiRect::anchor_max)
      .field("pivot", &UiRect::pivot)
      .field("anchoredPosition", &UiRect::anchored_position)
      .range(ranges::kCanvasPoint)
      // Added to the anchors' span: a rect stretched between its anchors takes a negative size
      // to sit inside them.
      .field("size", &UiRect::size)
      .range(ranges::kCanvasPoint);
  // fillAmount has no member pointer, so a reader fetches the value, changes the copy and passes
  // it to set_fill_amount. It comes last, so the setter runs after the other fields are in place.
  r.component<UiImage>("UiImage")
      .field("sprite", &UiImage::sprite)
      .field("color", &UiImage::color)
      .field("fillMethod", &UiImage::fill_method)
      .field("fillOrigin", &UiImage::fill_origin)
      .field("fillClockwise", &UiImage::fill_clockwise)
      .property<float>(
          "fillAmount", [](const UiImage& i) { return i.fill_amount(); },
          [](UiImage& i, const float& v) { i.set_fill_amount(v); });
  r.component<UiText>("UiText")
      .field("text", &UiText::text)
      .field("color", &UiText::color)
      .field("fontSize", &UiText::font_size)
      .range(0, 1000)
      .field("align", &UiText::align)
      .field("shrinkToFit", &UiText::shrink_to_fit);
  r.component<WorldText>("WorldText")
      .field("text", &WorldText::text)
      .field("color", &WorldText::color)
      .field("fontSize", &WorldText::font_size)
      .range(0, 1000)
      .field("align", &WorldText::align)
      .field("faceCamera", &WorldText::face_camera)
      .field("minScreenHeight", &WorldText::min_screen_height)
      .range(0, 1);
  r.component<UiButton>("UiButton")
      .field("interactable", &UiButton::interactable)
      .field("onClick", &UiButton::click_call);
}

}  // namespace platform
