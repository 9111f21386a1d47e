#pragma once
// Where a frame's time goes, for benchmarks and the headless run's figures. Off unless a profile
// is installed; then every switch of phase charges the time since the last switch to the phase
// that was running, so nested phases (contacts inside the physics step) count only once.

#include <array>
#include <cstdint>
#include <string_view>

namespace platform {

enum class FramePhase : std::uint8_t {
  Other,        // the scene's own bookkeeping and systems without a phase of their own
  Behaviours,   // fixed_update, start, update, late_update
  Sequences,    // timed sequences and timed calls
  Physics,      // following the objects that moved, the write-back and the touching pairs
  PhysicsStep,  // inside the physics library's step, with our collision hooks it calls
  Contacts,     // contact events and the behaviours' contact hooks
  Animation,
  Tweens,
  Render,      // gathering and drawing
  SoilCut,     // the soil's polygon cuts and rebuilds
  Navigation,  // nav mesh rebuilds, path searches and agents walking
  Count
};

[[nodiscard]] std::string_view phase_name(FramePhase phase);

struct FrameProfile {
  std::array<std::int64_t, static_cast<std::size_t>(FramePhase::Count)> ns{};
  FramePhase current = FramePhase::Other;
  std::int64_t last_ns = 0;

  [[nodiscard]] std::int64_t total_ns() const;
};

// Installs PROFILE (null switches profiling off); time starts counting now, in Other.
void set_frame_profile(FrameProfile* profile);
[[nodiscard]] FrameProfile* frame_profile() noexcept;

namespace detail {
extern FrameProfile* g_frame_profile;
FramePhase switch_phase(FrameProfile& profile, FramePhase to);
}  // namespace detail

// The enclosed code runs in PHASE; the phase before comes back when the scope ends.
class PhaseScope {
 public:
  explicit PhaseScope(FramePhase phase) {
    if (FrameProfile* p = detail::g_frame_profile) before_ = detail::switch_phase(*p, phase);
  }
  ~PhaseScope() {
    if (FrameProfile* p = detail::g_frame_profile) detail::switch_phase(*p, before_);
  }
  PhaseScope(const PhaseScope&) = delete;
  PhaseScope& operator=(const PhaseScope&) = delete;

 private:
  FramePhase before_ = FramePhase::Other;
};

}  // namespace platform
