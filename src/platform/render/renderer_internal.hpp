#pragma once
// Private to src/platform/render: the Renderer's GPU-side types and its Impl, shared by
// renderer.cpp and the renderer_*.cpp files beside it. Nothing else includes this (it brings in
// GL).

#include <epoxy/gl.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/canvas_painter.hpp"
#include "platform/render/material.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/shape_batch.hpp"

namespace platform {

class Mesh;
class MeshFilter;
class Object;

namespace render_detail {

struct MeshVertex {
  float position[3];
  float uv[2];
  float swing[4];
  float color[4];
};
static_assert(sizeof(MeshVertex) == 13 * sizeof(float));

// A material's look as the mesh shader reads it, per instance.
struct InstanceLook {
  float color[4];
  float look[4];  // pattern scale (x, y), pattern strength, emission
  float kind[2];  // pattern, lit
};

struct InstanceData {
  float model[16];
  float color[4];
  float anim[4];  // walk phase, amplitude, texture offset
  InstanceLook look;
};
static_assert(sizeof(InstanceData) == 34 * sizeof(float));

struct GpuMesh {
  GLuint vbo = 0, ibo = 0;
  GLsizei index_count = 0;  // 0 for a mesh that is not valid()
  std::uint64_t version = 0;
  std::int64_t last_used = 0;
};

struct Group {
  std::uint64_t mesh_id = 0;
  const Mesh* mesh = nullptr;
  std::string material;
  Material look;  // the first member's material: texture and scale for the whole group
  int sorting_order = 0;  // transparent groups draw by it, low first
  std::vector<InstanceData> instances;
  bool uploaded = false;  // this frame's instances are in the buffer
  // Its own instance buffer, as groups of one mesh in several materials draw in turn.
  GLuint vao = 0, instance_vbo = 0, vao_mesh_vbo = 0;
  std::size_t instance_capacity = 0;
};

struct Region {
  std::string material;
  int rx = 0, rz = 0;
  Vec3 min{0, 0, 0}, max{0, 0, 0};  // world bounds of the merged vertices
  std::vector<MeshRenderer*> members;
  bool dirty = true;
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei index_count = 0;
  Material look;
};

// Every opaque instanced mesh in one draw a pass (renderer_batch.cpp): the meshes drawn of late
// in a buffer texture, this frame's instances in another, and the draw's indices.
struct MeshBatch {
  struct Entry {
    std::uint64_t mesh_id = 0, version = 0;
    GLint first_vertex = 0, vertex_count = 0;  // in `vertices`
    GLint first_index = 0, index_count = 0;    // in `indices`
  };
  struct Program {
    GLuint program = 0;
    GLint u_view_projection = -1, u_meshes = -1, u_mesh_count = -1, u_vertices = -1,
          u_instances = -1;
  };
  Program picture, casters;  // a program that did not link is 0: that pass draws mesh by mesh
  GLuint vao = 0, element_buffer = 0;
  GLuint vertex_buffer = 0, vertex_texture = 0, instance_buffer = 0, instance_texture = 0;
  GLint max_texels = 0;
  std::vector<Entry> entries;
  std::vector<float> vertices;         // a vertex: position and 0, swing, colour, uv and 0, 0
  std::vector<std::uint32_t> indices;  // each mesh's own triangles
  std::uint64_t generation = 0;        // counts the times the lists started over
  bool stale = true;                   // the vertices changed since they were uploaded
  std::vector<float> instances;   // an instance: the model, colour, walk cycle, look, kind and 0, 0
  std::vector<GLint> table;       // four ints a mesh, as the shaders' u_meshes
  // Each mesh of the table: its entry and its instance count, which are all the draw's indices
  // depend on besides the meshes themselves. The indices are made again only when they change.
  struct Row {
    std::size_t entry = 0;
    std::size_t instances = 0;
    bool operator==(const Row&) const = default;
  };
  std::vector<Row> rows, elements_rows;
  std::uint64_t elements_generation = 0;
  std::vector<std::uint32_t> elements;
  bool ready = false;  // this frame's instances and indices are uploaded
};

// The lit mesh shaders' uniforms besides the view: the sun, the sky, the fog and the shadows.
struct LitUniforms {
  GLint camera = -1, light_dir = -1, light_color = -1, sky = -1, ground = -1, fog_color = -1,
        fog_range = -1, light_vp = -1, shadow_map = -1, shadow_strength = -1;
  void look_up(GLuint program);
};

// One float attribute of an interleaved buffer; `divisor` 1 steps it per instance.
void float_attribute(GLuint index, GLint components, GLsizei stride, std::size_t offset,
                     GLuint divisor = 0);
// MESH's vertices as the GPU takes them: moved by MODEL into the world when given (its legs then
// never swing), each tinted.
void append_vertices(const Mesh& mesh, const Mat4* model, Color tint, std::vector<MeshVertex>& out);
void mesh_vertex_layout();
void instance_layout();

}  // namespace render_detail

struct Renderer::Impl {
  using GpuMesh = render_detail::GpuMesh;
  using Group = render_detail::Group;
  using Region = render_detail::Region;

