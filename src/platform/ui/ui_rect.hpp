#pragma once
// The rectangle of a widget, placed in its parent's rectangle (or the canvas) by anchors:
//
//   size            = parent size × (anchor_max − anchor_min) + size
//   pivot position  = parent min + parent size × lerp(anchor_min, anchor_max, pivot)
//                     + anchored_position
//
// so with both anchors at the parent's centre, anchored_position is the offset of the pivot from
// that centre. The object's local scale (x, y) scales the rectangle and its children about the
// pivot; rotations are not part of UI layout. A rect right under the canvas lies in the canvas's
// safe rect (see Canvas).

#include <string_view>

#include "platform/math/math.hpp"
#include "platform/scene/component.hpp"
#include "platform/ui/rect.hpp"

namespace platform {

class Canvas;

class UiRect final : public Component {
 public:
  Vec2 anchor_min{0.5f, 0.5f};    // [0..1 of the parent rect] lower-left anchor
  Vec2 anchor_max{0.5f, 0.5f};    // [0..1 of the parent rect] upper-right anchor
  Vec2 pivot{0.5f, 0.5f};         // [0..1 of this rect] the point anchored_position places
  Vec2 anchored_position{0, 0};   // [canvas units] pivot offset from the anchor point
  Vec2 size{100, 100};            // [canvas units] added to the anchors' span: the size when
                                  // the anchors meet

  // The rectangle in its own space: the pivot at the origin, before scaling.
  [[nodiscard]] Rect local_rect() const;
  // A point of its own space on the canvas, through every parent rect and scale.
  [[nodiscard]] Vec2 local_to_canvas(Vec2 local) const;
  // Where the widget is on the canvas [canvas units].
  [[nodiscard]] Rect canvas_rect() const;
  // Anchors it at its parent's lower left and moves its pivot onto this canvas point (a marker
  // over a world point), wherever the parent lies.
  void set_canvas_position(Vec2 canvas_point);
  // The canvas above it, or none.
  [[nodiscard]] Canvas* canvas() const;
};

}  // namespace platform
