/*
 * Turns a component's lists of layer numbers into the physics world's collision table, and clears
 * that table when the component goes. The writing is done by apply, which works on whatever table
 * it is given and returns its complaints as text; awake finds the current scene's table and logs
 * them. A flag set in awake tells on_destroy whether there is anything to undo.
 */
#include "platform/physics/physics_layers.hpp"

#include "platform/log/log.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/scene/object.hpp"
#include "platform/scene/scene.hpp"

namespace platform {
namespace {

bool valid(int layer) { return layer >= 0 && layer < kLayerCount; }

std::string numbers_text(const std::vector<int>& numbers) {
  std::string out = "[";
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    if (i > 0) out += ", ";
    out += std::to_string(numbers[i]);
  }
  return out + "]";
}

// Null without a current scene or without a physics world in it. Looked up on each call, so no
// pointer to a table is kept between waking and destruction.
CollisionLayers* scene_table() {
  Scene* scene = Scene::current();
  PhysicsWorld* world = scene ? scene->system<PhysicsWorld>() : nullptr;
  return world ? &world->layers() : nullptr;
}

}  // namespace

std::vector<std::string> PhysicsLayers::apply(CollisionLayers& table) const {
  std::vector<std::string> skipped;
  table.reset();
  for (std::size_t i = 0; i < only.size(); ++i) {
    const LayerPartners& row = only[i];
    if (!valid(row.layer)) {
      skipped.push_back("only[" + std::to_string(i) + "]: layer " + std::to_string(row.layer) +
                        " is not one of 0 to 31");
      continue;
    }
    LayerMask partners = 0;
    for (const int with : row.with) {
      if (valid(with))
        partners |= layer_bit(with);
      else
        skipped.push_back("only[" + std::to_string(i) + "].with: layer " + std::to_string(with) +
                          " is not one of 0 to 31");
    }
    // Writes the whole row, refusals included: layer 11 with [10] sets true for 10 and false for
    // the other 31. An empty partner list leaves the layer pairing with nothing.
    for (int other = 0; other < kLayerCount; ++other)
      table.set_collides(row.layer, other, (partners & layer_bit(other)) != 0);
  }
  for (std::size_t i = 0; i < ignore.size(); ++i) {
    const std::vector<int>& pair = ignore[i];
    // The size test must come first, as the other two read both elements.
    if (pair.size() != 2 || !valid(pair[0]) || !valid(pair[1])) {
      skipped.push_back("ignore[" + std::to_string(i) + "]: expected two layers from 0 to 31, got " +
                        numbers_text(pair));
      continue;
    }
    table.ignore(pair[0], pair[1]);
  }
  return skipped;
}

void PhysicsLayers::awake() {
  CollisionLayers* table = scene_table();
  if (!table) {
    log_error("PhysicsLayers on '" + object().name + "': the scene has no PhysicsWorld");
    return;
  }
  applied_ = true;
  for (const std::string& line : apply(*table))
    log_error("PhysicsLayers on '" + object().name + "': " + line + "; skipped");
}

void PhysicsLayers::on_destroy() {
  if (!applied_) return;
  if (CollisionLayers* table = scene_table()) table->reset();
}

}  // namespace platform
