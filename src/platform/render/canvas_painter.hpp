#pragma once
// Turns the UI and the world's flat things into shape quads: canvases (images with their fills,
// rounded panels, texts), the on-screen joystick where a drag started, and in the world the
// sprites, particle bursts, lines and world texts. No GL here: the renderer uploads the batches.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/camera/camera_pose.hpp"
#include "platform/render/particle_effect.hpp"
#include "platform/render/shape_batch.hpp"

namespace platform {

class Canvas;
class FontAtlas;
class Input;
class MaterialLibrary;
class RenderRegistry;
class UiSystem;

class CanvasPainter {
 public:
  CanvasPainter();

  // Every enabled canvas, lowest sort order first, its widgets in hierarchy order; quads in
  // window pixels with y down.
  void paint_canvases(const UiSystem& ui, const FontAtlas* font, ShapeBatch& out);
  // The joystick's base ring where the drag started and its knob where it pushes.
  void paint_joystick(const Input& input, ShapeBatch& out) const;
  // A colour over the whole window (a fade, the pause dimming), and an optional caption.
  void paint_cover(Vec2 window_px, Color color, const FontAtlas* font, std::string_view caption,
                   ShapeBatch& out) const;

  // World-space quads, camera-facing where they should be.
  void paint_sprites(const RenderRegistry& registry, ShapeBatch& out) const;
  void paint_particles(const RenderRegistry& registry, double time, const CameraPose& camera,
                       ShapeBatch& out);
  void paint_lines(const RenderRegistry& registry, const MaterialLibrary& materials,
                   const CameraPose& camera, ShapeBatch& out) const;
  // Facing the camera, and never shorter on screen than their min_screen_height.
  void paint_world_texts(const UiSystem& ui, const FontAtlas& font, const CameraPose& camera,
                         float view_height_px, ShapeBatch& out) const;

 private:
  void paint_widgets(const Object& object, const Canvas& canvas, const FontAtlas* font,
                     ShapeBatch& out) const;
  float text_scale_ = 1;  // the UI's, as of the last paint_canvases
  std::vector<const Canvas*> order_;
  struct DepthKey {
    float depth;  // along the camera's forward
    std::uint32_t index;
  };
  std::vector<Particle> particles_;  // every effect's, this frame
  std::vector<DepthKey> depth_order_;
};

}  // namespace platform
