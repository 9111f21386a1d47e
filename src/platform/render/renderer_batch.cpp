// Every opaque instanced mesh in one draw, for the picture and again for the shadow map. Every
// mesh drawn of late keeps its vertices in a buffer texture; each frame its instances follow in
// another, with a table of where each mesh's part of the draw begins. The draw's indices number
// every instance's vertices apart, and the vertex shaders find their mesh, instance and vertex
// from that number (gl_VertexID), so a frame with twenty kinds of mesh costs one draw a pass,
// not twenty, and a vertex that several triangles share is still shaded once.
#include <iterator>
#include <limits>

#include "platform/render/mesh.hpp"
#include "platform/render/primitives.hpp"
#include "platform/render/renderer_internal.hpp"
#include "platform/render/shaders.hpp"

namespace platform {

using namespace render_detail;

namespace {

// Only primitives are instanced: every kind fits the table, so none falls back to a draw a mesh.
static_assert(static_cast<int>(PrimitiveKind::Count) <= shaders::kMaxBatchMeshes);

constexpr std::size_t kVertexFloats = 4 * shaders::kBatchVertexTexels;
constexpr std::size_t kInstanceFloats = 4 * shaders::kBatchInstanceTexels;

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

template <std::size_t N>
void append(std::vector<float>& out, const float (&values)[N]) {
  out.insert(out.end(), std::begin(values), std::end(values));
}

MeshBatch::Program look_up(GLuint program) {
  MeshBatch::Program p;
  p.program = program;
  if (!program) return p;
  const auto u = [program](const char* name) { return glGetUniformLocation(program, name); };
  p.u_view_projection = u("u_view_projection");
  p.u_meshes = u("u_meshes");
  p.u_mesh_count = u("u_mesh_count");
  p.u_vertices = u("u_vertices");
  p.u_instances = u("u_instances");
  return p;
}

}  // namespace

void Renderer::Impl::init_batch(GLuint picture_program, GLuint caster_program) {
  MeshBatch& b = mesh_batch;
  b.picture = look_up(picture_program);
  b.casters = look_up(caster_program);
  if (!picture_program && !caster_program) return;
  glGetIntegerv(GL_MAX_TEXTURE_BUFFER_SIZE, &b.max_texels);
  make_buffer_texture(b.vertex_buffer, b.vertex_texture);
  make_buffer_texture(b.instance_buffer, b.instance_texture);
  // No attributes, only the indices.
  glGenVertexArrays(1, &b.vao);
  glGenBuffers(1, &b.element_buffer);
  glBindVertexArray(b.vao);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.element_buffer);
  glBindVertexArray(0);
}

void Renderer::Impl::release_batch() {
  MeshBatch& b = mesh_batch;
  const GLuint buffers[] = {b.vertex_buffer, b.instance_buffer, b.element_buffer};
  const GLuint textures[] = {b.vertex_texture, b.instance_texture};
  glDeleteBuffers(3, buffers);
  glDeleteTextures(2, textures);
  glDeleteVertexArrays(1, &b.vao);
  glDeleteProgram(b.picture.program);
  glDeleteProgram(b.casters.program);
  b = MeshBatch{};
}

const MeshBatch::Entry* Renderer::Impl::batch_entry(const Mesh& mesh) {
  MeshBatch& b = mesh_batch;
  const auto start_over = [&b] {
    b.entries.clear();
    b.vertices.clear();
    b.indices.clear();
    ++b.generation;
  };
  for (const MeshBatch::Entry& e : b.entries) {
    if (e.mesh_id != mesh.id()) continue;
    if (e.version == mesh.version()) return &e;
    start_over();  // a mesh that changed; the game's instanced meshes are built once
    break;
  }
  const bool valid = mesh.valid();
  const std::size_t vertex_texels = shaders::kBatchVertexTexels * mesh.vertices.size();
  const auto fits = [&] {
    return b.vertices.size() / 4 + vertex_texels <= static_cast<std::size_t>(b.max_texels);
  };
  if (valid && !fits()) start_over();  // the meshes of long ago make room
  if (valid && !fits()) return nullptr;
  MeshBatch::Entry e;
  e.mesh_id = mesh.id();
  e.version = mesh.version();
  e.first_vertex = static_cast<GLint>(b.vertices.size() / kVertexFloats);
  e.first_index = static_cast<GLint>(b.indices.size());
  if (valid) {
    // The vertices of the mesh's own buffer, a texel each for position, swing, colour and uv.
    scratch_vertices.clear();
    append_vertices(mesh, nullptr, {1, 1, 1, 1}, scratch_vertices);
    for (const MeshVertex& v : scratch_vertices) {
      append(b.vertices, v.position);
      b.vertices.push_back(0);
      append(b.vertices, v.swing);
      append(b.vertices, v.color);
      append(b.vertices, v.uv);
      b.vertices.insert(b.vertices.end(), {0, 0});
    }
    b.indices.insert(b.indices.end(), mesh.triangles.begin(), mesh.triangles.end());
    e.vertex_count = static_cast<GLint>(mesh.vertices.size());
    e.index_count = static_cast<GLint>(mesh.triangles.size());
  }
  b.entries.push_back(e);
  b.stale = true;
  return &b.entries.back();
}

