// The battle-ant escort: the hints, the pick-up at the ant placement, the release in the arena
// and the follow step after the trail's.

#include <algorithm>

#include "colony/soldier_ant.hpp"
#include "colony/spider_control.hpp"
#include "core/game_manager.hpp"
#include "core/tag_handler.hpp"
#include "economy/power_settings.hpp"
#include "platform/time/clock.hpp"
#include "player/player_controller.hpp"
#include "presentation/camera_animator.hpp"

namespace burrow {

using platform::Object;
using platform::Ref;
using platform::Vec3;

namespace {

// The leader also holds a template field of this name.
using Soldier = burrow::SoldierAnt;

// The leader must move further than this from the last sample before another is stored.
constexpr float kSampleDistance1 = 0.05f;
constexpr float kEscortRate = 5;  // share of the way to its place per second

Soldier* SoldierOn(const Ref<Object>& o) {
  Object* obj = o.get();
  return obj ? obj->get_component<Soldier>() : nullptr;
}

void Show(const Ref<Object>& hint, bool on) {
  if (Object* o = hint.get()) o->set_active(on);
}

}  // namespace

void PlayerController3D::PlaceEscortHint() {
  if (Object* hint = MAXTxt.get()) {
    // Only x and z follow the leader; the hint keeps its own height.
    const Vec3 at = object().position();
    hint->set_position({at.x, hint->position().y, at.z});
  }
}

// Samples the leader's path, then eases each soldier towards its place. A false result makes
// fixed_update skip the tunnel cut for this tick.
bool PlayerController3D::MoveEscort() {
  PowerSettings* power = PowerSettings::Instance.get();
  const int e = power ? power->UpdateCurrentGapValues(static_cast<float>(gap)) : gap;
  const Vec3 at = object().position();
  if (glm::distance(at, lastPositionadded1) > kSampleDistance1) {
    positionList1.insert(positionList1.begin(), at);
    // With e = 10 and three soldiers the cap is 60: the insert that reaches 60 drops the oldest
    // sample, so the list settles at 59. With no soldiers the cap is 0, and an empty list gets its
    // new sample removed at once.
    const std::size_t cap = 2 * static_cast<std::size_t>(std::max(e, 0)) * BattleAnts.size();
    if (positionList1.size() >= cap && !positionList1.empty()) positionList1.pop_back();
    lastPositionadded1 = at;
  }
  // Returns true, so the tunnel is still cut while the escort is held back.
  if (!canFollow) return true;
  const Object* first = snakeParts.empty() ? nullptr : snakeParts[0].get();
  const Vec3 base = first ? first->position() : at;
  const float rate = std::clamp(platform::frame_time() * kEscortRate, 0.0f, 1.0f);
  for (std::size_t i = 0; i < BattleAnts.size(); ++i) {
    const int n = static_cast<int>(positionList1.size());
    // The samples only decide whether soldier i may move; its place comes from base and its own
    // gap. With e = 10, the third soldier (i = 2) needs 10 + 20 = 30 samples. Soldiers before it
    // have already moved when the loop returns.
    const int f = e + std::min(std::max(static_cast<int>(i) * e, 0), n - 1);
    if (n < f) return false;  // too few samples yet: the rest of the tick waits
    Soldier* soldier = SoldierOn(BattleAnts[i]);
    if (!soldier) continue;
    Object& body = soldier->object();
    body.set_position(glm::mix(body.position(), base + soldier->gap, rate));
    // The position is written directly here, so the agent's own following is switched off and the
    // target dropped.
    if (platform::NavAgent* agent = soldier->path.get()) agent->follow_enabled = false;
    soldier->target = Ref<Object>();
    const Vec3 p = body.position();
    // Faces the leader at the soldier's own height, which keeps the body upright. Directly above
    // or below the leader there is no heading, so the old one stays.
    if (glm::length(platform::Vec2(at.x - p.x, at.z - p.z)) > 1e-4f) body.look_at({at.x, p.y, at.z});
  }
  return true;
}

void PlayerController3D::AnimateEscort(bool running) {
  for (const Ref<Object>& o : BattleAnts)
    if (Soldier* soldier = SoldierOn(o))
      if (platform::Animator* legs = soldier->AntAnim.get()) legs->play(running ? "Run" : "Idel");
}

void PlayerController3D::EscortContact(Object& other) {
  GameManager* gm = GameManager::Instance.get();
  const bool spider = gm && gm->Spider.get();
  if (other.tag == TagHandler::AntplacementTag) {
    canFollow = true;
    if (BattleAnts.size() >= kMaxEscort) Show(MAXTxt, true);
    if (!spider) Show(NoEnemyTxt, true);
  } else if (other.tag == TagHandler::SoldierTag) {
    Soldier* soldier = other.get_component<Soldier>();
    // Soldiers that already follow or fight are ignored, so touching one again changes neither the
    // escort nor the tutorial.
    if (!soldier || soldier->CurrentState != AntState::PLACED) return;
    if (spider && BattleAnts.size() <= kMaxEscort - 1) {
      const bool known = std::any_of(BattleAnts.begin(), BattleAnts.end(),
                                     [&](const Ref<Object>& o) { return o.get() == &other; });
      if (!known) {
        BattleAnts.emplace_back(&other);
        solants.emplace_back(soldier);
        // The soldier changes lists: it leaves the manager's as it joins the escort. `gm` is not
        // null here, because `spider` is only true with a manager.
        std::erase_if(gm->solAnt, [&](const Ref<Soldier>& s) { return s.get() == soldier; });
        soldier->StopMoveAnt();
        soldier->target = Ref<Object>();
      }
      if (BattleAnts.size() == kMaxEscort) Show(MAXTxt, true);
    }
    // Works on the escort list, so a soldier touched while no spider waits stays PLACED and can be
    // picked up by a later contact.
    for (const Ref<Object>& o : BattleAnts)
      if (Soldier* s = SoldierOn(o))
        if (s->CurrentState == AntState::PLACED) s->CurrentState = AntState::FOLLOW;
    if (gm && gm->TutIndx() == 6) {
      if (CameraAnimator* cam = CameraAnimator::Instance.get()) cam->DisableIndicator();
      if (Object* arrow = gm->TutArrow_.get()) arrow->set_active(true);
      gm->ArrowTarget = gm->TutPlaces.size() > 6 ? gm->TutPlaces[6] : Ref<Object>();
      gm->TutIndx(7);
    }
  } else if (other.tag == TagHandler::AreanewTag) {
    canFollow = false;
    // FindTheTarget reads the leader's lists; the escort itself is only walked here.
    for (const Ref<Object>& o : BattleAnts)
      if (Soldier* s = SoldierOn(o)) {
        s->CurrentState = AntState::ACTIVE;
        s->StopMoveAnt();
        s->FindTheTarget();
      }
    // Emptied only after the release loop; from here MoveEscort no longer moves these soldiers,
    // while `solants` still holds them.
    BattleAnts.clear();
    if (gm && gm->TutIndx() == 7) gm->ArrowTarget = Ref<Object>();
  }
}

void PlayerController3D::EscortExit(Object& other) {
  // Entering the arena stopped the following; leaving it lets soldiers picked up later follow
  // again.
  if (other.tag == TagHandler::AreanewTag) canFollow = true;
  if (other.tag == TagHandler::AntplacementTag) {
    Show(MAXTxt, false);
    Show(NoEnemyTxt, false);
  }
}

}  // namespace burrow
