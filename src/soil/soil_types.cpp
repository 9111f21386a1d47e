#include "soil/soil_types.hpp"

#include "platform/anim/animator.hpp"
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

  r.behaviour<DestructibleTerrain>("DestructibleTerrain")
      .field("material", &DestructibleTerrain::material)
      .field("material2", &DestructibleTerrain::material2)
      .field("Zone2Blockmaterial2", &DestructibleTerrain::Zone2Blockmaterial2)
      .field("YValueDiffrentColor", &DestructibleTerrain::YValueDiffrentColor)
      .field("blockSize", &DestructibleTerrain::blockSize)
      .field("LevelZoneTimer", &DestructibleTerrain::LevelZoneTimer)
      .field("simplifyEpsilonPercent", &DestructibleTerrain::simplifyEpsilonPercent)
      .field("resolutionX", &DestructibleTerrain::resolutionX)
      .field("resolutionY", &DestructibleTerrain::resolutionY)
      .field("depth", &DestructibleTerrain::depth)
      .field("width", &DestructibleTerrain::width)
      .field("height", &DestructibleTerrain::height)
      .field("TerrainPoint", &DestructibleTerrain::TerrainPoint)
      .field("block2Offset", &DestructibleTerrain::block2Offset);

  r.behaviour<AntClipper>("AntClipper")
      .field("terrain", &AntClipper::terrain)
      .field("diameter", &AntClipper::diameter)
      .field("radius", &AntClipper::radius)
      .field("segmentCount", &AntClipper::segmentCount)
      .field("SegmentTrans", &AntClipper::SegmentTrans);

  r.behaviour<RoundClipper>("RoundClipper")
      .field("terrain", &RoundClipper::terrain)
      .field("diameter", &RoundClipper::diameter)
      .field("radius", &RoundClipper::radius)
      .field("segmentCount", &RoundClipper::segmentCount)
      .field("clipPosition", &RoundClipper::clipPosition)
      .field("RoundClipMat", &RoundClipper::RoundClipMat)
      .field("dummy", &RoundClipper::dummy)
      .field("cooldowntime", &RoundClipper::cooldowntime)
      .field("center", &RoundClipper::center)
      .field("MainRefParent", &RoundClipper::MainRefParent)
      .field("RefLocations", &RoundClipper::RefLocations);

  r.structure<Blockclass>("Blockclass")
      .field("About", &Blockclass::About)
      .field("Cube", &Blockclass::Cube)
      .field("BlockParent", &Blockclass::BlockParent)
      .field("EffectOffset", &Blockclass::EffectOffset)
      .field("InstTrans", &Blockclass::InstTrans);

  r.behaviour<BlockManager>("BlockManager")
      .field("Block", &BlockManager::Block)
      .field("RoundBlock", &BlockManager::RoundBlock)
      .field("RoundBlockRock", &BlockManager::RoundBlockRock)
      .field("createBlockRate", &BlockManager::createBlockRate)
      .field("canCreateTime", &BlockManager::canCreateTime)
      .field("roundBlockOffsets", &BlockManager::roundBlockOffsets)
      .field("RoundBlockRateY", &BlockManager::RoundBlockRateY);

  r.behaviour<MeshGenerator>("MeshGenerator")
      .field("MF", &MeshGenerator::MF)
      .field("MF1", &MeshGenerator::MF1)
      .field("anim", &MeshGenerator::anim)
      .field("anim1", &MeshGenerator::anim1);

  r.behaviour<Item>("Item")
      .field("isDirectCollect", &Item::isDirectCollect)
      .field("Zonename", &Item::Zonename)
      .field("priceForCube", &Item::priceForCube)
      .field("fruitName", &Item::fruitName);

  r.behaviour<TunnelDemo>("TunnelDemo")
      .field("path", &TunnelDemo::path)
      .field("speed", &TunnelDemo::speed)
      .field("loop", &TunnelDemo::loop);
}

}  // namespace burrow
