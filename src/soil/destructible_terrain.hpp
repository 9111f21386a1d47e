#pragma once
// The soil of a level: a grid of square blocks lying in the ground plane, and the cut that
// subtracts a clip shape from the blocks it touches.
//
// The grid is built once, when the terrain is created (awake): the level sets it up by loading
// it, and it is there before the first physics tick can cut. Building rotates the terrain 90 degrees about world X: a block's local (x, y) lies on world
// (X, Z) and its walls reach down along world −Y.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/math.hpp"
#include "platform/render/material.hpp"
#include "platform/scene/behaviour.hpp"
#include "platform/scene/object.hpp"
#include "platform/scene/ref.hpp"
#include "soil/i_clip.hpp"
#include "soil/vector_ex.hpp"

namespace burrow {

class DestructibleBlock;

// A palette material by name, untinted.
[[nodiscard]] inline platform::Material NamedMaterial(std::string_view name) {
  platform::Material m;
  m.name = std::string(name);
  return m;
}

class DestructibleTerrain : public platform::Behaviour {
 public:
  static inline platform::Ref<DestructibleTerrain> Instance;

  platform::Material material = NamedMaterial("Soil1");    // every block's material
  platform::Material material2 = NamedMaterial("Soil2");   // zone-2 blocks' material
  platform::Material Zone2Blockmaterial2 = NamedMaterial("Soil2");  // cubes dug out of zone 2
  int YValueDiffrentColor = 12;    // rows above this index are zone 2
  float blockSize = 1;             // [world units] [0.5, 1] edge of a cell
  float LevelZoneTimer = 0;        // [s] added to the leader's cube-spawn period
  std::int64_t blockSizeScaled = 0;  // [fixed point] edge of a cell; set by Initialize
  float simplifyEpsilonPercent = 0;  // [% of blockSize] [0, 5] simplification tolerance
  int resolutionX = 10;            // [1, 100] columns
  int resolutionY = 10;            // [1, 100] rows
  float depth = 1.0f;              // [world units] height of the side walls
  float width = 1;                 // [world units] texture extent along x
  float height = 1;                // [world units] texture extent along y
  std::vector<platform::Ref<DestructibleBlock>> blocks;  // index x + resolutionX × y
  std::vector<platform::Ref<platform::Object>> blocks2;  // one cell marker per block
  std::vector<platform::Vec2> TerrainPoint;              // not read
  int blocknumbers = 0;                                  // blocks built by Initialize
  platform::Vec2 block2Offset{0, 0};                     // shifts the markers onto the cells

  // Builds the grid once; later calls do nothing.
  void Initialize();
  // (x, y) of the terrain's world position. The clippers subtract it from a world (x, z), so a
  // level keeps the terrain's world y equal to its z (both 0 in practice).
  [[nodiscard]] platform::Vec2 GetPositionOffset() const;
  // Subtracts the clip from every block whose cell it overlaps.
  void ExecuteClip(IClip& clip);
  // Whether the clip's bounding box overlaps the grid.
  [[nodiscard]] bool isInTerrain(IClip& clip);
  // Whether the cell under a world (x, z) point still holds soil; false off the grid.
  [[nodiscard]] bool HasSoilAt(platform::Vec2 world_xz) const;
  // The loop capture's pass: the soil stays as it is.
  void ExecuteRoundClip(IClip& clip);
  // Walks the cells under the clip like ExecuteClip; the soil stays as it is.
  void ExecuteRoundColorClip(IClip& clip);

  // Steps of the build and the cut.
  DestructibleBlock& CreateBlock(std::string_view name);
  void UpdateBlockBounds(int x, int y);

 protected:
  void awake() override;

 private:
  struct CellRange {
    int startX = 0, startY = 0, endX = -1, endY = -1;
  };
  // The columns and rows under the bounds, clamped to the grid; false when it misses.
  [[nodiscard]] bool CellsUnder(const ClipBounds& bounds, CellRange& range) const;
  void RefreshEpsilon() const;
};

}  // namespace burrow
