// The Renderer's set-up and tear-down: its GL programs, font texture, shadow map target and the
// shape batches' buffers; the vertex layouts; the font atlases kept for the run.
#include "platform/render/renderer_internal.hpp"

#include <array>
#include <string>
#include <unordered_map>

#include "platform/log/log.hpp"
#include "platform/render/font_atlas.hpp"
#include "platform/render/shaders.hpp"

namespace platform {

using namespace render_detail;

namespace {

// --- GL helpers ----------------------------------------------------------------------------------

GLuint compile(GLenum kind, const char* source, std::string& error) {
  // Gives 0 on failure, with the driver's message in `error` and nothing left to delete.
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    std::array<char, 2048> log{};
    // GL cuts a longer log to the array's size and ends it with a null, so it reads as a C string.
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
            " shader does not compile: " + log.data();
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

// Compiles both stages and joins them. On each failing path what was made so far is deleted and 0
// returned, so the caller owns a program or nothing.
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
  // Shaders attached to a program live on until it is deleted, so these calls only give up our
  // hold on them, whether the link worked or not.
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

// Baking an atlas takes a noticeable moment (a tenth of a second): a font once baked stays for
// the run (half a megabyte), so a renderer made again (a second window, the next test) has it.
std::shared_ptr<const FontAtlas> shared_font(const std::string& path, std::string* error) {
  static std::unordered_map<std::string, std::shared_ptr<const FontAtlas>> cache;
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  std::shared_ptr<const FontAtlas> font = FontAtlas::load(path, error);
  // A failure is not kept, so the next renderer asking for that path tries the load again.
  if (font) cache.emplace(path, font);
  return font;
}

}  // namespace

namespace render_detail {

// Acts on whatever is bound: the VAO that records the attribute and the GL_ARRAY_BUFFER it will
// read from. Both must be bound before the call.
void float_attribute(GLuint index, GLint components, GLsizei stride, std::size_t offset,
                     GLuint divisor) {
  glEnableVertexAttribArray(index);
  // GL takes buffer offsets as pointers.
  glVertexAttribPointer(index, components, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offset));
  // Zero, a step per vertex, is already a fresh VAO's setting.
  if (divisor) glVertexAttribDivisor(index, divisor);
}

void LitUniforms::look_up(GLuint program) {
  // A program that did not link leaves the locations at -1, which GL ignores when a uniform is
  // set. A name the program doesn't use comes back as -1 too.
  if (!program) return;
  auto u = [program](const char* name) { return glGetUniformLocation(program, name); };
  camera = u("u_camera_position");
  light_dir = u("u_light_direction");
  light_color = u("u_light_color");
  sky = u("u_ambient_sky");
  ground = u("u_ambient_ground");
  fog_color = u("u_fog_color");
  fog_range = u("u_fog_range");
  light_vp = u("u_light_view_projection");
  shadow_map = u("u_shadow_map");
  shadow_strength = u("u_shadow_strength");
}

// Attributes 0 to 3, leaving 4 to 12 to instance_layout(). A vertex is 52 bytes, with the fields
// at 0, 12, 20 and 36.
void mesh_vertex_layout() {
  constexpr GLsizei stride = sizeof(MeshVertex);
  float_attribute(0, 3, stride, offsetof(MeshVertex, position));
  float_attribute(1, 2, stride, offsetof(MeshVertex, uv));
  float_attribute(2, 4, stride, offsetof(MeshVertex, swing));
  float_attribute(3, 4, stride, offsetof(MeshVertex, color));
}

// Needs the instance buffer bound, not the mesh's. An instance is 136 bytes: the matrix columns at
// 0, 16, 32 and 48, colour at 64, walk at 80, and the look from 96 on. The divisor of 1 holds
// these values for a whole instance.
void instance_layout() {
  constexpr GLsizei stride = sizeof(InstanceData);
  // The model matrix takes four attributes, one column each.
  for (GLuint i = 0; i < 4; ++i)
    float_attribute(4 + i, 4, stride, offsetof(InstanceData, model) + i * 4 * sizeof(float), 1);
  float_attribute(8, 4, stride, offsetof(InstanceData, color), 1);
  float_attribute(9, 4, stride, offsetof(InstanceData, anim), 1);
  float_attribute(10, 4, stride, offsetof(InstanceData, look) + offsetof(InstanceLook, color), 1);
  float_attribute(11, 4, stride, offsetof(InstanceData, look) + offsetof(InstanceLook, look), 1);
  float_attribute(12, 2, stride, offsetof(InstanceData, look) + offsetof(InstanceLook, kind), 1);
}

}  // namespace render_detail

// --- set-up --------------------------------------------------------------------------------------
void Renderer::Impl::init() {
  if (!settings.materials_path.empty()) {
    const MaterialLoadResult loaded = materials.load_file(settings.materials_path);
    if (!loaded.ok) log_warning("materials: " + loaded.error + "; using the built-in palette");
  }
  // The path from the settings comes first, then the game's font, then the system's. An empty path
  // means not found.
  std::string font_path = settings.font_path;
  if (font_path.empty()) font_path = FontAtlas::find_game_font();
  if (font_path.empty()) {
    // Said once a run: every renderer (a screenshot, a test) would say it again.
    static bool told = false;
    if (!told) log_warning("font Comfortaa Bold not found (install fonts-comfortaa); using DejaVuSans");
    told = true;
    font_path = FontAtlas::find_system_font();
  }
  std::string font_error;
  if (!font_path.empty()) font = shared_font(font_path, &font_error);
  if (!font)
    log_warning(font_path.empty() ? std::string("no font found (install fonts-dejavu-core); "
                                                "texts are not drawn")
                                  : "font " + font_error + "; texts are not drawn");

  // These three programs are required: without one, init() returns with `ready` still false and
  // the reason in `error`. What was made before stays for release().
  mesh_program = link(shaders::kMeshVertex, shaders::kMeshFragment, error);
  if (!mesh_program) return;
  shape_program = link(shaders::kShapeVertex, shaders::kShapeFragment, error);
  if (!shape_program) return;
  depth_program = link(shaders::kMeshVertex, shaders::kDepthFragment, error);
  if (!depth_program) return;
  // Without these, the instanced meshes still draw, a call per mesh.
  std::string picture_error, casters_error;
  // Errors go to strings of their own, because `error` is for failures that stop the renderer and
  // these only slow it down.
  init_batch(link(shaders::kBatchMeshVertex, shaders::kMeshFragment, picture_error),
             link(shaders::kCasterVertex, shaders::kDepthFragment, casters_error));
  if (!mesh_batch.picture.program)
    log_warning("renderer: " + picture_error + "; meshes draw a mesh at a time");
  if (!mesh_batch.casters.program)
    log_warning("renderer: " + casters_error + "; shadows draw a mesh at a time");
  auto u = [](GLuint p, const char* name) { return glGetUniformLocation(p, name); };
  u_mesh_vp = u(mesh_program, "u_view_projection");
  mesh_lit.look_up(mesh_program);
  // Does nothing when the picture program is 0.
  batch_lit.look_up(mesh_batch.picture.program);
  u_depth_vp = u(depth_program, "u_view_projection");
  u_shape_vp = u(shape_program, "u_view_projection");
  u_font = u(shape_program, "u_font");

  glGenTextures(1, &font_texture);
  glBindTexture(GL_TEXTURE_2D, font_texture);
  // The atlas has one byte a pixel and no padding between rows. With GL's default of 4, a width of
  // 510 would be read as rows of 512 and the glyphs would come out slanted.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (font) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font->width(), font->height(), 0, GL_RED,
                 GL_UNSIGNED_BYTE, font->pixels().data());
  } else {
    // One empty pixel keeps the texture complete, so shapes can still be drawn with it bound when
    // there is no font.
    const std::uint8_t blank = 0;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &blank);
  }
  // The default minifying filter wants mipmaps, and with only level 0 filled the texture would
  // count as incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

  // With either at zero no target is made, and both names stay 0.
  if (settings.shadow_strength > 0 && settings.shadow_map_size > 0) {
    glGenTextures(1, &shadow_texture);
    glBindTexture(GL_TEXTURE_2D, shadow_texture);
    // Null data only sets the storage aside; the depth pass fills it.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, settings.shadow_map_size,
                 settings.shadow_map_size, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling now gives the outcome of a comparison instead of a depth: 1 where the given depth
    // is at most the stored one, else 0. With the linear filter, neighbouring outcomes may be
    // blended, which softens the shadow's edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadow_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, shadow_fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadow_texture, 0);
    // There is no colour attachment, so nothing is to be written or read there; some GL versions
    // call the framebuffer incomplete otherwise. The setting belongs to the bound framebuffer, so
    // it comes before the check.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      log_warning("renderer: no shadow map on this driver; drawing without shadows");
      glDeleteFramebuffers(1, &shadow_fbo);
      glDeleteTextures(1, &shadow_texture);
      // Back to 0, the same state as with shadows turned off, so release() does not delete them
      // again.
      shadow_fbo = shadow_texture = 0;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }

  glGenVertexArrays(1, &shape_vao);
  glGenBuffers(1, &shape_vbo);
  glGenBuffers(1, &shape_ibo);
  // Bound before the buffers: the VAO records the element buffer bound here, and each attribute
  // records shape_vbo. Neither buffer has storage yet.
  glBindVertexArray(shape_vao);
  glBindBuffer(GL_ARRAY_BUFFER, shape_vbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, shape_ibo);
  constexpr GLsizei stride = sizeof(ShapeVertex);
  float_attribute(0, 3, stride, offsetof(ShapeVertex, position));
  float_attribute(1, 2, stride, offsetof(ShapeVertex, uv));
  float_attribute(2, 4, stride, offsetof(ShapeVertex, color));
  float_attribute(3, 4, stride, offsetof(ShapeVertex, shape));
  float_attribute(4, 2, stride, offsetof(ShapeVertex, size));
  // Unbound so that a later element buffer binding can't replace the one recorded.
  glBindVertexArray(0);
  // Set last, so it is true only once the required programs, font texture and shape buffers exist.
  ready = true;
}

