/*
 * Each update moves the line's object to Point1 and, when both ends exist, recomputes pos2 halfway
 * between them; a Point2Ypositio of 2 gives height 1.
 */
#include "presentation/draw_line_renderer.hpp"

namespace burrow {

void DrawLineRenderer::update() {
  const platform::Object* a = Point1.get();
  const platform::Object* c = Point3.get();
  if (a && c)
    pos2 = {(a->local_position().x + c->local_position().x) / 2, Point2Ypositio / 2,
            (a->local_position().z + c->local_position().z) / 2};
  platform::LineRenderer* line = linerenderer.get();
  if (a && line) line->object().set_position(a->position());
}

}  // namespace burrow
