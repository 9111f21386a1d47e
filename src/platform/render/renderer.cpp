#include "platform/render/renderer.hpp"

#include <epoxy/gl.h>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include <algorithm>
#include <cassert>
#include <chrono>
#include <array>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "platform/anim/animator.hpp"
#include "platform/camera/camera_rig.hpp"
#include "platform/camera/virtual_camera.hpp"
#include "platform/data/fader.hpp"
#include "platform/input/input.hpp"
#include "platform/log/log.hpp"
#include "platform/render/canvas_painter.hpp"
#include "platform/render/font_atlas.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/render_registry.hpp"
#include "platform/render/shaders.hpp"
#include "platform/render/shape_batch.hpp"
#include "platform/scene/object.hpp"
#include "platform/time/clock.hpp"
#include "platform/ui/ui_system.hpp"

namespace platform {
namespace {

constexpr float kTau = 6.2831853f;

struct MeshVertex {
  float position[3];
  float uv[2];
  float swing[4];
  float color[4];
};
static_assert(sizeof(MeshVertex) == 13 * sizeof(float));

struct InstanceData {
  float model[16];
  float color[4];
  float anim[4];  // walk phase, amplitude, texture offset
};
static_assert(sizeof(InstanceData) == 24 * sizeof(float));

// --- GL helpers ---------------------------------------------------------------------------------

GLuint compile(GLenum kind, const char* source, std::string& error) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    std::array<char, 2048> log{};
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
            " shader does not compile: " + log.data();
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

GLuint link(const char* vs_source, const char* fs_source, std::string& error) {
  const GLuint vs = compile(GL_VERTEX_SHADER, vs_source, error);
  if (!vs) return 0;
  const GLuint fs = compile(GL_FRAGMENT_SHADER, fs_source, error);
  if (!fs) {
    glDeleteShader(vs);
    return 0;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    std::array<char, 2048> log{};
    glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
    error = std::string("shader program does not link: ") + log.data();
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

// One float attribute of an interleaved buffer; `divisor` 1 steps it per instance.
void float_attribute(GLuint index, GLint components, GLsizei stride, std::size_t offset,
                     GLuint divisor = 0) {
  glEnableVertexAttribArray(index);
  // GL takes buffer offsets as pointers.
  glVertexAttribPointer(index, components, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offset));
  if (divisor) glVertexAttribDivisor(index, divisor);
}

void mesh_vertex_layout() {
  constexpr GLsizei stride = sizeof(MeshVertex);
  float_attribute(0, 3, stride, offsetof(MeshVertex, position));
  float_attribute(1, 2, stride, offsetof(MeshVertex, uv));
  float_attribute(2, 4, stride, offsetof(MeshVertex, swing));
  float_attribute(3, 4, stride, offsetof(MeshVertex, color));
}

void instance_layout() {
  constexpr GLsizei stride = sizeof(InstanceData);
  // The model matrix takes four attributes, one column each.
  for (GLuint i = 0; i < 4; ++i)
    float_attribute(4 + i, 4, stride, offsetof(InstanceData, model) + i * 4 * sizeof(float), 1);
  float_attribute(8, 4, stride, offsetof(InstanceData, color), 1);
  float_attribute(9, 4, stride, offsetof(InstanceData, anim), 1);
}

void append_vertices(const Mesh& mesh, const Mat4* model, Color tint,
                     std::vector<MeshVertex>& out) {
  const std::size_t n = mesh.vertices.size();
  for (std::size_t i = 0; i < n; ++i) {
    MeshVertex v{};
    const Vec3 p = model ? Vec3(*model * Vec4(mesh.vertices[i], 1)) : mesh.vertices[i];
    v.position[0] = p.x;
    v.position[1] = p.y;
    v.position[2] = p.z;
    if (!mesh.uv.empty()) {
      v.uv[0] = mesh.uv[i].x;
      v.uv[1] = mesh.uv[i].y;
    }
    // Merged meshes are already in world space: their legs never swing.
    const Vec4 s = (!model && !mesh.swing.empty()) ? mesh.swing[i] : Vec4(0, 0, 0, -1);
    v.swing[0] = s.x;
    v.swing[1] = s.y;
    v.swing[2] = s.z;
    v.swing[3] = s.w;
    v.color[0] = tint.r;
    v.color[1] = tint.g;
    v.color[2] = tint.b;
    v.color[3] = tint.a;
    out.push_back(v);
  }
}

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

// The six planes of a view-projection's clip volume (depth −1..1), pointing inwards.
struct Frustum {
  std::array<Vec4, 6> planes{};
  explicit Frustum(const Mat4& m) {
    const Vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]), r1(m[0][1], m[1][1], m[2][1], m[3][1]),
        r2(m[0][2], m[1][2], m[2][2], m[3][2]), r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    planes = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
  }
  // False only when the box is wholly outside one plane.
  [[nodiscard]] bool may_see(Vec3 lo, Vec3 hi) const {
    for (const Vec4& p : planes) {
      const Vec3 far_corner(p.x > 0 ? hi.x : lo.x, p.y > 0 ? hi.y : lo.y, p.z > 0 ? hi.z : lo.z);
      if (p.x * far_corner.x + p.y * far_corner.y + p.z * far_corner.z + p.w < 0) return false;
    }
    return true;
  }
};

// Baking an atlas takes a noticeable moment (a tenth of a second): a font once baked stays for
// the run (half a megabyte), so a renderer made again (a second window, the next test) has it.
std::shared_ptr<const FontAtlas> shared_font(const std::string& path, std::string* error) {
  static std::unordered_map<std::string, std::shared_ptr<const FontAtlas>> cache;
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  std::shared_ptr<const FontAtlas> font = FontAtlas::load(path, error);
  if (font) cache.emplace(path, font);
  return font;
}

Renderer* g_live = nullptr;  // the renderer MeshRenderers join

}  // namespace

