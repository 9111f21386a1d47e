/*
 * Spans a fan of triangles over the trail, from the first ant up to the index of the one the
 * leader touched last, and shows it for 0.2 seconds. On start it makes two meshes, gives them to
 * the filters and runs CreateShape, which reads LoopTrail, collects points and indices, and has
 * UpdateMesh copy them into the meshes. Both meshes hold the same points with opposite winding, so
 * they face opposite ways.
 */
#include "soil/mesh_generator.hpp"

#include <string>

#include "platform/anim/animator.hpp"
#include "platform/log/log.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/scene/object.hpp"
#include "platform/scene/singleton.hpp"
#include "soil/loop_trail.hpp"

namespace burrow {
namespace {

void fill(platform::Mesh& m, const std::vector<platform::Vec3>& vertices,
          const std::vector<int>& triangles) {
  m.clear();
  m.vertices = vertices;
  const auto n = static_cast<int>(vertices.size());
  for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
    const int a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
    // The fan's index rule reaches below vertex 0 for an ant indexed 0: such a face is left out.
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
    m.triangles.insert(m.triangles.end(), {static_cast<std::uint32_t>(a),
                                           static_cast<std::uint32_t>(b),
                                           static_cast<std::uint32_t>(c)});
  }
  m.recalculate_normals();
}

}  // namespace

void MeshGenerator::awake() { platform::claim_instance(Instance, *this); }

void MeshGenerator::start() {
  mesh = std::make_shared<platform::Mesh>();
  mesh1 = std::make_shared<platform::Mesh>();
  // The filter shares the mesh, so refilling it later needs no new assignment.
  if (platform::MeshFilter* f = MF.get()) f->mesh = mesh;
  if (platform::MeshFilter* f = MF1.get()) f->mesh = mesh1;
  start_sequence(CreateShape());
}

platform::Sequence MeshGenerator::CreateShape() {
  // Used only before the wait below: the leader may be gone once the sequence resumes.
  const LoopTrail* trail = LoopTrail::Current();
  const int n = trail ? trail->LoopAntIndex() : 0;
  platform::log_warning("CreateShape  " + std::to_string(n));
  // Vertex 0 is kept for the centre, which is known only after the loop; the ants follow from
  // vertex 1.
  vertices.assign(1, platform::Vec3(0));
  vertices1.assign(1, platform::Vec3(0));
  triangles.clear();
  triangles1.clear();
  totalPos = platform::Vec3(0);

  const std::size_t ants = trail ? trail->TrailAntCount() : 0;
  // The sign is tested before the cast, as a negative index would become a huge count. Index 7 on
  // a trail of 5 ants gives 5.
  const std::size_t count = n > 0 ? std::min(static_cast<std::size_t>(n), ants) : 0;
  for (std::size_t k = 0; k < count; ++k) {
    const platform::Object* ant = trail->TrailAnt(k);
    // A missing ant still takes a vertex, at the origin, so the later ones keep their numbers.
    const platform::Vec3 p = ant ? ant->position() : platform::Vec3(0);
    const int m = trail->TrailAntIndex(k);
    vertices.push_back(p);
    vertices1.push_back(p);
    totalPos += p;
    // Index 3 gives (2, 0, 3) here and the reverse, (3, 0, 2), in the second mesh.
    triangles.insert(triangles.end(), {m - 1, 0, m});
    triangles1.insert(triangles1.end(), {m, 0, m - 1});
    // The last ant closes the fan back to the first two.
    if (k + 1 == count && ants >= 2) {
      const int first = trail->TrailAntIndex(0), second = trail->TrailAntIndex(1);
      triangles.insert(triangles.end(), {second - 1, m - 1, first - 1});
      triangles1.insert(triangles1.end(), {first - 1, m - 1, second - 1});
    }
  }
  // No trail: the centre stays at the origin rather than 0 / 0.
  if (count > 0) centerPos = totalPos / static_cast<float>(count);
  vertices[0] = centerPos;
  vertices1[0] = centerPos;
  UpdateMesh();

  ShowRenderers(true);
  co_await platform::wait_seconds(0.2f);
  ShowRenderers(false);
}

void MeshGenerator::UpdateMesh() {
  if (mesh) fill(*mesh, vertices, triangles);
  if (mesh1) fill(*mesh1, vertices1, triangles1);
  if (platform::Animator* a = anim.get()) a->set_trigger("Animate");
  if (platform::Animator* a = anim1.get()) a->set_trigger("Animate");
}

void MeshGenerator::ShowRenderers(bool shown) {
  for (const platform::Ref<platform::MeshFilter>* f : {&MF, &MF1}) {
    // The renderer is looked up on the filter's own object; the mesh itself stays filled while
    // hidden.
    if (platform::MeshFilter* filter = f->get())
      if (auto* r = filter->object().get_component<platform::MeshRenderer>())
        r->set_enabled(shown);
  }
}

}  // namespace burrow
