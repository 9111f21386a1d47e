#include "platform/tween/tween.hpp"

#include <algorithm>
#include <cassert>

#include "platform/log/log.hpp"
#include "platform/scene/slots.hpp"
#include "platform/time/clock.hpp"
#include "platform/ui/ui_rect.hpp"

namespace platform {
namespace {

TweenSystem* g_tweens = nullptr;

// Generations are never reused, not even by the next scene's system, so a handle kept across a
// scene reload can never reach a stranger.
std::uint32_t g_next_generation = 1;

// The scheduler's slack for wait_seconds, so the two agree on the frame.
constexpr double kTimeSlack = 1e-6;

Vec3 xyz(Vec4 v) { return {v.x, v.y, v.z}; }
Vec4 v4(Vec3 v) { return {v.x, v.y, v.z, 0}; }
Vec4 v4(Vec2 v) { return {v.x, v.y, 0, 0}; }

Vec3 catmull_rom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
  const float t2 = t * t, t3 = t2 * t;
  return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                 (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

}  // namespace

struct TweenSystem::Record {
  std::uint32_t generation = 0;
  TweenKind kind = TweenKind::Float;
  Ease ease = Ease::Unset;
  LoopType loop_type = LoopType::Restart;
  RotateMode rotate_mode = RotateMode::Shortest;
  PathType path_type = PathType::Linear;
  Axis axis = Axis::X;
  bool alive = false;
  bool playing = false;
  bool complete = false;
  bool captured = false;  // start values read
  bool auto_kill = true;
  bool relative = false;
  bool has_target = false;
  bool backwards = false;  // a yoyo loop on its way back
  int loops = 1;           // < 0: forever
  int completed_loops = 0;
  int resolution = 10;
  std::int64_t hold_frame = 0;  // made or restarted in this frame: first advance is the next
  float duration = 0;
  double elapsed = 0;  // double: 1/60 s steps must add up to the duration exactly enough

  Ref<Object> target;
  Ref<UiRect> rect;
  Vec4 end{0};          // as given (an offset when relative)
  Vec4 from{0}, to{0};  // this loop's ends
  Vec4 first_from{0}, first_to{0};
  Quat q_from{1, 0, 0, 0}, q_to{1, 0, 0, 0};
  Quat q_first_from{1, 0, 0, 0}, q_first_to{1, 0, 0, 0};
  std::vector<Vec3> points;    // path points as given
  std::vector<Vec3> samples;   // the path from the start, as a polyline
  std::vector<float> lengths;  // distance along the polyline at each sample
  Vec3 path_shift{0};          // incremental path loops move the whole path

