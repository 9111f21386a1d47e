#include "platform/math/math.hpp"

#include <cmath>

namespace platform {
namespace {

float wrap_degrees(float d) {
  float w = std::fmod(d, 360.0f);
  if (w < 0) w += 360.0f;
  // fmod of a value just below 0 can round up to exactly 360
  return w >= 360.0f ? 0.0f : w;
}

}  // namespace

Quat quat_from_euler(Vec3 degrees) {
  const Vec3 r = glm::radians(degrees);
  const Quat qx = glm::angleAxis(r.x, Vec3(1, 0, 0));
  const Quat qy = glm::angleAxis(r.y, Vec3(0, 1, 0));
  const Quat qz = glm::angleAxis(r.z, Vec3(0, 0, 1));
  return qy * qx * qz;
}

Vec3 euler_from_quat(Quat q) {
  // R = Ry * Rx * Rz, so m[1][2] (row 1, column 2) = -sin(x).
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // glm is column-major: m[col][row].
  const float m12 = m[2][1];
  const float sx = glm::clamp(-m12, -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: z and y turn about the same axis; put it all in y.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {wrap_degrees(glm::degrees(x)), wrap_degrees(glm::degrees(y)),
          wrap_degrees(glm::degrees(z))};
}

Quat look_rotation(Vec3 forward, Vec3 up) {
  const float len = glm::length(forward);
  if (len < 1e-6f) return Quat(1, 0, 0, 0);
  const Vec3 f = forward / len;
  Vec3 r = glm::cross(up, f);
  if (glm::length(r) < 1e-6f) {
    // Looking straight up or down: any right axis will do.
    r = glm::cross(Vec3(0, 0, 1), f);
    if (glm::length(r) < 1e-6f) r = Vec3(1, 0, 0);
  }
  r = glm::normalize(r);
  const Vec3 u = glm::cross(f, r);
  glm::mat3 basis(r, u, f);  // columns: right, up, forward
  return glm::normalize(glm::quat_cast(basis));
}

float move_towards(float current, float target, float max_step) {
  const float d = target - current;
  if (std::abs(d) <= max_step) return target;
  return current + (d > 0 ? max_step : -max_step);
}

Vec3 move_towards(Vec3 current, Vec3 target, float max_step) {
  const Vec3 d = target - current;
  const float len = glm::length(d);
  if (len <= max_step || len == 0.0f) return target;
  return current + d / len * max_step;
}

}  // namespace platform
