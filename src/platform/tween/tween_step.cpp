// TweenSystem's frame step: tweens advanced through their loops, start values read, values written.
#include <algorithm>

#include "platform/memory/reserve_with_room.hpp"
#include "platform/scene/frame_profile.hpp"
#include "platform/time/clock.hpp"
#include "platform/tween/tween.hpp"
#include "platform/tween/tween_internal.hpp"

namespace platform {
namespace {

// The scheduler's slack for wait_seconds, so the two agree on the frame.
constexpr double kTimeSlack = 1e-6;

Vec3 catmull_rom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
  const float t2 = t * t, t3 = t2 * t;
  return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                 (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

}  // namespace

using tween_detail::drives_object;
using tween_detail::v4;
using tween_detail::xyz;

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
  if (!o && drives_object(r.kind)) return;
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
      const bool straight = r.path_type == PathType::Linear || r.points.size() < 2;
      // A recycled record keeps its lists; a longer path than they held grows them once.
      const std::size_t count =
          1 + r.points.size() * (straight ? 1 : static_cast<std::size_t>(r.resolution));
      reserve_with_room(r.samples, count);
      reserve_with_room(r.lengths, count);
      r.samples.push_back(o->position());
      const Vec3 start = o->position();
      if (straight) {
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
  if (!o && drives_object(r.kind)) return;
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

bool TweenSystem::call(Record& r, TweenCallback Record::*slot) {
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
  PhaseScope phase(FramePhase::Tweens);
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

}  // namespace platform
