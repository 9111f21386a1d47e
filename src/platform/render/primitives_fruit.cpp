// The fruit and the gem: low-poly solids of revolution in the unit box (y −0.5 .. 0.5), each
// fruit a body in its own silhouette plus the parts set on it in their own colours (a stem, a
// leaf, a strawberry's crown and seeds, a cut kiwi's flesh and core). docs/LOOK.md says which
// fruit wears which.

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/render/primitive_builder.hpp"
#include "platform/render/primitives.hpp"

namespace platform {
namespace {

using primitive_detail::Builder;
using primitive_detail::kPi;

constexpr int kSegments = 10;

constexpr std::array<Vec2, 9> kApple{{{0, -0.42f},
                                      {0.22f, -0.47f},
                                      {0.42f, -0.36f},
                                      {0.5f, -0.12f},
                                      {0.48f, 0.14f},
                                      {0.4f, 0.34f},
                                      {0.24f, 0.44f},
                                      {0.1f, 0.42f},
                                      {0, 0.34f}}};
// A round-bottomed pear with a short neck, and a long narrow one.
constexpr std::array<Vec2, 9> kPear{{{0, -0.5f},
                                     {0.28f, -0.48f},
                                     {0.44f, -0.32f},
                                     {0.46f, -0.12f},
                                     {0.36f, 0.06f},
                                     {0.24f, 0.2f},
                                     {0.2f, 0.34f},
                                     {0.14f, 0.46f},
                                     {0, 0.48f}}};
constexpr std::array<Vec2, 8> kPearLong{{{0, -0.5f},
                                         {0.22f, -0.47f},
                                         {0.34f, -0.32f},
                                         {0.33f, -0.1f},
                                         {0.24f, 0.1f},
                                         {0.16f, 0.3f},
                                         {0.12f, 0.44f},
                                         {0, 0.48f}}};
// Half a kiwi, cut face up: the brown skin below, the flesh and the core on top.
constexpr std::array<Vec2, 5> kKiwi{
    {{0, -0.3f}, {0.3f, -0.28f}, {0.45f, -0.15f}, {0.5f, 0.02f}, {0, 0.02f}}};
constexpr std::array<Vec2, 4> kKiwiFace{{{0, 0.0f}, {0.47f, 0.0f}, {0.43f, 0.07f}, {0, 0.07f}}};
constexpr std::array<Vec2, 4> kKiwiCore{{{0, 0.06f}, {0.14f, 0.06f}, {0.11f, 0.1f}, {0, 0.1f}}};
// A tall cone of a strawberry, and a squat early one.
constexpr std::array<Vec2, 8> kBerry{{{0, -0.5f},
                                      {0.12f, -0.42f},
                                      {0.26f, -0.22f},
                                      {0.38f, 0.02f},
                                      {0.42f, 0.2f},
                                      {0.36f, 0.32f},
                                      {0.2f, 0.38f},
                                      {0, 0.38f}}};
constexpr std::array<Vec2, 7> kBerryRound{{{0, -0.42f},
                                           {0.2f, -0.36f},
                                           {0.4f, -0.16f},
                                           {0.47f, 0.06f},
                                           {0.42f, 0.22f},
                                           {0.24f, 0.3f},
                                           {0, 0.3f}}};

// A rigid mesh from what `build` adds to its builder.
template <class Build>
Mesh built(Build&& build) {
  Mesh m;
  Builder b(m);
  build(b);
  m.swing.clear();
  m.mark_changed();
  return m;
}

Mesh lathe(std::span<const Vec2> profile, int segments = kSegments) {
  return built([&](Builder& b) { b.lathe(profile, segments); });
}

// The profile's radius at height y (it rises monotonically over the part asked about).
float radius_at(std::span<const Vec2> profile, float y) {
  for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
    const Vec2 p = profile[i], q = profile[i + 1];
    if ((y - p.y) * (y - q.y) <= 0 && q.y != p.y)
      return p.x + (q.x - p.x) * (y - p.y) / (q.y - p.y);
  }
  return 0;
}

// Pale seeds in rows over a strawberry's body, every other row turned half a step.
Mesh seeds(std::span<const Vec2> profile, float from_y, float to_y, int rows) {
  return built([&](Builder& b) {
    for (int r = 0; r < rows; ++r) {
      const float y =
          from_y + (to_y - from_y) * static_cast<float>(r) / static_cast<float>(rows - 1);
      const float radius = radius_at(profile, y);
      const int count = std::max(3, static_cast<int>(radius * 18));
      for (int i = 0; i < count; ++i) {
        const float a = 2 * kPi * (static_cast<float>(i) + 0.5f * static_cast<float>(r % 2)) /
                        static_cast<float>(count);
        const Vec3 out(std::cos(a), 0.15f, std::sin(a));
        const Vec3 at(radius * std::cos(a), y, radius * std::sin(a));
        b.rod(at - out * 0.01f, at + out * 0.035f, 0.045f);
      }
    }
  });
}

// Five pointed sepals spread flat round the stalk, and the stalk itself; at the origin.
Mesh crown() {
  return built([](Builder& b) {
    for (int i = 0; i < 5; ++i) {
      const float a = 2 * kPi * static_cast<float>(i) / 5.0f;
      const Vec3 tip(0.4f * std::cos(a), -0.07f, 0.4f * std::sin(a));
      const Vec3 l(0.1f * std::cos(a - 0.6f), 0.02f, 0.1f * std::sin(a - 0.6f));
      const Vec3 r(0.1f * std::cos(a + 0.6f), 0.02f, 0.1f * std::sin(a + 0.6f));
      const Vec3 lift(0, 0.035f, 0);
      // Two faces, so the sepal reads from above and from the side.
      b.triangle(l + lift, r + lift, tip, {0, -1, 0});
      b.triangle(l, r, tip, {0, 1, 0});
    }
    b.rod({0, 0, 0}, {0.02f, 0.16f, 0}, 0.06f);
  });
}

Mesh stem() {
  return built([](Builder& b) { b.rod({0, -0.04f, 0}, {0.035f, 0.17f, 0}, 0.065f); });
}

// A leaf off the stem's side, tilted up: a flat lens with a fold along its middle.
Mesh leaf() {
  return built([](Builder& b) {
    const Vec3 base(0, 0, 0), tip(0.34f, 0.1f, 0.05f);
    const Vec3 side(0, 0.02f, 0.12f);
    const Vec3 mid = (base + tip) * 0.5f;
    for (float s : {-1.0f, 1.0f}) {
      const Vec3 edge = mid + side * s;
      b.triangle(base, edge, tip, mid + Vec3(0, -0.05f, 0));
      b.triangle(base, edge, tip, mid + Vec3(0, 0.05f, 0));
    }
  });
}

}  // namespace

