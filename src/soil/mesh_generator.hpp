#pragma once
// A flat fan spanned over the follower trail, flashed once for 0.2 seconds when it starts. Two
// meshes with opposite windings, so the fan shows from above and below.

#include <memory>
#include <string_view>
#include <vector>

#include "platform/math/math.hpp"
#include "platform/render/mesh.hpp"
#include "platform/scene/behaviour.hpp"
#include "platform/scene/ref.hpp"

namespace platform {
class Animator;
class MeshFilter;
}  // namespace platform

namespace burrow {

class MeshGenerator : public platform::Behaviour {
 public:
  static inline platform::Ref<MeshGenerator> Instance;

  platform::Ref<platform::MeshFilter> MF;   // shows `mesh`
  platform::Ref<platform::MeshFilter> MF1;  // shows `mesh1`
  // A copy shares nothing: it makes its own meshes when it starts.
  platform::NotCopied<std::shared_ptr<platform::Mesh>> mesh;  // made at start
  platform::NotCopied<std::shared_ptr<platform::Mesh>> mesh1;
  std::vector<platform::Vec3> vertices;     // 0: the fan's centre, then one per trail ant
  std::vector<platform::Vec3> vertices1;
  std::vector<int> triangles;
  std::vector<int> triangles1;              // the same fan wound the other way
  platform::Vec3 totalPos{0, 0, 0};
  platform::Vec3 centerPos{0, 0, 0};
  platform::Ref<platform::Animator> anim;   // gets "Animate" on every rebuild
  platform::Ref<platform::Animator> anim1;

  platform::Sequence CreateShape();
  // Both meshes from the lists; triangles that name a missing vertex are left out.
  void UpdateMesh();

 protected:
  void awake() override;
  void start() override;

 private:
  void ShowRenderers(bool shown);
};

}  // namespace burrow
