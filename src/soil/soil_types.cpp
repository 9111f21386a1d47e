/*
 * Tells the type registry which soil types a scene file can create and which of their fields it
 * can fill. Each chain starts with a type; a range call bounds the field named just before it, and
 * the terrain's product_limit bounds two fields together. The quoted names are what the files
 * refer to, so a C++ member can be renamed freely, but changing its string breaks files that use
 * it. Members that are not listed are left for code to set.
 */
#include "soil/soil_types.hpp"

#include "platform/anim/animator.hpp"
#include "platform/data/ranges.hpp"
#include "platform/data/type_registry.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "soil/ant_clipper.hpp"
#include "soil/block_manager.hpp"
#include "soil/destructible_block.hpp"
#include "soil/destructible_terrain.hpp"
#include "soil/item.hpp"
#include "soil/mesh_generator.hpp"
#include "soil/round_clipper.hpp"
#include "soil/tunnel_demo.hpp"

namespace burrow {
namespace {

// A soil field is one object with a mesh and a collider per cell: the budget keeps a level file
// from asking for more cells than a frame can cut and draw (100 × 100, the field bench_physics
// measures). Each side may be long on its own, for narrow fields.
constexpr double kMaxSoilCells = 10000;
// 1000 × 10 cells just reach the cell budget, while 1000 × 11 exceed it although both sides are
// within this limit.
constexpr double kMaxSoilSide = 1000;

namespace ranges = platform::ranges;

}  // namespace

// To expose a new field, add it to its type's chain with its range directly after it; placed
// further down, the range would bound another field. A block's isClear is file data too, and
// RoundClipper::isRoundEmpty reads that flag, not the mesh, to decide whether a loop holds soil.
void register_soil_types(platform::TypeRegistry& r) {
  // Polygons, meshes and saved shapes are made by code, not file data.
  r.behaviour<DestructibleBlock>("DestructibleBlock")
      .field("ZoneName", &DestructibleBlock::ZoneName)
      .field("boxName", &DestructibleBlock::boxName)
      .field("colliders", &DestructibleBlock::colliders)
      .field("meshRenderer", &DestructibleBlock::meshRenderer)
      .field("MC", &DestructibleBlock::MC)
      .field("isClear", &DestructibleBlock::isClear)
      .field("UpdateGeometryWithMoreVerticesCalled",
             &DestructibleBlock::UpdateGeometryWithMoreVerticesCalled);

  // The lower bounds of 0.01 and 1 keep the block size, the extents and the cell counts above
  // zero. The product limit is needed on top of the single ranges: 1000 × 1000 would pass both and
  // ask for a million cells. YValueDiffrentColor shares its upper bound with the two resolutions.
  r.behaviour<DestructibleTerrain>("DestructibleTerrain")
      .field("material", &DestructibleTerrain::material)
      .field("material2", &DestructibleTerrain::material2)
      .field("Zone2Blockmaterial2", &DestructibleTerrain::Zone2Blockmaterial2)
      .field("YValueDiffrentColor", &DestructibleTerrain::YValueDiffrentColor)
      .range(0, kMaxSoilSide)
      .field("blockSize", &DestructibleTerrain::blockSize)
      .range(0.01, 100)
      .field("LevelZoneTimer", &DestructibleTerrain::LevelZoneTimer)
      .range(ranges::kSeconds)
      .field("simplifyEpsilonPercent", &DestructibleTerrain::simplifyEpsilonPercent)
      .range(0, 5)
      .field("resolutionX", &DestructibleTerrain::resolutionX)
      .range(1, kMaxSoilSide)
      .field("resolutionY", &DestructibleTerrain::resolutionY)
      .range(1, kMaxSoilSide)
      .field("depth", &DestructibleTerrain::depth)
      .range(0.01, 1000)
      .field("width", &DestructibleTerrain::width)
      .range(0.01, ranges::kSize.max)
      .field("height", &DestructibleTerrain::height)
      .range(0.01, ranges::kSize.max)
      .field("TerrainPoint", &DestructibleTerrain::TerrainPoint)
      .field("block2Offset", &DestructibleTerrain::block2Offset)
      .range(ranges::kPosition)
      .product_limit({"resolutionX", "resolutionY"}, kMaxSoilCells, "soil cells");

  // diameter and radius are bounded separately, and nothing here derives one from the other.
  r.behaviour<AntClipper>("AntClipper")
      .field("terrain", &AntClipper::terrain)
      .field("diameter", &AntClipper::diameter)
      .range(ranges::kSize)
      .field("radius", &AntClipper::radius)
      .range(ranges::kSize)
      .field("segmentCount", &AntClipper::segmentCount)
      .range(3, 1024)
      .field("SegmentTrans", &AntClipper::SegmentTrans);

  // cooldowntimer is not a field, so it starts at 2 whatever the file says: a cooldowntime of 5
  // puts off the first capture until 3 seconds have passed. radius and clipPosition are only
  // starting values, as a capture overwrites both.
  r.behaviour<RoundClipper>("RoundClipper")
      .field("terrain", &RoundClipper::terrain)
      .field("diameter", &RoundClipper::diameter)
      .range(ranges::kSize)
      .field("radius", &RoundClipper::radius)
      .range(ranges::kSize)
      .field("segmentCount", &RoundClipper::segmentCount)
      .range(3, 1024)
      .field("clipPosition", &RoundClipper::clipPosition)
      .range(ranges::kPosition)
      .field("RoundClipMat", &RoundClipper::RoundClipMat)
      .field("dummy", &RoundClipper::dummy)
      .field("cooldowntime", &RoundClipper::cooldowntime)
      .range(ranges::kSeconds)
      .field("center", &RoundClipper::center)
      .field("MainRefParent", &RoundClipper::MainRefParent)
      .field("RefLocations", &RoundClipper::RefLocations);

  // A plain row registered as a structure, not a behaviour.
  r.structure<Blockclass>("Blockclass")
      .field("About", &Blockclass::About)
      .field("Cube", &Blockclass::Cube)
      .field("BlockParent", &Blockclass::BlockParent)
      .field("EffectOffset", &Blockclass::EffectOffset)
      .range(ranges::kPosition)
      .field("InstTrans", &Blockclass::InstTrans);

  // Zero is inside the ranges of createBlockRate and RoundBlockRateY, so code that divides by
  // either has to check for it.
  r.behaviour<BlockManager>("BlockManager")
      .field("Block", &BlockManager::Block)
      .field("RoundBlock", &BlockManager::RoundBlock)
      .field("RoundBlockRock", &BlockManager::RoundBlockRock)
      .field("createBlockRate", &BlockManager::createBlockRate)
      .range(0, 1000)
      .field("canCreateTime", &BlockManager::canCreateTime)
      .range(ranges::kSeconds)
      .field("roundBlockOffsets", &BlockManager::roundBlockOffsets)
      .range(ranges::kPosition)
      .field("RoundBlockRateY", &BlockManager::RoundBlockRateY)
      .range(0, 100);

  // Only the references come from the file; the vertex and triangle lists and the two positions
  // are working state.
  r.behaviour<MeshGenerator>("MeshGenerator")
      .field("MF", &MeshGenerator::MF)
      .field("MF1", &MeshGenerator::MF1)
      .field("anim", &MeshGenerator::anim)
      .field("anim1", &MeshGenerator::anim1);

  r.behaviour<Item>("Item")
      .field("isDirectCollect", &Item::isDirectCollect)
      .field("Zonename", &Item::Zonename)
      .field("priceForCube", &Item::priceForCube)
      .range(ranges::kCoins)
      .field("fruitName", &Item::fruitName);

  // next_ and tick_ are left out, so a loaded digger heads for waypoint 1 and cuts on its first
  // walking tick.
  r.behaviour<TunnelDemo>("TunnelDemo")
      .field("path", &TunnelDemo::path)
      .range(ranges::kPosition)
      .field("speed", &TunnelDemo::speed)
      .range(ranges::kSpeed)
      .field("loop", &TunnelDemo::loop);
}

}  // namespace burrow