// Needs the GL context current. It can also follow an init() that stopped early, as GL ignores
// deleting the name 0.
void Renderer::Impl::release() {
  for (auto& [id, m] : meshes) free_mesh(m);
  meshes.clear();
  for (Region& r : regions) free_region(r);
  // Both kinds of group own a VAO and an instance buffer, so they are put in one list for the loop
  // below. The emptied originals are then cleared, leaving each name with one owner.
  groups.insert(groups.end(), std::make_move_iterator(mesh_groups.begin()),
                std::make_move_iterator(mesh_groups.end()));
  mesh_groups.clear();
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
  release_batch();
  if (shadow_fbo) glDeleteFramebuffers(1, &shadow_fbo);
  if (shadow_texture) glDeleteTextures(1, &shadow_texture);
}

// Leaves the old names in the entry; both callers drop it straight after.
void Renderer::Impl::free_mesh(GpuMesh& m) {
  glDeleteBuffers(1, &m.vbo);
  glDeleteBuffers(1, &m.ibo);
}

void Renderer::Impl::free_region(Region& r) {
  // One test does for all three names, as rebuild_region() makes them together. Zeroing them below
  // lets a later rebuild make new ones.
  if (!r.vao) return;
  glDeleteBuffers(1, &r.vbo);
  glDeleteBuffers(1, &r.ibo);
  glDeleteVertexArrays(1, &r.vao);
  r.vao = r.vbo = r.ibo = 0;
}

}  // namespace platform
