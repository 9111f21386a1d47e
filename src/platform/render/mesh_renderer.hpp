#pragma once
// What an object looks like: a MeshFilter says which mesh (a runtime mesh, or a procedural
// primitive), a MeshRenderer says with which material. Both are plain data; the Renderer lists
// the enabled MeshRenderers and draws them after late_update.
//
// Objects sharing a primitive and a material are drawn in one instanced call. An object with its
// own runtime mesh (a soil block) is merged with its neighbours into a buffer per region, and a
// region is uploaded again only when one of its meshes or transforms changed.

#include <cstdint>
#include <limits>
#include <memory>
#include <string_view>

#include "platform/render/material.hpp"
#include "platform/render/mesh.hpp"
#include "platform/render/primitives.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/ref.hpp"

namespace platform {

class Renderer;

class MeshFilter final : public Component {
 public:
  // A copy shares the mesh, as copies of a template share theirs; call make_own_mesh() to
  // change one copy alone.
  std::shared_ptr<Mesh> mesh;                     // drawn when set
  PrimitiveKind primitive = PrimitiveKind::None;  // drawn when no mesh is set

  // The mesh to draw: `mesh`, else the shared primitive; null when neither is set.
  [[nodiscard]] const Mesh* drawn_mesh() const;
  // A mesh only this filter holds (created empty when there is none, copied when shared).
  Mesh& make_own_mesh();
};

// The palette's "Default" entry, untinted.
[[nodiscard]] inline Material default_material() {
  Material m;
  m.name = "Default";
  return m;
}

class MeshRenderer final : public Component {
 public:
  Material material = default_material();  // palette entry by name, tint and texture offset
  int sorting_order = 0;         // among transparent renderers, higher draws later

  void set_material(std::string_view name) { material.name = std::string(name); }

 protected:
  void on_enable() override;
  void on_disable() override;

 private:
  friend class Renderer;
  static constexpr std::size_t kUnlisted = std::numeric_limits<std::size_t>::max();

  // The renderer's bookkeeping: a copy has the original's look and is not yet listed.
  NotCopied<Renderer*> renderer_;
  NotCopied<Ref<MeshFilter>> filter_;             // found once; a Ref, as the filter may go first
  NotCopied<std::size_t, kUnlisted> list_index_;  // place in the renderer's list (swap-removed)
  NotCopied<std::int32_t, -1> group_;             // instanced group it joined last frame
  NotCopied<float> leg_phase_;  // [radians] of the walk cycle, advanced by "Blend"
  // What the merged region last took from this renderer, to notice changes.
  NotCopied<std::uint64_t> merged_mesh_id_;
  NotCopied<std::uint64_t> merged_mesh_version_;
  NotCopied<std::uint64_t> merged_transform_version_;
  NotCopied<std::int32_t, -1> merged_region_;
};

}  // namespace platform
