/*
 * Reads the scene's pointer drag each frame, scales it to joystick units and, in slide mode,
 * starts play from it. update filters and scales, DragInput decides by game state, and no drag is
 * remembered between frames.
 */
#include "core/input_manager.hpp"

#include "core/game_manager.hpp"
#include "platform/format/number_text.hpp"
#include "platform/input/input.hpp"
#include "platform/log/log.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/singleton.hpp"
#include "presentation/ui_manager.hpp"

namespace burrow {

void InputManager::awake() { platform::claim_instance(Instance, *this); }

void InputManager::update() {
  const platform::Scene* scene = platform::Scene::current();
  const platform::Input* input = scene ? scene->system<platform::Input>() : nullptr;
  if (!input) return;
  const platform::Drag& drag = input->drag();
  // The radius test guards the division: with a radius of 100, a drag of 8 gives 0.08 and starts
  // nothing, while 12 gives 0.12 and does.
  if (drag.active && !drag.claimed && input->drag_radius > 0)
    DragInput(drag.delta / input->drag_radius);
}

void InputManager::DragInput(platform::Vec2 magnitude) {
  UiManager* ui = UiManager::Instance.get();
  GameManager* gm = GameManager::Instance.get();
  if (!ui || !gm || ui->currentStartButton != StartButton::SLIDE) return;
  const float m = glm::length(magnitude);
  switch (gm->currentGameState) {
    case GameStat::START:
      platform::log_info("draging Mag" + platform::vec_text(magnitude));
      if (m > kStartDrag) ui->TapToPlay();
      break;
    case GameStat::PLAYING:
      if (m >= kLogDrag) platform::log_info("draging Mag" + platform::vec_text(magnitude));
      break;
    default: break;
  }
}

}  // namespace burrow
