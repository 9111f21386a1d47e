/*
 * Splits elapsed time among phases, using the running phase and the time of the last switch, both
 * kept in the installed profile. Each switch charges the phase being left and returns it, which
 * lets PhaseScope restore it when a nested scope ends.
 */
#include "platform/scene/frame_profile.hpp"

#include <chrono>

namespace platform {
namespace detail {

FrameProfile* g_frame_profile = nullptr;

namespace {
std::int64_t now_ns() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
}  // namespace

FramePhase switch_phase(FrameProfile& profile, FramePhase to) {
  const std::int64_t now = now_ns();
  // Enter Physics at 100, PhysicsStep at 130, return at 190 and leave at 200: Physics gets 30 +
  // 10, PhysicsStep 60.
  profile.ns[static_cast<std::size_t>(profile.current)] += now - profile.last_ns;
  profile.last_ns = now;
  const FramePhase before = profile.current;
  profile.current = to;
  return before;
}

}  // namespace detail

std::string_view phase_name(FramePhase phase) {
  switch (phase) {
    case FramePhase::Other: return "other";
    case FramePhase::Behaviours: return "behaviours";
    case FramePhase::Sequences: return "sequences";
    case FramePhase::Physics: return "physics";
    case FramePhase::PhysicsStep: return "physics_step";
    case FramePhase::Contacts: return "contacts";
    case FramePhase::Animation: return "animation";
    case FramePhase::Tweens: return "tweens";
    case FramePhase::Render: return "render";
    case FramePhase::SoilCut: return "soil_cut";
    case FramePhase::Navigation: return "navigation";
    case FramePhase::Count: break;
  }
  return "?";
}

std::int64_t FrameProfile::total_ns() const {
  std::int64_t total = 0;
  for (std::int64_t n : ns) total += n;
  return total;
}

void set_frame_profile(FrameProfile* profile) {
  if (profile) {
    profile->current = FramePhase::Other;
    // Called only to set last_ns to now. The interval it charges starts at an old last_ns, so ns
    // must be cleared after it, not before.
    detail::switch_phase(*profile, FramePhase::Other);
    profile->ns = {};
  }
  detail::g_frame_profile = profile;
}

FrameProfile* frame_profile() noexcept { return detail::g_frame_profile; }

}  // namespace platform
