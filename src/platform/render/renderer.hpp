#pragma once
// The renderer: a frame system that draws the scene in the late step, after late_update and the
// camera rig. It lists the enabled MeshRenderers itself and reads the line renderers, particle
// effects and sprites from the RenderRegistry (made when the scene has none), the canvases and
// world texts from the UiSystem, the view from the CameraSystem's rig (else a default camera
// behind and above the origin, looking down at 50°), the joystick from Input and the scene
// loader's Fader (its colour over everything).
//
// The look: flat-shaded low-poly meshes, one directional light over a sky/ground ambient, the
// palette of materials.json; canvas images as rounded shapes and text from a distance-field
// atlas of Comfortaa Bold, DejaVuSans without it, or the font the settings name.
//
// The renderer shares the graphics context, so a scene's renderer can never outlive it; call
// shutdown() to give the GL objects and the context back before the scene goes (a window that
// closes at the end of its loop).

#include <memory>
#include <string>

#include "platform/camera/camera_pose.hpp"
#include "platform/math/math.hpp"
#include "platform/render/graphics_context.hpp"
#include "platform/render/image.hpp"
#include "platform/render/material_library.hpp"
#include "platform/scene/scene.hpp"

namespace platform {

class FontAtlas;
class MeshRenderer;

struct RenderSettings {
  std::string materials_path;                     // palette file; empty: the built-in palette
  std::string font_path;                          // empty: Comfortaa Bold, else DejaVuSans
  Color clear_color{0.62f, 0.80f, 0.93f, 1};      // behind everything
  Vec3 light_direction{0.45f, -1.0f, 0.5f};       // the way the sunlight travels (world)
  Color light_color{0.72f, 0.68f, 0.62f, 1};      // direct light at full strength
  Color ambient_sky{0.40f, 0.42f, 0.48f, 1};      // ambient on faces turned up
  Color ambient_ground{0.24f, 0.21f, 0.19f, 1};   // ambient on faces turned down
  float shadow_strength = 0.6f;                   // [0..1] how dark sunlight shadows are; 0 off
  int shadow_map_size = 1024;                     // [px] of the sun's depth map
  float shadow_radius = 18;                       // [world units] around the view's focus
  float merge_region_size = 25;                   // [world units] side of a merged region
  float walk_cycles_per_second = 2.4f;            // leg strides per second at "Blend" 1
  // The opaque instanced meshes in one draw, in the picture and in the shadow map; false: a
  // draw per mesh, as a driver whose buffer textures misbehave may need. Both give the same
  // picture.
  bool instanced_meshes_in_one_draw = true;
};

struct FrameStats {
  int draw_calls = 0;         // every call, the shadow map's included
  int shadow_draw_calls = 0;  // of those, the sun's depth pass
  int triangles = 0;
  int instances = 0;          // objects drawn through instanced calls
  int merged_objects = 0;     // objects drawn from merged region buffers
  int regions_uploaded = 0;   // merged regions rebuilt this frame
  int ui_quads = 0;           // canvas shapes and glyphs
  double prepare_ms = 0;      // [ms] CPU spent listing, merging and building quads (GL work
                              // and the driver's rasterising not included)
};

class Renderer final : public FrameSystem {
 public:
  explicit Renderer(std::shared_ptr<GraphicsContext> context, RenderSettings settings = {});
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;
  ~Renderer() override;

  // The renderer of the running scene, or none.
  [[nodiscard]] static Renderer* of_current_scene();

  // False when the GL programs could not be made (then nothing is drawn); error() says why.
  [[nodiscard]] bool ready() const noexcept;
  [[nodiscard]] const std::string& error() const noexcept;

  // Frees the GL objects and lets the context go; afterwards nothing is drawn.
  void shutdown();

  // Advances the walk cycles by the frame time and draws.
  void late_step(float frame_time) override;
  // Off: late_step only advances the walk cycles and keeps the canvases sized, drawing nothing,
  // so a run that wants only its last picture skips the cost of the frames before it.
  void set_drawing(bool on) noexcept;
  [[nodiscard]] bool drawing() const noexcept;
  // Draws the scene as it is now, without advancing anything (a paused window, a screenshot).
  void render();
  // The last frame drawn, read back from the context.
  [[nodiscard]] Image read_pixels() const;
  [[nodiscard]] const FrameStats& stats() const noexcept;

  [[nodiscard]] MaterialLibrary& materials() noexcept;
  // Null when no font could be loaded (texts are then skipped, logged once).
  [[nodiscard]] const FontAtlas* font() const noexcept;
  // The view the next frame is drawn from.
  [[nodiscard]] CameraPose camera_pose() const;
  [[nodiscard]] Mat4 view_projection() const;
  // A dimmed screen with "Paused" over the frame.
  void set_paused(bool paused) noexcept;
  // RenderSettings::instanced_meshes_in_one_draw, from the next frame on.
  void set_instanced_meshes_in_one_draw(bool on) noexcept;

  // MeshRenderer registration (from on_enable / on_disable).
  void add(MeshRenderer& r);
  void remove(MeshRenderer& r);
  [[nodiscard]] std::size_t listed_renderers() const noexcept;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

// The camera drawn from when a scene has no rig: 12 up and 10 behind the origin, looking down 50°.
[[nodiscard]] CameraPose default_camera_pose() noexcept;

}  // namespace platform
