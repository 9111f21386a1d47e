#pragma once
// Which object layers pair in the physics world. Every layer collides with every layer until told
// otherwise; the table is symmetric. The game keeps terrain blocks from pairing with each other
// this way, which keeps thousands of soil cells cheap.

#include <array>
#include <cstdint>

namespace platform {

inline constexpr int kLayerCount = 32;

// A set of layers, bit i for layer i.
using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = 0xffffffffu;
[[nodiscard]] constexpr LayerMask layer_bit(int layer) noexcept {
  return layer >= 0 && layer < kLayerCount ? LayerMask{1} << layer : 0u;
}

class CollisionLayers {
 public:
  // Both directions at once. Layers outside [0, 31] are ignored (and assert).
  void set_collides(int a, int b, bool collide);
  void ignore(int a, int b) { set_collides(a, b, false); }
  [[nodiscard]] bool collides(int a, int b) const noexcept;
  // The layers that `layer` pairs with (none for a layer outside [0, 31]).
  [[nodiscard]] LayerMask mask(int layer) const noexcept;
  // Everything collides again.
  void reset();
  // Bumped by every change, so the world knows to re-filter its pairs.
  [[nodiscard]] std::uint64_t version() const noexcept { return version_; }

 private:
  std::array<LayerMask, kLayerCount> masks_ = filled();
  std::uint64_t version_ = 0;

  static constexpr std::array<LayerMask, kLayerCount> filled() {
    std::array<LayerMask, kLayerCount> m{};
    for (auto& bits : m) bits = kAllLayers;
    return m;
  }
};

}  // namespace platform
