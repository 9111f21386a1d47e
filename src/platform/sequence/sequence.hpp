#pragma once
// Timed sequences: C++20 coroutines owned by a behaviour. A sequence runs synchronously up to its
// first wait, then resumes in the frame phase its wait names:
//
//   co_await wait_seconds(s);      frame tick phase of the first frame whose game time >= now + s
//                                  (wait_seconds(0) is the next frame)
//   co_await next_frame();         frame tick phase of the next frame
//   co_await end_of_frame();       end of this frame, after rendering
//   co_await next_physics_tick();  the next physics tick, after every fixed_update
//   co_await wait_for(handle);     as soon as that sequence finishes or is stopped
//
// Destroying or deactivating the owner's object ends its sequences without running the rest.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <new>
#include <vector>

#include "platform/memory/small_blocks.hpp"

namespace platform {

class Behaviour;

struct SequenceHandle {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0: no sequence
  [[nodiscard]] bool empty() const noexcept { return generation == 0; }
  friend bool operator==(const SequenceHandle&, const SequenceHandle&) = default;
};

struct TimedCallHandle {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0: no call
  [[nodiscard]] bool empty() const noexcept { return generation == 0; }
};

enum class WaitKind : std::uint8_t { None, Seconds, NextFrame, EndOfFrame, PhysicsTick, Sequence };

struct WaitState {
  WaitKind kind = WaitKind::None;
  double until = 0;           // Seconds: the game time to reach
  std::uint64_t serial = 0;   // the phase pass counter when the wait began
  SequenceHandle target;      // Sequence: what to wait for
};

class Sequence {
 public:
  // Sequences start and end all the time: their frames are recycled by size.
  struct promise_type : RecycledMemory {
    WaitState wait;
    Sequence get_return_object() noexcept {
      return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    // Game logic does not throw; an escaped exception is a bug worth stopping for.
    void unhandled_exception() noexcept { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence(Sequence&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Sequence& operator=(Sequence&&) = delete;
  Sequence(const Sequence&) = delete;
  ~Sequence() {
    if (handle_) handle_.destroy();
  }

  // Hands the coroutine to the scheduler.
  [[nodiscard]] Handle release() noexcept {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

 private:
  explicit Sequence(Handle h) noexcept : handle_(h) {}
  Handle handle_;
};

// The awaitable waits. Each records what it waits for in the coroutine's promise.
struct WaitAwaiter {
  WaitState state;
  [[nodiscard]] bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) noexcept;
  void await_resume() const noexcept {}
};

[[nodiscard]] WaitAwaiter wait_seconds(float seconds);
[[nodiscard]] WaitAwaiter next_frame();
[[nodiscard]] WaitAwaiter end_of_frame();
[[nodiscard]] WaitAwaiter next_physics_tick();

struct SequenceWaitAwaiter {
  SequenceHandle target;
  [[nodiscard]] bool await_ready() const noexcept;
  void await_suspend(Sequence::Handle h) noexcept;
  void await_resume() const noexcept {}
};
[[nodiscard]] SequenceWaitAwaiter wait_for(SequenceHandle target);

// Runs every live sequence and timed call of the scene. The scene drives it phase by phase.
class Scheduler {
 public:
  Scheduler() = default;
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;
  ~Scheduler();

  [[nodiscard]] static Scheduler* current() noexcept;
  static void set_current(Scheduler* scheduler) noexcept;

  // --- sequences -----------------------------------------------------------------------------
  SequenceHandle start(Sequence sequence, Behaviour* owner);
  // Ends the sequence without running the rest. A sequence that stops itself ends at its next
  // wait.
  void stop(SequenceHandle handle);
  void stop_owned_by(const Behaviour* owner);
  [[nodiscard]] bool running(SequenceHandle handle) const noexcept;
  [[nodiscard]] std::size_t live_count() const noexcept;

  // --- timed calls ---------------------------------------------------------------------------
  TimedCallHandle invoke(std::function<void()> fn, Behaviour* owner, double due, double period);
  void cancel(TimedCallHandle handle);
  void cancel_owned_by(const Behaviour* owner);
  [[nodiscard]] bool invoking(const Behaviour* owner) const noexcept;

  // --- phases (called by the scene) ----------------------------------------------------------
  void set_time(double game_time) noexcept { time_ = game_time; }
  [[nodiscard]] double time() const noexcept { return time_; }
  // A physics tick or a frame tick phase begins; waits begun from here on belong to it.
  void begin_physics_tick() noexcept { ++tick_pass_; }
  void begin_frame_tick() noexcept { ++frame_pass_; }
  void run_physics_tick_waits();
  void run_frame_waits();
  void run_timed_calls();
  void run_end_of_frame_waits();
  // Ends everything at once (scene teardown).
  void clear();

  // Pass counters; a wait begun during pass n resumes in a later pass.
  [[nodiscard]] std::uint64_t frame_pass() const noexcept { return frame_pass_; }
  [[nodiscard]] std::uint64_t tick_pass() const noexcept { return tick_pass_; }
  [[nodiscard]] std::uint64_t end_of_frame_pass() const noexcept { return eof_pass_; }

 private:
  struct Record {
    Sequence::Handle coroutine;
    Behaviour* owner = nullptr;
    std::uint32_t generation = 0;
    bool running = false;          // inside resume(): must not be destroyed now
    bool stop_requested = false;
  };
  struct Call {
    std::function<void()> fn;
    Behaviour* owner = nullptr;
    double due = 0;
    double period = 0;  // 0: runs once
    std::uint64_t serial = 0;
    std::uint32_t generation = 0;
  };

  void resume(std::uint32_t index);
  void finish(std::uint32_t index);
  void wake_waiters_of(SequenceHandle target);
  template <class Pred>
  void resume_where(Pred pred);
  void compact();

  std::vector<Record> records_;
  std::vector<std::uint32_t> free_;
  std::vector<std::uint32_t> order_;  // live record indices in start order
  std::vector<Call> calls_;
  std::vector<std::uint32_t> free_calls_;
  std::vector<std::uint32_t> call_order_;
  std::uint32_t next_generation_ = 1;
  int depth_ = 0;  // nesting of resume(); compaction waits until it is 0
  bool dirty_ = false;

  double time_ = 0;
  std::uint64_t frame_pass_ = 0;
  std::uint64_t tick_pass_ = 0;
  std::uint64_t eof_pass_ = 0;
};

}  // namespace platform
