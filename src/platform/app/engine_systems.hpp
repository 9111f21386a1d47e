#pragma once

#include "platform/scene/scene.hpp"

namespace platform {

// Every engine service a game scene runs on, in frame order: physics, navigation, tweens, then
// the view systems (input, UI, animation, render data, camera). The renderer comes last, added
// by the windowed or offscreen loop. Call before loading the scene, so its components find them.
void install_engine_systems(Scene& scene);

}  // namespace platform
