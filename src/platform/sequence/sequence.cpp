/*
 * Drives coroutine sequences and timed calls for one scene. An awaiter writes a WaitState into the
 * coroutine's promise, and the run_* phase methods walk the order lists and resume each idle
 * sequence whose wait is met. The scene has to advance the time and pass counters before running a
 * phase, because waits are compared against them. Handles pair a slot index with a generation, so
 * one to an ended sequence or call no longer matches. Ended entries stay in the order lists until
 * compact() runs, which depth_ holds back while it is above zero.
 */
#include "platform/sequence/sequence.hpp"

#include <algorithm>
#include <cassert>

#include "platform/log/log.hpp"
#include "platform/scene/slots.hpp"

namespace platform {
namespace {

// Not owned: the scene sets it, and the scheduler's destructor clears it if it still points there.
Scheduler* g_current = nullptr;

// Game time is a sum of frame times; a wait that should end on a frame may miss it by rounding.
constexpr double kTimeEpsilon = 1e-6;

Scheduler& scheduler() {
  assert(g_current && "No scheduler: sequences run inside a Scene");
  return *g_current;
}

}  // namespace

// --- awaiters --------------------------------------------------------------------------------

void WaitAwaiter::await_suspend(Sequence::Handle h) noexcept {
  Scheduler& s = scheduler();
  WaitState w = state;
  switch (w.kind) {
    case WaitKind::Seconds:
      // wait_seconds() stored a duration in `until`; adding the current game time makes it a
      // deadline. With 0.5 stored at time 2.0, the sequence is due at 2.5.
      w.until += s.time();
      w.serial = s.frame_pass();
      break;
    case WaitKind::NextFrame: w.serial = s.frame_pass(); break;
    case WaitKind::EndOfFrame: w.serial = s.end_of_frame_pass(); break;
    case WaitKind::PhysicsTick: w.serial = s.tick_pass(); break;
    case WaitKind::None:
    case WaitKind::Sequence: break;
  }
  h.promise().wait = w;
}

WaitAwaiter wait_seconds(float seconds) {
  return {WaitState{WaitKind::Seconds, static_cast<double>(seconds), 0, {}}};
}
WaitAwaiter next_frame() { return {WaitState{WaitKind::NextFrame, 0, 0, {}}}; }
WaitAwaiter end_of_frame() { return {WaitState{WaitKind::EndOfFrame, 0, 0, {}}}; }
WaitAwaiter next_physics_tick() { return {WaitState{WaitKind::PhysicsTick, 0, 0, {}}}; }

// An empty or stale handle, or a target already asked to stop, counts as finished, so the waiting
// sequence goes on without suspending.
bool SequenceWaitAwaiter::await_ready() const noexcept {
  return !g_current || !g_current->running(target);
}

void SequenceWaitAwaiter::await_suspend(Sequence::Handle h) noexcept {
  h.promise().wait = WaitState{WaitKind::Sequence, 0, 0, target};
}

SequenceWaitAwaiter wait_for(SequenceHandle target) { return {target}; }

// --- scheduler -------------------------------------------------------------------------------

Scheduler::~Scheduler() {
  // Runs before g_current is reset, so destructors of locals in the coroutine frames can still
  // reach this scheduler.
  clear();
  if (g_current == this) g_current = nullptr;
}

Scheduler* Scheduler::current() noexcept { return g_current; }
void Scheduler::set_current(Scheduler* scheduler) noexcept { g_current = scheduler; }

SequenceHandle Scheduler::start(Sequence sequence, Behaviour* owner) {
  Sequence::Handle h = sequence.release();
  // A moved-from Sequence holds no coroutine; the caller gets an empty handle.
  if (!h) return {};
  const std::uint32_t index = take_slot(records_, free_);
  Record& r = records_[index];
  r = Record{h, owner, next_generation(next_generation_), false, false};
  order_.push_back(index);
  // Taken before resume(), which may grow records_ and leave `r` dangling. The sequence may also
  // finish in that first run, so the returned handle can already be stale.
  SequenceHandle handle{index, r.generation};
  resume(index);  // runs synchronously up to the first wait
  return handle;
}

// True for suspended sequences too, unlike Record::running, which is set only while the coroutine
// is on the stack.
bool Scheduler::running(SequenceHandle handle) const noexcept {
  if (handle.empty() || handle.index >= records_.size()) return false;
  const Record& r = records_[handle.index];
  return r.generation == handle.generation && r.coroutine && !r.stop_requested;
}

std::size_t Scheduler::live_count() const noexcept {
  return static_cast<std::size_t>(
      std::count_if(records_.begin(), records_.end(),
                    [](const Record& r) { return r.coroutine && !r.stop_requested; }));
}

void Scheduler::resume(std::uint32_t index) {
  ++depth_;
  records_[index].running = true;
  // resume() may start, stop or finish other sequences and grow records_: re-read by index.
  Sequence::Handle h = records_[index].coroutine;
  h.promise().wait = {};
  h.resume();
  records_[index].running = false;
  --depth_;
  if (h.done() || records_[index].stop_requested) finish(index);
  if (depth_ == 0 && dirty_) compact();
}

void Scheduler::finish(std::uint32_t index) {
  Record& r = records_[index];
  if (!r.coroutine) return;
  // Saved before the generation is cleared, since waiters hold this old handle as their target.
  SequenceHandle handle{index, r.generation};
  r.coroutine.destroy();
  r.coroutine = {};
  r.owner = nullptr;
  r.generation = 0;
  free_.push_back(index);
  dirty_ = true;
  wake_waiters_of(handle);
}

// Waiters resume at once inside finish(), not in a later phase. If one finishes in turn, its own
// waiters are woken by recursion.
void Scheduler::wake_waiters_of(SequenceHandle target) {
  for (std::size_t i = 0; i < order_.size(); ++i) {
    const std::uint32_t index = order_[i];
    Record& r = records_[index];
    if (!r.coroutine || r.running || r.stop_requested) continue;
    const WaitState& w = r.coroutine.promise().wait;
    if (w.kind == WaitKind::Sequence && w.target == target) resume(index);
  }
}

void Scheduler::stop(SequenceHandle handle) {
  // Makes a second stop, or one through a stale handle, do nothing.
  if (!running(handle)) return;
  Record& r = records_[handle.index];
  if (r.running) {
    // It is on the stack right now; resume() ends it when it reaches its next wait.
    r.stop_requested = true;
    return;
  }
  finish(handle.index);
  if (depth_ == 0 && dirty_) compact();
}

void Scheduler::stop_owned_by(const Behaviour* owner) {
  // No compaction while walking: it would close the gap under the walk, and the owner's next
  // sequence would slip past and outlive it.
  ++depth_;
  for (std::size_t i = 0; i < order_.size(); ++i) {
    const std::uint32_t index = order_[i];
    Record& r = records_[index];
    if (r.coroutine && r.owner == owner) stop(SequenceHandle{index, r.generation});
  }
  --depth_;
  if (depth_ == 0 && dirty_) compact();
}

template <class Pred>
void Scheduler::resume_where(Pred pred) {
  // Sequences started during this pass are appended and checked too; their waits carry this
  // pass's serial, so they are not resumed until a later pass.
  for (std::size_t i = 0; i < order_.size(); ++i) {
    const std::uint32_t index = order_[i];
    Record& r = records_[index];
    if (!r.coroutine || r.running || r.stop_requested) continue;
    if (pred(r.coroutine.promise().wait)) resume(index);
  }
}

// Needs begin_physics_tick() first: a wait begun in pass 5 has serial 5 and resumes once
// tick_pass_ is 6.
void Scheduler::run_physics_tick_waits() {
  resume_where(
      [&](const WaitState& w) { return w.kind == WaitKind::PhysicsTick && w.serial < tick_pass_; });
}

void Scheduler::run_frame_waits() {
  resume_where([&](const WaitState& w) {
    // Keeps wait_seconds(0) from resuming in the pass that began it, although its deadline is
    // already reached.
    if (w.serial >= frame_pass_) return false;
    if (w.kind == WaitKind::NextFrame) return true;
    return w.kind == WaitKind::Seconds && time_ + kTimeEpsilon >= w.until;
  });
}

void Scheduler::run_end_of_frame_waits() {
  // This phase has no begin method and advances its counter here. A wait begun earlier in the
  // frame has serial 4 and resumes in pass 5; one begun during pass 5 waits for the next frame.
  ++eof_pass_;
  resume_where(
      [&](const WaitState& w) { return w.kind == WaitKind::EndOfFrame && w.serial < eof_pass_; });
}

// One dirty_ flag serves both lists: a record is dead without a coroutine, a call with generation
// 0.
void Scheduler::compact() {
  dirty_ = false;
  std::erase_if(order_, [&](std::uint32_t index) { return !records_[index].coroutine; });
  std::erase_if(call_order_, [&](std::uint32_t index) { return calls_[index].generation == 0; });
}

// --- timed calls -----------------------------------------------------------------------------

TimedCallHandle Scheduler::invoke(std::function<void()> fn, Behaviour* owner, double due,
                                  double period) {
  const std::uint32_t index = take_slot(calls_, free_calls_);
  calls_[index] =
      Call{std::move(fn), owner, due, period, frame_pass_, next_generation(next_generation_)};
  call_order_.push_back(index);
  return {index, calls_[index].generation};
}

void Scheduler::cancel(TimedCallHandle handle) {
  if (handle.empty() || handle.index >= calls_.size()) return;
  Call& c = calls_[handle.index];
  // The slot may hold a newer call by now, which an old handle must not cancel.
  if (c.generation != handle.generation) return;
  c = Call{};
  free_calls_.push_back(handle.index);
  dirty_ = true;
  if (depth_ == 0) compact();
}

void Scheduler::cancel_owned_by(const Behaviour* owner) {
  ++depth_;  // as above: cancel() would compact the list being walked
  for (std::size_t i = 0; i < call_order_.size(); ++i) {
    const std::uint32_t index = call_order_[i];
    Call& c = calls_[index];
    if (c.generation != 0 && c.owner == owner) cancel({index, c.generation});
  }
  --depth_;
  if (depth_ == 0 && dirty_) compact();
}

// A one-shot call is cleared before its function runs, so it no longer counts from inside that
// function.
bool Scheduler::invoking(const Behaviour* owner) const noexcept {
  return std::any_of(calls_.begin(), calls_.end(),
                     [&](const Call& c) { return c.generation != 0 && c.owner == owner; });
}

void Scheduler::run_timed_calls() {
  ++depth_;  // a call may cancel others or add new ones: no compaction while walking
  for (std::size_t i = 0; i < call_order_.size(); ++i) {
    const std::uint32_t index = call_order_[i];
    if (calls_[index].generation == 0) continue;
    if (calls_[index].serial >= frame_pass_) continue;  // added during this pass
    if (time_ + kTimeEpsilon < calls_[index].due) continue;
    // Copy: the call may cancel itself, which clears the stored function mid-call.
    std::function<void()> fn = calls_[index].fn;
    if (calls_[index].period > 0) {
      // Steps from the old due time, not from time_, so late frames add no drift. With due 1.0 and
      // period 0.5 at time 2.2, due becomes 1.5 and the backlog is worked off step by step.
      calls_[index].due += calls_[index].period;
    } else {
      // Freed before fn() runs, so the function can schedule itself again; the new call carries
      // this pass's serial and waits for a later one.
      calls_[index] = Call{};
      free_calls_.push_back(index);
      dirty_ = true;
    }
    fn();
  }
  --depth_;
  if (depth_ == 0 && dirty_) compact();
}

// Wakes no waiters, unlike finish(). Call it only when no sequence is on the stack, as destroying
// a coroutine that is not suspended is undefined. next_generation_ keeps counting, so older
// handles do not match sequences started afterwards.
void Scheduler::clear() {
  for (Record& r : records_) {
    if (r.coroutine) r.coroutine.destroy();
    r = Record{};
  }
  records_.clear();
  free_.clear();
  order_.clear();
  calls_.clear();
  free_calls_.clear();
  call_order_.clear();
}

}  // namespace platform
