// The shadow map's instanced meshes in one draw. Every mesh drawn of late keeps its vertices and
// indices in two buffer textures; each frame its instances follow in a third, with a table of
// where each mesh's part of the draw begins. The vertex shader finds its mesh, instance and
// corner from gl_VertexID, so a frame with twenty kinds of mesh costs one draw, not twenty.
#include <iterator>

#include "platform/render/mesh.hpp"
#include "platform/render/renderer_internal.hpp"
#include "platform/render/shaders.hpp"

namespace platform {

using namespace render_detail;

namespace {

constexpr std::size_t kVertexFloats = 8;     // position and 0, swing
constexpr std::size_t kInstanceFloats = 20;  // the model's columns, the walk cycle

void make_buffer_texture(GLuint& buffer, GLuint& texture) {
  glGenBuffers(1, &buffer);
  glGenTextures(1, &texture);
}

// Puts DATA in BUFFER and points TEXTURE at it, as FORMAT texels.
template <class T>
void fill_buffer_texture(GLuint buffer, GLuint texture, GLenum format, const std::vector<T>& data,
                         GLenum usage) {
  glBindBuffer(GL_TEXTURE_BUFFER, buffer);
  glBufferData(GL_TEXTURE_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(T)), data.data(),
               usage);
  glBindTexture(GL_TEXTURE_BUFFER, texture);
  glTexBuffer(GL_TEXTURE_BUFFER, format, buffer);
}

}  // namespace

void Renderer::Impl::init_casters(GLuint program) {
  CasterBatch& c = casters;
  c.program = program;
  if (!c.program) return;
  const auto u = [&c](const char* name) { return glGetUniformLocation(c.program, name); };
  c.u_view_projection = u("u_view_projection");
  c.u_meshes = u("u_meshes");
  c.u_mesh_count = u("u_mesh_count");
  c.u_vertices = u("u_vertices");
  c.u_indices = u("u_indices");
  c.u_instances = u("u_instances");
  glGetIntegerv(GL_MAX_TEXTURE_BUFFER_SIZE, &c.max_texels);
  glGenVertexArrays(1, &c.vao);  // no attributes: a core context still wants one bound
  make_buffer_texture(c.vertex_buffer, c.vertex_texture);
  make_buffer_texture(c.index_buffer, c.index_texture);
  make_buffer_texture(c.instance_buffer, c.instance_texture);
}

void Renderer::Impl::release_casters() {
  CasterBatch& c = casters;
  const GLuint buffers[] = {c.vertex_buffer, c.index_buffer, c.instance_buffer};
  const GLuint textures[] = {c.vertex_texture, c.index_texture, c.instance_texture};
  glDeleteBuffers(3, buffers);
  glDeleteTextures(3, textures);
  glDeleteVertexArrays(1, &c.vao);
  glDeleteProgram(c.program);
  c = CasterBatch{};
}

const CasterBatch::Entry* Renderer::Impl::caster_entry(const Mesh& mesh) {
  CasterBatch& c = casters;
  const auto start_over = [&c] {
    c.entries.clear();
    c.vertices.clear();
    c.indices.clear();
    ++c.generation;
  };
  for (const CasterBatch::Entry& e : c.entries) {
    if (e.mesh_id != mesh.id()) continue;
    if (e.version == mesh.version()) return &e;
    start_over();  // a mesh that changed; the game's instanced meshes are built once
    break;
  }
  const bool valid = mesh.valid();
  const std::size_t vertex_texels = 2 * mesh.vertices.size();
  const auto fits = [&] {
    const auto limit = static_cast<std::size_t>(c.max_texels);
    return c.vertices.size() / 4 + vertex_texels <= limit &&
           c.indices.size() + mesh.triangles.size() <= limit;
  };
  if (valid && !fits()) start_over();  // the meshes of long ago make room
  if (valid && !fits()) return nullptr;
  CasterBatch::Entry e;
  e.mesh_id = mesh.id();
  e.version = mesh.version();
  e.first_index = static_cast<GLint>(c.indices.size());
  if (valid) {
    // The position and swing of the mesh's own buffer.
    const auto base = static_cast<std::int32_t>(c.vertices.size() / kVertexFloats);
    scratch_vertices.clear();
    append_vertices(mesh, nullptr, {1, 1, 1, 1}, scratch_vertices);
    for (const MeshVertex& v : scratch_vertices) {
      c.vertices.insert(c.vertices.end(), std::begin(v.position), std::end(v.position));
      c.vertices.push_back(0);
      c.vertices.insert(c.vertices.end(), std::begin(v.swing), std::end(v.swing));
    }
    for (std::uint32_t i : mesh.triangles) c.indices.push_back(base + static_cast<std::int32_t>(i));
    e.index_count = static_cast<GLint>(mesh.triangles.size());
  }
  c.entries.push_back(e);
  c.stale = true;
  return &c.entries.back();
}

