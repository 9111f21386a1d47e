#pragma once
// The scene's layer table, written in its scene file:
//
//   {"type": "PhysicsLayers", "ignore": [[7, 8], [7, 11]], "only": [{"layer": 11, "with": [10]}]}
//
// When it wakes it starts the physics world's table afresh (everything pairs), then gives each
// `only` row's layer the listed partners and no others, then keeps every `ignore` pair apart, so a
// pair named in `ignore` never pairs whatever the rows say. Destroying it leaves everything pairing
// again, so a scene reloaded without one does not inherit the old table. One per scene.
//
// Layer numbers outside 0..31 and pairs that are not two numbers are skipped, each with an error
// line naming the object; the rest of the table still applies.

#include <string>
#include <vector>

#include "platform/physics/layers.hpp"
#include "platform/scene/component.hpp"

namespace platform {

// A layer that pairs with the listed layers only.
struct LayerPartners {
  int layer = 0;
  std::vector<int> with;  // its only partners; a layer may name itself
};

class PhysicsLayers : public Component {
 public:
  std::vector<std::vector<int>> ignore;  // pairs [a, b] that never pair
  std::vector<LayerPartners> only;       // layers with a closed list of partners

  // Writes this table into `table` from scratch; returns one line per entry it had to skip.
  [[nodiscard]] std::vector<std::string> apply(CollisionLayers& table) const;

 protected:
  void awake() override;
  void on_destroy() override;

 private:
  bool applied_ = false;  // awake wrote the table: only then does destroying clear it
};

}  // namespace platform
