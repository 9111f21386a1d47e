/*
 * Cuts a circle out of the soil at this object's position. RuntimeClipping maps the position into
 * the terrain's plane and hands this object to ExecuteClip, which works through the IClip queries.
 * Those read clipPosition and radius, so both must be up to date before a cut.
 */
#include "soil/ant_clipper.hpp"

#include <algorithm>
#include <cmath>

#include "platform/scene/singleton.hpp"
#include "soil/destructible_terrain.hpp"

namespace burrow {

void AntClipper::awake() { platform::claim_instance(Instance, *this); }

void AntClipper::start() { start_sequence(BeginSequence()); }

platform::Sequence AntClipper::BeginSequence() {
  co_await platform::wait_seconds(0.2f);
  radius = diameter * 0.5f;
}

void AntClipper::UpdateDiameter() { radius = diameter * 0.5f; }

void AntClipper::RuntimeClipping() {
  if (!terrain) terrain = DestructibleTerrain::Instance;
  DestructibleTerrain* t = terrain.get();
  if (!t) return;  // a level without soil: nothing to cut
  const platform::Vec3 p = object().position();
  const platform::Vec2 o = t->GetPositionOffset();
  clipPosition = {p.x - o.x, p.z - o.y};
  t->ExecuteClip(*this);
}

ClipBounds AntClipper::GetBounds() {
  return {clipPosition - platform::Vec2(radius, radius),
          clipPosition + platform::Vec2(radius, radius)};
}

// With 4 segments the corners fall at -90, -180, -270 and -360 degrees: bottom, left, top, right.
// The next call overwrites the returned buffer.
const Polygon& AntClipper::GetVertices() {
  const int n = std::min(segmentCount, kMaxSegments);
  vertices_.clear();
  for (int i = 0; i < n; ++i) {
    const float a = (-360.0f / static_cast<float>(n) * static_cast<float>(i) - 90.0f) *
                    0.017453292f;
    vertices_.push_back(VectorEx::ToVector2i(
        {clipPosition.x + std::cos(a) * radius, clipPosition.y + std::sin(a) * radius}));
  }
  return vertices_;
}

// With radius 0.6 and size 1, both axis distances must be under 1.1.
bool AntClipper::CheckBlockOverlapping(platform::Vec2 p, float size) {
  return std::fabs(clipPosition.x - p.x) - radius - size * 0.5f < 0 &&
         std::fabs(clipPosition.y - p.y) - radius - size * 0.5f < 0;
}

}  // namespace burrow
