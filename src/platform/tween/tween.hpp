#pragma once
// Tweens: a value driven from a start to an end over a duration, on frame ticks.
//
//   platform::tween::move(cube, end, 0.5f).set_ease(Ease::InOutQuad).on_complete([] { ... });
//
// Timing: a tween made (or restarted) during frame N first advances in frame N + 1, and lands
// exactly on its end value in the first frame whose game time reaches the game time of frame N
// plus its duration (with the 1e-6 s slack wait_seconds allows), so it lands on the very frame a
// wait_seconds(duration) started at the same moment resumes. It lands once: the last on_update
// runs with the end value in place, then on_complete, once. Tweens advance by game time, so a
// capped long frame advances them by the capped length. Tweens advance after the frame's
// sequences: a sequence that waited a tween's duration and then moves the object itself must
// end the tween first (kill(true)), or its last step writes over the move later that frame.
//
// Start values of object tweens are read when the tween first advances, so code that places the
// object in the same frame is respected. A tween with no easing set plays ease-out quadratic.
// A tween whose target (or linked object) is destroyed dies silently: no callback runs.
// kill_tweens(target) stops every tween of a target where it is, without completing it.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/math/math.hpp"
#include "platform/memory/inline_function.hpp"
#include "platform/scene/object.hpp"
#include "platform/scene/ref.hpp"
#include "platform/scene/scene.hpp"
#include "platform/tween/ease.hpp"

namespace platform {

class UiRect;
class TweenSystem;

// What a tween calls back. Their captures are kept in place, so a tween made with a few refs,
// points and a pointer or two allocates nothing.
using TweenCallback = InlineFunction<void(), 48>;
template <class T>
using TweenValueFn = InlineFunction<void(T), 48>;

enum class LoopType : std::uint8_t {
  Restart,      // every loop runs from the start to the end again
  Incremental,  // every loop continues from where the last one ended
  Yoyo,         // every other loop plays backwards
};

enum class RotateMode : std::uint8_t {
  Shortest,  // the shortest way between the start and end orientations
  Euler,     // the Euler angles themselves are tweened: (0, 360, 0) is one full turn
};

enum class PathType : std::uint8_t {
  Linear,      // straight segments between the points
  CatmullRom,  // a smooth curve through the points, sampled `resolution` times per segment
};

// A weak handle to a tween: every call on a tween that has ended (killed, or completed and not
// kept), or that belonged to an earlier scene, does nothing. Setters return the handle so a tween
// is set up in one expression.
class TweenHandle {
 public:
  TweenHandle() = default;

  // Alive: playing, paused, or completed and kept (auto kill off).
  [[nodiscard]] bool active() const noexcept;
  [[nodiscard]] bool playing() const noexcept;
  [[nodiscard]] bool complete() const noexcept;
  [[nodiscard]] float duration() const noexcept;  // of one loop [s]
  [[nodiscard]] float elapsed() const noexcept;   // into the current loop [s]
  [[nodiscard]] int completed_loops() const noexcept;

  // The set-up calls below take effect if made before the tween first advances.
  TweenHandle& set_ease(Ease ease);
  // `loops` runs in all; -1 loops forever.
  TweenHandle& set_loops(int loops, LoopType type = LoopType::Restart);
  // The end is an offset from the start value.
  TweenHandle& set_relative(bool relative = true);
  // Ties a value tween to an object: it dies with it and kill_tweens(object) stops it.
  TweenHandle& set_target(Object& link);
  // Off: a completed tween is kept (paused at its end) so it can be restarted: a prepared tween.
  TweenHandle& set_auto_kill(bool auto_kill);
  // Paused tweens do not advance until play().
  TweenHandle& set_paused(bool paused);
  // After every advance, the new value in place.
  TweenHandle& on_update(TweenCallback fn);
  // Once, after the last loop lands.
  TweenHandle& on_complete(TweenCallback fn);

  void pause();
  void play();
  // Back to the first loop's start value, and playing; it advances from the next frame on.
  void restart();
  // Ends the tween. With `complete`, it first jumps to its end and runs on_complete.
  void kill(bool complete = false);

  friend bool operator==(const TweenHandle&, const TweenHandle&) = default;

 private:
  friend class TweenSystem;
  TweenHandle(TweenSystem* system, std::uint32_t index, std::uint32_t generation)
      : system_(system), index_(index), generation_(generation) {}
  TweenSystem* system_ = nullptr;
  std::uint32_t index_ = 0;
  std::uint32_t generation_ = 0;
};

// What a tween drives.
enum class TweenKind : std::uint8_t {
  Position,
  LocalPosition,
  PositionAxis,
  LocalPositionAxis,
  LocalRotation,
  LocalScale,
  AnchoredPosition,
  Path,
  Float,
  Vector2,
  Vector3,
};

// The scene's tweens; add it with scene.add_system<TweenSystem>(). Tweens advance in the frame
// step, in the order they were made.
class TweenSystem final : public FrameSystem {
 public:
  TweenSystem();
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;
  ~TweenSystem() override;