// Each instance's triangles, its vertices numbered after the instances and meshes before it.
void Renderer::Impl::make_batch_elements() {
  MeshBatch& b = mesh_batch;
  b.elements.clear();
  for (std::size_t row = 0; row < b.rows.size(); ++row) {
    const MeshBatch::Entry& e = b.entries[b.rows[row].entry];
    const auto first = static_cast<std::uint32_t>(b.table[4 * row]);
    const std::uint32_t* triangles = b.indices.data() + e.first_index;
    for (std::size_t i = 0; i < b.rows[row].instances; ++i) {
      const auto base =
          first + static_cast<std::uint32_t>(i) * static_cast<std::uint32_t>(e.vertex_count);
      for (GLint k = 0; k < e.index_count; ++k) b.elements.push_back(base + triangles[k]);
    }
  }
  b.elements_rows = b.rows;
  b.elements_generation = b.generation;
  glBindVertexArray(b.vao);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(b.elements.size() * sizeof(std::uint32_t)),
               b.elements.data(), GL_DYNAMIC_DRAW);
  glBindVertexArray(0);
}

bool Renderer::Impl::prepare_batch() {
  MeshBatch& b = mesh_batch;
  b.ready = false;
  if ((!b.picture.program && !b.casters.program) || !settings.instanced_meshes_in_one_draw)
    return false;
  // The table points into the mesh list, so a mesh that made it start over (to make room) sends
  // the table round once more. When that happens twice, this frame's meshes do not fit.
  std::int64_t numbers = 0;
  for (int pass = 0;; ++pass) {
    if (pass == 2) return false;
    const std::uint64_t generation = b.generation;
    b.table.clear();
    b.rows.clear();
    b.instances.clear();
    numbers = 0;
    for (const Group& s : mesh_groups) {
      if (s.instances.empty()) continue;
      const MeshBatch::Entry* e = batch_entry(*s.mesh);
      if (!e) return false;
      if (e->index_count == 0) continue;
      if (b.table.size() / 4 == static_cast<std::size_t>(shaders::kMaxBatchMeshes)) return false;
      const auto first_instance = static_cast<GLint>(b.instances.size() / kInstanceFloats);
      b.table.insert(b.table.end(), {static_cast<GLint>(numbers), e->vertex_count, e->first_vertex,
                                     first_instance});
      b.rows.push_back({static_cast<std::size_t>(e - b.entries.data()), s.instances.size()});
      for (const InstanceData& inst : s.instances) {
        append(b.instances, inst.model);
        append(b.instances, inst.color);
        append(b.instances, inst.anim);
        append(b.instances, inst.look.color);
        append(b.instances, inst.look.look);
        append(b.instances, inst.look.kind);
        b.instances.insert(b.instances.end(), {0, 0});
      }
      numbers += std::int64_t{e->vertex_count} * static_cast<std::int64_t>(s.instances.size());
      if (numbers > std::numeric_limits<GLint>::max()) return false;
    }
    if (b.generation == generation) break;
  }
  if (b.instances.size() / 4 > static_cast<std::size_t>(b.max_texels)) return false;
  if (b.rows != b.elements_rows || b.generation != b.elements_generation) make_batch_elements();
  b.ready = true;
  if (b.elements.empty()) return true;

  if (b.stale) {
    fill_buffer_texture(b.vertex_buffer, b.vertex_texture, GL_RGBA32F, b.vertices, GL_STATIC_DRAW);
    b.stale = false;
  }
  fill_buffer_texture(b.instance_buffer, b.instance_texture, GL_RGBA32F, b.instances,
                      GL_STREAM_DRAW);
  glBindBuffer(GL_TEXTURE_BUFFER, 0);
  return true;
}

bool Renderer::Impl::draw_batch(const MeshBatch::Program& p, const Mat4& vp) {
  const MeshBatch& b = mesh_batch;
  if (!b.ready || !p.program) return false;
  if (b.elements.empty()) return true;
  glUseProgram(p.program);
  glUniformMatrix4fv(p.u_view_projection, 1, GL_FALSE, &vp[0][0]);
  const auto mesh_count = static_cast<GLsizei>(b.table.size() / 4);
  glUniform4iv(p.u_meshes, mesh_count, b.table.data());
  glUniform1i(p.u_mesh_count, mesh_count);
  // Units past the font's (0) and the shadow map's (1).
  const GLuint textures[] = {b.vertex_texture, b.instance_texture};
  const GLint locations[] = {p.u_vertices, p.u_instances};
  for (int k = 0; k < 2; ++k) {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE2 + k));
    glBindTexture(GL_TEXTURE_BUFFER, textures[k]);
    glUniform1i(locations[k], 2 + k);
  }
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(b.vao);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.elements.size()), GL_UNSIGNED_INT, nullptr);
  ++stats.draw_calls;
  return true;
}

}  // namespace platform
