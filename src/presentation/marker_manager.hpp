#pragma once
// Poses of its own object, recorded when a scene binding asks.

#include <vector>

#include "platform/math/math.hpp"
#include "platform/scene/behaviour.hpp"

namespace burrow {

struct Marker {
  platform::Vec3 position{0, 0, 0};
  platform::Quat rotation{1, 0, 0, 0};
};

class MarkerManager : public platform::Behaviour {
 public:
  std::vector<Marker> markerList;  // the poses so far, oldest first

  // Appends where the object is now.
  void UpdateMarkerList();
  // Keeps only where the object is now.
  void ClearMarkerList();
};

}  // namespace burrow
