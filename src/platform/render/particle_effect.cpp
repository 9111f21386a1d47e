/*
 * Computes particles directly from the time since play(), with no state kept per particle. play()
 * records the origin, axis and start time, stop() records when looping ends, and sample() works
 * out which bursts are still in the air and derives each particle from a hash. The same time and
 * settings therefore give the same particles on every call. While enabled, the effect is listed in
 * the scene's RenderRegistry.
 */
#include "platform/render/particle_effect.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/render/render_registry.hpp"
#include "platform/scene/object.hpp"
#include "platform/time/clock.hpp"

namespace platform {
namespace {

// Every step can be undone, so different inputs give different outputs.
std::uint32_t mix(std::uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352du;
  x ^= x >> 15;
  x *= 0x846ca68bu;
  x ^= x >> 16;
  return x;
}

// The top 24 bits fit a float exactly, so the result stays below 1.
float unit(std::uint32_t h) { return static_cast<float>(h >> 8) * (1.0f / 16777216.0f); }

// Game time is a sum of frame times: 30 frames of 1/60 s fall a hair short of 0.5 s.
constexpr double kSlack = 1e-6;

}  // namespace

void ParticleEffect::awake() {
  if (play_on_awake) play();
}

void ParticleEffect::on_enable() {
  registry_ = RenderRegistry::of_current_scene();
  if (registry_) registry_->add(*this);
}

void ParticleEffect::on_disable() {
  // Uses the registry remembered at enabling, so the effect leaves the same one it joined.
  if (registry_) registry_->remove(*this);
  registry_ = nullptr;
}

void ParticleEffect::play() {
  if (attached()) {
    played_.origin = object().position();
    played_.axis = object().up();
  }
  played_.play_time = game_time();
  // The count feeds the hash in sample(), so each play sprays differently.
  ++played_.plays;
  played_.active = true;
  played_.stopped = false;
}

void ParticleEffect::stop() {
  // A second stop() must not move the stop time later.
  if (!played_.active || played_.stopped) return;
  played_.stopped = true;
  played_.stop_time = game_time();
}

void ParticleEffect::clear() {
  played_.active = false;
  played_.stopped = false;
}

bool ParticleEffect::is_playing() const noexcept { return is_playing(game_time()); }

bool ParticleEffect::is_playing(double time) const noexcept {
  if (!played_.active) return false;
  const double since = time - played_.play_time;
  if (since < 0) return false;
  if (looping && !played_.stopped) return true;
  // The last burst: the first one, or the last looping one before the stop.
  double last = 0;
  // With a duration of 1 s and a stop at 2.5 s, the last burst left at 2 s; a lifetime of 0.6 s
  // keeps the effect playing until 2.6 s.
  if (looping && duration > 0)
    last = std::floor((played_.stop_time - played_.play_time + kSlack) / duration) * duration;
  return since + kSlack < last + start_lifetime;
}

std::size_t ParticleEffect::sample(std::span<Particle> out) const {
  return sample(game_time(), out);
}

std::size_t ParticleEffect::sample(double time, std::span<Particle> out) const {
  if (!played_.active || burst_count <= 0 || !(start_lifetime > 0)) return 0;
  const double since = time - played_.play_time;
  if (since < 0) return 0;
  // Bursts k = first..last are in the air: emitted at k · period, younger than a lifetime.
  const double period = looping && duration > 0 ? duration : 0;
  long last = 0;
  if (period > 0) {
    const double until =
        played_.stopped ? std::min(since, played_.stop_time - played_.play_time) : since;
    // No burst starts after the stop, though earlier ones go on ageing.
    last = static_cast<long>(std::floor((until + kSlack) / period));
  }
  // With a period of 1 s and a lifetime of 1.2 s, at 2.1 s first is floor(0.9) + 1 = 1 and last is
  // 2, so two bursts overlap.
  long first = 0;
  if (period > 0)
    first = std::max(0L, static_cast<long>(std::floor((since - start_lifetime) / period)) + 1);

  // A frame around the launch axis.
  const Vec3 up = glm::length(played_.axis) > 0 ? glm::normalize(played_.axis) : Vec3(0, 1, 0);
  // Crossing a near-vertical axis with Y gives almost zero, which cannot be normalised, so X is
  // used there.
  const Vec3 side = glm::normalize(
      std::abs(up.y) < 0.99f ? glm::cross(up, Vec3(0, 1, 0)) : glm::cross(up, Vec3(1, 0, 0)));
  const Vec3 other = glm::cross(up, side);
  const float cos_spread = std::cos(glm::radians(std::clamp(spread_angle, 0.0f, 180.0f)));
  const float two_pi = 2 * std::numbers::pi_v<float>;

  std::size_t n = 0;
  for (long k = first; k <= last && n < out.size(); ++k) {
    const float age_s = static_cast<float>(since - static_cast<double>(k) * period);
    if (age_s < 0 || age_s + kSlack >= start_lifetime) continue;
    const float age = age_s / start_lifetime;
    for (int i = 0; i < burst_count && n < out.size(); ++i) {
      // Seed, play, burst and index together fix the particle's random values; h is mixed again
      // before each further draw.
      std::uint32_t h = mix(seed ^ mix(static_cast<std::uint32_t>(played_.plays) * 0x9e3779b9u ^
                                       mix(static_cast<std::uint32_t>(k) * 0x85ebca6bu ^
                                           static_cast<std::uint32_t>(i))));
      // Drawing the cosine evenly, not the angle, spreads directions evenly over the cone's cap
      // instead of crowding them at the axis.
      const float cos_t = 1 - unit(h) * (1 - cos_spread);
      h = mix(h);
      const float phi = unit(h) * two_pi;
      h = mix(h);
      // The factor runs from 0.75 to 1.25, so a speed of 3 gives 2.25 to 3.75.
      const float speed = start_speed * (0.75f + 0.5f * unit(h));
      const float sin_t = std::sqrt(std::max(0.0f, 1 - cos_t * cos_t));
      const Vec3 dir = up * cos_t + (side * std::cos(phi) + other * std::sin(phi)) * sin_t;
      Particle& p = out[n++];
      p.position =
          played_.origin + dir * (speed * age_s) + Vec3(0, -0.5f * gravity * age_s * age_s, 0);
      p.size = start_size;
      p.color = start_color;
      p.color.a = start_color.a * (1 - age);
      p.age = age;
    }
  }
  return n;
}

}  // namespace platform
