// The Renderer's gathering: the mesh renderers listed into instanced groups and merged regions,
// the regions' merged vertices, and the meshes' buffers on the GPU.
#include "platform/render/renderer_internal.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/anim/animator.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/scene/object.hpp"

namespace platform {

using namespace render_detail;

namespace {

constexpr float kTau = 6.2831853f;

}  // namespace

// Appends to `out` without clearing it, which lets rebuild_region lay several meshes end to end.
// With no model the vertices stay in mesh space, as upload() wants them. A uv or swing list that
// isn't empty is read at each vertex's index, so it must be as long as the vertex list; both
// callers test valid() first.
void render_detail::append_vertices(const Mesh& mesh, const Mat4* model, Color tint,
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

// --- meshes on the GPU ---------------------------------------------------------------------------
Renderer::Impl::GpuMesh& Renderer::Impl::upload(const Mesh& mesh) {
  // A mesh seen for the first time gets a zeroed entry here, and its vbo of 0 leads to the buffers
  // being made below. The map keeps references to its elements good across inserts, so the one
  // returned holds until sweep_meshes() erases it.
  GpuMesh& g = meshes[mesh.id()];
  // Stamped even when nothing is uploaded, as sweep_meshes() goes by it.
  g.last_used = frame;
  // The version alone would not do: a new entry's version is 0, which could match the mesh's.
  if (g.vbo && g.version == mesh.version()) return g;
  if (!g.vbo) {
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
  }
  scratch_vertices.clear();
  // White, because an instanced mesh takes its colour from InstanceData. An invalid mesh leaves
  // the scratch list empty.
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
  // Recorded for an invalid mesh too, which then draws no indices and is not tried again until its
  // version changes.
  g.version = mesh.version();
  return g;
}

// Meshes nobody drew for a while (a destroyed object's) give their buffers back.
void Renderer::Impl::sweep_meshes() {
  // Swept every 120th frame, so an idle mesh goes at the first sweep more than 240 frames after
  // its last use: last used at frame 100, it stays at 240 (140 idle) and goes at 360 (260 idle).
  if (frame % 120 != 0) return;
  for (auto it = meshes.begin(); it != meshes.end();) {
    if (frame - it->second.last_used > 240) {
      // Buffer names come back for new buffers: the groups' VAOs must not trust them.
      for (Group& g : groups)
        if (g.mesh_id == it->first) g.vao_mesh_vbo = 0;
      for (Group& g : mesh_groups)
        if (g.mesh_id == it->first) g.vao_mesh_vbo = 0;
      free_mesh(it->second);
      it = meshes.erase(it);
    } else {
      ++it;
    }
  }
}

// --- gathering -----------------------------------------------------------------------------------
std::size_t Renderer::Impl::group_for(MeshRenderer& r, const Mesh& mesh) {
  // What one instanced draw must share. Colour and texture offset are left out since they travel
  // with each instance.
  auto same = [&](const Group& g) {
    return g.mesh_id == mesh.id() && g.sorting_order == r.sorting_order &&
           g.material == r.material.name;
  };
  // The remembered index is only a hint, tested again because the renderer may have changed its
  // mesh, material or order since. It spares the search below in the usual frame.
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
  // An index and not a reference: a later push_back may move the groups.
  return groups.size() - 1;
}

// Does nothing for a renderer outside the regions. An emptied region keeps its place in the list,
// since the other renderers hold their regions by index.
void Renderer::Impl::leave_region(MeshRenderer& r) {
  if (r.merged_region_ < 0) return;
  Region& region = regions[static_cast<std::size_t>(r.merged_region_)];
  auto it = std::find(region.members.begin(), region.members.end(), &r);
  if (it != region.members.end()) {
    *it = region.members.back();
    // The last member fills the gap, so removing A from A, B, C leaves C, B. Member order carries
    // no meaning beyond the first one giving the region's look.
    region.members.pop_back();
  }
  region.dirty = true;
  r.merged_region_ = -1;
}

// The renderer must be in no region yet, or it would be listed twice. Regions are columns: height
// plays no part.
void Renderer::Impl::join_region(MeshRenderer& r, Vec3 position) {
  const float size = std::max(settings.merge_region_size, 1.0f);
  // Floored, as a plain cast rounds toward zero: with a size of 16, x = -3 gives cell -1, where
  // the cast would give 0 and join the cells on both sides of the origin.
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

float Renderer::Impl::blend_of(const Object& o) const {
  const Animator* a = o.get_component_in_parent<Animator>();
  return a && a->enabled() ? a->get_float("Blend") : 0.0f;
}

// Looked up on the object only when the remembered filter is null, so a renderer without one
// repeats the lookup at each call.
MeshFilter* Renderer::Impl::filter_of(MeshRenderer& r) {
  MeshFilter* filter = r.filter_.get();
  if (!filter) {
    filter = r.object().get_component<MeshFilter>();
    r.filter_ = Ref<MeshFilter>(filter);
  }
  return filter;
}

float Renderer::Impl::step_walk(MeshRenderer& r, float dt) const {
  const float blend = blend_of(r.object());
  // Wrapped below one turn to keep the float precise. At 2 cycles a second and a dt of 0.1, a
  // blend of 1 adds about 1.26 radians. A blend of 1.5 adds 1.88, yet the amplitude returned stops
  // at 1; a negative blend holds the phase still.
  r.leg_phase_ = std::fmod(
      r.leg_phase_ + dt * settings.walk_cycles_per_second * kTau * std::max(blend, 0.0f), kTau);
  return std::clamp(blend, 0.0f, 1.0f);
}

// Stands in for gather() on a frame that is not drawn; running both for one frame would count its
// dt twice.
void Renderer::Impl::advance_walks(float dt) {
  // The same renderers gather() would swing, so a frame drawn later finds every leg where it
  // would have been.
  for (MeshRenderer* r : list) {
    const MeshFilter* filter = filter_of(*r);
    const Mesh* mesh = filter ? filter->drawn_mesh() : nullptr;
    if (!mesh || mesh->triangles.empty() || filter->mesh || mesh->swing.empty()) continue;
    step_walk(*r, dt);
  }
}

void Renderer::Impl::gather(float dt) {
  // Only the instances go. The groups stay, so the indices the renderers remember still fit and
  // the storage is used again.
  for (Group& g : groups) g.instances.clear();
  for (MeshRenderer* r : list) {
    Object& o = r->object();
    MeshFilter* filter = filter_of(*r);
    const Mesh* mesh = filter ? filter->drawn_mesh() : nullptr;
    // Validity is checked where a mesh is uploaded or merged, not every frame.
    if (!mesh || mesh->triangles.empty()) {
      // Marks the region dirty, so the next rebuild drops the triangles it had there.
      leave_region(*r);
      continue;
    }
    if (filter->mesh) {
      // A runtime mesh of its own: merged into its region's buffer.
      if (r->merged_region_ >= 0 &&
          regions[static_cast<std::size_t>(r->merged_region_)].material != r->material.name)
        leave_region(*r);
      // Also reached just after leaving above, when the material's name changed.
      if (r->merged_region_ < 0) {
        // By where the mesh is, not the object: the soil's blocks all sit at the terrain's
        // origin with their cells in the mesh.
        join_region(*r, o.transform_point(mesh->bounds().center()));
      } else if (r->merged_mesh_id_ != mesh->id() ||
                 r->merged_mesh_version_ != mesh->version() ||
                 r->merged_transform_version_ != o.transform_version()) {
        // A mesh that moved over a cell's border stays in the region it joined; the rebuild takes
        // its new matrix and widens the bounds to suit.
        regions[static_cast<std::size_t>(r->merged_region_)].dirty = true;
      }
      // Noted on joining as well, or the next frame would see a difference and rebuild for
      // nothing.
      r->merged_mesh_id_ = mesh->id();
      r->merged_mesh_version_ = mesh->version();
      r->merged_transform_version_ = o.transform_version();
      ++stats.merged_objects;
      continue;
    }
    // A renderer whose filter lost its own mesh would otherwise be drawn twice, merged and
    // instanced.
    leave_region(*r);
    // The reference is good only until the next group_for(), which may grow the list.
    Group& g = groups[group_for(*r, *mesh)];
    if (g.instances.empty()) g.look = r->material;
    InstanceData inst{};
    const Mat4 m = o.world_matrix();
    // Sixteen floats column by column, the order instance_layout() reads them in.
    std::memcpy(inst.model, &m[0][0], sizeof(inst.model));
    inst.color[0] = r->material.color.r;
    inst.color[1] = r->material.color.g;
    inst.color[2] = r->material.color.b;
    inst.color[3] = r->material.color.a;
    const float amplitude = mesh->swing.empty() ? 0.0f : step_walk(*r, dt);
    inst.anim[0] = r->leg_phase_;
    inst.anim[1] = amplitude;
    inst.anim[2] = r->material.main_texture_offset.x;
    inst.anim[3] = r->material.main_texture_offset.y;
    g.instances.push_back(inst);
    ++stats.instances;
  }
}

void Renderer::Impl::rebuild_region(Region& region) {
  region.dirty = false;
  ++stats.regions_uploaded;
  // The scratch lists are shared with upload(), so they must reach the GPU before either method
  // runs again.
  scratch_vertices.clear();
  scratch_indices.clear();
  if (!region.members.empty()) region.look = region.members.front()->material;
  for (MeshRenderer* r : region.members) {
    const Object& o = r->object();
    const MeshFilter* filter = o.get_component<MeshFilter>();
    const Mesh* mesh = filter ? filter->drawn_mesh() : nullptr;
    if (!mesh || !mesh->valid()) continue;
    // Taken before appending: after a first mesh of 4 vertices, the second one's index 0 becomes
    // 4.
    const auto base = static_cast<std::uint32_t>(scratch_vertices.size());
    const Mat4 m = o.world_matrix();
    append_vertices(*mesh, &m, r->material.color, scratch_vertices);
    for (std::uint32_t i : mesh->triangles) scratch_indices.push_back(base + i);
  }
  // The VAO remembers the layout and both buffers, so this is done once; later rebuilds only
  // refill the same buffers.
  if (!region.vao) {
    glGenVertexArrays(1, &region.vao);
    glGenBuffers(1, &region.vbo);
    glGenBuffers(1, &region.ibo);
    glBindVertexArray(region.vao);
    glBindBuffer(GL_ARRAY_BUFFER, region.vbo);
    mesh_vertex_layout();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, region.ibo);
  }
  // Brings the region's element buffer with it, which is why only the array buffer, not part of a
  // VAO's state, is bound again.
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
    // Started from a real vertex: starting from zero would stretch the box to the world's origin.
    region.min = region.max = Vec3(scratch_vertices[0].position[0], scratch_vertices[0].position[1],
                                   scratch_vertices[0].position[2]);
    for (const MeshVertex& v : scratch_vertices) {
      const Vec3 p(v.position[0], v.position[1], v.position[2]);
      region.min = glm::min(region.min, p);
      region.max = glm::max(region.max, p);
    }
  }
}

}  // namespace platform
