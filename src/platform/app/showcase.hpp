#pragma once
// A showcase scene built in code: ground, soil slabs of both zones around a dug tunnel, the
// leader ant and its trail carrying fruit cubes, loose cubes of every fruit, gems, the queen
// with eggs, a spider, a sell pad, and the HUD (coin counter, filled gauges, a button). One
// screenshot of it shows how the game looks.

#include "platform/scene/scene.hpp"

namespace platform {

// Needs the view systems (ensure_view_systems) in the scene first.
void build_showcase(Scene& scene);

}  // namespace platform
