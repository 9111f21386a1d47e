#include "soil/item.hpp"

#include "core/game_manager.hpp"
#include "player/player_controller.hpp"

namespace burrow {

void Item::awake() {
  platform::Object& cube = object();
  if (!fruitName.empty() && cube.name.find(fruitName) == std::string::npos)
    cube.name = fruitName + " " + cube.name;
}

void Item::start() { start_sequence(BecomePickable()); }

platform::Sequence Item::BecomePickable() {
  co_await platform::wait_seconds(kPickableDelay);
  isPickable = true;
  // Started here, on the cube: destroying the cube ends the pick-up with it.
  if (isDirectCollect)
    if (PlayerController3D* leader = PlayerController3D::Instance.get())
      start_sequence(leader->CollectItem(platform::Ref<platform::Object>(&object())));
  if (GameManager* gm = GameManager::Instance.get()) gm->SetCubeList(fruitName, object());
}

}  // namespace burrow
