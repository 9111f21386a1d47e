#pragma once
// A simple animation player: named clips, one default clip, one clip playing at a time (a door's
// lock animation, a sign's flip). The renderer reads the playing clip and its time.

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/component.hpp"

namespace platform {

class AnimationSystem;

struct AnimationClip {
  std::string name;
  float length = 1;   // [s]
  bool loop = false;  // false: stops at its end
};

class AnimationPlayer final : public Component {
 public:
  std::vector<AnimationClip> clips;
  std::string default_clip;        // what play() plays
  bool play_automatically = false;  // plays the default clip on creation

  // Plays the default clip from its start. False (and logged) when there is none.
  bool play();
  // Plays a clip by name from its start. False (and logged) when the player has no such clip.
  bool play(std::string_view clip);
  void stop();

  [[nodiscard]] bool is_playing() const noexcept { return !play_.clip.empty(); }
  [[nodiscard]] bool is_playing(std::string_view clip) const noexcept { return play_.clip == clip; }
  // The clip playing, or the one that played last; empty before the first play.
  [[nodiscard]] const std::string& clip() const noexcept { return play_.last; }
  [[nodiscard]] float time() const noexcept { return play_.time; }  // [s] into the clip
  [[nodiscard]] float normalized_time() const noexcept;

  // Advances by `dt` seconds. The AnimationSystem calls this.
  void advance(float dt);

 protected:
  void awake() override;
  void on_enable() override;
  void on_disable() override;

 private:
  [[nodiscard]] const AnimationClip* find(std::string_view name) const;

  // The clip playing; a copy has the original's clips and nothing playing.
  struct Playing {
    std::string clip;  // empty: none
    std::string last;  // the clip playing, or the one that played last
    float time = 0;    // [s]
    float length = 1;  // [s]
    bool loop = false;
  };
  NotCopied<Playing> play_;
  NotCopied<AnimationSystem*> system_;
};

}  // namespace platform
