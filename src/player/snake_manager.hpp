#pragma once
// A stand-alone chain: copies of a part lined up beside the player, 1.2 units apart, following it
// every frame. Nothing else in the game refers to it.

#include <vector>

#include "platform/scene/behaviour.hpp"
#include "platform/scene/object.hpp"
#include "platform/scene/ref.hpp"

namespace burrow {

class SnakeManager : public platform::Behaviour {
 public:
  platform::Ref<platform::Object> player;
  platform::Ref<platform::Object> snakePart;  // template of one link
  int startLength = 0;
  std::vector<platform::Ref<platform::Object>> snakeList;

  static constexpr float kSpacing = 1.2f;

 protected:
  void start() override;
  void update() override;
};

}  // namespace burrow
