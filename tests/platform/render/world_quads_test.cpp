// The world's blended quads as the painter builds them: particles in depth order, texts that
// stay readable far from the camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/input/input.hpp"
#include "platform/render/canvas_painter.hpp"
#include "platform/render/font_atlas.hpp"
#include "platform/render/particle_effect.hpp"
#include "platform/render/render_registry.hpp"
#include "platform/scene/object.hpp"
#include "platform/ui/ui_system.hpp"
#include "platform/ui/world_text.hpp"
#include "support/scene_fixture.hpp"

using namespace platform;

namespace {

class WorldQuads : public burrow_test::SceneTest {
 protected:
  WorldQuads() : registry_(scene().add_system<RenderRegistry>()) {
    camera_.position = {0, 0, 0};  // looking along +z
    camera_.fov = 50;
  }

  ParticleEffect& puff(const char* name, float z, Color color) {
    Object& o = scene().create_object(name);
    o.set_position({0, 0, z});
    return o.add_component<ParticleEffect>([&](ParticleEffect& e) {
      e.start_color = color;
      e.burst_count = 5;
      e.start_speed = 0.5f;
      e.start_lifetime = 2;
      e.gravity = 0;
    });
  }

  // The quads' view depths, in the order they were written.
  [[nodiscard]] std::vector<float> depths(const ShapeBatch& batch) const {
    std::vector<float> out;
    const auto& v = batch.vertices();
    for (std::size_t i = 0; i + 3 < v.size(); i += 4)
      out.push_back((v[i].position.z + v[i + 2].position.z) * 0.5f);
    return out;
  }

  RenderRegistry& registry_;
  CameraPose camera_;
  CanvasPainter painter_;
};

TEST_F(WorldQuads, ParticlesOfEveryEffectDrawFarthestFirst) {
  // Listed near first: drawn in list order the near puff would be covered by the far one.
  ParticleEffect& near = puff("Near", 4, {1, 0, 0, 1});
  ParticleEffect& far = puff("Far", 9, {0, 0, 1, 1});
  ParticleEffect& middle = puff("Middle", 6, {0, 1, 0, 1});
  ASSERT_EQ(registry_.particles().front(), &near);
  frames(3);
  ShapeBatch batch;
  painter_.paint_particles(registry_, game_time(), camera_, batch);
  const std::vector<float> d = depths(batch);
  ASSERT_EQ(d.size(), 15u) << "every live particle of the three effects";
  EXPECT_TRUE(std::is_sorted(d.rbegin(), d.rend())) << "farthest first";
  EXPECT_EQ(batch.vertices().front().color, Vec4(0, 0, 1, batch.vertices().front().color.w));
  EXPECT_EQ(batch.vertices().back().color.x, 1.0f) << "the near puff's red lands on top";

  // Turned round, the order turns too.
  camera_.position = {0, 0, 20};
  camera_.rotation = glm::angleAxis(glm::radians(180.0f), kUp);
  batch.clear();
  painter_.paint_particles(registry_, game_time(), camera_, batch);
  EXPECT_EQ(batch.vertices().front().color.x, 1.0f) << "now the red puff is the farthest";
  (void)far;
  (void)middle;
}

class WorldTextSize : public WorldQuads {
 protected:
  WorldTextSize()
      : input_(scene().add_system<Input>()), ui_(scene().add_system<UiSystem>(input_)) {
    font_ = FontAtlas::load(FontAtlas::find_system_font());
  }

  WorldText& text(float z, float min_share) {
    Object& o = scene().create_object("Text");
    o.set_position({0, 0, z});
    return o.add_component<WorldText>([&](WorldText& t) {
      t.text = "$12";
      t.font_size = 0.5f;
      t.min_screen_height = min_share;
    });
  }

  // The world height of the glyph quads of the one text painted.
  [[nodiscard]] float painted_height() {
    ShapeBatch batch;
    painter_.paint_world_texts(ui_, *font_, camera_, kPictureHeight, batch);
    float lo = 1e30f, hi = -1e30f;
    for (const ShapeVertex& v : batch.vertices()) {
      lo = std::min(lo, v.position.y);
      hi = std::max(hi, v.position.y);
    }
    return batch.vertices().empty() ? 0 : hi - lo;
  }

  static constexpr float kPictureHeight = 960;
  Input& input_;
  UiSystem& ui_;
  std::shared_ptr<const FontAtlas> font_;
};

TEST_F(WorldTextSize, AFarTextGrowsToItsMinimumScreenHeightANearOneKeepsItsSize) {
  ASSERT_TRUE(font_) << "fonts-dejavu-core should be installed";
  WorldText& t = text(5, 0.02f);
  const float near = painted_height();
  ASSERT_GT(near, 0);
  // 0.5 units at depth 5 fill about 100 px of 960, far above 0.02 × 960: the world size stands.
  t.object().set_position({0, 0, 10});
  EXPECT_NEAR(painted_height(), near, near * 1e-4f);
  // At depth 500 the same text would be half a pixel: it grows to 19.2 px, i.e. world size
  // 19.2 × 2 × 500 × tan 25° / 960.
  t.object().set_position({0, 0, 500});
  const float grown = 19.2f * 2 * 500 * std::tan(glm::radians(25.0f)) / kPictureHeight;
  EXPECT_NEAR(painted_height() / near, grown / 0.5f, 0.01f * grown / 0.5f);
  t.min_screen_height = 0;
  EXPECT_NEAR(painted_height(), near, near * 1e-4f) << "0 keeps the world size at any depth";
}

}  // namespace
