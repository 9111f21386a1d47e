/*
 * Converts between world floats and Clipper's integer points, multiplying by float2int64 on the
 * way in and dividing on the way out.
 */
#include "soil/vector_ex.hpp"

#include <cmath>

namespace burrow {

std::int64_t VectorEx::ToFixed(float scaled) noexcept {
  if (std::isnan(scaled)) return 0;
  constexpr auto kMax = static_cast<float>(kMaxCoordinate);
  // The clamp comes before the cast because converting a float outside the integer's range is
  // undefined; infinities end here too.
  if (scaled >= kMax) return kMaxCoordinate;
  if (scaled <= -kMax) return -kMaxCoordinate;
  return static_cast<std::int64_t>(scaled);
}

IntPoint VectorEx::ToVector2i(platform::Vec2 v) noexcept {
  return {ToFixed(v.x * float2int64), ToFixed(v.y * float2int64)};
}

platform::Vec2 VectorEx::ToVector2f(IntPoint p) noexcept {
  return {static_cast<float>(p.X) / float2int64, static_cast<float>(p.Y) / float2int64};
}

platform::Vec3 VectorEx::ToVector3f(IntPoint p) noexcept {
  const platform::Vec2 v = ToVector2f(p);
  return {v.x, v.y, 0};
}

}  // namespace burrow
