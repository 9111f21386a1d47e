/*
 * Spawns loose cubes as copies of template objects, for dig spawns, loop captures and single
 * rocks. All three public spawn calls go through Spawn, which makes the copy dynamic; the first
 * two may then pass it to MakeZone2 to recolour and rename it. Only the dig spawn is rate-limited:
 * it closes a gate and zeroes a timer, and update reopens the gate once enough frame time has
 * built up.
 */
#include "soil/block_manager.hpp"

#include <string>

#include "platform/audio/sound.hpp"
#include "platform/log/log.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/random/random.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/singleton.hpp"
#include "platform/time/clock.hpp"
#include "soil/item.hpp"
#include "soil/destructible_terrain.hpp"
#include "soil/round_clipper.hpp"
#include "presentation/haptic_manager.hpp"

namespace burrow {

using platform::Object;
using platform::Vec3;

void BlockManager::awake() { platform::claim_instance(Instance, *this); }

// The timer also runs while the gate is open, so after a long pause the next dig spawns at once.
// The comparison is strict: with 0.2 s and frames of 0.15 s, the gate opens on the second frame,
// at 0.30.
void BlockManager::update() {
  canCreateTimer += platform::frame_time();
  if (canCreateTimer > canCreateTime) cancreate = true;
}

// Returns null when the kind has no template, so callers check before using the cube. A missing
// BlockParent falls back to a copy without a parent.
Object* BlockManager::Spawn(const Blockclass& kind, Vec3 position, bool parented) {
  const Object* cube = kind.Cube.get();
  if (!cube) return nullptr;
  platform::Scene& scene = *platform::Scene::current();
  Object* parent = parented ? kind.BlockParent.get() : nullptr;
  Object& copy = parent ? scene.instantiate(*cube, position, cube->rotation(), *parent)
                        : scene.instantiate(*cube, position, cube->rotation());
  // The template's body rests; a spawned cube falls and tumbles.
  if (auto* body = copy.get_component<platform::Rigidbody>()) body->is_kinematic = false;
  return &copy;
}

void BlockManager::MakeZone2(Object& cube) {
  if (const DestructibleTerrain* t = DestructibleTerrain::Instance.get()) {
    if (auto* r = cube.get_component_in_children<platform::MeshRenderer>())
      r->material = t->Zone2Blockmaterial2;
  }
  if (auto* item = cube.get_component<Item>()) item->Zonename = "Zone2";
}

void BlockManager::CreateBlock(Vec3 /*pos*/, std::string_view Zonename) {
  platform::log_error("CreateBlock");
  if (!Block.Cube || !cancreate) return;
  platform::log_error(std::to_string(createBlockRate));
  for (int i = 0; i < createBlockRate; ++i) {
    cancreate = false;
    // The level's tables must keep the rate within the spawn points; past them, nothing.
    if (static_cast<std::size_t>(i) >= Block.InstTrans.size()) break;
    const Object* at = Block.InstTrans[static_cast<std::size_t>(i)].get();
    // An empty spawn point costs one cube, not the rest of the batch.
    if (!at) continue;
    Object* cube = Spawn(Block, at->position() + Block.EffectOffset, false);
    if (cube && Zonename == "Zone2") MakeZone2(*cube);
    canCreateTimer = 0;
  }
  if (HapticManager* haptics = HapticManager::Instance.get()) haptics->DigHaptic();
  platform::play_sound("Dig");
}

void BlockManager::CreateBlockDirect(Vec3 pos, std::span<const platform::Vec2> points) {
  if (!RoundBlock.Cube || RoundBlockRateY <= 0) return;
  const Vec3 e = RoundBlock.EffectOffset;
  const DestructibleTerrain* t = DestructibleTerrain::Instance.get();
  for (int i = 0; i < RoundBlockRateY; ++i) {
    for (const Vec3& o : roundBlockOffsets) {
      // The loop lies in the terrain plane, so world z serves as the polygon's y; height plays no
      // part in the test.
      const platform::Vec2 spot{pos.x + e.x + o.x, pos.z + e.z + o.z};
      if (!RoundClipper::IsPointInPolygon(spot, points)) continue;
      Object* cube = Spawn(RoundBlock,
                           {spot.x, static_cast<float>(i) * 0.5f + pos.y + e.y + o.y, spot.y},
                           true);
      // Zone 2 is judged per cube by its own z, so one cell can yield both kinds. With a threshold
      // of 10, z = 12 stays plain and 12.5 changes.
      if (cube && t && cube->position().z > static_cast<float>(t->YValueDiffrentColor) + 2)
        MakeZone2(*cube);
    }
  }
}

void BlockManager::CreateRoundBlockDirect(Vec3 pos) {
  const float r1 = platform::Random::range(-0.5f, 0.5f);
  const float r2 = platform::Random::range(-0.5f, 0.5f);
  Spawn(RoundBlockRock, pos + RoundBlockRock.EffectOffset + Vec3(r1, 0, r2), true);
}


}  // namespace burrow
