// The renderer drawn offscreen and read back: pixels, winding, fills, batching.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/anim/animator.hpp"
#include "platform/app/pause.hpp"
#include "platform/data/fader.hpp"
#include "platform/render/font_atlas.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_rect.hpp"
#include "platform/ui/ui_system.hpp"
#include "platform/ui/ui_text.hpp"
#include "render_fixture.hpp"

namespace burrow_test {
namespace {

using platform::Rgba8;
using platform::Vec3;

// Builds small scenes, draws them offscreen into a 160 by 240 picture and checks either the pixels
// read back or the renderer's counters. Most tests add objects with box() or under a canvas and
// call frame(), which runs one scene frame and returns its picture; a few call render() directly
// to draw again without advancing the scene. The counters describe the latest frame, so a test
// reads or copies them before the next one.
class RenderOffscreen : public RenderTest {};

TEST_F(RenderOffscreen, ClearColourAtTheCornerAndALitBoxAtTheCentre) {
  // The default camera looks at the origin; the centre ray meets the box's top face.
  box({0, 0, 0}, {2, 2, 2}, "TestOrange");
  const platform::Image img = frame();
  ASSERT_EQ(img.width, kWidth);
  ASSERT_EQ(img.height, kHeight);
  EXPECT_TRUE(near(img.at(0, 0), kClear)) << img.at(0, 0);
  EXPECT_TRUE(near(img.at(kWidth - 1, kHeight - 1), kClear)) << img.at(kWidth - 1, kHeight - 1);
  // Top face: (0.8, 0.4, 0.2) × (ambient 0.5 + light 0.5).
  EXPECT_TRUE(near(img.at(kWidth / 2, kHeight / 2), {204, 102, 51, 255}))
      << img.at(kWidth / 2, kHeight / 2);
  // The front face, just below, gets ambient only: half as bright.
  bool found_front = false;
  // Rows run downwards, so the scan leaves the top face and meets the front one. The light points
  // straight down and adds nothing to an upright face, which leaves 0.8 × 0.5 × 255 = 102 for red.
  for (int y = kHeight / 2; y < kHeight && !found_front; ++y)
    found_front = near(img.at(kWidth / 2, y), {102, 51, 26, 255});
  EXPECT_TRUE(found_front) << "no face lit by ambient alone below the top face";
}

// A quad in the XY plane of a parent turned 90° about X, as the soil lies. Its triangles
// follow the soil's rule (clockwise in x, y) or the opposite one.
platform::Object& soil_quad(platform::Scene& scene, bool soil_winding) {
  platform::Object& terrain = scene.create_object("Terrain");
  // The turn takes (x, y, z) to (x, −z, y), so the quad lies flat and a normal along −z ends up
  // pointing up. The soil's winding has the normal (0, 0, −16) here, which becomes (0, 16, 0).
  terrain.set_local_euler_angles({90, 0, 0});
  platform::Object& block = scene.create_object("Block", &terrain);
  auto mesh = std::make_shared<platform::Mesh>();
  mesh->vertices = {{-2, -2, 0}, {-2, 2, 0}, {2, 2, 0}, {2, -2, 0}};
  // (0, 1, 2): (b − a) × (c − a) has z = 0·4 − 4·4 < 0, the clockwise test the soil uses.
  mesh->triangles = soil_winding ? std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3}
                                 : std::vector<std::uint32_t>{0, 2, 1, 0, 3, 2};
  mesh->mark_changed();
  block.add_component<platform::MeshFilter>([&](platform::MeshFilter& f) { f.mesh = mesh; });
  block.add_component<platform::MeshRenderer>(
      [](platform::MeshRenderer& r) { r.set_material("TestOrange"); });
  return block;
}

TEST_F(RenderOffscreen, SoilTopFacesFaceTheCameraAndTheirBacksAreCulled) {
  struct Case {
    bool soil_winding;
    bool visible;
  };
  for (const Case c : {Case{true, true}, Case{false, false}}) {
    SCOPED_TRACE(c.soil_winding ? "soil winding" : "reversed winding");
    platform::Object& block = soil_quad(scene(), c.soil_winding);
    const Rgba8 centre = frame().at(kWidth / 2, kHeight / 2);
    EXPECT_TRUE(near(centre, c.visible ? Rgba8{204, 102, 51, 255} : kClear)) << centre;
    // The block is a child of the terrain, so destroying the terrain takes both away; the extra
    // frame lets that happen before the next quad is built in the same place.
    scene().destroy(*block.parent());
    frames(1);
  }
}

TEST_F(RenderOffscreen, MissingMaterialDrawsMagentaAndIsLoggedOnce) {
  box({0, 0, 0}, {2, 2, 2}, "NoSuchMaterial");
  const Rgba8 centre = frame().at(kWidth / 2, kHeight / 2);
  // Together with frame() this draws the missing name three times, so a message written each frame
  // would give a count of 3 and fail.
  frames(2);
  EXPECT_TRUE(near(centre, {255, 0, 255, 255})) << centre;
  int lines = 0;
  for (const std::string& t : log_texts()) lines += t.find("NoSuchMaterial") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

// A full-width image on the canvas, filled part way; returns the first column not drawn.
int first_empty_column(platform::Image img, int row) {
  // Returns the width when the whole row is drawn. The clear colour is spelled out because kClear
  // is a protected member of the fixture, out of reach here.
  for (int x = 0; x < img.width; ++x)
    if (near(img.at(x, row), {26, 51, 77, 255}, 6)) return x;
  return img.width;
}

TEST_F(RenderOffscreen, HorizontalFillCutsTheImageAtItsAmount) {
  platform::Object& canvas = scene().create_object("Canvas");
  canvas.add_component<platform::Canvas>();
  platform::Object& bar = scene().create_object("Bar", &canvas);
  // Anchors at opposite corners with no extra size stretch the rect over the whole canvas, so the
  // fill amount maps directly to picture columns.
  bar.add_component<platform::UiRect>([](platform::UiRect& r) {
    r.anchor_min = {0, 0};
    r.anchor_max = {1, 1};
    r.size = {0, 0};
  });
  auto& image = bar.add_component<platform::UiImage>([](platform::UiImage& i) {
    i.color = {1, 1, 1, 1};
    i.fill_method = platform::FillMethod::Horizontal;
    i.fill_origin = platform::FillOrigin::Left;
  });
  for (const float amount : {0.0f, 0.25f, 0.6f, 1.0f}) {
    SCOPED_TRACE(amount);
    image.set_fill_amount(amount);
    const platform::Image img = frame();
    // At 160 columns the amounts give 0, 40, 96 and 160; one column either way is allowed for
    // rounding at the cut.
    const int expected = static_cast<int>(std::lround(amount * kWidth));
    EXPECT_NEAR(first_empty_column(img, kHeight / 2), expected, 1);
    if (expected > 0) {
      EXPECT_TRUE(near(img.at(0, kHeight / 2), {255, 255, 255, 255}));
    }
  }
}

TEST_F(RenderOffscreen, RadialHalfFillFromTheTopShowsOneSide) {
  platform::Object& canvas = scene().create_object("Canvas");
  canvas.add_component<platform::Canvas>();
  platform::Object& ring = scene().create_object("Ring", &canvas);
  ring.add_component<platform::UiRect>([](platform::UiRect& r) {
    r.anchor_min = {0, 0};
    r.anchor_max = {1, 1};
    r.size = {0, 0};
  });
  ring.add_component<platform::UiImage>([](platform::UiImage& i) {
    i.color = {1, 1, 1, 1};
    i.fill_method = platform::FillMethod::Radial360;
    i.fill_origin = platform::FillOrigin::Top;
    i.fill_clockwise = true;
    i.set_fill_amount(0.5f);
  });
  const platform::Image img = frame();
  // Clockwise from twelve o'clock through half a turn: the right half.
  EXPECT_TRUE(near(img.at(kWidth * 3 / 4, kHeight / 2), {255, 255, 255, 255}));
  // Column 40 at mid height is nine o'clock, 270° clockwise from the top and so beyond the 180°
  // that half a fill covers.
  EXPECT_TRUE(near(img.at(kWidth / 4, kHeight / 2), kClear));
}

TEST_F(RenderOffscreen, CanvasTextIsDrawnInItsColour) {
  ASSERT_NE(renderer().font(), nullptr) << "DejaVuSans should be found on this system";
  platform::Object& canvas = scene().create_object("Canvas");
  canvas.add_component<platform::Canvas>();
  platform::Object& label = scene().create_object("Label", &canvas);
  label.add_component<platform::UiRect>([](platform::UiRect& r) { r.size = {1000, 400}; });
  label.add_component<platform::UiText>([](platform::UiText& t) {
    t.text = "MMMM";
    t.font_size = 300;
    t.color = {1, 0, 0, 1};
  });
  const platform::Image img = frame();
  int red = 0;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) red += near(img.at(x, y), {255, 0, 0, 255}, 10);
  // Four heavy capitals over a quarter of the window's height: many pixels, far from all.
  EXPECT_GT(red, 400);
  EXPECT_LT(red, kWidth * kHeight / 2);
}

// The player's text size scales what is drawn, not only the number: the same label at twice the
// size covers about twice the height on screen.
TEST_F(RenderOffscreen, TheTextSizeSettingScalesTheDrawnText) {
  ASSERT_NE(renderer().font(), nullptr);
  platform::Object& canvas = scene().create_object("Canvas");
  canvas.add_component<platform::Canvas>();
  platform::Object& label = scene().create_object("Label", &canvas);
  label.add_component<platform::UiRect>([](platform::UiRect& r) { r.size = {1000, 1000}; });
  label.add_component<platform::UiText>([](platform::UiText& t) {
    t.text = "HH";
    t.font_size = 120;
    t.color = {1, 0, 0, 1};
  });
  // Draws one frame at the given scale and returns the height in rows of the area holding red
  // pixels. With no red at all, top stays 240 and bottom −1, giving −240.
  auto red_rows = [&](float scale) {
    scene().system<platform::UiSystem>()->text_scale = scale;
    const platform::Image img = frame();
    int top = img.height, bottom = -1;
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x)
        if (near(img.at(x, y), {255, 0, 0, 255}, 40)) {
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
    return bottom - top + 1;
  };
  const int normal = red_rows(1);
  const int doubled = red_rows(2);
  // Stops before the division when no text was drawn. With at least 5 rows, one row more or less
  // in the doubled height moves the ratio by at most 0.2, inside the 0.3 allowed.
  ASSERT_GT(normal, 4);
  EXPECT_NEAR(static_cast<double>(doubled) / normal, 2.0, 0.3) << normal << " rows, then " << doubled;
}

TEST_F(RenderOffscreen, EqualMeshesShareOneInstancedCall) {
  // Lays a grid of 10 columns, x from −5 to 4, by 5 rows, z from 0 to 4. Indices below 30 fill
  // rows 0 to 2 with orange and the rest are blue, so z alone tells a box's colour.
  for (int i = 0; i < 50; ++i)
    box({static_cast<float>(i % 10) - 5, 0, static_cast<float>(i / 10)}, {0.5f, 0.5f, 0.5f},
        i < 30 ? "TestOrange" : "TestBlue");
  const platform::Image img = frame();
  EXPECT_EQ(renderer().stats().instances, 50);
  EXPECT_EQ(renderer().stats().draw_calls, 1) << "one mesh, whatever the materials";
  // Each instance keeps its own material's look: the top faces of an orange and a blue box.
  auto top_of = [&](platform::Vec3 centre) {
    const platform::Vec4 clip = renderer().view_projection() * platform::Vec4(centre, 1);
    const float x = (clip.x / clip.w * 0.5f + 0.5f) * static_cast<float>(img.width);
    const float y = (0.5f - clip.y / clip.w * 0.5f) * static_cast<float>(img.height);
    return img.at(static_cast<int>(x), static_cast<int>(y));
  };
  EXPECT_TRUE(near(top_of({4, 0.25f, 2}), {204, 102, 51, 255})) << top_of({4, 0.25f, 2});
  EXPECT_TRUE(near(top_of({4, 0.25f, 4}), {51, 102, 204, 255})) << top_of({4, 0.25f, 4});
}

TEST_F(RenderOffscreen, MergedMeshesUploadOnlyTheRegionThatChanged) {
  // Regions are 25 units square: ten blocks either side of x = 0 make two regions, both in view;
  // one block far away makes a third that the camera cannot see.
  std::vector<std::shared_ptr<platform::Mesh>> meshes;
  auto block = [&](float x) {
    // Each block gets a mesh of its own although the shapes are equal; the counters below show
    // such meshes being merged by region. The handles are kept so that one mesh can be edited
    // later.
    auto mesh = std::make_shared<platform::Mesh>(platform::make_box({0.1f, 0.1f, 0.1f}));
    meshes.push_back(mesh);
    platform::Object& o = scene().create_object("Block");
    o.set_position({x, 0, 1});
    o.add_component<platform::MeshFilter>([&](platform::MeshFilter& f) { f.mesh = mesh; });
    o.add_component<platform::MeshRenderer>(
        [](platform::MeshRenderer& r) { r.set_material("TestOrange"); });
    return &o;
  };
  for (int i = 0; i < 10; ++i) block(0.1f + 0.1f * static_cast<float>(i));
  for (int i = 0; i < 10; ++i) block(-0.1f - 0.1f * static_cast<float>(i));
  platform::Object* far = block(200);
  frames(1);
  EXPECT_EQ(renderer().stats().merged_objects, 21);
  EXPECT_EQ(renderer().stats().regions_uploaded, 3);
  EXPECT_EQ(renderer().stats().draw_calls, 2) << "the far region is out of view";
  frames(1);
  EXPECT_EQ(renderer().stats().regions_uploaded, 0) << "nothing changed";
  // meshes[3] belongs to the block at x = 0.4. The vertex is written first and mark_changed()
  // called after it, and just the region on the positive side is uploaded again.
  meshes[3]->vertices[0].y += 0.05f;
  meshes[3]->mark_changed();
  frames(1);
  EXPECT_EQ(renderer().stats().regions_uploaded, 1);
  // All 21 objects are named Block, and a count of 1 needs the found one to start on the positive
  // side of x = 0. A block that crossed over would change both the region it left and the one it
  // entered.
  scene().find("Block")->set_position({0.5f, 0, 2});  // a transform moves its region too
  frames(1);
  EXPECT_EQ(renderer().stats().regions_uploaded, 1);
  scene().destroy(*far);  // leaving a region changes it
  frames(2);              // the destroy happens at the end of the first frame
  EXPECT_EQ(renderer().stats().regions_uploaded, 1);
  EXPECT_EQ(renderer().stats().merged_objects, 20);
}

TEST_F(RenderOffscreen, TransparentRenderersDrawByTheirSortingOrder) {
  for (const auto& [name, colour] : {std::pair{"GlassRed", platform::Color{1, 0, 0, 0.5f}},
                                     std::pair{"GlassGreen", platform::Color{0, 1, 0, 0.5f}}}) {
    platform::MaterialStyle glass;
    glass.color = colour;
    glass.lit = false;
    glass.transparent = true;
    renderer().materials().set(name, glass);
  }
  // Both boxes fill the same space, so depth gives no order between them and sorting_order has to
  // decide.
  platform::Object& red = box({0, 0, 0}, {2, 2, 2}, "GlassRed");
  platform::Object& green = box({0, 0, 0}, {2, 2, 2}, "GlassGreen");
  struct Case {
    int red_order, green_order;
    bool red_on_top;
  };
  // In the first case red was created first and must still draw last, so creation order alone
  // cannot pass. At alpha 0.5 the last glass gives half of the pixel and the one beneath it a
  // quarter.
  for (const Case c : {Case{1, 0, true}, Case{0, 1, false}, Case{-1, 2, false}}) {
    SCOPED_TRACE(std::to_string(c.red_order) + " vs " + std::to_string(c.green_order));
    red.get_component<platform::MeshRenderer>()->sorting_order = c.red_order;
    green.get_component<platform::MeshRenderer>()->sorting_order = c.green_order;
    const Rgba8 centre = frame().at(kWidth / 2, kHeight / 2);
    EXPECT_EQ(centre.r > centre.g, c.red_on_top) << centre;
  }
}

TEST_F(RenderOffscreen, PauseDimsThePictureAndAFadeBlendsItsColourOver) {
  box({0, 0, 0}, {2, 2, 2}, "TestOrange");
  renderer().set_paused(true);
  // render() is called directly, so the scene does not advance here. Pixel (2, 2) shows
  // background, whose blue of 77 must fall below 67.
  renderer().render();
  const Rgba8 dimmed = renderer().read_pixels().at(2, 2);
  EXPECT_LT(dimmed.b + 10, kClear.b) << dimmed;
  renderer().set_paused(false);

  auto& fader = scene().add_system<platform::Fader>(scene());
  ASSERT_TRUE(fader.fade({0.9f, 0.1f, 0.6f, 1}, 2, [] {}));
  frames(10);
  const Rgba8 centre = frame().at(kWidth / 2, kHeight / 2);
  // Half way out: the fade's colour over the box's lit top, by the fader's alpha.
  const float a = fader.alpha();
  // Near 0 or 1 the picture would be almost pure scene or pure cover and would not show the
  // mixing, so the test needs an alpha in between.
  ASSERT_GT(a, 0.2f);
  ASSERT_LT(a, 0.8f);
  // Linear blend of the lit top and the fade colour, as a byte. Red at alpha 0.5: (0.8 × 0.5 + 0.9
  // × 0.5) × 255 = 216.75, rounded to 217.
  auto mix = [a](float scene_value, float cover) {
    return static_cast<std::uint8_t>(std::lround((scene_value * (1 - a) + cover * a) * 255));
  };
  EXPECT_TRUE(near(centre, {mix(0.8f, 0.9f), mix(0.4f, 0.1f), mix(0.2f, 0.6f), 255}, 4))
      << centre << " at alpha " << a;
}

class RenderShadows : public RenderTest {
 protected:
  // SetUp calls this after filling in the fixture's values and before it builds the Renderer, so
  // these two replace them and the renderer starts with shadows on.
  void tune(platform::RenderSettings& s) override {
    s.shadow_strength = 0.8f;
    s.light_direction = {0, -1, -1};  // shadows fall towards the camera, in plain view
  }
  // Where a world point lands in the picture.
  platform::Rgba8 pixel_at(const platform::Image& img, Vec3 world) {
    // The matrix is the renderer's current one, so the picture must come from the same camera.
    // Nothing clamps the result; the point has to lie inside the view.
    const platform::Vec4 clip = renderer().view_projection() * platform::Vec4(world, 1);
    const float x = (clip.x / clip.w * 0.5f + 0.5f) * static_cast<float>(img.width);
    const float y = (0.5f - clip.y / clip.w * 0.5f) * static_cast<float>(img.height);
    return img.at(static_cast<int>(x), static_cast<int>(y));
  }
};

TEST_F(RenderShadows, ABoxShadowsTheGroundOnTheFarSideFromTheSun) {
  box({0, -0.5f, 0}, {30, 1, 30}, "TestOrange");  // ground, top at y = 0
  box({0, 2, 0}, {1.5f, 1.5f, 1.5f}, "TestBlue");
  const platform::Image img = frame();
  // The sun shines along (0, −1, −1): the box's shadow lies 2 units towards −z.
  const Rgba8 shaded = pixel_at(img, {0, 0, -2});
  // The same z as the shaded point but 3 units aside, clear of a shadow that reaches 0.75 to each
  // side of x = 0.
  const Rgba8 open = pixel_at(img, {3, 0, -2});
  EXPECT_TRUE(near(open, {204, 102, 51, 255}, 40)) << open;
  EXPECT_LT(shaded.r + 40, open.r) << shaded << " vs " << open;
  // Two materials of one mesh: the depth pass draws them together.
  EXPECT_EQ(renderer().stats().shadow_draw_calls, 1) << "one draw per mesh";
  // Other meshes join that draw, each casting where it stands: 2 units nearer the camera.
  const Vec3 ant_shadow{1.8f, 0, 1}, ball_shadow{-1.8f, 0, 1};
  const Rgba8 ant_ground = pixel_at(img, ant_shadow), ball_ground = pixel_at(img, ball_shadow);
  // The offset (0, 2, 2) undoes the light's path: from (1.8, 2, 3) the ray drops 2 and moves 2
  // towards −z, landing on (1.8, 0, 1).
  box(ant_shadow + Vec3(0, 2, 2), {1.5f, 1.5f, 1.5f}, "TestOrange", platform::PrimitiveKind::Ant);
  box(ball_shadow + Vec3(0, 2, 2), {1.2f, 1.2f, 1.2f}, "TestBlue", platform::PrimitiveKind::Sphere);
  const platform::Image more = frame();
  const platform::FrameStats together = renderer().stats();
  EXPECT_EQ(together.shadow_draw_calls, 1) << "every mesh in one depth draw";
  // draw_calls includes the shadow draws, so the difference is what the picture itself took.
  EXPECT_EQ(together.draw_calls - together.shadow_draw_calls, 1) << "and in one picture draw";
  EXPECT_LT(pixel_at(more, ant_shadow).r + 40, ant_ground.r) << "the ant casts";
  EXPECT_LT(pixel_at(more, ball_shadow).r + 40, ball_ground.r) << "the ball casts";
  EXPECT_EQ(pixel_at(more, {0, 0, -2}), shaded) << "the first box casts as before";

  // A draw per mesh gives the very same picture.
  renderer().set_instanced_meshes_in_one_draw(false);
  // Redraws without stepping the scene, which keeps the bytes comparable with the picture before.
  renderer().render();
  const platform::FrameStats apart_stats = renderer().stats();
  EXPECT_EQ(apart_stats.shadow_draw_calls, 3);
  EXPECT_EQ(apart_stats.draw_calls - apart_stats.shadow_draw_calls, 3);
  EXPECT_EQ(apart_stats.triangles, together.triangles);
  const platform::Image apart = renderer().read_pixels();
  ASSERT_EQ(apart.pixels.size(), more.pixels.size());
  std::size_t differ = 0;
  for (std::size_t i = 0; i < more.pixels.size(); ++i) differ += apart.pixels[i] != more.pixels[i];
  EXPECT_EQ(differ, 0u) << "bytes differ between one draw and a draw per mesh";

  // One more ball changes only the count of the draw's last mesh: it is drawn too.
  renderer().set_instanced_meshes_in_one_draw(true);
  const Vec3 second_ball{-4, 1, 3};
  // Before the ball exists, the pixel at its centre shows what lies behind that spot; afterwards
  // some channel must differ by more than 20.
  const Rgba8 open_ground = pixel_at(frame(), second_ball);
  box(second_ball, {1.2f, 1.2f, 1.2f}, "TestBlue", platform::PrimitiveKind::Sphere);
  EXPECT_FALSE(near(pixel_at(frame(), second_ball), open_ground, 20)) << "the second ball";
}

TEST_F(RenderOffscreen, LegsSwingOnlyWhileBlendIsSet) {
  platform::Object& ant = box({0, 0, 0}, {4, 4, 4}, "TestOrange", platform::PrimitiveKind::Ant);
  auto& animator = ant.add_component<platform::Animator>();
  for (const float blend : {0.0f, 1.0f}) {
    SCOPED_TRACE(blend);
    animator.set_float("Blend", blend);
    // The two pictures are eight frames apart: seven from frames(7) and one from frame(). With
    // Blend at 0 they must match byte for byte, and at 1 a single differing byte is enough.
    const platform::Image a = frame();
    frames(7);
    const platform::Image b = frame();
    EXPECT_EQ(a.pixels != b.pixels, blend > 0);
  }
}

TEST_F(RenderOffscreen, FramesLeftUndrawnStillSwingTheLegsSoTheLastPictureIsTheSame) {
  auto walking_ant = [&] {
    platform::Object& ant = box({0, 0, 0}, {4, 4, 4}, "TestOrange", platform::PrimitiveKind::Ant);
    ant.add_component<platform::Animator>().set_float("Blend", 1);
    return &ant;
  };
  platform::Object* ant = walking_ant();
  // Eight frames and the one inside frame() make nine steps of the swing; the undrawn run below
  // takes the same nine and draws just the last.
  frames(8);
  const platform::Image every = frame();
  // The first ant is gone before the second is made, so one ant is in the picture and the second
  // starts its swing from the beginning.
  scene().destroy(*ant);
  frames(1);

  walking_ant();
  renderer().set_drawing(false);
  frames(8);
  EXPECT_EQ(renderer().stats().draw_calls, 0) << "nothing is drawn while drawing is off";
  renderer().set_drawing(true);
  const platform::Image last = frame();
  EXPECT_GT(renderer().stats().draw_calls, 0);
  EXPECT_TRUE(every.pixels == last.pixels) << "the legs stand where nine drawn frames put them";
}

TEST_F(RenderOffscreen, APausedFrameIsDrawnOnlyWhileDrawingIsOn) {
  platform::Object& b = box({0, 0, 0}, {3, 3, 3}, "TestOrange");
  const platform::Image before = frame();
  b.set_position({2, 0, 0});
  platform::PauseControl pause(scene(), nullptr, &renderer());
  pause.set_paused(true);
  renderer().set_drawing(false);
  // With drawing off this frame leaves the picture alone, so read_pixels() still returns the one
  // taken before the move.
  pause.frame(1.0 / 60);
  EXPECT_TRUE(renderer().read_pixels().pixels == before.pixels) << "nothing drawn";
  renderer().set_drawing(true);
  pause.frame(1.0 / 60);
  EXPECT_FALSE(renderer().read_pixels().pixels == before.pixels) << "the moved box under the cover";
}

// Each icon is its own silhouette inside its square: not empty, not the plain square, not
// another icon's shape; the shaded ones show more than one tone of their colour.
TEST_F(RenderOffscreen, IconsDrawTheirOwnShapesInsideTheirSquare) {
  platform::Object& canvas = scene().create_object("Canvas");
  canvas.add_component<platform::Canvas>();
  platform::Object& icon = scene().create_object("Icon", &canvas);
  // The rect covers the full 160 by 240 picture, yet the icon must keep to the 160 square in its
  // middle, rows 40 to 199.
  icon.add_component<platform::UiRect>([](platform::UiRect& r) {
    r.anchor_min = {0, 0};
    r.anchor_max = {1, 1};
    r.size = {0, 0};
  });
  auto& image = icon.add_component<platform::UiImage>([](platform::UiImage& i) {
    i.color = {0.9f, 0.6f, 0.2f, 1};
  });
  struct Drawn {
    std::string sprite;
    std::vector<bool> mask;  // the centred kWidth square, row by row
    std::size_t tones = 0;
  };
  std::vector<Drawn> drawn;
  for (const char* sprite : {"Coin", "Gem", "Cube", "Lock", "SoundOn", "SoundOff", "Gear", "Ant", "Drill", "Stopwatch"}) {
    SCOPED_TRACE(sprite);
    image.sprite = sprite;
    const platform::Image img = frame();
    Drawn d{sprite, {}, 0};
    std::vector<std::uint32_t> colours;
    const int top = (kHeight - kWidth) / 2;
    std::size_t covered = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const bool on = !near(img.at(x, y), kClear, 10);
        if (y < top || y >= top + kWidth) {
          EXPECT_FALSE(on) << "drawn outside its square at " << x << "," << y;
          continue;
        }
        d.mask.push_back(on);
        covered += on;
        const platform::Rgba8 p = img.at(x, y);
        // Drops the low four bits of each channel so that small shade differences mostly count as
        // one tone. (230, 153, 51) gives 14, 9 and 3 and packs to 0xE93.
        if (on) colours.push_back((p.r / 16u) << 8 | (p.g / 16u) << 4 | (p.b / 16u));
      }
    // std::unique removes equal neighbours alone, so the colours have to be sorted for the
    // distance to be the number of distinct tones.
    std::sort(colours.begin(), colours.end());
    d.tones = static_cast<std::size_t>(std::unique(colours.begin(), colours.end()) - colours.begin());
    if (image.sprite == "Gear") {
      // The axle hole is open, a tooth stands at 3 o'clock and the gap beside it is open.
      const int cx = kWidth / 2, cy = kHeight / 2, r = kWidth / 2;
      EXPECT_TRUE(near(img.at(cx, cy), kClear, 10)) << "the hole";
      EXPECT_FALSE(near(img.at(cx + r * 85 / 100, cy), kClear, 10)) << "a tooth";
      // With r = 80 this is (142, 94), about as far from the centre as the tooth but some 22.5°
      // further round.
      EXPECT_TRUE(near(img.at(cx + r * 785 / 1000, cy - r * 325 / 1000), kClear, 10)) << "a gap";
      EXPECT_FALSE(near(img.at(cx + r * 55 / 100, cy - r * 23 / 100), kClear, 10)) << "the wheel";
    }
    const double share = static_cast<double>(covered) / static_cast<double>(kWidth * kWidth);
    EXPECT_GT(share, 0.2);
    EXPECT_LT(share, 0.85) << "a shape, not the plain square";
    drawn.push_back(std::move(d));
  }
  for (std::size_t i = 0; i < drawn.size(); ++i)
    for (std::size_t j = i + 1; j < drawn.size(); ++j) {
      std::size_t differ = 0;
      for (std::size_t k = 0; k < drawn[i].mask.size(); ++k) differ += drawn[i].mask[k] != drawn[j].mask[k];
      // Each pair of icons must differ in more than 1280 pixels, a twentieth of the square.
      EXPECT_GT(differ, drawn[i].mask.size() / 20) << drawn[i].sprite << " vs " << drawn[j].sprite;
    }
  for (const Drawn& d : drawn) {
    if (d.sprite != "Lock" && d.sprite != "SoundOn" && d.sprite != "SoundOff") {
      EXPECT_GE(d.tones, 3u) << d.sprite << ": facets in more than one tone";
    }
  }
}

}  // namespace
}  // namespace burrow_test
