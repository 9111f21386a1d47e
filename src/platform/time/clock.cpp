/*
 * Hands out the time of whichever clock was last passed to set_current, or of a static idle clock
 * when none is set, so readers need no null check of their own.
 */
#include "platform/time/clock.hpp"

namespace platform {
namespace {
Clock* g_clock = nullptr;
Clock g_idle;  // read when no scene runs: time stands at 0
Clock& clock() { return g_clock ? *g_clock : g_idle; }
}  // namespace

Clock* Clock::current() noexcept { return g_clock; }
// Keeps only the pointer, so the clock must outlive its time as current; null sends readers back
// to g_idle.
void Clock::set_current(Clock* clock) noexcept { g_clock = clock; }

double game_time() noexcept { return clock().time; }
float frame_time() noexcept {
  const Clock& c = clock();
  return c.in_physics_tick ? static_cast<float>(c.fixed_step) : c.frame_time;
}
float fixed_time_step() noexcept { return static_cast<float>(clock().fixed_step); }
std::int64_t frame_count() noexcept { return clock().frame; }
void set_target_frame_rate(int fps) noexcept { clock().target_frame_rate = fps; }
int target_frame_rate() noexcept { return clock().target_frame_rate; }

}  // namespace platform
