// The Renderer's drawing: a material's look, instanced groups and merged regions, the sun's
// shadow map, the opaque then the transparent meshes, and shape batches.
#include "platform/render/renderer_internal.hpp"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace platform {

using namespace render_detail;

namespace {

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

}  // namespace

// --- drawing -------------------------------------------------------------------------------------
InstanceLook Renderer::Impl::look_of(const std::string& name, const Material& look) const {
  const MaterialStyle& style = materials.resolve(name);
  TexturePattern pattern = style.texture;
  float strength = style.texture_strength;
  if (!look.main_texture.empty()) {
    pattern = texture_pattern_from_name(look.main_texture);
    if (style.texture == TexturePattern::None) strength = 0.25f;
  }
  const Vec2 scale = style.texture_scale * look.main_texture_scale;
  return {{style.color.r, style.color.g, style.color.b, style.transparent ? style.color.a : 1.0f},
          {scale.x, scale.y, strength, style.emission},
          {static_cast<float>(pattern), style.lit ? 1.0f : 0.0f}};
}

// A group's look is its first member's: written into each of its instances.
void Renderer::Impl::stamp_look(Group& g) const {
  const InstanceLook look = look_of(g.material, g.look);
  for (InstanceData& i : g.instances) i.look = look;
}

// The opaque instances of every material, one group per mesh.
void Renderer::Impl::merge_opaque_by_mesh() {
  for (Group& s : mesh_groups) s.instances.clear();
  for (Group& g : groups) {
    if (g.instances.empty() || transparent(g.material)) continue;
    stamp_look(g);
    auto same_mesh = [&](const Group& s) { return s.mesh_id == g.mesh_id; };
    auto it = std::find_if(mesh_groups.begin(), mesh_groups.end(), same_mesh);
    if (it == mesh_groups.end()) {
      Group s;
      s.mesh_id = g.mesh_id;
      it = mesh_groups.insert(mesh_groups.end(), std::move(s));
    }
    it->mesh = g.mesh;  // this frame's, as the group's
    it->instances.insert(it->instances.end(), g.instances.begin(), g.instances.end());
  }
  for (Group& s : mesh_groups) s.uploaded = false;
}

