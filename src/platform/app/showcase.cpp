/*
 * Fills a scene with fixed content in four steps under one batch: soil, world objects, HUD and
 * camera. The soil begins as a list of capsules; soil_distance turns them into a signed distance,
 * cell_mesh samples it at a grid cell's corners to cut that cell's polygon, and build_soil makes
 * an object of each cell with triangles left. The helpers thing and widget set up meshes in the
 * world and rectangles on the canvas. build_world must run before build_camera, because it hands
 * out the leader that the camera follows.
 */
#include "platform/app/showcase.hpp"

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/anim/animator.hpp"
#include "platform/camera/camera_rig.hpp"
#include "platform/camera/virtual_camera.hpp"
#include "platform/render/line_renderer.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/particle_effect.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene/object.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_rect.hpp"
#include "platform/ui/ui_text.hpp"
#include "platform/ui/world_text.hpp"

namespace platform {
namespace {

// --- soil --------------------------------------------------------------------------------------
// The soil lies like the game's terrain: a grid in the XY plane of an object turned 90° about X,
// top faces at local z = 0, walls down to local z = depth. The tunnel is a distance field; each
// cell's soil is the marching-squares polygon of its corners.

constexpr float kCell = 0.5f;
constexpr float kDepth = 1.0f;
// At 0.5 a cell the grid covers 11 by 19 world units, so from kOrigin it spans x -5.5 to 5.5 and z
// -6 to 13.
constexpr int kColumns = 22, kRows = 38;
const Vec2 kOrigin{-5.5f, -6.0f};  // world x, z of the grid's corner

// A capsule in world x, z: the points within `radius` of the line from a to b. Where capsules
// overlap they merge into one hollow.
struct Segment {
  Vec2 a, b;
  float radius;
};

// Each piece starts on an end point of an earlier one, so the tunnel has no gaps; two pieces leave
// (1.6, 3.4), which makes the fork. The last is only 0.2 long with radius 2.6, hence an almost
// round chamber. Their order has no effect on the distance, which is a minimum.
const std::array<Segment, 6> kTunnel{{
    {{0.0f, -6.0f}, {0.0f, 0.6f}, 0.95f},
    {{0.0f, 0.6f}, {1.6f, 3.4f}, 0.95f},
    {{1.6f, 3.4f}, {2.6f, 4.8f}, 1.25f},
    {{1.6f, 3.4f}, {-0.6f, 7.0f}, 0.95f},
    {{-0.6f, 7.0f}, {0.2f, 10.4f}, 0.95f},
    {{0.2f, 10.4f}, {0.2f, 10.6f}, 2.6f},
}};

// Positive inside the soil, negative in the tunnel [world units].
float soil_distance(Vec2 p) {
  float d = 1e9f;
  for (const Segment& s : kTunnel) {
    const Vec2 ab = s.b - s.a;
    // The share of the way from a to b nearest to p. Clamping gives the capsule its round ends,
    // and the 1e-6 floor keeps a segment with a == b from dividing by zero.
    const float t = std::clamp(glm::dot(p - s.a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
    // For p = (2, -3) the first segment gives t = 19.8 / 43.56 = 0.45, nearest point (0, -3),
    // distance 2 - 0.95 = 1.05. The other segments are farther, so p lies 1.05 deep in the soil.
    d = std::min(d, glm::length(p - (s.a + ab * t)) - s.radius);
  }
  return d;
}

// Appends a triangle of the cell's local plane, turned so that it faces `outward`.
void add_triangle(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 outward) {
  // Callers may pass corners in either order: swapping two reverses the winding when the normal
  // points away from `outward`. Only the sign of the dot product counts, so `outward` need not
  // have unit length.
  if (glm::dot(glm::cross(b - a, c - a), outward) < 0) std::swap(b, c);
  // Taken before the vertices go in, so it indexes the first of them. Triangles share no vertices,
  // which keeps the top and the walls separate at their common edges.
  const auto base = static_cast<std::uint32_t>(m.vertices.size());
  for (Vec3 p : {a, b, c}) {
    m.vertices.push_back(p);
    // Mapped from the position in the whole grid, not in the cell, so the texture runs on across
    // neighbouring blocks. z is left out: a wall repeats the top edge's coordinates all the way
    // down.
    m.uv.emplace_back(p.x / 11.0f, p.y / 17.0f);
  }
  m.triangles.insert(m.triangles.end(), {base, base + 1, base + 2});
}

// The soil of one cell; empty when the tunnel took all of it.
Mesh cell_mesh(int cx, int cy) {
  // Corners are in the terrain's local plane, not relative to the cell, so a block needs no offset
  // of its own. They go round in a loop, which the edge walk below relies on.
  const Vec2 lo(static_cast<float>(cx) * kCell, static_cast<float>(cy) * kCell);
  const std::array<Vec2, 4> corner{lo, lo + Vec2(kCell, 0), lo + Vec2(kCell, kCell),
                                   lo + Vec2(0, kCell)};
  std::array<float, 4> d{};
  for (std::size_t i = 0; i < 4; ++i) d[i] = soil_distance(kOrigin + corner[i]);
  std::vector<Vec2> polygon;
  std::vector<Vec2> cut;  // where the outline crosses the tunnel's edge
  // Walks the outline once, keeping soil corners and inserting a point wherever an edge changes
  // sign. The points come out in loop order, as the fan below needs.
  for (std::size_t i = 0; i < 4; ++i) {
    const std::size_t j = (i + 1) % 4;
    if (d[i] >= 0) polygon.push_back(corner[i]);
    if ((d[i] >= 0) != (d[j] >= 0)) {
      // Linear interpolation to distance 0. The signs differ here, so the divisor cannot be zero.
      // In cell (9, 0) the lower corners have 0.05 and -0.45: t = 0.1 puts the cut at world x = -1
      // + 0.1 * 0.5 = -0.95, the tunnel's radius.
      const float t = d[i] / (d[i] - d[j]);
      const Vec2 p = corner[i] + (corner[j] - corner[i]) * t;
      polygon.push_back(p);
      cut.push_back(p);
    }
  }
  Mesh m;
  // Empty only when all four corners are in the tunnel; a single soil corner already gives three
  // points, itself and two cuts.
  if (polygon.size() < 3) return m;
  // Top face: a fan, facing local −z (world up once the grid is turned).
  for (std::size_t i = 1; i + 1 < polygon.size(); ++i)
    add_triangle(m, Vec3(polygon[0], 0), Vec3(polygon[i], 0), Vec3(polygon[i + 1], 0), {0, 0, -1});
  // A wall along the cut, facing into the tunnel.
  for (std::size_t i = 0; i + 1 < cut.size(); i += 2) {
    // Signs change an even number of times around a closed loop, so the cuts come in pairs and i +
    // 1 is there for each i.
    const Vec2 a = cut[i], b = cut[i + 1];
    const Vec2 mid = (a + b) * 0.5f;
    // Forward differences of the distance at the wall's middle. The gradient points deeper into
    // the soil, so its negative faces the tunnel; its length does not matter to add_triangle.
    const Vec2 grad(soil_distance(kOrigin + mid + Vec2(0.01f, 0)) - soil_distance(kOrigin + mid),
                    soil_distance(kOrigin + mid + Vec2(0, 0.01f)) - soil_distance(kOrigin + mid));
    const Vec3 outward(-grad.x, -grad.y, 0);
    add_triangle(m, Vec3(a, 0), Vec3(b, 0), Vec3(a, kDepth), outward);
    add_triangle(m, Vec3(b, 0), Vec3(b, kDepth), Vec3(a, kDepth), outward);
  }
  // The grid's outer edge gets walls too.
  auto edge_wall = [&](Vec2 a, Vec2 b, Vec3 outward) {
    add_triangle(m, Vec3(a, 0), Vec3(b, 0), Vec3(a, kDepth), outward);
    add_triangle(m, Vec3(b, 0), Vec3(b, kDepth), Vec3(a, kDepth), outward);
  };
  // An edge wall needs soil at both of the cell's corners on that edge, which leaves the tunnel's
  // mouth at cy == 0 open.
  if (cx == 0 && d[0] >= 0 && d[3] >= 0) edge_wall(corner[0], corner[3], {-1, 0, 0});
  if (cx == kColumns - 1 && d[1] >= 0 && d[2] >= 0) edge_wall(corner[1], corner[2], {1, 0, 0});
  if (cy == 0 && d[0] >= 0 && d[1] >= 0) edge_wall(corner[0], corner[1], {0, -1, 0});
  m.mark_changed();
  return m;
}

void build_soil(Scene& scene) {
  Object& terrain = scene.create_object("Terrain");
  // The turn sends local y to world z and local z to world -y. Raised by kDepth, the tops lie at
  // world y = 1 and the feet of the walls at y = 0, where the ants stand.
  terrain.set_position({kOrigin.x, kDepth, kOrigin.y});
  terrain.set_local_euler_angles({90, 0, 0});
  for (int cy = 0; cy < kRows; ++cy)
    for (int cx = 0; cx < kColumns; ++cx) {
      Mesh mesh = cell_mesh(cx, cy);
      // Cells dug out completely get no object.
      if (mesh.triangles.empty()) continue;
      // Row 27 is the first with Soil2; it starts at world z = -6 + 27 * 0.5 = 7.5.
      Object& block = scene.create_object("Block", &terrain);
      block.add_component<MeshFilter>(
          [&](MeshFilter& f) { f.mesh = std::make_shared<Mesh>(std::move(mesh)); });
      // Rows past the middle of the field are the second, darker zone.
      block.add_component<MeshRenderer>(
          [&](MeshRenderer& r) { r.set_material(cy > 26 ? "Soil2" : "Soil1"); });
    }
}

// --- things in the world -----------------------------------------------------------------------

Object& thing(Scene& scene, const char* name, PrimitiveKind kind, const char* material,
              Vec3 position, Vec3 scale, Vec3 euler = {0, 0, 0}, Object* parent = nullptr) {
  Object& o = scene.create_object(name, parent);
  // With a parent the position is relative to it, without one it is in the world. Rotation and
  // scale are local either way.
  if (parent)
    o.set_local_position(position);
  else
    o.set_position(position);
  o.set_local_euler_angles(euler);
  o.set_local_scale(scale);
  o.add_component<MeshFilter>([&](MeshFilter& f) { f.primitive = kind; });
  o.add_component<MeshRenderer>([&](MeshRenderer& r) { r.set_material(material); });
  return o;
}

Object& ant(Scene& scene, const char* material, Vec3 position, float yaw, float scale, float blend) {
  Object& o = thing(scene, "Ant", PrimitiveKind::Ant, material, position, Vec3(scale), {0, yaw, 0});
  o.add_component<Animator>([&](Animator& a) { a.set_float("Blend", blend); });
  return o;
}

const std::array<const char*, 6> kFruits{"Apple", "Pear", "PearTwo", "Kiwi", "Strawberry",
                                         "StrawberryInit"};

void build_world(Scene& scene, Object*& leader) {
  thing(scene, "Ground", PrimitiveKind::Box, "Ground", {0, -0.25f, 4}, {40, 0.5f, 40});

  // Handed back through the reference parameter for build_camera. Its position is also the trail's
  // first point, so it has to exist before the line is built.
  leader = &ant(scene, "AntLeader", {0.15f, 0, 0.2f}, 20, 1.15f, 1);
  std::vector<Vec3> trail{leader->position()};
  for (int i = 0; i < 4; ++i) {
    // Followers stand 1.05 apart behind the leader, at z = -1.1, -2.15, -3.2 and -4.25, with a
    // slight sideways sway from the sine.
    const float z = -1.1f - 1.05f * static_cast<float>(i);
    const float x = 0.1f * std::sin(static_cast<float>(i) * 1.3f);
    Object& follower = ant(scene, "Ant", {x, 0, z}, 4.0f * static_cast<float>(i % 2), 1, 1);
    trail.push_back(follower.position());
    // Two cubes on each follower's back.
    for (int k = 0; k < 2; ++k)
      thing(scene, "Cube", PrimitiveKind::Box, kFruits[static_cast<std::size_t>((i * 2 + k) % 6)],
            {0, 0.52f + 0.3f * static_cast<float>(k), -0.12f}, Vec3(0.28f),
            {0, 12.0f * static_cast<float>(k), 0}, &follower);
  }
  Object& link = scene.create_object("TrailLine");
  link.add_component<LineRenderer>([&](LineRenderer& l) {
    // Flattens the collected positions to just above y = 0, so the line does not coincide with the
    // plane the ants stand on. Only the copies in `trail` change, not the ants.
    for (Vec3& p : trail) p.y = 0.06f;
    l.set_points(trail);
    l.start_width = l.end_width = 0.07f;
    l.material.name = "DashedLine";
    l.start_color = {1, 0.95f, 0.7f, 0.9f};
    l.end_color = {1, 0.95f, 0.7f, 0.35f};
  });

  // Loose fruit cubes along the tunnel and in the queen's chamber.
  const std::array<Vec3, 12> loose{{{-0.55f, 0.2f, 1.9f}, {0.7f, 0.2f, 2.3f}, {1.2f, 0.2f, 3.9f},
                                    {2.3f, 0.2f, 4.3f}, {3.0f, 0.2f, 5.2f}, {-0.2f, 0.2f, 6.0f},
                                    {-1.6f, 0.2f, 9.6f}, {-1.2f, 0.2f, 11.8f}, {1.7f, 0.2f, 9.2f},
                                    {2.0f, 0.2f, 11.6f}, {-0.9f, 0.2f, 7.3f}, {0.5f, 0.2f, 5.2f}}};
  // Twelve places and six fruits: the index wraps so that each fruit appears twice.
  for (std::size_t i = 0; i < loose.size(); ++i)
    thing(scene, "Cube", PrimitiveKind::Box, kFruits[i % kFruits.size()], loose[i], Vec3(0.4f),
          {0, 17.0f * static_cast<float>(i), 0});
  thing(scene, "Gem", PrimitiveKind::Sphere, "Gem", {-0.5f, 0.3f, 3.2f}, {0.32f, 0.42f, 0.32f});
  thing(scene, "Gem", PrimitiveKind::Sphere, "Gem", {2.9f, 0.3f, 4.1f}, {0.32f, 0.42f, 0.32f});

  // The queen faces the tunnel, her eggs beside her.
  ant(scene, "Queen", {0.3f, 0, 11.4f}, 180, 2.6f, 0);
  // Two by two: i % 2 picks the column and the integer division i / 2 the row, so egg 3 stands at
  // x = -0.85, z = 11.1.
  for (int i = 0; i < 4; ++i)
    thing(scene, "Egg", PrimitiveKind::Sphere, "Egg",
          {-1.3f + 0.45f * static_cast<float>(i % 2), 0.22f, 10.6f + 0.5f * static_cast<float>(i / 2)},
          {0.32f, 0.44f, 0.32f}, {80, 0, 0});
  Object& spider = thing(scene, "Spider", PrimitiveKind::Spider, "Spider", {3.2f, 0, 5.6f},
                         Vec3(1.1f), {0, 215, 0});
  spider.add_component<Animator>([](Animator& a) { a.set_float("Blend", 0.6f); });

  Object& pad = scene.create_object("SellPad");
  pad.set_position({-1.5f, 0.03f, 8.6f});
  // Turned to lie flat, 0.03 above y = 0.
  pad.set_local_euler_angles({90, 0, 0});
  pad.add_component<SpriteRenderer>([](SpriteRenderer& s) {
    s.sprite = "Ring";
    s.color = {1, 0.85f, 0.25f, 0.95f};
    s.size = {1.6f, 1.6f};
  });
  Object& price = scene.create_object("PriceText");
  price.set_position({-1.5f, 1.6f, 8.6f});
  price.add_component<WorldText>([](WorldText& t) {
    t.text = "+$25";
    t.color = {1, 0.9f, 0.3f, 1};
    t.font_size = 0.9f;
  });
  Object& puff = scene.create_object("DigPuff");
  puff.set_position({0.3f, 0.35f, 0.8f});
  puff.add_component<ParticleEffect>([](ParticleEffect& p) {
    p.start_color = {0.62f, 0.42f, 0.24f, 1};
    // Nothing here sets the effect off again, so it has to loop to go on.
    p.looping = true;
    p.duration = 0.25f;
    p.burst_count = 6;
    p.start_speed = 1.6f;
    p.start_size = 0.12f;
    p.start_lifetime = 0.5f;
  });
}

// --- the HUD -----------------------------------------------------------------------------------

Object& widget(Scene& scene, Object& parent, const char* name, Vec2 anchor, Vec2 pivot, Vec2 pos,
               Vec2 size) {
  Object& o = scene.create_object(name, &parent);
  o.add_component<UiRect>([&](UiRect& r) {
    // Both anchors on one point, so `size` is the widget's full size and does not stretch with the
    // parent. `pos` is the offset from that point to the pivot.
    r.anchor_min = r.anchor_max = anchor;
    r.pivot = pivot;
    r.anchored_position = pos;
    r.size = size;
  });
  return o;
}

void image(Object& o, const char* sprite, Color color, FillMethod fill = FillMethod::None,
           float amount = 1) {
  o.add_component<UiImage>([&](UiImage& i) {
    i.sprite = sprite;
    i.color = color;
    i.fill_method = fill;
    // The level bar grows from the left; other methods, such as the bag's radial ring, start at
    // the top.
    i.fill_origin = fill == FillMethod::Horizontal ? FillOrigin::Left : FillOrigin::Top;
    i.set_fill_amount(amount);
  });
}

void text(Object& o, const char* s, float size, Color color, TextAlign align = TextAlign::Center) {
  o.add_component<UiText>([&](UiText& t) {
    t.text = s;
    t.font_size = size;
    t.color = color;
    t.align = align;
  });
}

void build_hud(Scene& scene) {
  Object& root = scene.create_object("Canvas");
  root.add_component<Canvas>();
  const Color panel{0.09f, 0.07f, 0.12f, 0.62f};
  const Color white{1, 1, 1, 1};

  // Coins, top left.
  Object& coins = widget(scene, root, "CoinPanel", {0, 1}, {0, 1}, {40, -60}, {380, 120});
  image(coins, "Pill", panel);
  // The icon covers x 14 to 106 of the panel and the text starts at 124, so they do not overlap.
  Object& coin = widget(scene, coins, "CoinIcon", {0, 0.5f}, {0, 0.5f}, {14, 0}, {92, 92});
  image(coin, "Coin", {1.0f, 0.78f, 0.16f, 1});
  Object& amount = widget(scene, coins, "CoinText", {0, 0.5f}, {0, 0.5f}, {124, 0}, {240, 100});
  text(amount, "1,250", 68, white, TextAlign::Left);

  // Level progress, top right.
  Object& level = widget(scene, root, "LevelPanel", {1, 1}, {1, 1}, {-40, -60}, {420, 120});
  image(level, "Pill", panel);
  Object& label = widget(scene, level, "LevelText", {0.5f, 1}, {0.5f, 1}, {0, -6}, {400, 60});
  text(label, "Level 3", 44, white);
  Object& track = widget(scene, level, "LevelTrack", {0.5f, 0}, {0.5f, 0}, {0, 18}, {340, 34});
  image(track, "Pill", {1, 1, 1, 0.18f});
  // Same size as its track, so the fill amount alone sets the visible length: 0.62 of 340 is about
  // 211.
  Object& fill = widget(scene, track, "LevelFill", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {340, 34});
  image(fill, "Pill", {0.45f, 0.9f, 0.35f, 1}, FillMethod::Horizontal, 0.62f);

  // The bag: a ring filling with the carried cubes, centre left.
  Object& bag = widget(scene, root, "BagGauge", {0, 1}, {0, 1}, {40, -210}, {150, 150});
  image(bag, "Circle", panel);
  Object& ring = widget(scene, bag, "BagRing", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {128, 128});
  // The amount is set by hand to match the "7/10" below; nothing links the two.
  image(ring, "Ring", {1.0f, 0.62f, 0.2f, 1}, FillMethod::Radial360, 0.7f);
  Object& count = widget(scene, bag, "BagText", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {140, 60});
  text(count, "7/10", 40, white);

  // A shop button, bottom centre.
  Object& shop = widget(scene, root, "ShopButton", {0.5f, 0}, {0.5f, 0}, {0, 90}, {460, 140});
  image(shop, "Panel", {0.98f, 0.55f, 0.15f, 1});
  shop.add_component<UiButton>();
  Object& caption = widget(scene, shop, "ShopText", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {440, 120});
  text(caption, "UPGRADE  $500", 52, white);
}

void build_camera(Scene& scene, Object& leader) {
  Object& cam = scene.create_object("PlaneCamera");
  VirtualCamera& vc = cam.add_component<VirtualCamera>([&](VirtualCamera& v) {
    v.state = "Plane";
    v.follow = Ref<Object>(&leader);
    v.framing.follow_offset = {0, 15.0f, -6.6f};
    v.framing.pitch = 62;
    v.framing.fov = 55;
  });
  Object& rig = scene.create_object("CameraRig");
  rig.add_component<CameraRig>([&](CameraRig& r) {
    // The rig refers to the camera made above, so that one comes first. The state set next must
    // equal the camera's own `state` string for the two to match.
    r.cameras.emplace_back(&vc);
    r.set_state("Plane");
  });
}

}  // namespace

void build_showcase(Scene& scene) {
  // Held to the end of the function, so it spans all four builds.
  auto batch = scene.batch();
  // Set by build_world; build_camera dereferences it, so the order of these calls matters.
  Object* leader = nullptr;
  build_soil(scene);
  build_world(scene, leader);
  build_hud(scene);
  build_camera(scene, *leader);
}

}  // namespace platform
