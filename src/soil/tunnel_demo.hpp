#pragma once
// A stand-in digger for the soil's demo scene: walks its object along a path of waypoints and
// cuts with the AntClipper on the same object on every second physics tick, as the leader ant
// does while steered.

#include <string_view>
#include <vector>

#include "platform/math/math.hpp"
#include "platform/scene/behaviour.hpp"

namespace burrow {

class TunnelDemo : public platform::Behaviour {
 public:
  std::vector<platform::Vec3> path;  // [world] waypoints, walked in order
  float speed = 3;                   // [world units/s]
  bool loop = false;                 // start again from the first waypoint at the end

 protected:
  void start() override;
  void fixed_update() override;

 private:
  std::size_t next_ = 1;  // the waypoint being walked to
  int tick_ = 0;
};

}  // namespace burrow
