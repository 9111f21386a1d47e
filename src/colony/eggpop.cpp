/*
 * Hatches a soldier when a body with the cash collecting tag enters the trigger. on_trigger_enter
 * records the body and starts IEHatch, which plays the animation, copies the leader's soldier
 * template and removes the egg. From touch to removal takes 0.01 + 1 + 0.5 = 1.51 s.
 */
#include "colony/eggpop.hpp"

#include <algorithm>

#include "core/tag_handler.hpp"
#include "platform/anim/animator.hpp"
#include "platform/log/log.hpp"
#include "platform/physics/collider.hpp"
#include "platform/scene/scene.hpp"
#include "player/player_controller.hpp"

namespace burrow {

using platform::Object;
using platform::Ref;

namespace {

constexpr float kBeforeHatch = 0.01f;  // [s]
constexpr float kHatching = 1;         // [s] of "Hatch" before the soldier steps out
constexpr float kEggLinger = 0.5f;     // [s] the empty egg stays
constexpr float kSoldierHeight = 0.7f;
constexpr float kSoldierScale = 1.325f;
constexpr float kSoldierTurn = 180;    // [degrees] about the vertical axis

}  // namespace

void Eggpop::on_trigger_enter(platform::Collider& other) {
  Object& body = other.object();
  if (body.tag != TagHandler::CashCollectTag) return;
  platform::log_info("Hatch");
  std::vector<Ref<Object>>& seen = CashCollider;
  // The egg still stands during its hatching, so a body that leaves and comes back must not start
  // a second one.
  if (std::find(seen.begin(), seen.end(), Ref<Object>(&body)) != seen.end()) return;
  seen.emplace_back(&body);
  start_sequence(IEHatch());
}

platform::Sequence Eggpop::IEHatch() {
  co_await platform::wait_seconds(kBeforeHatch);
  if (auto* anim = object().get_component_in_children<platform::Animator>()) anim->play("Hatch", -1, 0);
  co_await platform::wait_seconds(kHatching);

  platform::Scene& scene = *platform::Scene::current();
  // Looked up after the waits, so the template is the one the leader holds at this moment; with no
  // leader the egg still goes, but empty.
  const PlayerController3D* leader = PlayerController3D::Instance.get();
  const Object* soldier = leader ? leader->SoldierAnt.get() : nullptr;
  if (soldier) {
    const platform::Vec3 at = object().position();
    // Only x and z come from the egg; the height is fixed.
    Object& copy = scene.instantiate(*soldier, {at.x, kSoldierHeight, at.z},
                                     platform::quat_from_euler({0, kSoldierTurn, 0}));
    copy.set_local_scale(platform::Vec3(kSoldierScale));
  } else {
    platform::log_warning("The leader has no SoldierAnt template: the egg hatches no soldier");
  }
  // The egg itself goes, with whatever it holds; its parent is the egg row.
  scene.destroy(object(), kEggLinger);
}

}  // namespace burrow
