#pragma once
// The navigation mesh: where agents can walk. It is built from the solid, static colliders on the
// ground layers (boxes, triangle meshes, any shape), minus the footprint of the solid colliders on
// the obstacle layers (each blocks the ground inside its outline seen from above, made convex,
// from an agent height below its foot up to its top), shrunk by the agent radius, and built again
// on rescan(). It is built in square tiles of 32 cells: a rescan builds again only the tiles
// whose ground or obstacles changed (a gate that sank, a block removed), and only agents whose
// path crosses one of them search again. Add it to the scene before any agent wakes and scan once
// the level stands:
//
//   auto& nav = scene.add_system<NavMesh>(settings);
//   nav.rescan();
//
// During play, ask with request_rescan() instead: a whole build costs tens of milliseconds, and several
// parts of the level may change in one frame. On every frame tick it moves the agents that follow
// a path (see NavAgent).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/math.hpp"
#include "platform/physics/layers.hpp"
#include "platform/scene/scene.hpp"

namespace platform {

class NavAgent;

struct NavMeshSettings {
  LayerMask ground_layers = layer_bit(0);    // static solid colliders here are walkable ground
  LayerMask obstacle_layers = layer_bit(1);  // solid colliders here cut holes in it
  float cell_size = 0.15f;    // horizontal grid step [m] [> 0]; finer is slower to build
  float cell_height = 0.02f;  // vertical grid step [m] [> 0]; heights are this exact
  float agent_radius = 0.3f;  // walls keep agents this far away [m] [>= 0]
  float agent_height = 1.0f;  // clearance an agent needs [m] [> 0]
  float max_climb = 0.3f;     // highest step an agent walks up [m] [>= 0]
  float max_slope = 45.0f;    // steepest walkable ground [degrees] [0, 90)
  float min_region_area = 4;  // islands smaller than this are dropped [m²] [>= 0]
  // How far from the mesh a point may lie and still find its nearest spot at once [m]; farther
  // points are searched for over the whole mesh.
  Vec3 search_extents{2, 4, 2};
  int max_path_polygons = 512;  // longest corridor a path search returns [> 0]
};

// What a build did; `ok` false says why in `message` (the old mesh is gone either way).
struct NavBuildResult {
  bool ok = false;
  std::string message;
  int polygon_count = 0;
  int tiles_built = 0;  // tiles this build made again (the others were kept as they were)
};

// A path between two points on the mesh.
struct NavPath {
  std::vector<Vec3> points;  // start, corners, end
  // The goal was out of reach: the path ends at the nearest point it can reach, farther from the
  // goal than the agent radius and a cell.
  bool partial = false;
  [[nodiscard]] float length() const;
};

class NavMesh : public FrameSystem {
 public:
  explicit NavMesh(const NavMeshSettings& settings = {});
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;
  ~NavMesh() override;

  // Builds the mesh from the colliders that are enabled and active now: every tile the first time
  // and after a change of settings or of the level's bounds, else the tiles whose input changed.
  // Agents with a destination whose path crosses a rebuilt tile search again at their next frame
  // tick.
  NavBuildResult rescan();
  // Marks the mesh out of date. It is built once, however often it was asked, at the start of
  // this system's frame step: after the frame's updates, sequences and timed calls, before the
  // agents move, so they search on the new mesh in the same step. Asked for after that point
  // (a late update, the end of the frame) it is built in the next frame's step. A failed build
  // is logged, as with rescan().
  void request_rescan() noexcept { rescan_requested_ = true; }
  [[nodiscard]] bool rescan_pending() const noexcept { return rescan_requested_; }
  // Builds run so far, asked for or direct.
  [[nodiscard]] std::uint64_t build_count() const noexcept { return builds_; }
  [[nodiscard]] bool built() const noexcept;
  [[nodiscard]] int polygon_count() const noexcept;
  [[nodiscard]] const NavMeshSettings& settings() const noexcept { return settings_; }
  // Takes effect at the next rescan.
  void set_settings(const NavMeshSettings& settings) { settings_ = settings; }

  // The closest point on the mesh, if there is a mesh.
  [[nodiscard]] bool nearest_point(Vec3 p, Vec3& out) const;
  // A path from `from` to `to`, both first moved onto the mesh. `smooth` straightens it to the
  // fewest corners; without it the path runs through the middle of each polygon edge it crosses.
  // False when there is no mesh or no mesh near either point.
  bool find_path(Vec3 from, Vec3 to, bool smooth, NavPath& out) const;

  void frame_step(float frame_time) override;

 private:
  struct Impl;
  friend class NavAgent;
  void add(NavAgent& agent);
  void remove(NavAgent& agent);
  void plan(NavAgent& agent);
  // A path ending this close beside its goal got there: walls keep agents a radius away.
  [[nodiscard]] float reach() const { return settings_.agent_radius + settings_.cell_size; }

  NavMeshSettings settings_;
  std::unique_ptr<Impl> impl_;
  std::vector<NavAgent*> agents_;
  bool rescan_requested_ = false;
  std::uint64_t builds_ = 0;
};

}  // namespace platform