CameraPose default_camera_pose() noexcept {
  CameraPose pose;
  pose.position = {0, 12, -10};
  pose.rotation = glm::angleAxis(glm::radians(50.0f), kRight);
  pose.fov = 50;
  return pose;
}

struct Renderer::Impl {
  std::shared_ptr<GraphicsContext> context;
  RenderSettings settings;
  MaterialLibrary materials;
  std::shared_ptr<const FontAtlas> font;
  std::string error;
  bool ready = false;
  bool paused = false;
  bool font_missing_reported = false;
  FrameStats stats;
  std::int64_t frame = 0;

  GLuint mesh_program = 0, shape_program = 0;
  GLint u_mesh_vp = -1, u_color = -1, u_camera = -1, u_light_dir = -1, u_light_color = -1,
        u_sky = -1, u_ground = -1, u_lit = -1, u_pattern = -1, u_pattern_scale = -1,
        u_pattern_strength = -1, u_emission = -1, u_fog_color = -1, u_fog_range = -1;
  GLint u_shape_vp = -1, u_font = -1;
  GLint u_light_vp = -1, u_shadow_map = -1, u_shadow_strength = -1, u_depth_vp = -1;
  GLuint depth_program = 0, shadow_fbo = 0, shadow_texture = 0;
  Mat4 light_view_projection{1};
  GLuint font_texture = 0;
  GLuint shape_vao = 0, shape_vbo = 0, shape_ibo = 0;
  std::size_t shape_vbo_bytes = 0, shape_quads_indexed = 0;

  std::vector<MeshRenderer*> list;
  std::unordered_map<std::uint64_t, GpuMesh> meshes;
  std::vector<Group> groups;
  std::vector<Region> regions;
  std::vector<std::size_t> draw_order;  // transparent groups, by sorting order
  std::vector<MeshVertex> scratch_vertices;
  std::vector<std::uint32_t> scratch_indices;

  ShapeBatch world_shapes, ui_shapes;
  CanvasPainter painter;

  CameraPose pose;
  Mat4 view_projection{1};