  std::function<void(Vec4)> on_value;
  std::function<void()> on_update;
  std::function<void()> on_complete;
};

// --- handle ----------------------------------------------------------------------------------

bool TweenHandle::active() const noexcept {
  return system_ && system_ == TweenSystem::current() &&
         system_->live(index_, generation_) != nullptr;
}
bool TweenHandle::playing() const noexcept {
  const auto* r = TweenSystem::live_of(*this);
  return r && r->playing;
}
bool TweenHandle::complete() const noexcept {
  const auto* r = TweenSystem::live_of(*this);
  return r && r->complete;
}
float TweenHandle::duration() const noexcept {
  const auto* r = TweenSystem::live_of(*this);
  return r ? r->duration : 0;
}
float TweenHandle::elapsed() const noexcept {
  const auto* r = TweenSystem::live_of(*this);
  return r ? static_cast<float>(r->elapsed) : 0;
}
int TweenHandle::completed_loops() const noexcept {
  const auto* r = TweenSystem::live_of(*this);
  return r ? r->completed_loops : 0;
}

TweenHandle& TweenHandle::set_ease(Ease ease) {
  if (auto* r = TweenSystem::live_of(*this)) r->ease = ease;
  return *this;
}
TweenHandle& TweenHandle::set_loops(int loops, LoopType type) {
  if (auto* r = TweenSystem::live_of(*this)) {
    r->loops = loops < 0 ? -1 : std::max(1, loops);
    r->loop_type = type;
  }
  return *this;
}
TweenHandle& TweenHandle::set_relative(bool relative) {
  if (auto* r = TweenSystem::live_of(*this)) r->relative = relative;
  return *this;
}
TweenHandle& TweenHandle::set_target(Object& link) {
  if (auto* r = TweenSystem::live_of(*this)) {
    r->target = Ref<Object>(link);
    r->has_target = true;
  }
  return *this;
}
TweenHandle& TweenHandle::set_auto_kill(bool auto_kill) {
  if (auto* r = TweenSystem::live_of(*this)) r->auto_kill = auto_kill;
  return *this;
}
TweenHandle& TweenHandle::set_paused(bool paused) {
  if (paused)
    pause();
  else
    play();
  return *this;
}
TweenHandle& TweenHandle::on_update(std::function<void()> fn) {
  if (auto* r = TweenSystem::live_of(*this)) r->on_update = std::move(fn);
  return *this;
}
TweenHandle& TweenHandle::on_complete(std::function<void()> fn) {
  if (auto* r = TweenSystem::live_of(*this)) r->on_complete = std::move(fn);
  return *this;
}

void TweenHandle::pause() {
  if (auto* r = TweenSystem::live_of(*this)) r->playing = false;
}
void TweenHandle::play() {
  if (auto* r = TweenSystem::live_of(*this))
    if (!r->complete) r->playing = true;
}

void TweenHandle::restart() {
  auto* r = TweenSystem::live_of(*this);
  if (!r) return;
  if (!system_->target_alive(*r)) {
    system_->end(*r);
    return;
  }
  r->elapsed = 0;
  r->completed_loops = 0;
  r->complete = false;
  r->playing = true;
  r->hold_frame = frame_count();
  if (r->captured) system_->rewind(*r);
}

void TweenHandle::kill(bool complete) {
  auto* r = TweenSystem::live_of(*this);
  if (!r) return;
  if (complete && system_->target_alive(*r)) {
    if (!r->captured) system_->capture(*r);
    // Jump to where the last loop would end.
    if (r->loops > 0)
      while (r->completed_loops < r->loops - 1) {
        ++r->completed_loops;
        if (r->loop_type == LoopType::Incremental) {
          const Vec4 shift = r->to - r->from;
          r->from = r->to;
          r->to += shift;
          const Quat delta = r->q_to * glm::inverse(r->q_from);
          r->q_from = r->q_to;
          r->q_to = glm::normalize(delta * r->q_to);
          if (!r->samples.empty()) r->path_shift += r->samples.back() - r->samples.front();
        } else if (r->loop_type == LoopType::Yoyo) {
          r->backwards = !r->backwards;
        }
      }
    system_->apply_end(*r);
    if (!system_->live(index_, generation_)) return;
    r->complete = true;
    r->playing = false;
    if (!system_->call(*r, &TweenSystem::Record::on_complete)) return;
  }
  system_->end(*r);
}

// --- system ----------------------------------------------------------------------------------

TweenSystem::TweenSystem() {
  assert(!g_tweens && "Only one TweenSystem may exist at a time: add it once per scene");
  g_tweens = this;
}

TweenSystem::~TweenSystem() {
  if (g_tweens == this) g_tweens = nullptr;
}

TweenSystem* TweenSystem::current() noexcept { return g_tweens; }

TweenSystem::Record* TweenSystem::live(std::uint32_t index, std::uint32_t generation) noexcept {
  if (index >= records_.size()) return nullptr;
  Record& r = *records_[index];
  return r.alive && r.generation == generation ? &r : nullptr;
}

const TweenSystem::Record* TweenSystem::live(std::uint32_t index,
                                             std::uint32_t generation) const noexcept {
  if (index >= records_.size()) return nullptr;
  const Record& r = *records_[index];
  return r.alive && r.generation == generation ? &r : nullptr;
}

std::uint32_t TweenSystem::acquire() {
  const std::uint32_t index = take_slot(records_, free_);
  if (!records_[index]) records_[index] = std::make_unique<Record>();
  Record& r = *records_[index];
  r.generation = next_generation(g_next_generation);
  r.alive = true;
  r.playing = true;
  r.hold_frame = frame_count();
  order_.push_back(index);
  return index;
}

TweenSystem::Record* TweenSystem::live_of(const TweenHandle& handle) noexcept {
  TweenSystem* s = handle.system_;
  return s && s == current() ? s->live(handle.index_, handle.generation_) : nullptr;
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
  r.duration = std::max(0.0f, duration);
  return handle_of(index);
}

TweenHandle TweenSystem::make_rotation(Object& target, Vec3 end_euler, float duration,
                                       RotateMode mode) {
  TweenHandle h =
      make(TweenKind::LocalRotation, {Ref<Object>(target), {}}, v4(end_euler), duration);
  records_[h.index_]->rotate_mode = mode;
  return h;
}

TweenHandle TweenSystem::make_path(Object& target, std::span<const Vec3> points, float duration,
                                   PathType type, int resolution) {
  TweenHandle h = make(TweenKind::Path, {Ref<Object>(target), {}}, Vec4(0), duration);
  Record& r = *records_[h.index_];
  r.points.assign(points.begin(), points.end());
  r.path_type = type;
  r.resolution = std::max(1, resolution);
  return h;
}

TweenHandle TweenSystem::make_value(TweenKind kind, Vec4 from, Vec4 to, float duration,
                                    std::function<void(Vec4)> on_value) {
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

bool TweenSystem::target_alive(const Record& r) const noexcept {
  if (!r.has_target) return true;
  // An object destroyed this frame is still in memory until the frame ends; a tween on it is
  // already over.
  const Object* o = r.target.get();
  if (!o || o->destroy_pending()) return false;
  return r.kind != TweenKind::AnchoredPosition || r.rect.get() != nullptr;
}

void TweenSystem::capture(Record& r) {
  Object* o = r.target.get();
  if (!o && r.kind != TweenKind::Float && r.kind != TweenKind::Vector2 &&
      r.kind != TweenKind::Vector3)
    return;
  const auto axis = static_cast<int>(r.axis);
  switch (r.kind) {
    case TweenKind::Position: r.from = v4(o->position()); break;
    case TweenKind::LocalPosition: r.from = v4(o->local_position()); break;
    case TweenKind::PositionAxis: r.from = Vec4(o->position()[axis], 0, 0, 0); break;
    case TweenKind::LocalPositionAxis: r.from = Vec4(o->local_position()[axis], 0, 0, 0); break;
    case TweenKind::LocalScale: r.from = v4(o->local_scale()); break;
    case TweenKind::AnchoredPosition:
      if (const UiRect* rect = r.rect.get()) r.from = v4(rect->anchored_position);
      break;
    case TweenKind::LocalRotation:
      if (r.rotate_mode == RotateMode::Shortest) {
        r.q_from = o->local_rotation();
        const Quat end = quat_from_euler(xyz(r.end));
        r.q_to = r.relative ? glm::normalize(r.q_from * end) : end;
      } else {
        r.from = v4(o->local_euler_angles());
      }
      break;
    case TweenKind::Path: {
      r.samples.clear();
      r.lengths.clear();
      r.samples.push_back(o->position());
      const Vec3 start = o->position();
      if (r.path_type == PathType::Linear || r.points.size() < 2) {
        r.samples.insert(r.samples.end(), r.points.begin(), r.points.end());
      } else {
        // Catmull-Rom through start + points; the missing outer neighbours mirror the ends.
        auto at = [&](std::ptrdiff_t i) -> Vec3 {
          const auto n = static_cast<std::ptrdiff_t>(r.points.size());
          if (i == 0) return start;
          if (i < 0) return 2.0f * start - r.points[0];
          if (i > n) return 2.0f * r.points[n - 1] - (n >= 2 ? r.points[n - 2] : start);
          return r.points[static_cast<std::size_t>(i - 1)];
        };
        const auto n = static_cast<std::ptrdiff_t>(r.points.size());
        for (std::ptrdiff_t seg = 0; seg < n; ++seg)
          for (int k = 1; k <= r.resolution; ++k)
            r.samples.push_back(catmull_rom(at(seg - 1), at(seg), at(seg + 1), at(seg + 2),
                                            static_cast<float>(k) / r.resolution));
        r.samples.back() = r.points.back();  // land on the last point itself
      }
      float total = 0;
      r.lengths.push_back(0);
      for (std::size_t i = 1; i < r.samples.size(); ++i) {
        total += glm::length(r.samples[i] - r.samples[i - 1]);
        r.lengths.push_back(total);
      }
      r.path_shift = Vec3(0);
      break;
    }
    case TweenKind::Float:
    case TweenKind::Vector2:
    case TweenKind::Vector3: break;  // `from` was given
  }
  r.to = r.relative ? r.from + r.end : r.end;
  r.first_from = r.from;
  r.first_to = r.to;
  r.q_first_from = r.q_from;
  r.q_first_to = r.q_to;
  r.captured = true;
}

Vec4 TweenSystem::value_at(const Record& r, float u) const {
  if (r.kind != TweenKind::Path) return r.from + (r.to - r.from) * u;
  const float total = r.lengths.empty() ? 0 : r.lengths.back();
  if (r.samples.size() < 2 || !(total > 0)) return v4(r.samples.front() + r.path_shift);
  const float d = std::clamp(u, 0.0f, 1.0f) * total;
  const auto it = std::upper_bound(r.lengths.begin(), r.lengths.end(), d);
  const auto i = static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(
      it - r.lengths.begin(), 1, static_cast<std::ptrdiff_t>(r.samples.size()) - 1));
  const float span = r.lengths[i] - r.lengths[i - 1];
  const float f = span > 0 ? (d - r.lengths[i - 1]) / span : 1.0f;
  return v4(glm::mix(r.samples[i - 1], r.samples[i], f) + r.path_shift);
}

void TweenSystem::apply(Record& r, float u) {
  const bool shortest = r.kind == TweenKind::LocalRotation && r.rotate_mode == RotateMode::Shortest;
  write(r, shortest ? Vec4(0) : value_at(r, u),
        shortest ? glm::slerp(r.q_from, r.q_to, u) : Quat(1, 0, 0, 0));
}

void TweenSystem::apply_end(Record& r) {
  // The end itself, not from + (to − from) · 1, which can miss it by a rounding step.
  if (r.kind == TweenKind::Path) {
    const Vec3 end = r.backwards ? r.samples.front() : r.samples.back();
    write(r, v4(end + r.path_shift), {});
    return;
  }
  write(r, r.backwards ? r.from : r.to, r.backwards ? r.q_from : r.q_to);
}

void TweenSystem::write(Record& r, Vec4 v, Quat q) {
  Object* o = r.target.get();
  // Value tweens need no object; every other kind checked its target before writing.
  if (!o && r.kind != TweenKind::Float && r.kind != TweenKind::Vector2 &&
      r.kind != TweenKind::Vector3)
    return;
  const auto axis = static_cast<int>(r.axis);
  switch (r.kind) {
    case TweenKind::Position:
    case TweenKind::Path: o->set_position(xyz(v)); break;
    case TweenKind::LocalPosition: o->set_local_position(xyz(v)); break;
    case TweenKind::PositionAxis: {
      Vec3 p = o->position();
      p[axis] = v.x;
      o->set_position(p);
      break;
    }
    case TweenKind::LocalPositionAxis: {
      Vec3 p = o->local_position();
      p[axis] = v.x;
      o->set_local_position(p);
      break;
    }
    case TweenKind::LocalScale: o->set_local_scale(xyz(v)); break;
    case TweenKind::AnchoredPosition:
      if (UiRect* rect = r.rect.get()) rect->anchored_position = {v.x, v.y};
      break;
    case TweenKind::LocalRotation:
      if (r.rotate_mode == RotateMode::Shortest)
        o->set_local_rotation(q);
      else
        o->set_local_euler_angles(xyz(v));
      break;
    case TweenKind::Float:
    case TweenKind::Vector2:
    case TweenKind::Vector3:
      if (r.on_value) {
        // Moved out while it runs: the callback may replace it or kill this tween.
        const std::uint32_t generation = r.generation;
        auto fn = std::move(r.on_value);
        r.on_value = nullptr;
        fn(v);
        if (r.generation == generation && !r.on_value) r.on_value = std::move(fn);
      }
      break;
  }
}

void TweenSystem::rewind(Record& r) {
  r.from = r.first_from;
  r.to = r.first_to;
  r.q_from = r.q_first_from;
  r.q_to = r.q_first_to;
  r.path_shift = Vec3(0);
  r.backwards = false;
  if (r.kind == TweenKind::Path)
    write(r, v4(r.samples.front()), {});
  else
    write(r, r.from, r.q_from);
}

bool TweenSystem::call(Record& r, std::function<void()> Record::*slot) {
  if (!(r.*slot)) return true;
  const std::uint32_t generation = r.generation;
  auto fn = std::move(r.*slot);
  r.*slot = nullptr;
  fn();
  if (r.generation != generation || !r.alive) return false;
  if (!(r.*slot)) r.*slot = std::move(fn);
  return true;
}

bool TweenSystem::finish(Record& r) {
  r.complete = true;
  r.playing = false;
  if (!call(r, &Record::on_update)) return false;
  if (!call(r, &Record::on_complete)) return false;
  // on_complete may have restarted it.
  if (r.complete && r.auto_kill) end(r);
  return true;
}

void TweenSystem::end(Record& r) {
  r.alive = false;
  r.playing = false;
  // Stale handles stop resolving at once; the record is recycled after the frame step.
  r.generation = next_generation(g_next_generation);
  has_dead_ = true;
  if (busy_ == 0) release_dead();
}

void TweenSystem::advance(Record& r, double dt, std::int64_t frame) {
  if (!r.playing || r.hold_frame == frame) return;
  if (!target_alive(r)) {
    end(r);
    return;
  }
  if (!r.captured) capture(r);
  const std::uint32_t generation = r.generation;
  const double d = r.duration;
  // The slack wait_seconds allows: game time reaches a float duration only within rounding.
  const double eps = kTimeSlack;
  r.elapsed += dt;
  while (r.elapsed + eps >= d) {
    apply_end(r);
    if (r.generation != generation) return;
    ++r.completed_loops;
    if (r.loops >= 0 && r.completed_loops >= r.loops) {
      finish(r);
      return;
    }
    switch (r.loop_type) {
      case LoopType::Restart: break;
      case LoopType::Incremental: {
        const Vec4 shift = r.to - r.from;
        r.from = r.to;
        r.to += shift;
        const Quat delta = r.q_to * glm::inverse(r.q_from);
        r.q_from = r.q_to;
        r.q_to = glm::normalize(delta * r.q_to);
        if (!r.samples.empty()) r.path_shift += r.samples.back() - r.samples.front();
        break;
      }
      case LoopType::Yoyo: r.backwards = !r.backwards; break;
    }
    // A zero-length loop runs once per frame, not forever within one.
    r.elapsed = d > 0 ? std::max(0.0, r.elapsed - d) : 0.0;
    if (d <= 0) {
      call(r, &Record::on_update);
      return;
    }
  }
  const float t = static_cast<float>(r.elapsed / d);
  const float u = r.backwards ? ease_value(r.ease, 1 - t) : ease_value(r.ease, t);
  apply(r, u);
  if (r.generation != generation) return;
  call(r, &Record::on_update);
}

void TweenSystem::frame_step(float frame_time) {
  const std::int64_t frame = frame_count();
  // Advance by game time, not the float frame time: a tween then lands on the very frame a
  // wait_seconds of its duration, started at the same moment, resumes.
  const double now = game_time();
  const double dt = stepped_ ? now - last_time_ : static_cast<double>(frame_time);
  last_time_ = now;
  stepped_ = true;
  ++busy_;
  // Tweens made by callbacks join order_ but wait for the next frame (hold_frame).
  const std::size_t count = order_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Record& r = *records_[order_[i]];
    if (r.alive) advance(r, dt, frame);
  }
  --busy_;
  if (has_dead_ && busy_ == 0) release_dead();
}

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

std::size_t TweenSystem::active_count() const noexcept {
  std::size_t n = 0;
  for (std::uint32_t index : order_)
    if (records_[index]->alive) ++n;
  return n;
}

// --- free functions --------------------------------------------------------------------------

namespace tween {
namespace {

// A scene without a tween system (a bare test scene, a headless tool) gets empty handles: the
// object simply does not move. Said once, since it is almost always a set-up mistake.
TweenSystem* tweens() {
  TweenSystem* s = TweenSystem::current();
  static bool told = false;
  if (!s && !told) {
    told = true;
    log_error("No TweenSystem in the scene: tweens do nothing (add one with add_system)");
  }
  return s;
}

}  // namespace

TweenHandle move(Object& target, Vec3 end, float duration) {
  if (TweenSystem* s = tweens())
    return s->make(TweenKind::Position, {Ref<Object>(target), {}}, v4(end), duration);
  return {};
}

TweenHandle local_move(Object& target, Vec3 end, float duration) {
  if (TweenSystem* s = tweens())
    return s->make(TweenKind::LocalPosition, {Ref<Object>(target), {}}, v4(end), duration);
  return {};
}

TweenHandle move_axis(Object& target, Axis axis, float end, float duration) {
  if (TweenSystem* s = tweens())
    return s->make(TweenKind::PositionAxis, {Ref<Object>(target), {}}, Vec4(end, 0, 0, 0), duration,
                   axis);
  return {};
}

TweenHandle local_move_axis(Object& target, Axis axis, float end, float duration) {
  if (TweenSystem* s = tweens())
    return s->make(TweenKind::LocalPositionAxis, {Ref<Object>(target), {}}, Vec4(end, 0, 0, 0),
                   duration, axis);
  return {};
}

TweenHandle local_rotate(Object& target, Vec3 end, float duration, RotateMode mode) {
  if (TweenSystem* s = tweens()) return s->make_rotation(target, end, duration, mode);
  return {};
}

TweenHandle scale(Object& target, Vec3 end, float duration) {
  if (TweenSystem* s = tweens())
    return s->make(TweenKind::LocalScale, {Ref<Object>(target), {}}, v4(end), duration);
  return {};
}

TweenHandle scale(Object& target, float end, float duration) {
  return scale(target, Vec3(end), duration);
}

TweenHandle anchored_position(UiRect& target, Vec2 end, float duration) {
  if (TweenSystem* s = tweens())
    return s->make(TweenKind::AnchoredPosition, {Ref<Object>(target.object()), Ref<UiRect>(target)},
                   v4(end), duration);
  return {};
}

TweenHandle path(Object& target, std::span<const Vec3> points, float duration, PathType type,
                 int resolution) {
  if (TweenSystem* s = tweens()) return s->make_path(target, points, duration, type, resolution);
  return {};
}

TweenHandle value(float from, float to, float duration, std::function<void(float)> on_value) {
  if (TweenSystem* s = tweens())
    return s->make_value(TweenKind::Float, Vec4(from, 0, 0, 0), Vec4(to, 0, 0, 0), duration,
                         [fn = std::move(on_value)](Vec4 v) {
                           if (fn) fn(v.x);
                         });
  return {};
}

TweenHandle value(Vec2 from, Vec2 to, float duration, std::function<void(Vec2)> on_value) {
  if (TweenSystem* s = tweens())
    return s->make_value(TweenKind::Vector2, v4(from), v4(to), duration,
                         [fn = std::move(on_value)](Vec4 v) {
                           if (fn) fn({v.x, v.y});
                         });
  return {};
}

TweenHandle value(Vec3 from, Vec3 to, float duration, std::function<void(Vec3)> on_value) {
  if (TweenSystem* s = tweens())
    return s->make_value(TweenKind::Vector3, v4(from), v4(to), duration,
                         [fn = std::move(on_value)](Vec4 v) {
                           if (fn) fn(xyz(v));
                         });
  return {};
}

int kill_tweens(const Object& target, bool complete) {
  TweenSystem* s = TweenSystem::current();
  return s ? s->kill_tweens(target, complete) : 0;
}

}  // namespace tween
}  // namespace platform
