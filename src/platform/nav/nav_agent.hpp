#pragma once
// A walker on the navigation mesh. Give it a destination and it searches a path there and, on
// every frame tick, moves its object along it at `max_speed`, turning to face where it goes.
//
// The three switches are the game's path searcher, follower and smoother:
//   search_enabled  off: set_destination only records the point; the search runs once it is on;
//   follow_enabled  off: the object stands still (the path is kept);
//   smooth_enabled  off: the path runs through the middle of every polygon edge it crosses
//                        instead of being straightened to the fewest corners.
// A destination nobody can reach sends the agent to the nearest point it can reach; an agent that
// stands off the mesh is put on its nearest point when it searches.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math/math.hpp"
#include "platform/scene/component.hpp"

namespace platform {

class NavMesh;

class NavAgent final : public Component {
 public:
  float max_speed = 3.5f;       // top speed along the path [m/s] [>= 0]
  float turn_speed = 720.0f;    // [degrees/s]; 0 never turns the object
  bool search_enabled = true;   // the path searcher
  bool follow_enabled = true;   // the path follower
  bool smooth_enabled = true;   // the path smoother

  NavAgent() = default;
  // Same settings and destination; no path until it searches.
  NavAgent(const NavAgent&) = default;
  ~NavAgent() override;

  // A point that is not a number is refused (logged).
  void set_destination(Vec3 destination);
  [[nodiscard]] Vec3 destination() const noexcept { return destination_; }
  [[nodiscard]] bool has_destination() const noexcept { return has_destination_; }
  // Drops the destination and the path; the agent stops.
  void reset_path();

  [[nodiscard]] bool has_path() const noexcept { return !path_.empty(); }
  // At the end of its path (the nearest reachable point when the destination is out of reach).
  [[nodiscard]] bool reached() const noexcept { return reached_; }
  // The destination was out of reach: the path ends as close as it gets.
  [[nodiscard]] bool path_partial() const noexcept { return partial_; }
  // Along the path from where the object stands [m]; 0 once there, infinite without a path.
  [[nodiscard]] float remaining_distance() const;
  // The path's points from the start of the search: start, corners, end.
  [[nodiscard]] const std::vector<Vec3>& path() const noexcept { return path_; }

 protected:
  void on_enable() override;
  void on_disable() override;
  void on_destroy() override;

 private:
  friend class NavMesh;
  void leave_mesh();

  Vec3 destination_{0, 0, 0};
  bool has_destination_ = false;
  // A copy has no path until it searches.
  NotCopied<bool> search_pending_;  // search as soon as search_enabled and a mesh allow
  NotCopied<bool> reached_;
  NotCopied<bool> partial_;
  NotCopied<std::vector<Vec3>> path_;
  NotCopied<std::size_t, 1> next_corner_;  // the path point it walks towards
  NotCopied<NavMesh*> mesh_;
};

}  // namespace platform