  // --- set-up ----------------------------------------------------------------------------------
  void init() {
    if (!settings.materials_path.empty()) {
      const MaterialLoadResult loaded = materials.load_file(settings.materials_path);
      if (!loaded.ok) log_warning("materials: " + loaded.error + "; using the built-in palette");
    }
    const std::string font_path =
        settings.font_path.empty() ? FontAtlas::find_system_font() : settings.font_path;
    std::string font_error;
    if (!font_path.empty()) font = shared_font(font_path, &font_error);
    if (!font)
      log_warning(font_path.empty() ? std::string("no font found (install fonts-dejavu-core); "
                                                  "texts are not drawn")
                                    : "font " + font_error + "; texts are not drawn");

    mesh_program = link(shaders::kMeshVertex, shaders::kMeshFragment, error);
    if (!mesh_program) return;
    shape_program = link(shaders::kShapeVertex, shaders::kShapeFragment, error);
    if (!shape_program) return;
    depth_program = link(shaders::kMeshVertex, shaders::kDepthFragment, error);
    if (!depth_program) return;
    auto u = [](GLuint p, const char* name) { return glGetUniformLocation(p, name); };
    u_mesh_vp = u(mesh_program, "u_view_projection");
    u_color = u(mesh_program, "u_color");
    u_camera = u(mesh_program, "u_camera_position");
    u_light_dir = u(mesh_program, "u_light_direction");
    u_light_color = u(mesh_program, "u_light_color");
    u_sky = u(mesh_program, "u_ambient_sky");
    u_ground = u(mesh_program, "u_ambient_ground");
    u_lit = u(mesh_program, "u_lit");
    u_pattern = u(mesh_program, "u_pattern");
    u_pattern_scale = u(mesh_program, "u_pattern_scale");
    u_pattern_strength = u(mesh_program, "u_pattern_strength");
    u_emission = u(mesh_program, "u_emission");
    u_fog_color = u(mesh_program, "u_fog_color");
    u_fog_range = u(mesh_program, "u_fog_range");
    u_light_vp = u(mesh_program, "u_light_view_projection");
    u_shadow_map = u(mesh_program, "u_shadow_map");
    u_shadow_strength = u(mesh_program, "u_shadow_strength");
    u_depth_vp = u(depth_program, "u_view_projection");
    u_shape_vp = u(shape_program, "u_view_projection");
    u_font = u(shape_program, "u_font");

    glGenTextures(1, &font_texture);
    glBindTexture(GL_TEXTURE_2D, font_texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (font) {
      glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font->width(), font->height(), 0, GL_RED,
                   GL_UNSIGNED_BYTE, font->pixels().data());
    } else {
      const std::uint8_t blank = 0;
      glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &blank);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    if (settings.shadow_strength > 0 && settings.shadow_map_size > 0) {
      glGenTextures(1, &shadow_texture);
      glBindTexture(GL_TEXTURE_2D, shadow_texture);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, settings.shadow_map_size,
                   settings.shadow_map_size, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
      glGenFramebuffers(1, &shadow_fbo);
      glBindFramebuffer(GL_FRAMEBUFFER, shadow_fbo);
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadow_texture, 0);
      glDrawBuffer(GL_NONE);
      glReadBuffer(GL_NONE);
      if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        log_warning("renderer: no shadow map on this driver; drawing without shadows");
        glDeleteFramebuffers(1, &shadow_fbo);
        glDeleteTextures(1, &shadow_texture);
        shadow_fbo = shadow_texture = 0;
      }
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    glGenVertexArrays(1, &shape_vao);
    glGenBuffers(1, &shape_vbo);
    glGenBuffers(1, &shape_ibo);
    glBindVertexArray(shape_vao);
    glBindBuffer(GL_ARRAY_BUFFER, shape_vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, shape_ibo);
    constexpr GLsizei stride = sizeof(ShapeVertex);
    float_attribute(0, 3, stride, offsetof(ShapeVertex, position));
    float_attribute(1, 2, stride, offsetof(ShapeVertex, uv));
    float_attribute(2, 4, stride, offsetof(ShapeVertex, color));
    float_attribute(3, 4, stride, offsetof(ShapeVertex, shape));
    float_attribute(4, 2, stride, offsetof(ShapeVertex, size));
    glBindVertexArray(0);
    ready = true;
  }

  void release() {
    for (auto& [id, m] : meshes) free_mesh(m);
    meshes.clear();
    for (Region& r : regions) free_region(r);
    for (Group& g : groups) {
      glDeleteVertexArrays(1, &g.vao);
      glDeleteBuffers(1, &g.instance_vbo);
      g.vao = g.instance_vbo = 0;
    }
    glDeleteBuffers(1, &shape_vbo);
    glDeleteBuffers(1, &shape_ibo);
    glDeleteVertexArrays(1, &shape_vao);
    glDeleteTextures(1, &font_texture);
    glDeleteProgram(mesh_program);
    glDeleteProgram(shape_program);
    glDeleteProgram(depth_program);
    if (shadow_fbo) glDeleteFramebuffers(1, &shadow_fbo);
    if (shadow_texture) glDeleteTextures(1, &shadow_texture);
  }

  static void free_mesh(GpuMesh& m) {
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  static void free_region(Region& r) {
    if (!r.vao) return;
    glDeleteBuffers(1, &r.vbo);
    glDeleteBuffers(1, &r.ibo);
    glDeleteVertexArrays(1, &r.vao);
    r.vao = r.vbo = r.ibo = 0;
  }

  // --- meshes on the GPU ----------------------------------------------------------------------
  GpuMesh& upload(const Mesh& mesh) {
    GpuMesh& g = meshes[mesh.id()];
    g.last_used = frame;
    if (g.vbo && g.version == mesh.version()) return g;
    if (!g.vbo) {
      glGenBuffers(1, &g.vbo);
      glGenBuffers(1, &g.ibo);
    }
    scratch_vertices.clear();
    if (mesh.valid()) append_vertices(mesh, nullptr, {1, 1, 1, 1}, scratch_vertices);
    // Unbound first: the element buffer binding belongs to whichever VAO is bound.
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_vertices.size() * sizeof(MeshVertex)),
                 scratch_vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(scratch_vertices.empty()
                                             ? 0
                                             : mesh.triangles.size() * sizeof(std::uint32_t)),
                 mesh.triangles.data(), GL_STATIC_DRAW);
    g.index_count = mesh.valid() ? static_cast<GLsizei>(mesh.triangles.size()) : 0;
    g.version = mesh.version();
    return g;
  }

  // Meshes nobody drew for a while (a destroyed object's) give their buffers back.
  void sweep_meshes() {
    if (frame % 120 != 0) return;
    for (auto it = meshes.begin(); it != meshes.end();) {
      if (frame - it->second.last_used > 240) {
        // Buffer names come back for new buffers: the groups' VAOs must not trust them.
        for (Group& g : groups)
          if (g.mesh_id == it->first) g.vao_mesh_vbo = 0;
        free_mesh(it->second);
        it = meshes.erase(it);
      } else {
        ++it;
      }
    }
  }

  // --- gathering ------------------------------------------------------------------------------
  std::size_t group_for(MeshRenderer& r, const Mesh& mesh) {
    auto same = [&](const Group& g) {
      return g.mesh_id == mesh.id() && g.sorting_order == r.sorting_order &&
             g.material == r.material.name;
    };
    if (r.group_ >= 0 && same(groups[static_cast<std::size_t>(r.group_)]))
      return static_cast<std::size_t>(r.group_);
    for (std::size_t i = 0; i < groups.size(); ++i)
      if (same(groups[i])) {
        r.group_ = static_cast<std::int32_t>(i);
        return i;
      }
    Group g;
    g.mesh_id = mesh.id();
    g.mesh = &mesh;
    g.material = r.material.name;
    g.sorting_order = r.sorting_order;
    g.instances.reserve(16);
    groups.push_back(std::move(g));
    r.group_ = static_cast<std::int32_t>(groups.size() - 1);
    return groups.size() - 1;
  }

  void leave_region(MeshRenderer& r) {
    if (r.merged_region_ < 0) return;
    Region& region = regions[static_cast<std::size_t>(r.merged_region_)];
    auto it = std::find(region.members.begin(), region.members.end(), &r);
    if (it != region.members.end()) {
      *it = region.members.back();
      region.members.pop_back();
    }
    region.dirty = true;
    r.merged_region_ = -1;
  }

  void join_region(MeshRenderer& r, Vec3 position) {
    const float size = std::max(settings.merge_region_size, 1.0f);
    const int rx = static_cast<int>(std::floor(position.x / size));
    const int rz = static_cast<int>(std::floor(position.z / size));
    std::size_t index = regions.size();
    for (std::size_t i = 0; i < regions.size(); ++i)
      if (regions[i].rx == rx && regions[i].rz == rz && regions[i].material == r.material.name) {
        index = i;
        break;
      }
    if (index == regions.size()) {
      Region region;
      region.material = r.material.name;
      region.rx = rx;
      region.rz = rz;
      region.members.reserve(256);
      regions.push_back(std::move(region));
    }
    regions[index].members.push_back(&r);
    regions[index].dirty = true;
    r.merged_region_ = static_cast<std::int32_t>(index);
  }

  float blend_of(const Object& o) const {
    const Animator* a = o.get_component_in_parent<Animator>();
    return a && a->enabled() ? a->get_float("Blend") : 0.0f;
  }

  void gather(float dt) {
    for (Group& g : groups) g.instances.clear();
    for (MeshRenderer* r : list) {
      Object& o = r->object();
      MeshFilter* filter = r->filter_.get();
      if (!filter) {
        filter = o.get_component<MeshFilter>();
        r->filter_ = Ref<MeshFilter>(filter);
      }
      const Mesh* mesh = filter ? filter->drawn_mesh() : nullptr;
      // Validity is checked where a mesh is uploaded or merged, not every frame.
      if (!mesh || mesh->triangles.empty()) {
        leave_region(*r);
        continue;
      }
      if (filter->mesh) {
        // A runtime mesh of its own: merged into its region's buffer.
        if (r->merged_region_ >= 0 &&
            regions[static_cast<std::size_t>(r->merged_region_)].material != r->material.name)
          leave_region(*r);
        if (r->merged_region_ < 0) {
          // By where the mesh is, not the object: the soil's blocks all sit at the terrain's
          // origin with their cells in the mesh.
          join_region(*r, o.transform_point(mesh->bounds().center()));
        } else if (r->merged_mesh_id_ != mesh->id() ||
                   r->merged_mesh_version_ != mesh->version() ||
                   r->merged_transform_version_ != o.transform_version()) {
          regions[static_cast<std::size_t>(r->merged_region_)].dirty = true;
        }
        r->merged_mesh_id_ = mesh->id();
        r->merged_mesh_version_ = mesh->version();
        r->merged_transform_version_ = o.transform_version();
        ++stats.merged_objects;
        continue;
      }
      leave_region(*r);
      Group& g = groups[group_for(*r, *mesh)];
      if (g.instances.empty()) g.look = r->material;
      InstanceData inst{};
      const Mat4 m = o.world_matrix();
      std::memcpy(inst.model, &m[0][0], sizeof(inst.model));
      inst.color[0] = r->material.color.r;
      inst.color[1] = r->material.color.g;
      inst.color[2] = r->material.color.b;
      inst.color[3] = r->material.color.a;
      float amplitude = 0;
      if (!mesh->swing.empty()) {
        const float blend = blend_of(o);
        amplitude = std::clamp(blend, 0.0f, 1.0f);
        r->leg_phase_ = std::fmod(r->leg_phase_ + dt * settings.walk_cycles_per_second * kTau *
                                                      std::max(blend, 0.0f),
                                  kTau);
      }
      inst.anim[0] = r->leg_phase_;
      inst.anim[1] = amplitude;
      inst.anim[2] = r->material.main_texture_offset.x;
      inst.anim[3] = r->material.main_texture_offset.y;
      g.instances.push_back(inst);
      ++stats.instances;
    }
  }

  void rebuild_region(Region& region) {
    region.dirty = false;
    ++stats.regions_uploaded;
    scratch_vertices.clear();
    scratch_indices.clear();
    if (!region.members.empty()) region.look = region.members.front()->material;
    for (MeshRenderer* r : region.members) {
      const Object& o = r->object();
      const MeshFilter* filter = o.get_component<MeshFilter>();
      const Mesh* mesh = filter ? filter->drawn_mesh() : nullptr;
      if (!mesh || !mesh->valid()) continue;
      const auto base = static_cast<std::uint32_t>(scratch_vertices.size());
      const Mat4 m = o.world_matrix();
      append_vertices(*mesh, &m, r->material.color, scratch_vertices);
      for (std::uint32_t i : mesh->triangles) scratch_indices.push_back(base + i);
    }
    if (!region.vao) {
      glGenVertexArrays(1, &region.vao);
      glGenBuffers(1, &region.vbo);
      glGenBuffers(1, &region.ibo);
      glBindVertexArray(region.vao);
      glBindBuffer(GL_ARRAY_BUFFER, region.vbo);
      mesh_vertex_layout();
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, region.ibo);
    }
    glBindVertexArray(region.vao);
    glBindBuffer(GL_ARRAY_BUFFER, region.vbo);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(scratch_vertices.size() * sizeof(MeshVertex)),
                 scratch_vertices.data(), GL_DYNAMIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(scratch_indices.size() * sizeof(std::uint32_t)),
                 scratch_indices.data(), GL_DYNAMIC_DRAW);
    region.index_count = static_cast<GLsizei>(scratch_indices.size());
    if (!scratch_vertices.empty()) {
      region.min = region.max = Vec3(scratch_vertices[0].position[0], scratch_vertices[0].position[1],
                                     scratch_vertices[0].position[2]);
      for (const MeshVertex& v : scratch_vertices) {
        const Vec3 p(v.position[0], v.position[1], v.position[2]);
        region.min = glm::min(region.min, p);
        region.max = glm::max(region.max, p);
      }
    }
  }

  // --- drawing --------------------------------------------------------------------------------
  void set_look(const std::string& name, const Material& look, const MaterialStyle*& style_out) {
    const MaterialStyle& style = materials.resolve(name);
    style_out = &style;
    TexturePattern pattern = style.texture;
    float strength = style.texture_strength;
    if (!look.main_texture.empty()) {
      pattern = texture_pattern_from_name(look.main_texture);
      if (style.texture == TexturePattern::None) strength = 0.25f;
    }
    const Vec2 scale = style.texture_scale * look.main_texture_scale;
    glUniform4f(u_color, style.color.r, style.color.g, style.color.b,
                style.transparent ? style.color.a : 1.0f);
    glUniform1i(u_lit, style.lit ? 1 : 0);
    glUniform1i(u_pattern, static_cast<int>(pattern));
    glUniform2f(u_pattern_scale, scale.x, scale.y);
    glUniform1f(u_pattern_strength, strength);
    glUniform1f(u_emission, style.emission);
  }

  // The group's instances into its mesh's instance buffer, once a frame.
  GpuMesh& upload_instances(Group& g) {
    GpuMesh& gpu = upload(*g.mesh);
    // A swept and re-uploaded mesh has new buffers: the group's VAO is made again for them.
    if (!g.vao || g.vao_mesh_vbo != gpu.vbo) {
      if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.instance_vbo);
      }
      glBindVertexArray(g.vao);
      glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
      mesh_vertex_layout();
      glBindBuffer(GL_ARRAY_BUFFER, g.instance_vbo);
      instance_layout();
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
      g.vao_mesh_vbo = gpu.vbo;
    }
    glBindVertexArray(g.vao);
    if (g.uploaded || gpu.index_count == 0) return gpu;
    g.uploaded = true;
    glBindBuffer(GL_ARRAY_BUFFER, g.instance_vbo);
    const std::size_t bytes = g.instances.size() * sizeof(InstanceData);
    if (g.instances.size() > g.instance_capacity) {
      g.instance_capacity = std::max<std::size_t>(g.instances.size() * 2, 16);
      glBufferData(GL_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(g.instance_capacity * sizeof(InstanceData)), nullptr,
                   GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), g.instances.data());
    return gpu;
  }

  void draw_group(Group& g) {
    const MaterialStyle* style = nullptr;
    set_look(g.material, g.look, style);
    GpuMesh& gpu = upload_instances(g);
    if (gpu.index_count == 0) return;
    glDrawElementsInstanced(GL_TRIANGLES, gpu.index_count, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(g.instances.size()));
    ++stats.draw_calls;
    stats.triangles += gpu.index_count / 3 * static_cast<int>(g.instances.size());
  }

  // Merged vertices are in world space: the per-instance inputs hold still.
  static void set_still_instance(const Region& r) {
    glVertexAttrib4f(4, 1, 0, 0, 0);
    glVertexAttrib4f(5, 0, 1, 0, 0);
    glVertexAttrib4f(6, 0, 0, 1, 0);
    glVertexAttrib4f(7, 0, 0, 0, 1);
    glVertexAttrib4f(8, 1, 1, 1, 1);
    glVertexAttrib4f(9, 0, 0, r.look.main_texture_offset.x, r.look.main_texture_offset.y);
  }

  void draw_region(Region& r) {
    const MaterialStyle* style = nullptr;
    set_look(r.material, r.look, style);
    glBindVertexArray(r.vao);
    set_still_instance(r);
    glDrawElements(GL_TRIANGLES, r.index_count, GL_UNSIGNED_INT, nullptr);
    ++stats.draw_calls;
    stats.triangles += r.index_count / 3;
  }

  bool transparent(const std::string& material) const {
    const MaterialStyle* s = materials.find(material);
    return s && s->transparent;
  }

  // The sun's view: an orthographic box around where the camera looks, so shadows stay sharp
  // wherever the view goes.
  void update_light() {
    const Vec3 forward = pose.rotation * kForward;
    Vec3 focus = pose.position + forward * 15.0f;
    if (forward.y < -0.05f) focus = pose.position + forward * (-pose.position.y / forward.y);
    const Vec3 dir = glm::normalize(settings.light_direction);
    const Vec3 up = std::abs(dir.y) > 0.95f ? kForward : kUp;
    const float r = std::max(settings.shadow_radius, 1.0f);
    // Snapped to whole texels, so the shadows' edges do not crawl as the camera follows.
    const Mat4 view = glm::lookAtLH(focus - dir * 60.0f, focus, up);
    Vec4 origin = view * Vec4(0, 0, 0, 1);
    const float texel = 2 * r / static_cast<float>(std::max(settings.shadow_map_size, 1));
    const Vec2 snap(std::fmod(origin.x, texel), std::fmod(origin.y, texel));
    const Mat4 shift = glm::translate(Mat4(1), Vec3(-snap.x, -snap.y, 0));
    light_view_projection = glm::orthoLH_NO(-r, r, -r, r, 1.0f, 160.0f) * shift * view;
  }

  void draw_shadow_map() {
    if (!shadow_fbo) return;
    update_light();
    glBindFramebuffer(GL_FRAMEBUFFER, shadow_fbo);
    glViewport(0, 0, settings.shadow_map_size, settings.shadow_map_size);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    // Both sides: a soil slab's top face alone must still cast.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    glUseProgram(depth_program);
    glUniformMatrix4fv(u_depth_vp, 1, GL_FALSE, &light_view_projection[0][0]);
    const Frustum sun(light_view_projection);
    for (Region& r : regions)
      if (r.index_count > 0 && !transparent(r.material) && sun.may_see(r.min, r.max)) {
        glBindVertexArray(r.vao);
        set_still_instance(r);
        glDrawElements(GL_TRIANGLES, r.index_count, GL_UNSIGNED_INT, nullptr);
        ++stats.draw_calls;
        ++stats.shadow_draw_calls;
      }
    for (Group& g : groups)
      if (!g.instances.empty() && !transparent(g.material)) {
        GpuMesh& gpu = upload_instances(g);
        if (gpu.index_count == 0) continue;
        glDrawElementsInstanced(GL_TRIANGLES, gpu.index_count, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(g.instances.size()));
        ++stats.draw_calls;
        ++stats.shadow_draw_calls;
      }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, context->framebuffer());
    const PixelSize size = context->drawable_size();
    glViewport(0, 0, size.width, size.height);
  }

  void draw_meshes() {
    for (Region& r : regions)
      if (r.dirty) rebuild_region(r);
    for (Group& g : groups) g.uploaded = false;
    draw_shadow_map();
    glUseProgram(mesh_program);
    glUniformMatrix4fv(u_light_vp, 1, GL_FALSE, &light_view_projection[0][0]);
    glUniform1i(u_shadow_map, 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadow_texture);
    glActiveTexture(GL_TEXTURE0);
    glUniform1f(u_shadow_strength, shadow_fbo ? settings.shadow_strength : 0.0f);
    glUniformMatrix4fv(u_mesh_vp, 1, GL_FALSE, &view_projection[0][0]);
    glUniform3f(u_camera, pose.position.x, pose.position.y, pose.position.z);
    const Vec3 light = glm::normalize(settings.light_direction);
    glUniform3f(u_light_dir, light.x, light.y, light.z);
    const Color lc = settings.light_color, sky = settings.ambient_sky,
                gr = settings.ambient_ground, fog = settings.clear_color;
    glUniform3f(u_light_color, lc.r, lc.g, lc.b);
    glUniform3f(u_sky, sky.r, sky.g, sky.b);
    glUniform3f(u_ground, gr.r, gr.g, gr.b);
    glUniform3f(u_fog_color, fog.r, fog.g, fog.b);
    glUniform2f(u_fog_range, 40.0f, 110.0f);

    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Front faces are clockwise on screen: the winding the soil's top faces come in.
    glFrontFace(GL_CW);
    // Only the regions the camera may see: a 100 × 100 field shows a few of its regions.
    const Frustum view(view_projection);
    for (Region& r : regions)
      if (r.index_count > 0 && !transparent(r.material) && view.may_see(r.min, r.max))
        draw_region(r);
    for (Group& g : groups)
      if (!g.instances.empty() && !transparent(g.material)) draw_group(g);

    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    // Transparent groups by sorting order; regions (order 0 here) among them.
    draw_order.clear();
    for (std::size_t i = 0; i < groups.size(); ++i)
      if (!groups[i].instances.empty() && transparent(groups[i].material)) draw_order.push_back(i);
    std::stable_sort(draw_order.begin(), draw_order.end(), [&](std::size_t a, std::size_t b) {
      return groups[a].sorting_order < groups[b].sorting_order;
    });
    std::size_t next = 0;
    while (next < draw_order.size() && groups[draw_order[next]].sorting_order < 0)
      draw_group(groups[draw_order[next++]]);
    for (Region& r : regions)
      if (r.index_count > 0 && transparent(r.material) && view.may_see(r.min, r.max))
        draw_region(r);
    while (next < draw_order.size()) draw_group(groups[draw_order[next++]]);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
  }

  void draw_shapes(const ShapeBatch& batch, const Mat4& vp) {
    const std::size_t quads = batch.quad_count();
    if (quads == 0) return;
    glUseProgram(shape_program);
    glUniformMatrix4fv(u_shape_vp, 1, GL_FALSE, &vp[0][0]);
    glUniform1i(u_font, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, font_texture);
    glBindVertexArray(shape_vao);
    glBindBuffer(GL_ARRAY_BUFFER, shape_vbo);
    const std::size_t bytes = batch.vertices().size() * sizeof(ShapeVertex);
    if (bytes > shape_vbo_bytes) {
      shape_vbo_bytes = bytes * 2;
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(shape_vbo_bytes), nullptr,
                   GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), batch.vertices().data());
    if (quads > shape_quads_indexed) {
      shape_quads_indexed = quads * 2;
      scratch_indices.clear();
      for (std::uint32_t q = 0; q < shape_quads_indexed; ++q) {
        const std::uint32_t b = q * 4;
        scratch_indices.insert(scratch_indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
      }
      glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(scratch_indices.size() * sizeof(std::uint32_t)),
                   scratch_indices.data(), GL_STATIC_DRAW);
    }
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
    ++stats.draw_calls;
    stats.triangles += static_cast<int>(quads * 2);
  }

  void update_camera(PixelSize size) {
    const float aspect = size.height > 0 ? static_cast<float>(size.width) /
                                               static_cast<float>(size.height)
                                         : 1.0f;
    Scene* scene = Scene::current();
    const CameraSystem* cameras = scene ? scene->system<CameraSystem>() : nullptr;
    const CameraRig* rig = cameras ? cameras->main_rig() : nullptr;
    // A rig shows nothing until one of its cameras answers its state.
    if (rig && rig->active_camera()) {
      pose = rig->pose();
      view_projection = rig->projection(aspect) * rig->view();
    } else {
      pose = default_camera_pose();
      view_projection = projection_matrix(pose.fov, aspect, 0.3f, 500.0f) * view_matrix(pose);
    }
  }

  // The canvases and pointer positions follow the picture's size, whatever draws it.
  PixelSize synced_size;
  void sync_window_size(PixelSize size) {
    if (size == synced_size) return;
    synced_size = size;
    Scene* scene = Scene::current();
    if (!scene) return;
    const Vec2 px(static_cast<float>(size.width), static_cast<float>(size.height));
    if (UiSystem* ui = scene->system<UiSystem>())
      ui->set_window_size(px);
    else if (Input* input = scene->system<Input>())
      input->set_window_size(px);
  }

  void draw(float dt) {
    stats = {};
    ++frame;
    if (!context) return;
    context->make_current();
    const PixelSize size = context->drawable_size();
    glBindFramebuffer(GL_FRAMEBUFFER, context->framebuffer());
    glViewport(0, 0, size.width, size.height);
    const Color c = settings.clear_color;
    glClearColor(c.r, c.g, c.b, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!ready) return;
    sync_window_size(size);

    update_camera(size);
    using clock = std::chrono::steady_clock;
    auto t0 = clock::now();
    gather(dt);
    for (Region& r : regions)
      if (r.dirty) rebuild_region(r);
    auto spent = clock::now() - t0;
    draw_meshes();

    Scene* scene = Scene::current();
    const RenderRegistry* registry = scene ? scene->system<RenderRegistry>() : nullptr;
    const UiSystem* ui = scene ? scene->system<UiSystem>() : nullptr;
    const Input* input = scene ? scene->system<Input>() : nullptr;

    // World quads: depth-tested against the meshes, blended, writing no depth.
    t0 = clock::now();
    world_shapes.clear();
    if (registry) {
      painter.paint_sprites(*registry, world_shapes);
      painter.paint_lines(*registry, materials, pose, world_shapes);
      painter.paint_particles(*registry, game_time(), pose, world_shapes);
    }
    spent += clock::now() - t0;
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    draw_shapes(world_shapes, view_projection);
    // World texts read over what stands in front of them.
    t0 = clock::now();
    world_shapes.clear();
    if (ui && font) painter.paint_world_texts(*ui, *font, pose, world_shapes);
    ui_shapes.clear();
    if (ui) painter.paint_canvases(*ui, font.get(), ui_shapes);
    if (input) painter.paint_joystick(*input, ui_shapes);
    const Vec2 window(static_cast<float>(size.width), static_cast<float>(size.height));
    if (const Fader* fader = scene ? scene->system<Fader>() : nullptr; fader && fader->alpha() > 0) {
      Color cover = fader->color();
      cover.a *= fader->alpha();
      painter.paint_cover(window, cover, nullptr, {}, ui_shapes);
    }
    if (paused) painter.paint_cover(window, {0.05f, 0.04f, 0.08f, 0.55f}, font.get(), "Paused", ui_shapes);
    stats.ui_quads = static_cast<int>(ui_shapes.quad_count());
    spent += clock::now() - t0;
    stats.prepare_ms = std::chrono::duration<double, std::milli>(spent).count();
    glDisable(GL_DEPTH_TEST);
    draw_shapes(world_shapes, view_projection);
    const Mat4 ortho = glm::ortho(0.0f, window.x, window.y, 0.0f, -1.0f, 1.0f);
    draw_shapes(ui_shapes, ortho);
    if (!font && !font_missing_reported && ui && !ui->canvases().empty()) {
      font_missing_reported = true;
      log_warning("the canvas has texts but no font is loaded");
    }

    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    context->finish_frame();
    sweep_meshes();
  }
};

