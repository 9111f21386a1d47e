#pragma once
// One cell of the soil: the polygons of soil still in it, and the mesh and collider built from
// them. A cut replaces the polygons; the block simplifies them, rebuilds its top face and side
// walls and its hull. A block left without a triangle is clear for good and has no collider.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/math.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh.hpp"
#include "platform/scene/behaviour.hpp"
#include "platform/scene/ref.hpp"
#include "soil/vector_ex.hpp"

namespace platform {
class Collider;
class MeshRenderer;
}  // namespace platform

namespace burrow {

// A block's saved soil, for the saved-shape check.
struct SaveMeshData {
  PolygonSet inPolygons;  // empty when created
};

class DestructibleBlock final : public platform::Behaviour {
 public:
  // A copy has the original's soil and settings and builds its own mesh and collider.
  std::string ZoneName = "Zone1";  // "Zone1" or "Zone2": read by the leader when it touches us
  std::string boxName;             // the cell index as text: the saved-shape key
  PolygonSet polygons;             // soil left in the cell (fixed point, terrain plane)
  std::vector<platform::Ref<platform::Collider>> colliders;  // extra colliders; none by default
  platform::NotCopied<std::shared_ptr<platform::Mesh>> mesh;  // top face and walls; at creation
  platform::NotCopied<platform::Ref<platform::MeshRenderer>> meshRenderer;  // draws `mesh`
  platform::NotCopied<platform::Ref<platform::Collider>> MC;  // the block's own hull
  bool isClear = false;                                  // no soil left; never goes back
  SaveMeshData boxData;                                  // saved soil for SetUp
  int UpdateGeometryWithMoreVerticesCalled = 0;          // not read

  // The saved-shape marker in the progress store under boxName ("DF" when none).
  [[nodiscard]] std::string Data() const;
  void Data(const std::string& value);

  // Replaces the soil by `input` and rebuilds mesh and collider; ignored once clear. width and
  // height are the texture extents, depth the wall height (the terrain's fields).
  void UpdateGeometryWithMoreVertices(const PolygonSet& input, float width, float height,
                                      float depth);
  // Saved-shape check: a block whose marker is set rebuilds from boxData.
  void SetUp(std::string_view name);
  void SetMaterial(const platform::Material& m);
  [[nodiscard]] const PolygonSet& Polygons() const noexcept { return polygons; }

 protected:
  void awake() override;
  void start() override;

 private:
  friend class DestructibleTerrain;

  void EnsureParts();
  void RefreshCollider(float depth);

  // The box around the soil and its doubled area, so a cut that misses the soil costs nothing.
  IntPoint soilLower_{};
  IntPoint soilUpper_{};
  std::int64_t soilArea2_ = 0;
};

}  // namespace burrow
