/*
 * Appends the object's pose on request; clearing re-adds the current pose, leaving exactly one
 * entry.
 */
#include "presentation/marker_manager.hpp"

#include "platform/scene/object.hpp"

namespace burrow {

void MarkerManager::UpdateMarkerList() {
  markerList.push_back({object().position(), object().rotation()});
}

void MarkerManager::ClearMarkerList() {
  markerList.clear();
  UpdateMarkerList();
}

}  // namespace burrow
