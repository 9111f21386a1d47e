// Which contact leads to which action. The leader hears its own trigger and solid body; its child
// volumes (PlayerTrigger) forward theirs through the PTrigger... entry points.

#include "core/game_manager.hpp"
#include "core/tag_handler.hpp"
#include "economy/cabin_cash_out.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/collision.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "player/ant.hpp"
#include "player/player_controller.hpp"
#include "presentation/camera_animator.hpp"

namespace burrow {

using platform::Object;
using platform::Ref;

// --- the leader's own volume and body ----------------------------------------------------------

void PlayerController3D::on_trigger_enter(platform::Collider& collider) {
  Object& other = collider.object();
  // Refreshes the bag-full flag before any pick-up is considered, since CanTake relies on it. The
  // other enter handlers do the same.
  BagCheck();
  // These cubes go through the delayed pick-up; ItemTag cubes are taken at once, on solid contact.
  if (other.tag == TagHandler::ItemTag1) start_sequence(CollectItem(Ref<Object>(&other)));
  if (other.tag == TagHandler::GemTag) start_sequence(CollectGem(Ref<Object>(&other)));
  EscortContact(other);
}

void PlayerController3D::on_trigger_exit(platform::Collider& collider) {
  EscortExit(collider.object());
}

void PlayerController3D::on_collision_enter(const platform::Collision& collision) {
  if (!collision.collider) return;
  Object& other = collision.collider->object();
  BagCheck();
  // No sequence is needed here: the cube was touched this moment, so it is tested and taken in the
  // same call.
  if (other.tag == TagHandler::ItemTag && CanTake(other)) TakeCube(other);
}

// --- forwarded by the child volumes ------------------------------------------------------------

void PlayerController3D::PTriggerEnter(Object& other) {
  BagCheck();
  if (other.tag == TagHandler::TerrainTag) StartDigging(other);
  if (other.tag == TagHandler::AntTag) TryLoopCapture(other);
  // Waits just one frame, unlike the half second or more that the leader's own volume gives an
  // ItemTag1 cube. If both hear the same cube, the first to finish takes it and the other finds it
  // used or gone.
  if (other.tag == TagHandler::ItemTag1 || other.tag == TagHandler::ItemTag2)
    start_sequence(CollectItemRound(Ref<Object>(&other)));
  if (other.tag == TagHandler::SellCabinTag && !isSelling) {
    // Set before the sequence starts, so touching the sell place again while a sale runs does not
    // start a second one over the same bag.
    isSelling = true;
    start_sequence(SellCubes(Ref<Object>(&other)));
    GameManager* gm = GameManager::Instance.get();
    // Step 2 is the one that waits for a sale, so the guide arrow loses its target as soon as
    // selling begins.
    if (gm && gm->TutIndx() == 2) gm->ArrowTarget = Ref<Object>();
  }
}

void PlayerController3D::PTriggerStay(Object& /*other*/) {}

void PlayerController3D::PTriggerEnterRock(Object& /*other*/) {}

void PlayerController3D::PTriggerExitRock(Object& /*rock*/) {
  if (CameraAnimator* cam = CameraAnimator::Instance.get()) cam->CameraToPlane();
}

void PlayerController3D::PTriggerExit(Object& other) {
  // The tag alone is not enough: leaving a cabin without a CabinCashOut must not stop a cash-out.
  if (other.tag == TagHandler::CabinTag && other.get_component<CabinCashOut>()) StopCashOut();
  if (other.tag == TagHandler::BlackAntTag) {
    // Puts the line and circle of each trail ant back to DeClipColor, skipping records whose ant,
    // line or circle is gone.
    for (const Ref<Ant>& record : allAnt) {
      const Ant* ant = record.get();
      if (!ant) continue;
      if (platform::LineRenderer* line = ant->Lr.get()) {
        line->start_color = DeClipColor;
        line->end_color = DeClipColor;
      }
      if (const Object* circle = ant->circle.get())
        if (auto* sprite = circle->get_component<platform::SpriteRenderer>())
          sprite->color = DeClipColor;
    }
  }
}

}  // namespace burrow