  // The system of the running scene, or none.
  [[nodiscard]] static TweenSystem* current() noexcept;

  void frame_step(float frame_time) override;

  // Stops the tweens of `target` (and the value tweens linked to it). Returns how many.
  int kill_tweens(const Object& target, bool complete = false);
  int kill_all(bool complete = false);
  [[nodiscard]] std::size_t active_count() const noexcept;

  // --- making tweens (the free functions in platform::tween call these) -----------------------
  struct Target {
    Ref<Object> object;
    Ref<UiRect> rect;
  };
  // A value tween's callback as the system keeps it: room for a TweenValueFn wrapped.
  using ValueFn = InlineFunction<void(Vec4), 64>;
  TweenHandle make(TweenKind kind, Target target, Vec4 end, float duration, Axis axis = Axis::X);
  TweenHandle make_rotation(Object& target, Vec3 end_euler, float duration, RotateMode mode);
  TweenHandle make_path(Object& target, std::span<const Vec3> points, float duration, PathType type,
                        int resolution);
  TweenHandle make_value(TweenKind kind, Vec4 from, Vec4 to, float duration, ValueFn on_value);

 private:
  friend class TweenHandle;
  struct Record;

  Record* live(std::uint32_t index, std::uint32_t generation) noexcept;
  // The record behind a handle, if the handle belongs to the running system and is alive.
  static Record* live_of(const TweenHandle& handle) noexcept;
  const Record* live(std::uint32_t index, std::uint32_t generation) const noexcept;
  std::uint32_t acquire();
  TweenHandle handle_of(std::uint32_t index);
  void advance(Record& r, double dt, std::int64_t frame);
  bool target_alive(const Record& r) const noexcept;
  void capture(Record& r);
  [[nodiscard]] Vec4 value_at(const Record& r, float eased) const;
  void apply(Record& r, float eased);
  void apply_end(Record& r);
  void write(Record& r, Vec4 value, Quat rotation);
  // Runs a stored callback; false when the tween died inside it.
  bool call(Record& r, TweenCallback Record::*slot);
  bool finish(Record& r);
  void rewind(Record& r);
  void end(Record& r);
  void release_dead();

  // Boxed so a record stays put while its own callback adds tweens and the list grows.
  std::vector<std::unique_ptr<Record>> records_;
  std::vector<std::uint32_t> free_;
  std::vector<std::uint32_t> order_;  // live records in the order they were made
  double last_time_ = 0;              // game time of the last frame step
  bool stepped_ = false;
  int busy_ = 0;  // inside a pass over order_: dead records wait to be recycled
  bool has_dead_ = false;
};

namespace tween {

// World position to `end`.
TweenHandle move(Object& target, Vec3 end, float duration);
TweenHandle local_move(Object& target, Vec3 end, float duration);
// One world (or local) coordinate; the others stay free for other code to change meanwhile.
TweenHandle move_axis(Object& target, Axis axis, float end, float duration);
TweenHandle local_move_axis(Object& target, Axis axis, float end, float duration);
// Local rotation to the Euler angles `end` (degrees), the shortest way unless told otherwise.
TweenHandle local_rotate(Object& target, Vec3 end, float duration,
                         RotateMode mode = RotateMode::Shortest);
TweenHandle scale(Object& target, Vec3 end, float duration);
TweenHandle scale(Object& target, float end, float duration);
TweenHandle anchored_position(UiRect& target, Vec2 end, float duration);
// Through the world points, from wherever the object is when the tween starts, at an even speed.
TweenHandle path(Object& target, std::span<const Vec3> points, float duration,
                 PathType type = PathType::Linear, int resolution = 10);
// A plain value handed to `on_value` on every advance. Link it to an object with set_target when
// the callback touches one.
TweenHandle value(float from, float to, float duration, TweenValueFn<float> on_value);
TweenHandle value(Vec2 from, Vec2 to, float duration, TweenValueFn<Vec2> on_value);
TweenHandle value(Vec3 from, Vec3 to, float duration, TweenValueFn<Vec3> on_value);

// Stops every tween of `target` without completing it. Returns how many.
int kill_tweens(const Object& target, bool complete = false);

}  // namespace tween
}  // namespace platform
