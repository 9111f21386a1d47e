/*
 * Builds the plain solids and the two creatures with swinging legs, and turns kinds into meshes
 * and names. Each maker fills a fresh Mesh through a Builder, and finish then settles the swing
 * data and marks the mesh changed. make_primitive picks the maker for a kind and hands the fruit
 * and the gem to make_fruit_part. shared_primitive keeps one result per kind, so callers can share
 * a mesh instead of building it again.
 */
#include "platform/render/primitives.hpp"

#include <array>
#include <cmath>
#include <memory>

#include "platform/render/primitive_builder.hpp"

namespace platform {
namespace {

using primitive_detail::Builder;
using primitive_detail::kPi;
using primitive_detail::kRigid;

// Last step of the makers here, after all geometry is in. Only the ant and the spider keep their
// swing data; the solids drop it.
void finish(Mesh& mesh, bool keep_swing) {
  if (!keep_swing) mesh.swing.clear();
  mesh.mark_changed();
}

// A leg from the body joint out to a knee and down to the foot, swinging about the joint.
void leg(Builder& b, Vec3 joint, Vec3 knee, Vec3 foot, float phase, float thickness) {
  // Both rods are added under this one setting, so the whole leg turns about the body joint with a
  // single phase.
  b.set_swing({joint.x, joint.y, joint.z, phase});
  b.rod(joint, knee, thickness);
  b.rod(knee, foot, thickness * 0.8f);
  // Back to rigid, or parts added after the leg would swing with it.
  b.set_swing({0, 0, 0, kRigid});
}

}  // namespace

Mesh make_box(Vec3 size) {
  Mesh m;
  Builder b(m);
  const Vec3 h = size * 0.5f;
  const Vec3 c(0);
  // Corners are given as signs and scaled by the half size: for size {2, 1, 1}, v(1, -1, 1) is (1,
  // -0.5, 0.5).
  auto v = [&](float x, float y, float z) { return Vec3(x * h.x, y * h.y, z * h.z); };
  // Each face lists its corners counter-clockwise as seen from outside; keep that order when
  // editing one.
  b.quad(v(-1, -1, 1), v(1, -1, 1), v(1, 1, 1), v(-1, 1, 1), c);      // +Z
  b.quad(v(1, -1, -1), v(-1, -1, -1), v(-1, 1, -1), v(1, 1, -1), c);  // −Z
  b.quad(v(1, -1, 1), v(1, -1, -1), v(1, 1, -1), v(1, 1, 1), c);      // +X
  b.quad(v(-1, -1, -1), v(-1, -1, 1), v(-1, 1, 1), v(-1, 1, -1), c);  // −X
  b.quad(v(-1, 1, 1), v(1, 1, 1), v(1, 1, -1), v(-1, 1, -1), c);      // +Y
  b.quad(v(-1, -1, -1), v(1, -1, -1), v(1, -1, 1), v(-1, -1, 1), c);  // −Y
  finish(m, false);
  return m;
}

Mesh make_sphere(float radius, int segments, int rings) {
  Mesh m;
  Builder b(m);
  // Fewer than three segments or two rings cannot enclose a volume, so smaller arguments are
  // raised to those.
  b.ellipsoid({0, 0, 0}, Vec3(radius), std::max(segments, 3), std::max(rings, 2));
  finish(m, false);
  return m;
}

Mesh make_cylinder(float radius, float height, int segments) {
  Mesh m;
  Builder b(m);
  // Must come before rim is used, which divides by it; a count of 0 becomes 3.
  segments = std::max(segments, 3);
  const float y0 = -height * 0.5f, y1 = height * 0.5f;
  const Vec3 c(0);
  // The point i steps round the circle at height y. With 12 segments, i = 3 is a quarter turn, (0,
  // y, radius), and i = 12 comes back to the start, which closes the last side.
  auto rim = [&](int i, float y) {
    const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
    return Vec3(std::cos(a) * radius, y, std::sin(a) * radius);
  };
  for (int i = 0; i < segments; ++i) {
    b.quad(rim(i, y0), rim(i + 1, y0), rim(i + 1, y1), rim(i, y1), c);
    // Each step also adds its wedge of both caps, fanned out from the axis.
    b.triangle({0, y1, 0}, rim(i, y1), rim(i + 1, y1), c);
    b.triangle({0, y0, 0}, rim(i + 1, y0), rim(i, y0), c);
  }
  finish(m, false);
  return m;
}

Mesh make_capsule(float radius, float height, int segments) {
  Mesh m;
  Builder b(m);
  segments = std::max(segments, 3);
  const int cap_rings = 3;
  // A height below twice the radius gives 0, so the shape becomes a sphere of that radius and not
  // a capsule turned inside out. The defaults give 2 * 0.5 - 0.5 = 0.5.
  const float half = std::max(height * 0.5f - radius, 0.0f);  // half the straight part
  // Rings from the top pole to the bottom pole; the two hemispheres are split by the straight
  // part, and each triangle takes the centre of its own section as its inside point.
  auto point = [&](int ring, int seg) {
    const bool top = ring <= cap_rings;
    // The equator is used twice: rings 3 and 4 both get k = 3, one raised by half and the other
    // lowered by it, and the band between them is the straight part. Ring 7 gets k = 6, the bottom
    // pole.
    const int k = top ? ring : ring - 1;
    const float theta = kPi * 0.5f * static_cast<float>(k) / static_cast<float>(cap_rings);
    const float phi = 2 * kPi * static_cast<float>(seg) / static_cast<float>(segments);
    const float y = std::cos(theta) * radius + (top ? half : -half);
    return Vec3(std::sin(theta) * std::cos(phi) * radius, y, std::sin(theta) * std::sin(phi) * radius);
  };
  const int rings = 2 * cap_rings + 1;
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      const Vec3 a = point(r, s), bb = point(r, s + 1), c = point(r + 1, s + 1), d = point(r + 1, s);
      const Vec3 inside = r < cap_rings ? Vec3(0, half, 0) : r > cap_rings ? Vec3(0, -half, 0)
                                                                           : Vec3(0);
      // In the first band a and bb are both the top pole, and in the last c and d are both the
      // bottom pole. The triangle that would have no area is left out there.
      if (r != 0) b.triangle(a, bb, c, inside);
      if (r != rings - 1) b.triangle(a, c, d, inside);
    }
  finish(m, false);
  return m;
}