Mesh make_fruit_part(PrimitiveKind kind) {
  switch (kind) {
    case PrimitiveKind::AppleBody: return lathe(kApple);
    case PrimitiveKind::PearBody: return lathe(kPear);
    case PrimitiveKind::PearLongBody: return lathe(kPearLong);
    case PrimitiveKind::KiwiBody: return lathe(kKiwi);
    case PrimitiveKind::KiwiFace: return lathe(kKiwiFace);
    case PrimitiveKind::KiwiCore: return lathe(kKiwiCore, 6);
    case PrimitiveKind::BerryBody: return lathe(kBerry);
    case PrimitiveKind::BerryRoundBody: return lathe(kBerryRound);
    case PrimitiveKind::BerrySeeds: return seeds(kBerry, -0.34f, 0.22f, 5);
    case PrimitiveKind::BerryRoundSeeds: return seeds(kBerryRound, -0.28f, 0.14f, 4);
    case PrimitiveKind::BerryCrown: return crown();
    case PrimitiveKind::FruitStem: return stem();
    case PrimitiveKind::FruitLeaf: return leaf();
    case PrimitiveKind::Gem: {
      // Eight facets round: the pavilion down to its point, the crown up to the table. About
      // 1.8 across, larger than the unit box, so a gem small enough to pick up still reads.
      static constexpr std::array<Vec2, 4> kGem{
          {{0, -0.7f}, {0.9f, 0.2f}, {0.55f, 0.65f}, {0, 0.65f}}};
      return lathe(kGem, 8);
    }
    default: return Mesh{};
  }
}

}  // namespace platform
