#pragma once
// The engine's vector types. World axes: +Y up, +Z forward, +X right.

#include <cmath>
#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// RGBA, each 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(const Color&, const Color&) = default;
};

// One of the three axes (a capsule's length, a tween along one axis).
enum class Axis : std::uint8_t { X, Y, Z };

inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kRight{1, 0, 0};

// Euler angles in degrees, applied z first, then x, then y (about the parent's axes).
[[nodiscard]] Quat quat_from_euler(Vec3 degrees);
// The inverse of quat_from_euler; each angle in [0, 360).
[[nodiscard]] Vec3 euler_from_quat(Quat q);

// The rotation whose forward (+Z) points along `forward` with `up` as close to its up as possible.
[[nodiscard]] Quat look_rotation(Vec3 forward, Vec3 up = kUp);

[[nodiscard]] inline bool is_finite(Vec3 v) noexcept {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
[[nodiscard]] inline bool is_finite(Quat q) noexcept {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// Moves `current` towards `target` by at most `max_step`.
[[nodiscard]] float move_towards(float current, float target, float max_step);
[[nodiscard]] Vec3 move_towards(Vec3 current, Vec3 target, float max_step);

}  // namespace platform
