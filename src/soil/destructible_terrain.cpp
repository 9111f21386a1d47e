/*
 * Builds the soil as a grid of blocks and subtracts clip shapes from it. Creation runs Initialize
 * once; after that a cut turns the clip's bounds into a range of cells, runs Clipper on the cells
 * whose soil the shape's box overlaps, and hands the difference to the block, which rebuilds
 * itself. The simplification tolerance and the current cell's bounds travel through static fields
 * of BlockSimplification, so they are set before the rebuild that follows. Cell (x, y) sits at
 * index x + resolutionX * y in both block lists.
 */
#include "soil/destructible_terrain.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "core/game_manager.hpp"
#include "core/tag_handler.hpp"
#include "platform/log/log.hpp"
#include "platform/scene/frame_profile.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/singleton.hpp"
#include "soil/block_geometry.hpp"
#include "soil/block_simplification.hpp"
#include "soil/cut_arena.hpp"
#include "soil/cut_timings.hpp"
#include "soil/destructible_block.hpp"

namespace burrow {
namespace {

using platform::Vec2;

constexpr int kBlockLayer = 7;

// floor(v / size) as a cell index, held inside int. Floor rather than truncation: a box that
// ends just left of the grid (−0.3) is left of column 0, not on it.
int cell_index(float v, float size) {
  const float c = std::floor(v / size);
  // Casting a float beyond int's range is undefined, so the value is held to a limit that int can
  // take. NaN would pass through the clamp: callers test for finite input first.
  constexpr float kLimit = 1.0e9f;
  return static_cast<int>(std::clamp(c, -kLimit, kLimit));
}

}  // namespace

void DestructibleTerrain::awake() {
  platform::claim_instance(Instance, *this);
  Initialize();
}

platform::Vec2 DestructibleTerrain::GetPositionOffset() const {
  const platform::Vec3 p = object().position();
  return {p.x, p.y};
}

void DestructibleTerrain::RefreshEpsilon() const {
  // A percentage of the cell edge, in fixed point: 2 % of a 0.5 edge is 0.01 world units before
  // scaling. Recomputed on each cut, so a changed setting counts from the next one.
  BlockSimplification::epsilon =
      VectorEx::ToFixed(simplifyEpsilonPercent / 100.0f * blockSize * VectorEx::float2int64);
}

void DestructibleTerrain::Initialize() {
  if (!blocks.empty()) {
    platform::log_warning("DestructibleTerrain: the grid is built already");
    return;
  }
  // Written as !(blockSize > 0) so that NaN is refused too. The grid then stays empty, which
  // CellsUnder and HasSoilAt answer with false.
  if (resolutionX < 1 || resolutionY < 1 || !(blockSize > 0) || !std::isfinite(blockSize)) {
    platform::log_error("DestructibleTerrain: no grid for resolution " +
                        std::to_string(resolutionX) + " x " + std::to_string(resolutionY) +
                        " and block size " + std::to_string(blockSize));
    return;
  }
  // Corners are whole multiples of this one rounded integer, so neighbouring blocks share exactly
  // the same edge coordinates and no gap opens between them.
  blockSizeScaled = VectorEx::ToFixed(blockSize * VectorEx::float2int64);
  const std::int64_t S = blockSizeScaled;
  const auto count = static_cast<std::size_t>(resolutionX) * static_cast<std::size_t>(resolutionY);
  blocks.assign(count, {});
  blocks2.assign(count, {});
  platform::Scene& scene = *platform::Scene::current();
  PolygonSet square(1);
  for (int x = 0; x < resolutionX; ++x) {
    for (int y = 0; y < resolutionY; ++y) {
      // Counter-clockwise from the upper left corner. Cell (2, 1) spans (2S, S) to (3S, 2S).
      square[0] = {{x * S, (y + 1) * S}, {x * S, y * S}, {(x + 1) * S, y * S},
                   {(x + 1) * S, (y + 1) * S}};
      const auto i = static_cast<std::size_t>(x + resolutionX * y);
      DestructibleBlock& block = CreateBlock(std::to_string(i));
      blocks[i] = &block;

      platform::Object& marker = scene.create_object("CellMarker");
      marker.set_position({block2Offset.x + static_cast<float>(x) -
                               static_cast<float>(resolutionX) * 0.5f,
                           static_cast<float>(y) + 2.0f + block2Offset.y, 0});
      blocks2[i] = &marker;

      // Strictly above: with the value 12, row 13 is the first of zone 2. This replaces the
      // material CreateBlock has just set.
      if (y > YValueDiffrentColor) {
        block.SetMaterial(material2);
        block.ZoneName = "Zone2";
      }
      blocknumbers = static_cast<int>(count);
      UpdateBlockBounds(x, y);
      block.UpdateGeometryWithMoreVertices(square, width, height, depth);
    }
  }
  // The blocks are children of the terrain and turn with it; the cell markers were created without
  // a parent.
  object().set_rotation(platform::quat_from_euler({90, 0, 0}));
}

DestructibleBlock& DestructibleTerrain::CreateBlock(std::string_view name) {
  platform::Scene& scene = *platform::Scene::current();
  // The parent is given at creation because SetUp looks for the terrain there before it falls back
  // on Instance.
  platform::Object& o = scene.create_object("DestructableBlock", &object());
  o.layer = kBlockLayer;
  o.tag = std::string(TagHandler::TerrainTag);
  DestructibleBlock& block = o.add_component<DestructibleBlock>();
  const GameManager* gm = GameManager::Instance.get();
  if (gm && gm->isTDataSave) block.SetUp(name);
  block.SetMaterial(material);
  return block;
}

void DestructibleTerrain::UpdateBlockBounds(int x, int y) {
  const std::int64_t S = blockSizeScaled;
  // An inner cell gets its own square: (3, 2) gives (3S, 2S) to (4S, 3S). A cell on the rim gets
  // one more cell outwards, so with 10 columns x = 0 starts at -S and x = 9 ends at 11S. The
  // grid's outer border thus lies inside these bounds and not on their edge.
  const std::int64_t lowX = x == 0 ? -1 : x;
  const std::int64_t lowY = y == 0 ? -1 : y;
  const std::int64_t highX = x + 1 == resolutionX ? resolutionX : x;
  const std::int64_t highY = y + 1 == resolutionY ? resolutionY : y;
  BlockSimplification::currentLowerPoint = {S * lowX, S * lowY};
  BlockSimplification::currentUpperPoint = {S * (highX + 1), S * (highY + 1)};
}

bool DestructibleTerrain::CellsUnder(const ClipBounds& b, CellRange& r) const {
  if (blocks.empty() || !(blockSize > 0)) return false;
  // A broken shape (NaN, infinite) cuts nothing rather than some arbitrary cells.
  if (!std::isfinite(b.lowerPoint.x) || !std::isfinite(b.lowerPoint.y) ||
      !std::isfinite(b.upperPoint.x) || !std::isfinite(b.upperPoint.y))
    return false;
  // With an edge of 1, a box from -0.3 to 2.4 covers columns -1 to 2, clamped to 0 to 2. On a
  // false return the range may be half written and must not be used.
  r.startX = std::max(0, cell_index(b.lowerPoint.x, blockSize));
  if (r.startX > resolutionX - 1) return false;
  r.startY = std::max(0, cell_index(b.lowerPoint.y, blockSize));
  if (r.startY > resolutionY - 1) return false;
  r.endX = std::min(cell_index(b.upperPoint.x, blockSize), resolutionX - 1);
  // Tested after the lower end was clamped to 0: a box from -2 to -0.3 ends in column -1 and
  // misses the grid.
  if (r.endX < 0) return false;
  r.endY = std::min(cell_index(b.upperPoint.y, blockSize), resolutionY - 1);
  if (r.endY < 0) return false;
  return true;
}

void DestructibleTerrain::ExecuteClip(IClip& clip) {
  const platform::PhaseScope in_cut(platform::FramePhase::SoilCut);
  RefreshEpsilon();
  // A reference into the clip's own storage, which another GetVertices call may overwrite: don't
  // call it again while the loop runs.
  const Polygon& V = clip.GetVertices();
  const ClipBounds B = clip.GetBounds();
  CellRange r;
  if (!CellsUnder(B, r)) return;

  // The shape's own box: a block whose soil lies outside it keeps its soil untouched.
  constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
  IntPoint vLow{kMax, kMax}, vHigh{-kMax, -kMax};
  for (const IntPoint& p : V) {
    vLow = {std::min(vLow.X, p.X), std::min(vLow.Y, p.Y)};
    vHigh = {std::max(vHigh.X, p.X), std::max(vHigh.Y, p.Y)};
  }
  const bool cuts = V.size() >= 3;

  // Clipper's working memory and its results come from the arena: declared first, it outlives
  // them both.
  CutArena arena;
  // Both are reused from cell to cell; Clear drops the paths of the previous cell.
  ClipperLib::Clipper clipper;
  PolygonSet result;
  for (int x = r.startX; x <= r.endX; ++x) {
    for (int y = r.startY; y <= r.endY; ++y) {
      const Vec2 centre{(static_cast<float>(x) + 0.5f) * blockSize,
                        (static_cast<float>(y) + 0.5f) * blockSize};
      if (!clip.CheckBlockOverlapping(centre, blockSize)) {
        platform::log_error("Nope");
        continue;
      }
      DestructibleBlock* b = blocks[static_cast<std::size_t>(x + resolutionX * y)].get();
      if (!b || b->isClear || !cuts) continue;
      // Boxes that merely share an edge count as a miss, since no area can be removed there.
      if (vHigh.X <= b->soilLower_.X || vLow.X >= b->soilUpper_.X ||
          vHigh.Y <= b->soilLower_.Y || vLow.Y >= b->soilUpper_.Y)
        continue;

      bool unchanged = false;
      {
        const CutPhase phase(&CutTimings::clipper);
        try {
          // Take ends with the try block, before the handler or the rebuild runs. The block's
          // lasting polygons must come from the heap, because the buffer starts over with the next
          // arena.
          const CutArena::Take take(arena);
          clipper.Clear();
          clipper.AddPaths(b->polygons, ClipperLib::ptSubject, true);
          clipper.AddPath(V, ClipperLib::ptClip, true);
          // With the non-zero rule, a ring that winds twice round a spot still cuts it; even-odd
          // would leave soil there.
          clipper.Execute(ClipperLib::ctDifference, result, ClipperLib::pftNonZero,
                          ClipperLib::pftNonZero);
        } catch (const ClipperLib::clipperException& e) {
          // Only coordinates beyond Clipper's range throw, and VectorEx clamps below it;
          // should one get through, this cell keeps its soil.
          platform::log_error(std::string("DestructibleTerrain: clip failed: ") + e.what());
          continue;
        }
        // Nothing removed (the shape only grazed the soil): rebuilding would re-simplify an
        // unchanged outline from wherever Clipper starts it, and let it drift.
        unchanged = BlockGeometry::TwiceArea(result) == b->soilArea2_;
      }
      if (CutTimings* timings = CutTimings::active) {
        ++timings->clipped;
        timings->rebuilt += unchanged ? 0 : 1;
      }
      if (unchanged) continue;
      // An empty result comes this way too: the block is left without triangles and turns clear.
      UpdateBlockBounds(x, y);
      b->UpdateGeometryWithMoreVertices(result, width, height, depth);
    }
  }
}

bool DestructibleTerrain::isInTerrain(IClip& clip) {
  RefreshEpsilon();
  (void)clip.GetVertices();
  CellRange r;
  // Only the bounding box is tested, so cells already dug clear still count as terrain.
  return CellsUnder(clip.GetBounds(), r);
}

bool DestructibleTerrain::HasSoilAt(Vec2 world_xz) const {
  if (blocks.empty() || !(blockSize > 0)) return false;
  const Vec2 local = world_xz - GetPositionOffset();
  if (!std::isfinite(local.x) || !std::isfinite(local.y)) return false;
  // With an edge of 0.5 and 10 columns, local (1.3, 0.7) is column 2, row 1, index 12. A partly
  // dug cell still counts as soil, wherever in it the point lies.
  const int x = cell_index(local.x, blockSize);
  const int y = cell_index(local.y, blockSize);
  if (x < 0 || y < 0 || x >= resolutionX || y >= resolutionY) return false;
  const std::size_t i = static_cast<std::size_t>(x + resolutionX * y);
  return i < blocks.size() && blocks[i] && !blocks[i]->isClear;
}

void DestructibleTerrain::ExecuteRoundClip(IClip& /*clip*/) {}

void DestructibleTerrain::ExecuteRoundColorClip(IClip& clip) {
  CellRange r;
  if (!CellsUnder(clip.GetBounds(), r)) return;
  for (int x = r.startX; x <= r.endX; ++x) {
    for (int y = r.startY; y <= r.endY; ++y) {
      const Vec2 centre{(static_cast<float>(x) + 0.5f) * blockSize,
                        (static_cast<float>(y) + 0.5f) * blockSize};
      // The log line is the loop's only effect.
      if (!clip.CheckBlockOverlapping(centre, blockSize)) platform::log_error("Nope");
    }
  }
}

}  // namespace burrow
