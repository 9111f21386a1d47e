/*
 * Forwards the contacts of a trigger volume to the leader, with the volume's `placement` deciding
 * which ones count. An environment volume reports only enters, of whatever is not environment; an
 * obstacle volume reports rock enters and handles the stays and exits. Without a leader nothing is
 * forwarded.
 */
#include "player/player_trigger.hpp"

#include "platform/physics/collider.hpp"
#include "player/player_controller.hpp"

namespace burrow {

namespace {

bool IsEnvironment(const platform::Object& o) { return o.tag == TagHandler::EnvironmentTag; }
bool IsObstacle(const platform::Object& o) { return o.tag == TagHandler::ObstacleTag; }

}  // namespace

void PlayerTrigger::on_trigger_enter(platform::Collider& collider) {
  PlayerController3D* leader = PlayerController3D::Instance.get();
  platform::Object& other = collider.object();
  if (!leader) return;
  if (placement == TagHandler::EnvironmentTag) {
    if (!IsEnvironment(other)) leader->PTriggerEnter(other);
  } else if (placement == TagHandler::ObstacleTag) {
    if (IsObstacle(other)) leader->PTriggerEnterRock(other);
  }
}

void PlayerTrigger::on_trigger_stay(platform::Collider& collider) {
  PlayerController3D* leader = PlayerController3D::Instance.get();
  platform::Object& other = collider.object();
  if (leader && placement == TagHandler::ObstacleTag && !IsEnvironment(other))
    leader->PTriggerStay(other);
}

void PlayerTrigger::on_trigger_exit(platform::Collider& collider) {
  PlayerController3D* leader = PlayerController3D::Instance.get();
  platform::Object& other = collider.object();
  // Exits come from the obstacle volume alone, even for objects whose enter was reported by the
  // environment volume.
  if (!leader || placement != TagHandler::ObstacleTag) return;
  if (IsObstacle(other)) leader->PTriggerExitRock(other);
  // A rock passes this test too, so its exit reaches both handlers, the rock one first.
  if (!IsEnvironment(other)) leader->PTriggerExit(other);
}

}  // namespace burrow
