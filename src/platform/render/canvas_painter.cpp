/*
 * Turns UI canvases, the drag joystick, screen covers, sprites, particles, lines and world texts
 * into quads and text in the ShapeBatch the caller passes in. The canvas, joystick and cover
 * methods give points in window pixels with z = 0; the others give points in world space. What is
 * listed in the UiSystem or RenderRegistry is skipped while inactive or disabled. paint_canvases
 * stores the text scale that paint_widgets reads, and order_, particles_ and depth_order_ are
 * scratch lists refilled on each use, so that their storage carries over from frame to frame.
 */
#include "platform/render/canvas_painter.hpp"

#include <algorithm>
#include <cmath>

#include "platform/input/input.hpp"
#include "platform/render/font_atlas.hpp"
#include "platform/render/line_renderer.hpp"
#include "platform/render/material_library.hpp"
#include "platform/render/render_registry.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene/object.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_rect.hpp"
#include "platform/ui/ui_system.hpp"
#include "platform/ui/ui_text.hpp"
#include "platform/ui/world_text.hpp"

namespace platform {
namespace {

// The room handed to one effect's sample() call; paint_particles grows its list by this much, then
// trims it to what was written.
constexpr std::size_t kMaxParticlesPerEffect = 256;

// The weights add up to 1, so white gives 1. Against the 0.55 limit in outline_for, pure green
// (0.59) counts as light and pure red (0.3) does not. Alpha plays no part.
float luminance(Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

// Light text gets a thin dark outline so it reads over the bright 3D scene behind the HUD.
float outline_for(Color c) { return luminance(c) > 0.55f ? 0.16f : 0.0f; }

Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

Vec3 window_point(const Canvas& canvas, Vec2 canvas_point) {
  const Vec2 w = canvas.canvas_to_window(canvas_point);
  return {w.x, w.y, 0};
}

}  // namespace

// These are starting capacities, not limits: with more than eight full effects the particle lists
// still grow, at the cost of a heap allocation during a frame.
CanvasPainter::CanvasPainter() {
  order_.reserve(8);
  particles_.reserve(kMaxParticlesPerEffect * 8);
  depth_order_.reserve(kMaxParticlesPerEffect * 8);
}

// The text scale has to be stored before the widgets are walked, because paint_widgets takes it
// from the member. Sorting works on a copy, so the UiSystem's own list keeps its order.
void CanvasPainter::paint_canvases(const UiSystem& ui, const FontAtlas* font, ShapeBatch& out) {
  text_scale_ = ui.text_scale;
  order_.assign(ui.canvases().begin(), ui.canvases().end());
  // Stable: canvases of equal order keep the order they were enabled in.
  std::stable_sort(order_.begin(), order_.end(), [](const Canvas* a, const Canvas* b) {
    return a->sort_order < b->sort_order;
  });
  for (const Canvas* canvas : order_)
    if (canvas->is_active_and_enabled()) paint_widgets(canvas->object(), *canvas, font, out);
}

// Paints an object's image, then its text, then its children depth first, so later siblings and
// deeper widgets land over earlier ones. An object without a UiRect draws nothing itself, but its
// children are still visited. An inactive child ends the walk for its whole subtree, which is why
// checking active_self is enough here.
void CanvasPainter::paint_widgets(const Object& object, const Canvas& canvas,
                                  const FontAtlas* font, ShapeBatch& out) const {
  if (const UiRect* rect = object.get_component<UiRect>()) {
    const Rect full = rect->canvas_rect();
    const Vec2 full_size = full.size();
    const float scale = canvas.scale();
    const auto* image = object.get_component<UiImage>();
    // The size test also protects the divisions by full_size below, which would otherwise divide
    // by zero for a collapsed rect.
    if (image && image->enabled() && full_size.x > 0 && full_size.y > 0 && image->color.a > 0) {
      const Rect shown = image->filled_rect(full);
      if (shown.size().x > 0 && shown.size().y > 0) {
        // The style is given the size of the whole image, not of the filled part, so a partly
        // filled bar is cut off rather than squeezed.
        const Vec2 size_px = full_size * scale;
        ShapeStyle style = sprite_style(image->sprite, size_px, scale);
        if (image->fill_method == FillMethod::Radial360) {
          const RadialFill fill = image->radial_fill();
          style.fill_start = glm::radians(fill.start_degrees);
          // 7 radians is more than a full turn (about 6.28), so a full fill does not hang on how
          // 360 degrees rounds in radians. The sign is dropped here, as direction means nothing
          // for a full circle.
          style.fill_sweep = std::abs(fill.sweep_degrees) >= 360 ? 7.0f
                                                                 : glm::radians(fill.sweep_degrees);
        }
        // These are the filled part's corners as shares of the full rect: for a rect from x = 0 to
        // 200 filled up to 100, u runs from 0 to 0.5.
        const Vec2 uv_min = (shown.min - full.min) / full_size;
        const Vec2 uv_max = (shown.max - full.min) / full_size;
        out.quad({window_point(canvas, shown.min), window_point(canvas, {shown.max.x, shown.min.y}),
                  window_point(canvas, shown.max), window_point(canvas, {shown.min.x, shown.max.y})},
                 uv_min, uv_max, image->color, style, size_px);
      }
    }
    const auto* text = object.get_component<UiText>();
    if (font && text && text->enabled() && !text->text.empty() && text->color.a > 0) {
      // The widget's own scale (a pop-up's tween) scales its text too.
      const Rect local = rect->local_rect();
      // A rect 50 high locally that covers 60 on the canvas gives 1.2. A rect with no local height
      // falls back to 1 instead of dividing by zero.
      const float rect_scale = local.size().y > 0 ? full_size.y / local.size().y : 1.0f;
      Vec2 origin = full.center();
      if (text->align == TextAlign::Left) origin.x = full.min.x;
      if (text->align == TextAlign::Right) origin.x = full.max.x;
      float size = text->font_size * rect_scale * text_scale_;
      // Fitting can only lower the size; text that already fits keeps its own.
      if (text->shrink_to_fit)
        size = std::min(size, ShapeBatch::fitting_text_size(*font, text->text, full_size));
      out.text(*font, text->text, size, text->align, origin,
               text->color,
               outline_for(text->color), [&](Vec2 p) { return window_point(canvas, p); });
    }
  }
  for (const Object* child : object.children())
    if (child->active_self()) paint_widgets(*child, canvas, font, out);
}

// Draws a dark disc, a ring around it and a knob, but only for an active drag that nothing has
// claimed. Drag values are in canvas units and the drawing is in window pixels, hence the scale
// factor on both the radius and the push.
void CanvasPainter::paint_joystick(const Input& input, ShapeBatch& out) const {
  const Drag& drag = input.drag();
  if (!drag.active || drag.claimed) return;
  const float scale = input.screen.scale();
  const float radius = input.drag_radius * scale;
  const Vec2 start = input.screen.canvas_to_window(drag.start);
  Vec2 push = drag.delta;
  const float len = glm::length(push);
  // The push is shortened to the drag radius before scaling: with a radius of 100, a drag of (300,
  // 0) becomes (100, 0), so the knob's centre stops there however far the finger goes.
  if (len > input.drag_radius) push *= input.drag_radius / len;
  // Window y runs down, canvas y up.
  const Vec2 knob = start + Vec2(push.x, -push.y) * scale;
  // Corners start at the bottom left, which in window pixels is the larger y, to match uv running
  // from (0, 0) to (1, 1).
  auto square = [](Vec2 c, float r) -> std::array<Vec3, 4> {
    return {Vec3(c.x - r, c.y + r, 0), Vec3(c.x + r, c.y + r, 0), Vec3(c.x + r, c.y - r, 0),
            Vec3(c.x - r, c.y - r, 0)};
  };
  const float base = radius * 1.25f;
  out.quad(square(start, base), {0, 0}, {1, 1}, {0, 0, 0, 0.18f},
           {ShapeKind::Ellipse, 0}, Vec2(2 * base));
  out.quad(square(start, base), {0, 0}, {1, 1}, {1, 1, 1, 0.55f}, {ShapeKind::Ring, 0.08f},
           Vec2(2 * base));
  const float knob_r = radius * 0.5f;
  out.quad(square(knob, knob_r), {0, 0}, {1, 1}, {1, 1, 1, 0.85f}, {ShapeKind::Ellipse, 0},
           Vec2(2 * knob_r));
}

// The colour and the caption are independent: a fully transparent cover still shows its caption,
// and without a font only the colour is drawn. The caption's height follows the window, so 1000
// pixels give a size of 70.
void CanvasPainter::paint_cover(Vec2 window_px, Color color, const FontAtlas* font,
                                std::string_view caption, ShapeBatch& out) const {
  if (color.a > 0)
    out.quad({Vec3(0, window_px.y, 0), Vec3(window_px.x, window_px.y, 0), Vec3(window_px.x, 0, 0),
              Vec3(0, 0, 0)},
             {0, 0}, {1, 1}, color, {}, window_px);
  if (font && !caption.empty()) {
    const float size = window_px.y * 0.07f;
    // Placed in a y-up frame, then flipped into window pixels.
    out.text(*font, caption, size, TextAlign::Center, {window_px.x * 0.5f, window_px.y * 0.5f},
             {1, 1, 1, 1}, 0.11f, [&](Vec2 p) { return Vec3(p.x, window_px.y - p.y, 0); });
  }
}

void CanvasPainter::paint_sprites(const RenderRegistry& registry, ShapeBatch& out) const {
  for (const SpriteRenderer* s : registry.sprites()) {
    if (!s->is_active_and_enabled() || s->color.a <= 0) continue;
    const Object& o = s->object();
    const Mat4 m = o.world_matrix();
    const Vec2 h = s->size * 0.5f;
    auto at = [&](float x, float y) { return Vec3(m * Vec4(x, y, 0, 1)); };
    // The corners go through the full matrix, so a negative scale mirrors the sprite, while the
    // size passed for styling must stay positive; hence the absolute values.
    const Vec3 scale = o.lossy_scale();
    const Vec2 size = s->size * Vec2(std::abs(scale.x), std::abs(scale.y));
    const float shortest = std::min(size.x, size.y);
    out.quad({at(-h.x, -h.y), at(h.x, -h.y), at(h.x, h.y), at(-h.x, h.y)}, {0, 0}, {1, 1},
             s->color, sprite_style(s->sprite, size, shortest / 200.0f), size);
  }
}

// Gathers, sorts and then draws. Each quad is spanned by the camera's right and up axes, so
// particles face the picture plane whatever their effect's rotation.
void CanvasPainter::paint_particles(const RenderRegistry& registry, double time,
                                    const CameraPose& camera, ShapeBatch& out) {
  const Vec3 right = camera.rotation * kRight;
  const Vec3 up = camera.rotation * kUp;
  const Vec3 forward = camera.rotation * kForward;
  // Every effect's particles in one list, drawn farthest first: blended quads that write no
  // depth only look right over what was drawn before them, whichever effect they come from.
  particles_.clear();
  for (const ParticleEffect* e : registry.particles()) {
    if (!e->is_active_and_enabled()) continue;
    const std::size_t had = particles_.size();
    particles_.resize(had + kMaxParticlesPerEffect);
    // sample() writes into the fresh slots behind the earlier effects' particles and returns how
    // many it filled; the resize after it drops the unused ones, which would otherwise be drawn as
    // stray particles.
    const std::size_t n = e->sample(time, std::span<Particle>(particles_).subspan(had));
    particles_.resize(had + n);
  }
  depth_order_.clear();
  for (std::size_t i = 0; i < particles_.size(); ++i)
    depth_order_.push_back({glm::dot(particles_[i].position - camera.position, forward),
                            static_cast<std::uint32_t>(i)});
  // Ties keep the listing order, so equal depths never swap from frame to frame (and std::sort,
  // unlike a stable sort, takes no buffer from the heap).
  std::sort(depth_order_.begin(), depth_order_.end(), [](const DepthKey& a, const DepthKey& b) {
    return a.depth != b.depth ? a.depth > b.depth : a.index < b.index;
  });
  for (const DepthKey& key : depth_order_) {
    const Particle& p = particles_[key.index];
    const float h = p.size * 0.5f;
    const Vec3 r = right * h, u = up * h;
    out.quad({p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u},
             {0, 0}, {1, 1}, p.color, {ShapeKind::Rounded, p.size * 0.25f}, Vec2(p.size));
  }
}

// Draws each line as a ribbon of separate quads, one per segment, turned to the camera. Lengths
// are measured in world space after any transform, so dashes and the width and colour curves
// follow the length as seen in the world.
void CanvasPainter::paint_lines(const RenderRegistry& registry, const MaterialLibrary& materials,
                                const CameraPose& camera, ShapeBatch& out) const {
  for (const LineRenderer* line : registry.lines()) {
    if (!line->is_active_and_enabled() || line->point_count() < 2) continue;
    const Object& o = line->object();
    const std::vector<Vec3>& pts = line->points();
    auto world = [&](std::size_t i) {
      return line->use_world_space ? pts[i] : o.transform_point(pts[i]);
    };
    // The total must be known before drawing, since width_at and color_at are asked by share of
    // the whole: with segments of 1 and 3, the second runs from 0.25 to 1. A line whose points all
    // coincide is skipped, as it would divide by zero.
    float total = 0;
    for (std::size_t i = 1; i < pts.size(); ++i) total += glm::length(world(i) - world(i - 1));
    if (total <= 0) continue;

    Color tint{1, 1, 1, 1};
    ShapeStyle style;
    float offset = 0;
    if (!line->material.name.empty()) {
      const MaterialStyle& m = materials.resolve(line->material.name);
      tint = times(m.color, line->material.color);
      // A texture named on the line's own material takes precedence over the one from the library.
      const TexturePattern pattern = line->material.main_texture.empty()
                                         ? m.texture
                                         : texture_pattern_from_name(line->material.main_texture);
      if (pattern == TexturePattern::Dash) {
        // The floor keeps the offset's division finite when a texture scale is zero. The offset is
        // turned into world units to be added to the length: 0.5 at 2 per unit shifts the pattern
        // by 0.25.
        const float per_unit = std::max(m.texture_scale.x * line->material.main_texture_scale.x,
                                        0.01f);
        style = {ShapeKind::Dash, per_unit};
        offset = line->material.main_texture_offset.x / per_unit;
      }
    } else {
      tint = times(tint, line->material.color);
    }

    float along = 0;
    for (std::size_t i = 1; i < pts.size(); ++i) {
      const Vec3 a = world(i - 1), b = world(i);
      const float len = glm::length(b - a);
      // Repeated points give a segment with no direction, and dividing by its length would spread
      // NaN into the corners.
      if (len <= 0) continue;
      const float t0 = along / total, t1 = (along + len) / total;
      const Vec3 dir = (b - a) / len;
      // The cross product is perpendicular to both the segment and the way from its middle to the
      // camera, so the ribbon shows its flat side.
      Vec3 side = glm::cross(dir, camera.position - (a + b) * 0.5f);
      const float side_len = glm::length(side);
      if (side_len <= 1e-6f) continue;  // seen end-on
      side /= side_len;
      // These are half widths, so their sum below is the segment's mean full width: ends 0.2 and
      // 0.4 wide give 0.1 + 0.2 = 0.3. Colour is taken once, at the segment's middle.
      const float w0 = line->width_at(t0) * 0.5f, w1 = line->width_at(t1) * 0.5f;
      const Color c = times(tint, line->color_at((t0 + t1) * 0.5f));
      out.quad({a - side * w0, b - side * w1, b + side * w1, a + side * w0},
               {along + offset, 0}, {along + len + offset, 1}, c, style, {len, w0 + w1});
      along += len;
    }
  }
}

// Lays out each text in a flat frame around the object's position, then turns it by the rotation
// that draw_rotation derives from the camera's. The layout origin is (0, 0), so the object's
// position is the anchor.
void CanvasPainter::paint_world_texts(const UiSystem& ui, const FontAtlas& font,
                                      const CameraPose& camera, float view_height_px,
                                      ShapeBatch& out) const {
  const Vec3 forward = camera.rotation * kForward;
  // World units per picture pixel at depth 1.
  const float per_px_at_1 =
      view_height_px > 0 ? 2 * std::tan(glm::radians(camera.fov) * 0.5f) / view_height_px : 0;
  for (const WorldText* t : ui.world_texts()) {
    if (!t->is_active_and_enabled() || t->text.empty() || t->color.a <= 0) continue;
    const Object& o = t->object();
    const Quat rotation = t->draw_rotation(camera.rotation);
    const Vec3 origin = o.position();
    float size = t->font_size * std::abs(o.lossy_scale().y) * ui.text_scale;
    // A far text grows to stay readable; a near one keeps its world size.
    const float depth = glm::dot(origin - camera.position, forward);
    // min_screen_height is a share of the picture's height. With a field of view of 90 degrees and
    // 1000 pixels, one pixel spans 0.002 units at depth 1, so a share of 0.05 at depth 10 needs a
    // size of at least 1. Texts at or behind the camera plane keep their own size.
    if (depth > 0 && size > 0 && t->min_screen_height > 0)
      size = std::max(size, t->min_screen_height * view_height_px * per_px_at_1 * depth);
    out.text(font, t->text, size, t->align, {0, 0}, t->color, outline_for(t->color),
             [&](Vec2 p) { return origin + rotation * Vec3(p.x, p.y, 0); });
  }
}

}  // namespace platform
