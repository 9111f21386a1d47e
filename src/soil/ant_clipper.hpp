#pragma once
// The circle at the digging ant. On every second physics tick of steering the leader calls
// RuntimeClipping, which subtracts the circle from the soil around the dig point: the tunnel.

#include <string_view>
#include <vector>

#include "platform/math/math.hpp"
#include "platform/scene/behaviour.hpp"
#include "platform/scene/object.hpp"
#include "platform/scene/ref.hpp"
#include "soil/i_clip.hpp"

namespace burrow {

class DestructibleTerrain;

class AntClipper : public platform::Behaviour, public IClip {
 public:
  static inline platform::Ref<AntClipper> Instance;

  platform::Ref<DestructibleTerrain> terrain;  // the soil; DestructibleTerrain::Instance if empty
  float diameter = 1.2f;  // [world units] written by the level tables and the drill booster
  float radius = 1.2f;    // [world units] the radius cut; follows diameter via UpdateDiameter
  int segmentCount = 10;  // [3, 1024] corners of the circle
  platform::Vec2 clipPosition{0, 0};  // centre in the terrain plane, set before every cut
  std::vector<platform::Ref<platform::Object>> SegmentTrans;  // not read

  // Cuts the tunnel at this object's position.
  void RuntimeClipping();
  // radius = diameter × 0.5.
  void UpdateDiameter();

  [[nodiscard]] ClipBounds GetBounds() override;
  // The circle: corner i at angle −360 / segmentCount × i − 90 degrees, clockwise from the
  // bottom.
  [[nodiscard]] const Polygon& GetVertices() override;
  // Whether the circle's bounding square overlaps the cell (strictly).
  [[nodiscard]] bool CheckBlockOverlapping(platform::Vec2 p, float size) override;

  static constexpr int kMaxSegments = 1024;  // a typo in the count cannot eat all memory

 protected:
  void awake() override;
  void start() override;

 private:
  platform::Sequence BeginSequence();
  Polygon vertices_;  // reused by every cut
};

}  // namespace burrow
