#pragma once
// Where a cut's time goes, phase by phase: the benchmark and a debug overlay switch it on by
// pointing `active` at a record. Off (null) in play, where a phase costs one pointer test.

#include <chrono>

namespace burrow {

struct CutTimings {
  double clipper = 0;         // [s] Clipper's difference, per cell
  double simplification = 0;  // [s] thinning the outlines, finding the wall strips
  double triangulation = 0;   // [s] ear clipping the top faces
  double mesh = 0;            // [s] vertices, texture coordinates, walls, normals
  double collider = 0;        // [s] hulls and the physics shapes
  int clipped = 0;            // blocks Clipper ran on
  int rebuilt = 0;            // blocks that lost soil and were rebuilt

  static inline CutTimings* active = nullptr;
};

// Adds the time from its creation to its end to one field of the active record, if any.
class CutPhase {
 public:
  explicit CutPhase(double CutTimings::*field) noexcept
      : record_(CutTimings::active), field_(field) {
    if (record_) start_ = std::chrono::steady_clock::now();
  }
  CutPhase(const CutPhase&) = delete;
  CutPhase& operator=(const CutPhase&) = delete;
  ~CutPhase() {
    if (record_)
      record_->*field_ +=
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  }

 private:
  CutTimings* record_;
  double CutTimings::*field_;
  std::chrono::steady_clock::time_point start_{};
};

}  // namespace burrow
