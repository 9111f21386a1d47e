// TweenSystem's bookkeeping: the current system, the record pool, making, ending, killing tweens.
#include <algorithm>
#include <cassert>

#include "platform/scene/slots.hpp"
#include "platform/time/clock.hpp"
#include "platform/tween/tween.hpp"
#include "platform/tween/tween_internal.hpp"

namespace platform {
namespace {

TweenSystem* g_tweens = nullptr;

// Generations are never reused, not even by the next scene's system, so a handle kept across a
// scene reload can never reach a stranger.
std::uint32_t g_next_generation = 1;

}  // namespace

using tween_detail::v4;

TweenSystem::TweenSystem() {
  assert(!g_tweens && "Only one TweenSystem may exist at a time: add it once per scene");
  g_tweens = this;
}

// Where the assert is compiled out, a second system takes over g_tweens; the check keeps the older
// one's destructor from clearing the newer one's pointer.
TweenSystem::~TweenSystem() {
  if (g_tweens == this) g_tweens = nullptr;
}

TweenSystem* TweenSystem::current() noexcept { return g_tweens; }

// Records sit behind unique_ptr, so a reference held by a running step stays valid when a callback
// makes a tween and records_ grows.
std::uint32_t TweenSystem::acquire() {
  const std::uint32_t index = take_slot(records_, free_);
  if (!records_[index]) records_[index] = std::make_unique<Record>();
  Record& r = *records_[index];
  r.generation = next_generation(g_next_generation);
  r.alive = true;
  r.playing = true;
  // advance skips a record held for the current frame, so a new tween waits for the next one.
  r.hold_frame = frame_count();
  order_.push_back(index);
  return index;
}

TweenHandle TweenSystem::handle_of(std::uint32_t index) {
  return TweenHandle(this, index, records_[index]->generation);
}

TweenHandle TweenSystem::make(TweenKind kind, Target target, Vec4 end, float duration, Axis axis) {
  assert(duration >= 0 && "A tween's duration is in seconds and cannot be negative");
  const std::uint32_t index = acquire();
  Record& r = *records_[index];
  r.kind = kind;
  r.target = target.object;
  r.rect = target.rect;
  r.has_target = true;
  r.end = end;
  r.axis = axis;
  // With the assert compiled out, -2 becomes 0, and advance then completes a loop on its first
  // step.
  r.duration = std::max(0.0f, duration);
  return handle_of(index);
}

TweenHandle TweenSystem::make_rotation(Object& target, Vec3 end_euler, float duration,
                                       RotateMode mode) {
  TweenHandle h =
      make(TweenKind::LocalRotation, {Ref<Object>(target), {}}, v4(end_euler), duration);
  // Setting the mode after make is in time: capture reads the start rotation later, in the frame
  // step.
  records_[h.index_]->rotate_mode = mode;
  return h;
}

TweenHandle TweenSystem::make_path(Object& target, std::span<const Vec3> points, float duration,
                                   PathType type, int resolution) {
  TweenHandle h = make(TweenKind::Path, {Ref<Object>(target), {}}, Vec4(0), duration);
  Record& r = *records_[h.index_];
  r.points.assign(points.begin(), points.end());
  r.path_type = type;
  // capture divides by the resolution when it samples a curve, so it must be at least 1.
  r.resolution = std::max(1, resolution);
  return h;
}

// has_target stays false, so target_alive accepts the tween without an object and kill_tweens
// passes it over. The start is stored here because capture reads none for value kinds.
TweenHandle TweenSystem::make_value(TweenKind kind, Vec4 from, Vec4 to, float duration,
                                    ValueFn on_value) {
  assert(duration >= 0 && "A tween's duration is in seconds and cannot be negative");
  const std::uint32_t index = acquire();
  Record& r = *records_[index];
  r.kind = kind;
  r.from = from;
  r.end = to;
  r.duration = std::max(0.0f, duration);
  r.on_value = std::move(on_value);
  return handle_of(index);
}

// With busy_ at 0 the record is reset before this returns, so a caller cannot rely on its fields
// afterwards.
void TweenSystem::end(Record& r) {
  r.alive = false;
  r.playing = false;
  // Stale handles stop resolving at once; the record is recycled after the frame step.
  r.generation = next_generation(g_next_generation);
  has_dead_ = true;
  if (busy_ == 0) release_dead();
}

// Needs busy_ at 0: the loops walk order_ by position, and erasing inside one would shift the
// entries under it. Live tweens keep their relative order.
void TweenSystem::release_dead() {
  has_dead_ = false;
  std::erase_if(order_, [this](std::uint32_t index) {
    Record& r = *records_[index];
    if (r.alive) return false;
    // Reset in place so the vectors keep their capacity for the next tween.
    r.on_value = nullptr;
    r.on_update = nullptr;
    r.on_complete = nullptr;
    r.target.reset();
    r.rect.reset();
    r.points.clear();
    r.samples.clear();
    r.lengths.clear();
    r.ease = Ease::Unset;
    r.loop_type = LoopType::Restart;
    r.rotate_mode = RotateMode::Shortest;
    r.path_type = PathType::Linear;
    r.axis = Axis::X;
    r.complete = r.captured = r.relative = r.has_target = r.backwards = false;
    r.auto_kill = true;
    r.loops = 1;
    r.completed_loops = 0;
    r.elapsed = 0;
    r.from = r.to = r.end = Vec4(0);
    r.q_from = r.q_to = Quat(1, 0, 0, 0);
    free_.push_back(index);
    return true;
  });
}

// Matches live tweens by the target's slot id. Raising busy_ keeps ended records in order_ until
// the loop is over; tweens appended meanwhile lie past count and are left alone.
int TweenSystem::kill_tweens(const Object& target, bool complete) {
  int killed = 0;
  const SlotId id = target.slot_id();
  ++busy_;
  const std::size_t count = order_.size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t index = order_[i];
    Record& r = *records_[index];
    if (!r.alive || !r.has_target || r.target.id() != id) continue;
    handle_of(index).kill(complete);
    ++killed;
  }
  --busy_;
  if (has_dead_ && busy_ == 0) release_dead();
  return killed;
}

// The same walk as kill_tweens without the target test, so value tweens are killed too.
int TweenSystem::kill_all(bool complete) {
  int killed = 0;
  ++busy_;
  const std::size_t count = order_.size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t index = order_[i];
    if (!records_[index]->alive) continue;
    handle_of(index).kill(complete);
    ++killed;
  }
  --busy_;
  if (has_dead_ && busy_ == 0) release_dead();
  return killed;
}

// order_ can still hold ended records while busy_ is above 0, so its size may be too high.
std::size_t TweenSystem::active_count() const noexcept {
  std::size_t n = 0;
  for (std::uint32_t index : order_)
    if (records_[index]->alive) ++n;
  return n;
}

}  // namespace platform
