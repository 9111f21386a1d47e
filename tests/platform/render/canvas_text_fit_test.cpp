// A canvas text that shrinks to fit: drawn at the player's text size while that fits its rect,
// and no larger than its rect where the size would take it past.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/input/input.hpp"
#include "platform/render/canvas_painter.hpp"
#include "platform/render/font_atlas.hpp"
#include "platform/scene/object.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_rect.hpp"
#include "platform/ui/ui_system.hpp"
#include "platform/ui/ui_text.hpp"
#include "support/scene_fixture.hpp"

using namespace platform;

namespace {

class CanvasTextFit : public burrow_test::SceneTest {
 protected:
  CanvasTextFit()
      : input_(scene().add_system<Input>()), ui_(scene().add_system<UiSystem>(input_)) {
    font_ = FontAtlas::load(FontAtlas::find_system_font());
    ui_.set_window_size({1080, 1920});  // one pixel per canvas unit
    Object& canvas = scene().create_object("Canvas");
    canvas.add_component<Canvas>();
    Object& label = scene().create_object("Label", &canvas);
    label.add_component<UiRect>([](UiRect& r) { r.size = {300, 60}; });
    text_ = &label.add_component<UiText>([](UiText& t) { t.font_size = 40; });
  }

  // The glyphs' extent in window pixels.
  [[nodiscard]] Vec2 painted(const std::string& text, bool shrink, float text_scale) {
    text_->text = text;
    text_->shrink_to_fit = shrink;
    ui_.text_scale = text_scale;
    ShapeBatch batch;
    painter_.paint_canvases(ui_, font_.get(), batch);
    Vec2 lo(1e30f), hi(-1e30f);
    for (const ShapeVertex& v : batch.vertices()) {
      lo = glm::min(lo, Vec2(v.position));
      hi = glm::max(hi, Vec2(v.position));
    }
    return batch.vertices().empty() ? Vec2(0) : hi - lo;
  }

  Input& input_;
  UiSystem& ui_;
  std::unique_ptr<FontAtlas> font_;
  UiText* text_ = nullptr;
  CanvasPainter painter_;
};

TEST_F(CanvasTextFit, AShrinkingTextKeepsThePlayersSizeWhereItFitsAndItsRectWhereItDoesNot) {
  ASSERT_TRUE(font_) << "fonts-dejavu-core should be installed";
  // A glyph's quad reaches past its advance by the distance field's padding.
  const float pad = 2 * font_->distance_range() * 40 * 3;

  const Vec2 short_plain = painted("Esc", false, 1);
  ASSERT_GT(short_plain.x, 0);
  EXPECT_EQ(painted("Esc", true, 1), short_plain) << "what fits is left as it is";
  const Vec2 short_big = painted("Esc", true, 1.3f);
  EXPECT_NEAR(short_big.y / short_plain.y, 1.3f, 0.02f) << "and grows with the text size";

  const std::string wide = "LeftShoulder, RightShoulder";
  EXPECT_GT(painted(wide, false, 3).x, 600) << "unshrunk, three times the size runs far past";
  const Vec2 fitted = painted(wide, true, 3);
  EXPECT_LE(fitted.x, 300 + pad);
  EXPECT_GT(fitted.x, 250) << "as large as fits, not smaller";

  // Lines stacked higher than the rect shrink to its height.
  const Vec2 tall = painted("Up\nDown\nLeft", true, 3);
  EXPECT_LE(tall.y, 60 + pad);
  EXPECT_GT(tall.y, 40);
}

}  // namespace
