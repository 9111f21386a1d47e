#pragma once
// A scene with the view systems and a Renderer drawing offscreen through Mesa (EGL surfaceless),
// a palette of known colours and a light that makes a top face show its colour exactly.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>

#include "platform/app/windowed_loop.hpp"
#include "platform/render/image.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/offscreen_context.hpp"
#include "platform/render/renderer.hpp"
#include "platform/scene/object.hpp"
#include "support/scene_fixture.hpp"

namespace burrow_test {

// Equal within `tolerance` per colour channel (alpha ignored: frames are opaque).
inline bool near(platform::Rgba8 a, platform::Rgba8 b, int tolerance = 3) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

class RenderTest : public SceneTest {
 protected:
  static constexpr int kWidth = 160;
  static constexpr int kHeight = 240;
  // Clear colour (0.1, 0.2, 0.3) read back as bytes.
  static constexpr platform::Rgba8 kClear{26, 51, 77, 255};

  void SetUp() override {
    std::string error;
    context_ = platform::OffscreenContext::create({kWidth, kHeight, 0}, &error);
    ASSERT_TRUE(context_) << "offscreen GL is needed for render tests: " << error;
    platform::ensure_view_systems(scene());
    platform::RenderSettings s;
    s.clear_color = {0.1f, 0.2f, 0.3f, 1};
    // Straight down at half strength over a flat half ambient: a top face shows its colour.
    s.light_direction = {0, -1, 0};
    s.light_color = {0.5f, 0.5f, 0.5f, 1};
    s.ambient_sky = {0.5f, 0.5f, 0.5f, 1};
    s.ambient_ground = {0.5f, 0.5f, 0.5f, 1};
    s.shadow_strength = 0;
    tune(s);
    renderer_ = &scene().add_system<platform::Renderer>(context_, s);
    ASSERT_TRUE(renderer_->ready()) << renderer_->error();
    platform::MaterialStyle orange;
    orange.color = {0.8f, 0.4f, 0.2f, 1};
    renderer_->materials().set("TestOrange", orange);
    platform::MaterialStyle blue;
    blue.color = {0.2f, 0.4f, 0.8f, 1};
    renderer_->materials().set("TestBlue", blue);
  }

  // A test's own settings over the fixture's.
  virtual void tune(platform::RenderSettings& /*settings*/) {}

  platform::Renderer& renderer() { return *renderer_; }
  platform::OffscreenContext& context() { return *context_; }

  platform::Object& box(platform::Vec3 position, platform::Vec3 scale, const char* material,
                        platform::PrimitiveKind kind = platform::PrimitiveKind::Box) {
    platform::Object& o = scene().create_object("Box");
    o.set_position(position);
    o.set_local_scale(scale);
    o.add_component<platform::MeshFilter>([&](platform::MeshFilter& f) { f.primitive = kind; });
    o.add_component<platform::MeshRenderer>(
        [&](platform::MeshRenderer& r) { r.set_material(material); });
    return o;
  }

  platform::Image frame() {
    frames(1);
    return renderer_->read_pixels();
  }

 private:
  std::shared_ptr<platform::OffscreenContext> context_;
  platform::Renderer* renderer_ = nullptr;
};

}  // namespace burrow_test

namespace platform {
inline std::ostream& operator<<(std::ostream& os, Rgba8 c) {
  return os << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ")";
}
}  // namespace platform
