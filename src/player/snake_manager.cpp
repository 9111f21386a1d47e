/*
 * Builds a chain of copies once in start(), headed by the player if one is set, then lines the
 * links up again every frame.
 */
#include "player/snake_manager.hpp"

#include "platform/scene/scene.hpp"

namespace burrow {

void SnakeManager::start() {
  if (player) snakeList.push_back(player);
  const platform::Object* part = snakePart.get();
  if (!part) return;
  platform::Scene& scene = *platform::Scene::current();
  for (int i = 0; i < startLength; ++i) {
    const platform::Object* last = snakeList.empty() ? nullptr : snakeList.back().get();
    const platform::Vec3 at = last ? last->position() : object().position();
    snakeList.emplace_back(&scene.instantiate(*part, at, part->rotation()));
  }
}

void SnakeManager::update() {
  // Runs front to back, so each link uses a position already updated this frame: link 3 ends 3.6
  // units from the head along x. The head itself is never moved.
  for (std::size_t i = 1; i < snakeList.size(); ++i) {
    const platform::Object* before = snakeList[i - 1].get();
    platform::Object* link = snakeList[i].get();
    if (before && link) link->set_position(before->position() + platform::Vec3(kSpacing, 0, 0));
  }
}

}  // namespace burrow
