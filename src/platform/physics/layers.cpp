/*
 * Keeps one bit mask per layer, writing both halves of a pair together so the table stays
 * symmetric, and bumps the version with each accepted change.
 */
#include "platform/physics/layers.hpp"

#include <cassert>

namespace platform {
namespace {
bool valid(int layer) { return layer >= 0 && layer < kLayerCount; }
}  // namespace

void CollisionLayers::set_collides(int a, int b, bool collide) {
  assert(valid(a) && valid(b) && "Layers are numbered 0 to 31");
  if (!valid(a) || !valid(b)) return;
  if (collide) {
    masks_[a] |= layer_bit(b);
    masks_[b] |= layer_bit(a);
  } else {
    masks_[a] &= ~layer_bit(b);
    masks_[b] &= ~layer_bit(a);
  }
  ++version_;
}

bool CollisionLayers::collides(int a, int b) const noexcept {
  // Checking `a` is enough: layer_bit gives 0 for a `b` out of range.
  return valid(a) && (masks_[a] & layer_bit(b)) != 0;
}

LayerMask CollisionLayers::mask(int layer) const noexcept { return valid(layer) ? masks_[layer] : 0u; }

void CollisionLayers::reset() {
  masks_ = filled();
  ++version_;
}

}  // namespace platform
