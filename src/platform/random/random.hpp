#pragma once
// The game's one random generator (PCG32). Seed it with --seed to replay a run exactly.

#include <cstdint>

#include "platform/math/math.hpp"

namespace platform {

class Random {
 public:
  static void seed(std::uint64_t seed) noexcept;
  [[nodiscard]] static std::uint64_t current_seed() noexcept;

  // a <= n < b; returns a when b <= a.
  [[nodiscard]] static int range(int a, int b) noexcept;
  // a <= x <= b (both ends can come up); the ends may be given in either order.
  [[nodiscard]] static float range(float a, float b) noexcept;
  // 0 <= x <= 1.
  [[nodiscard]] static float value() noexcept;
  // A point in the unit disc, uniformly.
  [[nodiscard]] static Vec2 inside_unit_circle() noexcept;

  [[nodiscard]] static std::uint32_t next_u32() noexcept;
};

}  // namespace platform