Mesh make_ant() {
  Mesh m;
  Builder b(m);
  b.ellipsoid({0, 0.24f, -0.27f}, {0.15f, 0.13f, 0.21f}, 10, 6);  // abdomen
  b.ellipsoid({0, 0.22f, -0.045f}, {0.045f, 0.045f, 0.05f}, 6, 4);  // waist
  b.ellipsoid({0, 0.23f, 0.07f}, {0.08f, 0.075f, 0.13f}, 8, 5);  // thorax
  b.ellipsoid({0, 0.27f, 0.29f}, {0.1f, 0.085f, 0.095f}, 8, 5);  // head
  // Mandibles and antennae stay rigid.
  for (float side : {-1.0f, 1.0f}) {
    b.rod({side * 0.04f, 0.22f, 0.36f}, {side * 0.015f, 0.2f, 0.43f}, 0.025f);
    const Vec3 base{side * 0.05f, 0.33f, 0.33f};
    const Vec3 elbow{side * 0.09f, 0.45f, 0.36f};
    b.rod(base, elbow, 0.02f);
    b.rod(elbow, {side * 0.14f, 0.47f, 0.5f}, 0.018f);
  }
  // Two tripods: left front, right middle, left back swing together, the others half a stride
  // later.
  const std::array<float, 3> joint_z{0.14f, 0.07f, 0.0f};
  // Where the feet stand: the front pair reaches ahead of its joints, 0.14 to 0.22, and the back
  // pair trails, 0 to -0.16.
  const std::array<float, 3> reach_z{0.22f, 0.06f, -0.16f};
  for (std::size_t i = 0; i < 3; ++i)
    for (float side : {-1.0f, 1.0f}) {
      // True for left legs with even i and right legs with odd i, so neighbours on one side, and
      // the two legs of a pair, are always in opposite tripods.
      const bool first_tripod = (side < 0) == (i % 2 == 0);
      const Vec3 joint{side * 0.06f, 0.2f, joint_z[i]};
      const Vec3 knee{side * 0.22f, 0.3f, (joint_z[i] + reach_z[i]) * 0.5f};
      const Vec3 foot{side * 0.33f, 0.0f, reach_z[i]};
      leg(b, joint, knee, foot, first_tripod ? 0.0f : kPi, 0.035f);
    }
  finish(m, true);
  return m;
}

