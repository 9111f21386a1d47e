/*
 * Keeps an agent's destination and path state, while NavMesh does the searching and walking.
 * Enabling registers the agent with the current scene's mesh, which sets mesh_; leaving clears it
 * again. A destination is planned at once if possible, otherwise search_pending_ makes the mesh's
 * frame step do it later.
 */
#include "platform/nav/nav_agent.hpp"

#include <cassert>
#include <cmath>
#include <limits>
#include <string>

#include "platform/log/log.hpp"
#include "platform/nav/nav_mesh.hpp"
#include "platform/scene/object.hpp"
#include "platform/scene/scene.hpp"

namespace platform {

NavAgent::~NavAgent() { leave_mesh(); }

void NavAgent::set_destination(Vec3 destination) {
  if (!std::isfinite(destination.x) || !std::isfinite(destination.y) ||
      !std::isfinite(destination.z)) {
    log_error("NavAgent on '" + object().name + "': destination is not a number; ignored");
    return;
  }
  destination_ = destination;
  has_destination_ = true;
  reached_ = false;
  if (mesh_ && search_enabled && mesh_->built())
    mesh_->plan(*this);
  else
    search_pending_ = true;
}

void NavAgent::reset_path() {
  has_destination_ = false;
  search_pending_ = false;
  reached_ = false;
  partial_ = false;
  path_.clear();
  next_corner_ = 1;
}

// Object at (1,0,0), corners ahead (3,0,0) and (3,0,4): 2 + 4 = 6.
float NavAgent::remaining_distance() const {
  if (path_.empty()) return std::numeric_limits<float>::infinity();
  if (reached_ || next_corner_ >= path_.size()) return 0;
  float total = glm::length(path_[next_corner_] - object().position());
  for (std::size_t i = next_corner_ + 1; i < path_.size(); ++i)
    total += glm::length(path_[i] - path_[i - 1]);
  return total;
}

void NavAgent::on_enable() {
  Scene* scene = Scene::current();
  NavMesh* mesh = scene ? scene->system<NavMesh>() : nullptr;
  assert(mesh && "A NavAgent needs a navigation mesh: call scene.add_system<NavMesh>() first");
  if (!mesh) {
    log_error("NavAgent on '" + object().name + "': the scene has no NavMesh");
    return;
  }
  mesh->add(*this);
  // Leaving the mesh dropped the path but kept the destination, so the agent searches again.
  if (has_destination_) search_pending_ = true;
}

void NavAgent::on_disable() { leave_mesh(); }
void NavAgent::on_destroy() { leave_mesh(); }

// Disable, destroy and the destructor all end here; mesh_ is null after the first, so later calls
// skip the removal.
void NavAgent::leave_mesh() {
  if (mesh_) mesh_->remove(*this);
  path_.clear();
  reached_ = false;
}

}  // namespace platform
