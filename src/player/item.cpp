#include "player/item.hpp"

#include "core/game_manager.hpp"

namespace burrow {

void Item::start() { start_sequence(BecomePickable()); }

platform::Sequence Item::BecomePickable() {
  co_await platform::wait_seconds(kPickableDelay);
  isPickable = true;
  // A direct-collect cube is flown in by the leader's pick-up, which the leader ant owns.
  if (GameManager* gm = GameManager::Instance.get()) gm->SetCubeList(fruitName, object());
}

}  // namespace burrow