Mesh make_spider() {
  Mesh m;
  Builder b(m);
  b.ellipsoid({0, 0.3f, -0.2f}, {0.28f, 0.22f, 0.3f}, 10, 6);   // abdomen
  b.ellipsoid({0, 0.27f, 0.15f}, {0.17f, 0.12f, 0.16f}, 8, 5);  // head and thorax
  for (float side : {-1.0f, 1.0f})
    b.rod({side * 0.05f, 0.24f, 0.3f}, {side * 0.03f, 0.14f, 0.38f}, 0.05f);  // fangs
  for (int i = 0; i < 4; ++i)
    for (float side : {-1.0f, 1.0f}) {
      const float z = 0.24f - 0.09f * static_cast<float>(i);
      // Runs 0.5, 0.17, -0.16, -0.49 from front to back, so the first foot lands at z = 0.74 and
      // the last at -0.52.
      const float spread = 0.5f - 0.33f * static_cast<float>(i);  // front legs reach forward
      const Vec3 joint{side * 0.12f, 0.28f, z};
      const Vec3 knee{side * 0.45f, 0.55f, z + spread * 0.5f};
      const Vec3 foot{side * 0.78f, 0.0f, z + spread};
      // Alternates as on the ant: left legs 0 and 2 step with right legs 1 and 3.
      const bool first = (side < 0) == (i % 2 == 0);
      leg(b, joint, knee, foot, first ? 0.0f : kPi, 0.05f);
    }
  finish(m, true);
  return m;
}

Mesh make_primitive(PrimitiveKind kind) {
  switch (kind) {
    case PrimitiveKind::Box: return make_box();
    case PrimitiveKind::Sphere: return make_sphere();
    case PrimitiveKind::Cylinder: return make_cylinder();
    case PrimitiveKind::Capsule: return make_capsule();
    case PrimitiveKind::Ant: return make_ant();
    case PrimitiveKind::Spider: return make_spider();
    case PrimitiveKind::None:
    case PrimitiveKind::Count: break;
    // A kind added without a case of its own ends up here, and make_fruit_part answers the ones it
    // does not know with an empty mesh.
    default: return make_fruit_part(kind);
  }
  return Mesh{};
}

const Mesh& shared_primitive(PrimitiveKind kind) {
  static std::array<std::unique_ptr<Mesh>, static_cast<std::size_t>(PrimitiveKind::Count)> cache;
  // at() throws for Count or anything beyond it. The array never grows and each mesh sits behind
  // its own pointer, so returned references stay good while other slots fill.
  auto& slot = cache.at(static_cast<std::size_t>(kind));
  if (!slot) slot = std::make_unique<Mesh>(make_primitive(kind));
  return *slot;
}

// The views point at string literals, so they never expire.
std::string_view primitive_name(PrimitiveKind kind) noexcept {
  switch (kind) {
    case PrimitiveKind::Box: return "Box";
    case PrimitiveKind::Sphere: return "Sphere";
    case PrimitiveKind::Cylinder: return "Cylinder";
    case PrimitiveKind::Capsule: return "Capsule";
    case PrimitiveKind::Ant: return "Ant";
    case PrimitiveKind::Spider: return "Spider";
    case PrimitiveKind::AppleBody: return "AppleBody";
    case PrimitiveKind::PearBody: return "PearBody";
    case PrimitiveKind::PearLongBody: return "PearLongBody";
    case PrimitiveKind::KiwiBody: return "KiwiBody";
    case PrimitiveKind::KiwiFace: return "KiwiFace";
    case PrimitiveKind::KiwiCore: return "KiwiCore";
    case PrimitiveKind::BerryBody: return "BerryBody";
    case PrimitiveKind::BerryRoundBody: return "BerryRoundBody";
    case PrimitiveKind::BerrySeeds: return "BerrySeeds";
    case PrimitiveKind::BerryRoundSeeds: return "BerryRoundSeeds";
    case PrimitiveKind::BerryCrown: return "BerryCrown";
    case PrimitiveKind::FruitStem: return "FruitStem";
    case PrimitiveKind::FruitLeaf: return "FruitLeaf";
    case PrimitiveKind::Gem: return "Gem";
    case PrimitiveKind::None:
    case PrimitiveKind::Count: break;
  }
  return "";
}

std::optional<PrimitiveKind> primitive_from_name(std::string_view name) noexcept {
  if (name.empty()) return PrimitiveKind::None;
  // Starts at 1 because None is the empty name handled above. The match is exact, including case,
  // and an unknown name gives nullopt, which is distinct from None.
  for (int i = 1; i < static_cast<int>(PrimitiveKind::Count); ++i)
    if (primitive_name(static_cast<PrimitiveKind>(i)) == name) return static_cast<PrimitiveKind>(i);
  return std::nullopt;
}

}  // namespace platform