bool Renderer::Impl::draw_casters_at_once() {
  CasterBatch& c = casters;
  if (!c.program || !settings.shadow_casters_in_one_draw) return false;
  // The table points into the mesh lists, so a mesh that made them start over (to make room)
  // sends the table round once more. When that happens twice, this frame's meshes do not fit.
  GLint vertices = 0;
  for (int pass = 0;; ++pass) {
    if (pass == 2) return false;
    const std::uint64_t generation = c.generation;
    c.table.clear();
    c.instances.clear();
    vertices = 0;
    for (const Group& s : mesh_groups) {
      if (s.instances.empty()) continue;
      const CasterBatch::Entry* e = caster_entry(*s.mesh);
      if (!e) return false;
      if (e->index_count == 0) continue;
      if (c.table.size() / 4 == static_cast<std::size_t>(shaders::kMaxCasterMeshes)) return false;
      const auto first_instance = static_cast<GLint>(c.instances.size() / kInstanceFloats);
      c.table.insert(c.table.end(), {vertices, e->index_count, e->first_index, first_instance});
      for (const InstanceData& inst : s.instances) {
        c.instances.insert(c.instances.end(), std::begin(inst.model), std::end(inst.model));
        c.instances.insert(c.instances.end(), std::begin(inst.anim), std::end(inst.anim));
      }
      vertices += e->index_count * static_cast<GLint>(s.instances.size());
    }
    if (c.generation == generation) break;
  }
  if (c.instances.size() / 4 > static_cast<std::size_t>(c.max_texels)) return false;
  if (vertices == 0) return true;

  if (c.stale) {
    fill_buffer_texture(c.vertex_buffer, c.vertex_texture, GL_RGBA32F, c.vertices, GL_STATIC_DRAW);
    fill_buffer_texture(c.index_buffer, c.index_texture, GL_R32I, c.indices, GL_STATIC_DRAW);
    c.stale = false;
  }
  fill_buffer_texture(c.instance_buffer, c.instance_texture, GL_RGBA32F, c.instances,
                      GL_STREAM_DRAW);
  glBindBuffer(GL_TEXTURE_BUFFER, 0);

  glUseProgram(c.program);
  glUniformMatrix4fv(c.u_view_projection, 1, GL_FALSE, &light_view_projection[0][0]);
  const auto mesh_count = static_cast<GLsizei>(c.table.size() / 4);
  glUniform4iv(c.u_meshes, mesh_count, c.table.data());
  glUniform1i(c.u_mesh_count, mesh_count);
  // Units past the font's (0) and the shadow map's (1).
  const GLuint textures[] = {c.vertex_texture, c.index_texture, c.instance_texture};
  const GLint locations[] = {c.u_vertices, c.u_indices, c.u_instances};
  for (int k = 0; k < 3; ++k) {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE2 + k));
    glBindTexture(GL_TEXTURE_BUFFER, textures[k]);
    glUniform1i(locations[k], 2 + k);
  }
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(c.vao);
  glDrawArrays(GL_TRIANGLES, 0, vertices);
  ++stats.draw_calls;
  ++stats.shadow_draw_calls;
  return true;
}

}  // namespace platform
