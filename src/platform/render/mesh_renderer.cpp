/*
 * Chooses the mesh a filter draws, its own before the primitive, and lists renderers with the
 * scene's Renderer while they are enabled.
 */
#include "platform/render/mesh_renderer.hpp"

#include "platform/render/renderer.hpp"

namespace platform {

const Mesh* MeshFilter::drawn_mesh() const {
  if (mesh) return mesh.get();
  if (primitive == PrimitiveKind::None) return nullptr;
  return &shared_primitive(primitive);
}

Mesh& MeshFilter::make_own_mesh() {
  if (!mesh) {
    mesh = std::make_shared<Mesh>();
  } else if (mesh.use_count() > 1) {
    // The other holders keep the old mesh; the copy gets its own id.
    mesh = std::make_shared<Mesh>(*mesh);
  }
  return *mesh;
}

void MeshRenderer::on_enable() {
  if (Renderer* r = Renderer::of_current_scene()) r->add(*this);
}

void MeshRenderer::on_disable() {
  if (renderer_) renderer_->remove(*this);
}

}  // namespace platform
