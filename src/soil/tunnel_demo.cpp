/*
 * Puts its object on the first waypoint, then moves it toward the next one each physics tick.
 */
#include "soil/tunnel_demo.hpp"

#include "platform/scene/object.hpp"
#include "platform/time/clock.hpp"
#include "soil/ant_clipper.hpp"

namespace burrow {

void TunnelDemo::start() {
  if (!path.empty()) object().set_position(path.front());
}

void TunnelDemo::fixed_update() {
  if (next_ >= path.size()) {
    if (!loop || path.size() < 2) return;
    // The object is put back on waypoint 0, so the walk resumes toward 1; a single-point path has
    // nowhere to go.
    next_ = 1;
    object().set_position(path.front());
  }
  platform::Object& o = object();
  o.set_position(platform::move_towards(o.position(), path[next_],
                                        speed * platform::fixed_time_step()));
  if (glm::distance(o.position(), path[next_]) < 1e-4f) ++next_;
  if (tick_++ % 2 == 0)
    if (AntClipper* clipper = o.get_component<AntClipper>()) clipper->RuntimeClipping();
}

}  // namespace burrow