Renderer::Renderer(std::shared_ptr<GraphicsContext> context, RenderSettings settings)
    : impl_(std::make_unique<Impl>()) {
  assert(context && "A Renderer needs a graphics context: make a window or an OffscreenContext");
  g_live = this;
  impl_->context = std::move(context);
  impl_->settings = std::move(settings);
  impl_->context->make_current();
  impl_->init();
  if (!impl_->ready) log_error("renderer: " + impl_->error);
  impl_->list.reserve(1024);
  if (impl_->context) impl_->sync_window_size(impl_->context->drawable_size());
  // Renderers enabled before this system existed.
  if (Scene* scene = Scene::current())
    for (MeshRenderer* r : scene->find_objects_of_type<MeshRenderer>())
      if (r->is_active_and_enabled() && !r->renderer_) add(*r);
}

Renderer::~Renderer() { shutdown(); }

void Renderer::shutdown() {
  // The renderers go back to being unlisted, so a renderer made later can take them.
  for (MeshRenderer* r : impl_->list) {
    r->renderer_ = nullptr;
    r->list_index_ = MeshRenderer::kUnlisted;
    r->merged_region_ = -1;
    r->group_ = -1;
  }
  impl_->list.clear();
  for (Region& region : impl_->regions) region.members.clear();
  if (g_live == this) g_live = nullptr;
  if (!impl_->context) return;
  impl_->context->make_current();
  if (impl_->ready) impl_->release();
  impl_->ready = false;
  impl_->context.reset();
}

