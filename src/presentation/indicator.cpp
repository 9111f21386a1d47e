/*
 * Runs two kinds of pointer: HUD arrows that are switched on by index and kept over a world
 * target, and one ground pointer that eases toward its own target. Game events call the start and
 * turn-off methods, which switch objects on or off; update() then places whatever is active.
 * Arrows and ArrowTargets are matched by index, so entry i of one belongs to entry i of the other.
 * The ground pointer gives way and hides while an arrow shows.
 */
#include "presentation/indicator.hpp"

#include <algorithm>

#include "economy/cabin_unlock_recruiter.hpp"

#include "platform/camera/screen_point.hpp"
#include "platform/format/number_text.hpp"
#include "platform/log/log.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/singleton.hpp"
#include "platform/time/clock.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_rect.hpp"
#include "player/player_controller.hpp"

namespace burrow {

using platform::Object;

void Indicator::awake() { platform::claim_instance(Instance, *this); }

void Indicator::CheckForIndicatorchange() {
  const PlayerController3D* pc = PlayerController3D::Instance.get();
  if (pc && pc->isBagFull) StartIndicator(0);
}

void Indicator::StartIndicator(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= Arrows.size()) {
    platform::log_warning("Indicator: no arrow " + platform::int_text(index) + " (the scene has " +
                          platform::int_text(static_cast<long long>(Arrows.size())) + ")");
    return;
  }
  // The sell arrow is held back here too: with arrow 2 showing, StartIndicator(0) returns without
  // lighting arrow 0.
  for (std::size_t i = 1; i < Arrows.size(); ++i)
    if (const Object* a = Arrows[i].get(); a && a->active_self()) return;
  if (Object* a = Arrows[static_cast<std::size_t>(index)].get()) a->set_active(true);
}

void Indicator::TurnOffSellIndicator() {
  // Hiding comes after the cabins' checks, so arrow 0 ends up off even if one of them switched it
  // on.
  UpdateArrowstatus();
  if (!Arrows.empty())
    if (Object* a = Arrows[0].get()) a->set_active(false);
}

// Fruit cabins keep their own arrows; each looks at the wallet again.
void Indicator::UpdateArrowstatus() {
  const platform::Scene& scene = *platform::Scene::current();
  // Taken out while in use: a call back here from an arrow's hook fills a list of its own.
  std::vector<CabinUnlockRecruiter*> cabins;
  cabins.swap(cabins_);
  scene.find_objects_of_type(cabins);
  for (CabinUnlockRecruiter* cabin : cabins) cabin->checkArrowStatus();
  // Hands the storage back so the next call can reuse its allocation.
  cabins.swap(cabins_);
}

void Indicator::TurnOffIndicator() {
  if (!firstClaimDone) {
    // Set before the request, and kept even if StartIndicator refuses because a shop arrow shows,
    // so the first-time request is not repeated.
    firstClaimDone = true;
    StartIndicator(0);
  }
  if (Object* pointer = CircularDummyObject.get()) pointer->set_active(false);
}

// Unlike the scan in StartIndicator, this counts arrow 0 as well; an empty reference counts as
// off.
bool Indicator::isAnyArrowIsOn() const {
  return std::any_of(Arrows.begin(), Arrows.end(), [](const auto& a) {
    const Object* o = a.get();
    return o && o->active_self();
  });
}

// These two do nothing in the game as designed: the pointer is placed through CircularTargetObject.
void Indicator::SetUpStartCirclularIndicator(Object& /*t*/, int /*index*/) {}
void Indicator::SetUpStartCirclularIndicatorDirect(Object& /*t*/, int /*index*/) {}

// Works in canvas units. On a 1000 by 2000 canvas that is safe all over, a margin of 0.08 allows x
// from 80 to 920, so a target at viewport x 1.2 (1200) puts the arrow at 920.
void Indicator::PlaceArrow(Object& arrow, const Object& target) const {
  auto* rect = arrow.get_component<platform::UiRect>();
  const platform::Canvas* canvas = rect ? rect->canvas() : nullptr;
  if (!canvas) return;
  const platform::Vec2 size = canvas->size();
  const platform::ScreenPoint p = platform::world_to_viewport(target.position(), size.x / size.y);
  // Inside the safe rect (clear of a notch), by a margin that is a share of the whole screen.
  const platform::Rect safe = canvas->safe_rect();
  const platform::Vec2 lo = safe.min + std::clamp(EdgeMargin, 0.0f, 0.5f) * size;
  // Wide margins could push the upper bound below the lower one, which clamp does not allow. With
  // x safe from 100 to 900 of 1000 and a margin of 0.5, lo is 600 and the raw upper bound 400, so
  // hi becomes 600.
  const platform::Vec2 hi = glm::max(lo, safe.max - std::clamp(EdgeMargin, 0.0f, 0.5f) * size);
  rect->set_canvas_position(glm::clamp(p.viewport * size, lo, hi));
}

// Hides the arrow on each call but warns once per index. The index must lie within lostReported_,
// which update() sizes to match ArrowTargets.
void Indicator::LoseTarget(std::size_t i) {
  Object* arrow = i < Arrows.size() ? Arrows[i].get() : nullptr;
  if (arrow) arrow->set_active(false);
  if (lostReported_[i]) return;
  lostReported_[i] = 1;
  platform::log_warning("Indicator: arrow " + platform::int_text(static_cast<long long>(i)) +
                        (arrow ? " (" + arrow->name + ")" : std::string()) +
                        " lost its target; hidden");
}

void Indicator::update() {
  // A change in the number of targets wipes the history, so an entry that is empty at that moment
  // counts as never having had a target.
  if (hadTarget_.size() != ArrowTargets.size()) {
    hadTarget_.assign(ArrowTargets.size(), 0);
    lostReported_.assign(ArrowTargets.size(), 0);
  }
  for (std::size_t i = 0; i < Arrows.size() && i < ArrowTargets.size(); ++i) {
    Object* arrow = Arrows[i].get();
    const Object* target = ArrowTargets[i].get();
    if (target) hadTarget_[i] = 1;
    if (!target && hadTarget_[i] && arrow && arrow->active_self()) LoseTarget(i);
    if (arrow && target && arrow->active_self()) PlaceArrow(*arrow, *target);
  }
  Object* pointer = CircularDummyObject.get();
  if (!pointer) return;
  const Object* target = CircularTargetObject.get();
  if (!target || isAnyArrowIsOn()) {
    pointer->set_active(false);
    return;
  }
  pointer->set_active(true);
  // Covers a share of the remaining distance: a 0.02 s frame moves 10% of the way. The cap at 1
  // makes a frame of 0.2 s or longer land on the goal instead of overshooting it.
  const float f = std::clamp(5 * platform::frame_time(), 0.0f, 1.0f);
  const platform::Vec3 p = pointer->position();
  // The goal's height is 0 whatever the target's height, which keeps the pointer on the ground
  // plane.
  const platform::Vec3 goal(target->position().x, 0, target->position().z);
  pointer->set_position(p + (goal - p) * f);
}

}  // namespace burrow
