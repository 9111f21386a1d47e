/*
 * Draws numbers from one shared PCG32 state, g_rng, which has no lock. Random::next_u32 steps it
 * and the ranges, value and disc points are built on that, so a result depends on how many draws
 * came before. Replaying a run takes the same seed and the same order of calls.
 */
#include "platform/random/random.hpp"

#include <cmath>

namespace platform {
namespace {

struct Pcg32 {
  std::uint64_t state = 0x853c49e6748fea9bULL;
  std::uint64_t inc = 0xda3e39cb94b95bdbULL;
  std::uint64_t seed = 0;

  std::uint32_t next() noexcept {
    const std::uint64_t old = state;
    state = old * 6364136223846793005ULL + inc;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    // The mask turns the left shift into 0 when rot is 0, since shifting 32 bits by 32 is
    // undefined.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
  }
};

Pcg32 g_rng;

}  // namespace

void Random::seed(std::uint64_t seed) noexcept {
  g_rng.seed = seed;
  g_rng.state = 0;
  // PCG needs an odd increment for its full period; the low bit ensures that, even for seed 0.
  g_rng.inc = (seed << 1u) | 1u;
  g_rng.next();
  g_rng.state += seed;
  g_rng.next();
}

std::uint64_t Random::current_seed() noexcept { return g_rng.seed; }

std::uint32_t Random::next_u32() noexcept { return g_rng.next(); }

int Random::range(int a, int b) noexcept {
  if (b <= a) return a;
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(b) - a);
  // Lemire's multiply-shift with rejection: no modulo bias.
  std::uint64_t m = static_cast<std::uint64_t>(next_u32()) * span;
  auto low = static_cast<std::uint32_t>(m);
  if (low < span) {
    // For a span of 6 this is 2^32 mod 6 = 4: products whose low half is under 4 are drawn again.
    const std::uint32_t threshold = (0u - span) % span;
    while (low < threshold) {
      m = static_cast<std::uint64_t>(next_u32()) * span;
      low = static_cast<std::uint32_t>(m);
    }
  }
  return static_cast<int>(a + static_cast<std::int64_t>(m >> 32u));
}

float Random::value() noexcept {
  // 24 bits over 2^24 - 1 steps so that both 0 and 1 can come up.
  return static_cast<float>(next_u32() >> 8u) / 16777215.0f;
}

float Random::range(float a, float b) noexcept {
  const float t = value();
  const float x = a + (b - a) * t;
  // Guard rounding past the ends.
  const float lo = std::fmin(a, b), hi = std::fmax(a, b);
  return std::fmin(std::fmax(x, lo), hi);
}

Vec2 Random::inside_unit_circle() noexcept {
  // The root spreads points evenly by area: a draw of 0.25 gives r = 0.5, the circle holding a
  // quarter of the disc.
  const float r = std::sqrt(value());
  const float angle = value() * 6.28318530718f;
  return {r * std::cos(angle), r * std::sin(angle)};
}

}  // namespace platform
