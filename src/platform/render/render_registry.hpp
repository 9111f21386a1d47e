#pragma once
// The renderer's lists of what to draw, so it never walks every object. Add it with
// scene.add_system<RenderRegistry>(); the render data components join it while they are enabled.
// Without one, they work as plain data and nothing lists them.

#include <vector>

#include "platform/scene/scene.hpp"

namespace platform {

class LineRenderer;
class ParticleEffect;
class SpriteRenderer;

class RenderRegistry final : public FrameSystem {
 public:
  RenderRegistry() {
    lines_.reserve(64);
    particles_.reserve(32);
    sprites_.reserve(64);
  }

  // The renderer reads these every frame, in the order the components were enabled.
  [[nodiscard]] const std::vector<LineRenderer*>& lines() const noexcept { return lines_; }
  [[nodiscard]] const std::vector<ParticleEffect*>& particles() const noexcept {
    return particles_;
  }
  [[nodiscard]] const std::vector<SpriteRenderer*>& sprites() const noexcept { return sprites_; }

  void add(LineRenderer& c) { add_once(lines_, &c); }
  void remove(LineRenderer& c) { std::erase(lines_, &c); }
  void add(ParticleEffect& c) { add_once(particles_, &c); }
  void remove(ParticleEffect& c) { std::erase(particles_, &c); }
  void add(SpriteRenderer& c) { add_once(sprites_, &c); }
  void remove(SpriteRenderer& c) { std::erase(sprites_, &c); }

  // The registry of the running scene, or none.
  [[nodiscard]] static RenderRegistry* of_current_scene();

 private:
  template <class T>
  static void add_once(std::vector<T*>& list, T* c) {
    for (T* x : list)
      if (x == c) return;
    list.push_back(c);
  }

  std::vector<LineRenderer*> lines_;
  std::vector<ParticleEffect*> particles_;
  std::vector<SpriteRenderer*> sprites_;
};

}  // namespace platform
