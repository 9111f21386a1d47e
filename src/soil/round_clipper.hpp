#pragma once
// The loop capture. When the leader touches one of its own trail ants, the trail closes a loop:
// the soil blocks inside it are tinted, cubes spring from them, and fruit rocks caught inside
// start breaking. The soil's polygons stay as they are.

#include <span>
#include <string_view>
#include <vector>

#include "platform/math/math.hpp"
#include "platform/render/material.hpp"
#include "platform/scene/behaviour.hpp"
#include "platform/scene/object.hpp"
#include "platform/scene/ref.hpp"
#include "soil/i_clip.hpp"

namespace burrow {

class DestructibleTerrain;

class RoundClipper : public platform::Behaviour, public IClip {
 public:
  static inline platform::Ref<RoundClipper> Instance;

  platform::Ref<DestructibleTerrain> terrain;  // DestructibleTerrain::Instance when empty
  float diameter = 1.2f;                       // not read
  float radius = 1.2f;                         // [world units] half-size of the loop's box
  int segmentCount = 10;                       // not read
  platform::Vec2 clipPosition{0, 0};   // terrain-plane offset added to the ants' points
  platform::Vec2 clipPosition2{0, 0};  // loop centre in the terrain plane
  platform::Material RoundClipMat;     // given to the soil blocks a loop encloses
  std::vector<platform::Vec2> dummy;   // not read
  float cooldowntime = 2;              // [s] between two captures
  float cooldowntimer = 2;             // [s] since the last capture; grows every frame
  platform::Vec2 centerpoint{0, 0};    // world (x, z) average of the loop's ants
  platform::Vec2 center{0, 0};         // not read
  platform::Ref<platform::Object> MainRefParent;  // moved to the loop's ants after a capture
  std::vector<platform::Ref<platform::Object>> RefLocations;  // not read

  // Starts a capture (the leader calls it when it touches a trail ant of index 5 or more).
  void RuntimeRoundClipping();
  platform::Sequence IERuntimeRoundClipping();
  // Breaks the captured rocks and spawns cubes over the enclosed soil cells.
  platform::Sequence CreateBlock(std::vector<platform::Vec2> points, bool isClear,
                                 std::vector<platform::Vec2> blocksPos);
  // True when the loop encloses no soil block that still has soil.
  [[nodiscard]] bool isRoundEmpty(std::span<const platform::Vec2> points) const;
  // Even-odd crossing test. A point on a left or bottom edge counts as inside, on a right or top
  // edge as outside. An empty polygon holds nothing.
  [[nodiscard]] static bool IsPointInPolygon(platform::Vec2 point,
                                             std::span<const platform::Vec2> polygon);

  // The loop as a clip shape (nothing cuts with it: ExecuteRoundClip leaves the soil).
  [[nodiscard]] ClipBounds GetBounds() override;
  [[nodiscard]] const Polygon& GetVertices() override;
  [[nodiscard]] bool CheckBlockOverlapping(platform::Vec2 p, float size) override;

 protected:
  void awake() override;
  void update() override;

 private:
  // The level's fruit rocks, from its LevelDetails; null without one.
  [[nodiscard]] std::vector<platform::Ref<platform::Object>>* LevelRocks();
  // Drops destroyed entries from LevelDetails' roundClipperObjects and CubeBlocks.
  void RemoveGoneLevelEntries();

  Polygon vertices_;
};

}  // namespace burrow
