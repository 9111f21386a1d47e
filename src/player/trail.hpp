#pragma once
// The follower trail's state: the leader's sampled path, the followers in trail order, their link
// lines and the glow along a closed loop.

#include <vector>

#include "platform/math/math.hpp"
#include "platform/render/line_renderer.hpp"
#include "platform/scene/object.hpp"
#include "platform/scene/ref.hpp"
#include "platform/sequence/sequence.hpp"

namespace burrow {

class Ant;

struct LeaderTrail {
  std::vector<platform::Vec3> positionList;  // leader positions, newest first
  platform::Ref<platform::Object> AntTemplate;  // a follower (Ant)
  std::vector<platform::Ref<Ant>> allAnt;       // the followers' records, in trail order
  float GlowingTime = 2;                        // [s] a glow streak lives
  platform::Ref<platform::Object> GlowTemplate;  // one glow streak
  platform::Color clipColor{1, 1, 1, 1};    // ClipColor: links and rings while a loop is captured
  platform::Color DeClipColor{1, 1, 1, 1};  // links and rings after leaving a "BlackAnt"
  platform::SequenceHandle RecruiteCounter;     // the running recruiting pause
  platform::SequenceHandle CRStartGlowLines;    // the running glow sequence
  bool Glowline = false;                        // glow streaks are showing
  platform::Vec3 lastPositionadded{0, 0, 0};    // leader position at the last sample
  std::vector<platform::Ref<platform::LineRenderer>> lrs;  // entry i links ant i − 1 to ant i
  std::vector<platform::Ref<platform::Object>> snakeParts;  // the followers, in trail order

  static constexpr float kSampleDistance = 0.05f;  // leader travel between two trail samples
  static constexpr float kFollowRate = 5;          // followers close this fraction per second
};

}  // namespace burrow
