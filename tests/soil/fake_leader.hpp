#pragma once
// A stand-in leader ant: a trail of ant objects, each with a line and a ring sprite, a dig
// trigger, and a journal of the calls the soil makes back into the leader.

#include <string>
#include <vector>

#include "platform/render/line_renderer.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene/scene.hpp"
#include "soil/loop_trail.hpp"

namespace burrow_test {

class FakeLeader : public platform::Behaviour, public burrow::LoopTrail {
 public:
  int antIndex = 0;
  std::vector<platform::Ref<platform::Object>> ants;
  std::vector<int> indices;  // each ant's `index`; empty: position + 1
  std::size_t snakeParts = 0;
  platform::Ref<platform::Object> trigger;
  platform::Color clipColor{0, 1, 0, 1};
  std::vector<std::string> calls;

  // Trail ants at world (x, 0, z) for each point, in order.
  void make_trail(platform::Scene& scene, const std::vector<platform::Vec2>& points) {
    for (platform::Vec2 p : points) {
      platform::Object& a = scene.create_object("Ant");
      a.set_position({p.x, 0, p.y});
      a.add_component<platform::LineRenderer>();
      scene.create_object("circle", &a).add_component<platform::SpriteRenderer>();
      ants.emplace_back(&a);
    }
    snakeParts = ants.size() + 1;
  }

  int LoopAntIndex() const override { return antIndex; }
  std::size_t TrailAntCount() const override { return ants.size(); }
  platform::Object* TrailAnt(std::size_t i) const override { return ants[i].get(); }
  int TrailAntIndex(std::size_t i) const override {
    return indices.empty() ? static_cast<int>(i) + 1 : indices[i];
  }
  platform::LineRenderer* TrailAntLine(std::size_t i) const override {
    return ants[i]->get_component<platform::LineRenderer>();
  }
  platform::SpriteRenderer* TrailAntCircle(std::size_t i) const override {
    return ants[i]->child(0)->get_component<platform::SpriteRenderer>();
  }
  std::size_t SnakePartCount() const override { return snakeParts; }
  platform::Object* DigTrigger() const override { return trigger.get(); }
  platform::Color ClipColor() const override { return clipColor; }
  void StartGlowLines(int lindex) override { calls.push_back("glow " + std::to_string(lindex)); }
  void PTriggerExitRock(platform::Object& rock) override { calls.push_back("exit " + rock.name); }

 protected:
  void awake() override { Leader = this; }
};

}  // namespace burrow_test
