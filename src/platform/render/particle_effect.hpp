#pragma once
// A particle effect: play() throws a burst of small quads from the object's position, up and out
// in a cone, falling under a light gravity, fading over their lifetime (dig puffs, cash blasts,
// upgrade sparkles). A looping effect throws a burst every `duration` until stop().
//
// Particles are a pure function of the game time since play(), so the renderer samples them into
// its own buffer and nothing is simulated or allocated per frame.

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/math/math.hpp"
#include "platform/scene/component.hpp"

namespace platform {

class RenderRegistry;

struct Particle {
  Vec3 position{0, 0, 0};  // world
  float size = 0;          // [world units] quad edge
  Color color;             // the start colour, alpha fading to 0 over the lifetime
  float age = 0;           // 0..1 of its lifetime
};

class ParticleEffect final : public Component {
 public:
  Color start_color{1, 1, 1, 1};  // every particle's colour at birth
  float start_lifetime = 0.6f;    // [s] a particle lives this long
  float start_speed = 3;          // [world units/s] mean launch speed (±25 %)
  float start_size = 0.15f;       // [world units]
  int burst_count = 12;           // particles per burst [Limit: >= 0]
  float spread_angle = 35;        // [degrees] half-angle of the launch cone about the object's up
  float gravity = 4;              // [world units/s²] downwards
  bool looping = false;           // bursts again every `duration` until stop()
  float duration = 1;             // [s] between bursts when looping [Limit: > 0]
  bool play_on_awake = true;      // copies of an effect template play when they appear
  std::uint32_t seed = 0;         // varies the spray between effects

  // A new burst now, from where the object is now; a playing effect starts over.
  void play();
  // No more bursts; the particles in the air live out their lifetime.
  void stop();
  // Stops and removes every particle at once.
  void clear();

  // Bursts are still coming or particles are still alive.
  [[nodiscard]] bool is_playing() const noexcept;
  [[nodiscard]] bool is_playing(double time) const noexcept;
  [[nodiscard]] int play_count() const noexcept { return played_.plays; }
  [[nodiscard]] double play_time() const noexcept { return played_.play_time; }

  // The live particles at `time`, written to `out`; returns how many (at most out.size()).
  std::size_t sample(double time, std::span<Particle> out) const;
  std::size_t sample(std::span<Particle> out) const;

 protected:
  void awake() override;
  void on_enable() override;
  void on_disable() override;

 private:
  // What play() and stop() set; a copy has the original's settings and has not played.
  struct Played {
    Vec3 origin{0, 0, 0};
    Vec3 axis{0, 1, 0};
    double play_time = 0;
    double stop_time = 0;  // looping bursts end here
    int plays = 0;
    bool active = false;  // played and not cleared
    bool stopped = false;
  };
  NotCopied<Played> played_;
  NotCopied<RenderRegistry*> registry_;
};

}  // namespace platform