Renderer* Renderer::of_current_scene() {
  // Only one scene exists at a time, and its renderers are made one after another (a shut-down
  // one stays in the scene's systems, inert): the live one is the last made.
  return Scene::current() ? g_live : nullptr;
}

bool Renderer::ready() const noexcept { return impl_->ready; }
const std::string& Renderer::error() const noexcept { return impl_->error; }
void Renderer::late_step(float frame_time) { impl_->draw(frame_time); }
void Renderer::render() { impl_->draw(0); }
const FrameStats& Renderer::stats() const noexcept { return impl_->stats; }
MaterialLibrary& Renderer::materials() noexcept { return impl_->materials; }
const FontAtlas* Renderer::font() const noexcept { return impl_->font.get(); }
void Renderer::set_paused(bool paused) noexcept { impl_->paused = paused; }
std::size_t Renderer::listed_renderers() const noexcept { return impl_->list.size(); }

CameraPose Renderer::camera_pose() const {
  impl_->update_camera(impl_->context ? impl_->context->drawable_size() : PixelSize{1, 1});
  return impl_->pose;
}

Mat4 Renderer::view_projection() const {
  impl_->update_camera(impl_->context ? impl_->context->drawable_size() : PixelSize{1, 1});
  return impl_->view_projection;
}

Image Renderer::read_pixels() const {
  Image image;
  if (!impl_->context) return image;
  impl_->context->make_current();
  const PixelSize size = impl_->context->drawable_size();
  image.width = size.width;
  image.height = size.height;
  image.pixels.resize(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height) * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, impl_->context->read_framebuffer());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.width, size.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // GL rows run bottom up; an image's top down.
  const std::size_t row = static_cast<std::size_t>(size.width) * 4;
  std::vector<std::uint8_t> swap(row);
  for (int y = 0; y < size.height / 2; ++y) {
    std::uint8_t* a = image.pixels.data() + static_cast<std::size_t>(y) * row;
    std::uint8_t* b = image.pixels.data() + static_cast<std::size_t>(size.height - 1 - y) * row;
    std::memcpy(swap.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, swap.data(), row);
  }
  return image;
}

void Renderer::add(MeshRenderer& r) {
  if (r.renderer_ == this) return;
  r.renderer_ = this;
  r.list_index_ = impl_->list.size();
  r.group_ = -1;
  r.merged_region_ = -1;
  impl_->list.push_back(&r);
}

void Renderer::remove(MeshRenderer& r) {
  if (r.renderer_ != this) return;
  impl_->leave_region(r);
  auto& list = impl_->list;
  const std::size_t i = r.list_index_;
  if (i < list.size() && list[i] == &r) {
    list[i] = list.back();
    list[i]->list_index_ = i;
    list.pop_back();
  }
  r.renderer_ = nullptr;
  r.list_index_ = MeshRenderer::kUnlisted;
  r.group_ = -1;
}

}  // namespace platform
