#pragma once
// Keeps a line's start at Point1 and works out the top of an arch from Point1 to Point3.

#include "platform/math/math.hpp"
#include "platform/render/line_renderer.hpp"
#include "platform/scene/behaviour.hpp"
#include "platform/scene/object.hpp"

namespace burrow {

class DrawLineRenderer final : public platform::Behaviour {
 public:
  platform::Ref<platform::Object> Point1, Point2, Point3;  // start, (unused) middle, end
  platform::Ref<platform::LineRenderer> linerenderer;      // the line that follows Point1
  float vertexCount = 12;      // not read
  float Point2Ypositio = 2;    // [world units] twice the arch's height
  platform::Vec3 pos2{0, 0, 0};  // the arch's top, between Point1 and Point3 (local x, z)

 protected:
  void update() override;
};

}  // namespace burrow
