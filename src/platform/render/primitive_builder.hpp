#pragma once
// The face builder behind the procedural primitives (primitives.cpp, primitives_fruit.cpp).
// Internal to platform/render.

#include <array>
#include <cmath>
#include <span>
#include <utility>

#include "platform/render/mesh.hpp"

namespace platform::primitive_detail {

constexpr float kPi = 3.14159265358979f;
constexpr float kRigid = -1;  // swing.w of a vertex that never moves

// Appends triangles with their own vertices. The winding is taken from `outward`, a point the
// triangle faces away from (the centre of the convex part it belongs to), so no part can be
// built inside out by a slip in vertex order.
class Builder {
 public:
  explicit Builder(Mesh& mesh) : mesh_(mesh) {}

  void set_swing(Vec4 swing) noexcept { swing_ = swing; }
  void set_uv_scale(Vec2 s) noexcept { uv_scale_ = s; }

  void triangle(Vec3 a, Vec3 b, Vec3 c, Vec3 inside, Vec2 ua = {0, 0}, Vec2 ub = {1, 0},
                Vec2 uc = {1, 1}) {
    Vec3 n = glm::cross(b - a, c - a);
    const Vec3 centroid = (a + b + c) / 3.0f;
    if (glm::dot(n, centroid - inside) < 0) {
      std::swap(b, c);
      std::swap(ub, uc);
      n = -n;
    }
    const float len = glm::length(n);
    if (len <= 0) return;  // degenerate: a pole of a sphere
    n /= len;
    const auto base = static_cast<std::uint32_t>(mesh_.vertices.size());
    for (auto [p, t] : {std::pair{a, ua}, std::pair{b, ub}, std::pair{c, uc}}) {
      mesh_.vertices.push_back(p);
      mesh_.normals.push_back(n);
      mesh_.uv.push_back(t * uv_scale_);
      mesh_.swing.push_back(swing_);
    }
    mesh_.triangles.insert(mesh_.triangles.end(), {base, base + 1, base + 2});
  }

  void quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 inside) {
    triangle(a, b, c, inside, {0, 0}, {1, 0}, {1, 1});
    triangle(a, c, d, inside, {0, 0}, {1, 1}, {0, 1});
  }

  // An ellipsoid of `segments` around and `rings` from pole to pole.
  void ellipsoid(Vec3 center, Vec3 radii, int segments, int rings) {
    auto point = [&](int ring, int seg) {
      const float theta = kPi * static_cast<float>(ring) / static_cast<float>(rings);
      const float phi = 2 * kPi * static_cast<float>(seg) / static_cast<float>(segments);
      return center + radii * Vec3(std::sin(theta) * std::cos(phi), std::cos(theta),
                                   std::sin(theta) * std::sin(phi));
    };
    for (int r = 0; r < rings; ++r)
      for (int s = 0; s < segments; ++s) {
        const Vec3 a = point(r, s), b = point(r, s + 1), c = point(r + 1, s + 1),
                   d = point(r + 1, s);
        if (r != 0) triangle(a, b, c, center);
        if (r != rings - 1) triangle(a, c, d, center);
      }
  }

  // A solid of revolution about +Y through `offset`: `profile` is (radius, height) from the
  // bottom up, the solid on the axis side. Ends of radius 0 close on the axis.
  void lathe(std::span<const Vec2> profile, int segments, Vec3 offset = {0, 0, 0}) {
    for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
      const Vec2 p = profile[i], q = profile[i + 1];
      const Vec2 out(q.y - p.y, p.x - q.x);  // the profile's outward normal
      for (int s = 0; s < segments; ++s) {
        const float a0 = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
        const float a1 = 2 * kPi * static_cast<float>(s + 1) / static_cast<float>(segments);
        auto at = [&](Vec2 rp, float a) {
          return offset + Vec3(rp.x * std::cos(a), rp.y, rp.x * std::sin(a));
        };
        const Vec3 a = at(p, a0), b = at(p, a1), c = at(q, a1), d = at(q, a0);
        const float am = 0.5f * (a0 + a1);
        const Vec3 inside =
            (a + b + c + d) * 0.25f - Vec3(out.x * std::cos(am), out.y, out.x * std::sin(am));
        triangle(a, b, c, inside);
        triangle(a, c, d, inside);
      }
    }
  }

  // A square rod from p to q, `thickness` across.
  void rod(Vec3 p, Vec3 q, float thickness) {
    const Vec3 axis = glm::normalize(q - p);
    const Vec3 helper = std::abs(axis.y) < 0.9f ? kUp : kRight;
    const Vec3 u = glm::normalize(glm::cross(axis, helper)) * (thickness * 0.5f);
    const Vec3 v = glm::normalize(glm::cross(axis, u)) * (thickness * 0.5f);
    const std::array<Vec3, 4> ring{u + v, u - v, -u - v, -u + v};
    const Vec3 mid = (p + q) * 0.5f;
    for (int i = 0; i < 4; ++i) {
      const Vec3 a = ring[static_cast<std::size_t>(i)];
      const Vec3 b = ring[static_cast<std::size_t>((i + 1) % 4)];
      quad(p + a, p + b, q + b, q + a, mid);
    }
    quad(p + ring[0], p + ring[1], p + ring[2], p + ring[3], mid);
    quad(q + ring[0], q + ring[1], q + ring[2], q + ring[3], mid);
  }

 private:
  Mesh& mesh_;
  Vec4 swing_{0, 0, 0, kRigid};
  Vec2 uv_scale_{1, 1};
};

}  // namespace platform::primitive_detail