// The group's instances into its mesh's instance buffer, once a frame.
Renderer::Impl::GpuMesh& Renderer::Impl::upload_instances(Group& g) {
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

void Renderer::Impl::draw_instanced(Group& g) {
  GpuMesh& gpu = upload_instances(g);
  if (gpu.index_count == 0) return;
  glDrawElementsInstanced(GL_TRIANGLES, gpu.index_count, GL_UNSIGNED_INT, nullptr,
                          static_cast<GLsizei>(g.instances.size()));
  ++stats.draw_calls;
  stats.triangles += gpu.index_count / 3 * static_cast<int>(g.instances.size());
}

void Renderer::Impl::draw_group(Group& g) {
  stamp_look(g);
  draw_instanced(g);
}

// Merged vertices are in world space: the per-instance inputs hold still.
void Renderer::Impl::set_still_instance(const Region& r, const InstanceLook& look) {
  glVertexAttrib4f(4, 1, 0, 0, 0);
  glVertexAttrib4f(5, 0, 1, 0, 0);
  glVertexAttrib4f(6, 0, 0, 1, 0);
  glVertexAttrib4f(7, 0, 0, 0, 1);
  glVertexAttrib4f(8, 1, 1, 1, 1);
  glVertexAttrib4f(9, 0, 0, r.look.main_texture_offset.x, r.look.main_texture_offset.y);
  glVertexAttrib4fv(10, look.color);
  glVertexAttrib4fv(11, look.look);
  glVertexAttrib2fv(12, look.kind);
}

void Renderer::Impl::draw_region(Region& r) {
  glBindVertexArray(r.vao);
  set_still_instance(r, look_of(r.material, r.look));
  glDrawElements(GL_TRIANGLES, r.index_count, GL_UNSIGNED_INT, nullptr);
  ++stats.draw_calls;
  stats.triangles += r.index_count / 3;
}

bool Renderer::Impl::transparent(const std::string& material) const {
  const MaterialStyle* s = materials.find(material);
  return s && s->transparent;
}

// The sun's view: an orthographic box around where the camera looks, so shadows stay sharp
// wherever the view goes.
void Renderer::Impl::update_light() {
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

void Renderer::Impl::draw_shadow_map() {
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
      set_still_instance(r, {});
      glDrawElements(GL_TRIANGLES, r.index_count, GL_UNSIGNED_INT, nullptr);
      ++stats.draw_calls;
      ++stats.shadow_draw_calls;
    }
  // Depth alone does not care about the material: every mesh in one draw, or one draw per mesh
  // when they do not fit it.
  if (draw_batch(mesh_batch.casters, light_view_projection)) {
    if (!mesh_batch.elements.empty()) ++stats.shadow_draw_calls;
  } else {
    glUseProgram(depth_program);
    for (Group& s : mesh_groups) {
      if (s.instances.empty()) continue;
      GpuMesh& gpu = upload_instances(s);
      if (gpu.index_count == 0) continue;
      glDrawElementsInstanced(GL_TRIANGLES, gpu.index_count, GL_UNSIGNED_INT, nullptr,
                              static_cast<GLsizei>(s.instances.size()));
      ++stats.draw_calls;
      ++stats.shadow_draw_calls;
    }
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, context->framebuffer());
  const PixelSize size = context->drawable_size();
  glViewport(0, 0, size.width, size.height);
}

// The sun, the sky, the fog and the shadow map, for the program in use.
void Renderer::Impl::set_lit_uniforms(const LitUniforms& lit) const {
  glUniformMatrix4fv(lit.light_vp, 1, GL_FALSE, &light_view_projection[0][0]);
  glUniform1i(lit.shadow_map, 1);
  glUniform1f(lit.shadow_strength, shadow_fbo ? settings.shadow_strength : 0.0f);
  glUniform3f(lit.camera, pose.position.x, pose.position.y, pose.position.z);
  const Vec3 light = glm::normalize(settings.light_direction);
  glUniform3f(lit.light_dir, light.x, light.y, light.z);
  const Color lc = settings.light_color, sky = settings.ambient_sky, gr = settings.ambient_ground,
              fog = settings.clear_color;
  glUniform3f(lit.light_color, lc.r, lc.g, lc.b);
  glUniform3f(lit.sky, sky.r, sky.g, sky.b);
  glUniform3f(lit.ground, gr.r, gr.g, gr.b);
  glUniform3f(lit.fog_color, fog.r, fog.g, fog.b);
  glUniform2f(lit.fog_range, 40.0f, 110.0f);
}

void Renderer::Impl::draw_meshes() {
  for (Region& r : regions)
    if (r.dirty) rebuild_region(r);
  for (Group& g : groups) g.uploaded = false;
  merge_opaque_by_mesh();
  prepare_batch();
  draw_shadow_map();
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadow_texture);
  glActiveTexture(GL_TEXTURE0);
  if (mesh_batch.picture.program) {
    glUseProgram(mesh_batch.picture.program);
    set_lit_uniforms(batch_lit);
  }
  glUseProgram(mesh_program);
  set_lit_uniforms(mesh_lit);
  glUniformMatrix4fv(u_mesh_vp, 1, GL_FALSE, &view_projection[0][0]);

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
  if (draw_batch(mesh_batch.picture, view_projection)) {
    stats.triangles += static_cast<int>(mesh_batch.elements.size() / 3);
    glUseProgram(mesh_program);
  } else {
    for (Group& s : mesh_groups)
      if (!s.instances.empty()) draw_instanced(s);
  }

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

void Renderer::Impl::draw_shapes(const ShapeBatch& batch, const Mat4& vp) {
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

}  // namespace platform
