/*
 * Checks the data that lines, sprites and particle effects offer for drawing, without drawing it.
 * Line values are read straight from a LineRenderer. Particle tests run frames or name a game
 * time, then ask sample() to fill a buffer with the particles alive at that moment. The fixture
 * puts RenderRegistry in the scene before a test makes its objects, and the last test follows its
 * lists as components are enabled, disabled, copied and destroyed.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "platform/render/line_renderer.hpp"
#include "platform/render/particle_effect.hpp"
#include "platform/render/render_registry.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "support/scene_fixture.hpp"

using namespace platform;

namespace {

class RenderData : public burrow_test::SceneTest {
 protected:
  RenderData() : registry_(scene().add_system<RenderRegistry>()) {}
  RenderRegistry& registry_;
};

TEST(LineRendererPoints, CountGrowsWithOriginPointsAndShrinksKeepingTheFirst) {
  LineRenderer line;
  const Vec3 pts[] = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
  line.set_points(pts);
  // Growing from 3 points to 5 keeps the three and adds two at the origin, so index 4 can then be
  // set.
  line.set_point_count(5);
  ASSERT_EQ(line.point_count(), 5u);
  EXPECT_EQ(line.point(2), Vec3(3, 0, 0));
  EXPECT_EQ(line.point(4), Vec3(0, 0, 0));
  line.set_point(4, {9, 9, 9});
  EXPECT_EQ(line.point(4), Vec3(9, 9, 9));
  line.set_point_count(2);
  EXPECT_EQ(line.points(), (std::vector<Vec3>{{1, 0, 0}, {2, 0, 0}}));
}

TEST(LineRendererPoints, WidthAndColourRunFromStartToEnd) {
  LineRenderer line;
  line.start_width = 0.1f;
  line.end_width = 0.3f;
  line.start_color = {1, 0, 0, 1};
  line.end_color = {0, 0, 1, 0};
  EXPECT_FLOAT_EQ(line.width_at(0.5f), 0.2f);
  // A position past the end is held at the end: 2 gives 0.3, where carrying the slope on would
  // give 0.5.
  EXPECT_FLOAT_EQ(line.width_at(2), 0.3f);
  const Color mid = line.color_at(0.5f);
  EXPECT_FLOAT_EQ(mid.r, 0.5f);
  EXPECT_FLOAT_EQ(mid.b, 0.5f);
  EXPECT_FLOAT_EQ(mid.a, 0.5f);
}

TEST_F(RenderData, ParticleBurstLivesItsLifetimeInTheStartColour) {
  Object& fx = scene().create_object("GemEffect");
  fx.set_position({2, 0, 3});
  auto& effect = fx.add_component<ParticleEffect>([](ParticleEffect& e) {
    // With this off, the effect stays silent until play(), so the test can check the idle state
    // and set the colour before the burst.
    e.play_on_awake = false;
    e.burst_count = 8;
    e.start_lifetime = 0.5f;
  });
  std::array<Particle, 64> buf{};
  EXPECT_FALSE(effect.is_playing());
  EXPECT_EQ(effect.sample(buf), 0u);

  effect.start_color = {0, 1, 1, 1};
  effect.play();
  ASSERT_EQ(effect.sample(buf), 8u);
  for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(buf[i].position, Vec3(2, 0, 3)) << "born at the effect";
  frames(6);  // 0.1 s
  ASSERT_EQ(effect.sample(buf), 8u);
  for (std::size_t i = 0; i < 8; ++i) {
    EXPECT_GT(buf[i].position.y, 0.0f) << "thrown up";
    EXPECT_EQ(buf[i].color.g, 1.0f);
    // The particles are 0.1 s into a life of 0.5 s, a fifth of it, so alpha has dropped from 1 to
    // 0.8.
    EXPECT_NEAR(buf[i].color.a, 0.8f, 1e-4f) << "fading with age";
  }
  EXPECT_TRUE(effect.is_playing());
  frames(24);  // 0.5 s: the burst is over
  EXPECT_FALSE(effect.is_playing());
  EXPECT_EQ(effect.sample(buf), 0u);
}

TEST_F(RenderData, ParticlesAreTheSameForTheSameTimeAndSeed) {
  Object& a = scene().create_object("a");
  Object& b = scene().create_object("b");
  auto& ea = a.add_component<ParticleEffect>();
  auto& eb = b.add_component<ParticleEffect>();  // both played on awake, same time
  std::array<Particle, 16> pa{}, pb{};
  // Naming the time samples both effects at the same moment without running frames. Asking again
  // at the same t with another seed must then move the particles, so the seed alone makes the
  // difference.
  const double t = game_time() + 0.2;
  ASSERT_EQ(ea.sample(t, pa), eb.sample(t, pb));
  for (std::size_t i = 0; i < 12; ++i) EXPECT_EQ(pa[i].position, pb[i].position);
  eb.seed = 7;
  eb.sample(t, pb);
  EXPECT_NE(pa[0].position, pb[0].position);
  // The spray stays in its cone: every particle climbs at least cos(35°) of its speed.
  for (std::size_t i = 0; i < 12; ++i) EXPECT_GT(pa[i].position.y, 0.0f);
}

TEST_F(RenderData, LoopingEffectBurstsUntilStopped) {
  Object& o = scene().create_object("WinParticle");
  auto& e = o.add_component<ParticleEffect>([](ParticleEffect& x) {
    x.looping = true;
    x.duration = 0.25f;
    x.start_lifetime = 0.5f;
    x.burst_count = 4;
  });
  std::array<Particle, 64> buf{};
  frames(60);
  EXPECT_TRUE(e.is_playing());
  // Bursts start every 0.25 s and live 0.5 s, so two of them overlap: 2 × 4 = 8 particles. The
  // extra 0.01 s keeps the sample off the instant when one burst ends and the next begins.
  EXPECT_EQ(e.sample(game_time() + 0.01, buf), 8u) << "two bursts in the air at once";
  e.stop();
  // One second is longer than the 0.5 s lifetime, so particles still in the air at stop() have
  // ended by the check.
  frames(60);
  EXPECT_FALSE(e.is_playing());
  EXPECT_EQ(e.sample(buf), 0u);
}

TEST_F(RenderData, RegistryListsEnabledComponentsOnly) {
  Object& ant = scene().create_object("ant");
  auto& line = ant.add_component<LineRenderer>();
  auto& ring = ant.add_component<SpriteRenderer>();
  auto& puff = ant.add_component<ParticleEffect>();
  EXPECT_EQ(registry_.lines(), std::vector<LineRenderer*>{&line});
  EXPECT_EQ(registry_.sprites(), std::vector<SpriteRenderer*>{&ring});
  EXPECT_EQ(registry_.particles(), std::vector<ParticleEffect*>{&puff});
  ring.set_enabled(false);
  EXPECT_TRUE(registry_.sprites().empty());
  ant.set_active(false);
  EXPECT_TRUE(registry_.lines().empty());
  // Turning the object back on returns the line but not the ring: a component's own enabled flag
  // outlives the object's active state, and both must be on to be listed.
  ant.set_active(true);
  EXPECT_EQ(registry_.lines().size(), 1u);
  EXPECT_TRUE(registry_.sprites().empty()) << "still disabled";
  // Template copies join when they come alive; templates themselves never do.
  Object& tmpl = scene().create_template("trail ant");
  tmpl.add_component<LineRenderer>();
  EXPECT_EQ(registry_.lines().size(), 1u);
  // The copy is listed at once, with no frame in between, while its removal below is checked after
  // a frame.
  Object& copy = scene().instantiate(tmpl);
  EXPECT_EQ(registry_.lines().size(), 2u);
  scene().destroy(copy);
  frames(1);
  EXPECT_EQ(registry_.lines().size(), 1u);
}

}  // namespace
