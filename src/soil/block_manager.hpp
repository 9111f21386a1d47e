#pragma once
// Loose soil cubes. Digging drops a few at fixed points near the leader's head each time its dig
// period runs out; a loop capture drops a grid of them over every soil cell it encloses.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/math.hpp"
#include "platform/scene/behaviour.hpp"
#include "platform/scene/object.hpp"
#include "platform/scene/ref.hpp"

namespace burrow {

// One kind of spawn: which cube, where, under what.
struct Blockclass {
  std::string About;                                   // designer's note; not read
  platform::Ref<platform::Object> Cube;                // template copied per cube (Item, Rigidbody)
  platform::Ref<platform::Object> BlockParent;         // parent of loop-capture cubes
  platform::Vec3 EffectOffset{0, 0, 0};                // added to every spawn position
  std::vector<platform::Ref<platform::Object>> InstTrans;  // spawn points of the dig cubes
};

class BlockManager : public platform::Behaviour {
 public:
  static inline platform::Ref<BlockManager> Instance;

  Blockclass Block;           // the dig cubes
  Blockclass RoundBlock;      // the loop-capture cubes
  Blockclass RoundBlockRock;  // single rock cubes (CreateRoundBlockDirect)
  int createBlockRate = 4;    // cubes per dig spawn; never more than Block.InstTrans holds
  bool cancreate = true;      // a dig spawn is allowed
  float canCreateTime = 0.2f;   // [s] at least between two dig spawns
  float canCreateTimer = 0;     // [s] since the last dig spawn
  std::vector<platform::Vec3> roundBlockOffsets;  // cube spots around a cell marker
  int RoundBlockRateY = 2;    // stacked layers of loop-capture cubes, 0.5 apart

  // The dig spawn: createBlockRate cubes at Block.InstTrans. pos is not used.
  void CreateBlock(platform::Vec3 pos, std::string_view Zonename);
  // The loop-capture spawn over one enclosed cell: pos is (marker x, 0, marker y), points the
  // loop; only spots inside the loop get a cube.
  void CreateBlockDirect(platform::Vec3 pos, std::span<const platform::Vec2> points);
  // One rock cube near pos.
  void CreateRoundBlockDirect(platform::Vec3 pos);

 protected:
  void awake() override;
  void update() override;

 private:
  // A dynamic copy of the template; zone 2 gives it the zone-2 material and zone name.
  platform::Object* Spawn(const Blockclass& kind, platform::Vec3 position, bool parented);
  static void MakeZone2(platform::Object& cube);
};

}  // namespace burrow