  std::shared_ptr<GraphicsContext> context;
  RenderSettings settings;
  MaterialLibrary materials;
  std::shared_ptr<const FontAtlas> font;
  std::string error;
  bool ready = false;
  bool paused = false;
  bool drawing = true;
  bool font_missing_reported = false;
  FrameStats stats;
  std::int64_t frame = 0;

  GLuint mesh_program = 0, shape_program = 0;
  GLint u_mesh_vp = -1;
  render_detail::LitUniforms mesh_lit, batch_lit;  // mesh_program's, mesh_batch.picture's
  GLint u_shape_vp = -1, u_font = -1;
  GLint u_depth_vp = -1;
  GLuint depth_program = 0, shadow_fbo = 0, shadow_texture = 0;
  render_detail::MeshBatch mesh_batch;
  Mat4 light_view_projection{1};
  GLuint font_texture = 0;
  GLuint shape_vao = 0, shape_vbo = 0, shape_ibo = 0;
  std::size_t shape_vbo_bytes = 0, shape_quads_indexed = 0;

  std::vector<MeshRenderer*> list;
  std::unordered_map<std::uint64_t, GpuMesh> meshes;
  std::vector<Group> groups;
  // Both passes draw every opaque instance of a mesh at once, whatever its material (the look
  // travels with each instance): one group per mesh, gathered from that mesh's groups each frame.
  std::vector<Group> mesh_groups;
  std::vector<Region> regions;
  std::vector<std::size_t> draw_order;  // transparent groups, by sorting order
  std::vector<render_detail::MeshVertex> scratch_vertices;
  std::vector<std::uint32_t> scratch_indices;

  ShapeBatch world_shapes, ui_shapes;
  CanvasPainter painter;

  CameraPose pose;
  Mat4 view_projection{1};
  PixelSize synced_size;  // the size the canvases and pointer were last told

  // Set-up and tear-down (renderer_setup.cpp).
  void init();
  void release();
  static void free_mesh(GpuMesh& m);
  static void free_region(Region& r);

  // Meshes on the GPU, and the mesh renderers into groups and regions (renderer_gather.cpp).
  GpuMesh& upload(const Mesh& mesh);
  void sweep_meshes();
  std::size_t group_for(MeshRenderer& r, const Mesh& mesh);
  void leave_region(MeshRenderer& r);
  void join_region(MeshRenderer& r, Vec3 position);
  float blend_of(const Object& o) const;
  static MeshFilter* filter_of(MeshRenderer& r);
  // Advances a swinging mesh's walk cycle by dt; its swing amplitude (0..1).
  float step_walk(MeshRenderer& r, float dt) const;
  void advance_walks(float dt);
  void gather(float dt);
  void rebuild_region(Region& region);

  // Drawing meshes, the sun's shadow map and shape batches (renderer_draw.cpp).
  [[nodiscard]] render_detail::InstanceLook look_of(const std::string& name,
                                                   const Material& look) const;
  void stamp_look(Group& g) const;
  void merge_opaque_by_mesh();
  GpuMesh& upload_instances(Group& g);
  void draw_instanced(Group& g);
  void draw_group(Group& g);
  static void set_still_instance(const Region& r, const render_detail::InstanceLook& look);
  void draw_region(Region& r);
  bool transparent(const std::string& material) const;
  void update_light();
  // Every opaque instanced mesh in one draw (renderer_batch.cpp). prepare_batch uploads this
  // frame's instances, once for both passes; false when they do not fit, and draw_batch then
  // draws nothing and says false, as it does for a program that did not link.
  void init_batch(GLuint picture_program, GLuint caster_program);
  void release_batch();
  const render_detail::MeshBatch::Entry* batch_entry(const Mesh& mesh);
  bool prepare_batch();
  void make_batch_elements();
  bool draw_batch(const render_detail::MeshBatch::Program& program, const Mat4& vp);
  void set_lit_uniforms(const render_detail::LitUniforms& lit) const;
  void draw_shadow_map();
  void draw_meshes();
  void draw_shapes(const ShapeBatch& batch, const Mat4& vp);

  // The frame and its view (renderer.cpp).
  void update_camera(PixelSize size);
  void sync_window_size(PixelSize size);
  void draw(float dt);
};

}  // namespace platform
