/*
 * Raises and lowers a booster stand as the leader comes and goes, and slides the matching pop-up
 * with it. Trigger events lead to TriggerEnter and TriggerExit, while update() closes the stand by
 * distance when no exit event did. isPopUpOn belongs to one stand; isPowerPopUp on the UiManager
 * is shared by all stands and decides whether a panel slides at all.
 */
#include "levels/power_drill_object.hpp"

#include <string>
#include <vector>

#include "core/tag_handler.hpp"
#include "economy/booster.hpp"
#include "platform/log/log.hpp"
#include "player/player_controller.hpp"
#include "presentation/ui_manager.hpp"

namespace burrow {

namespace {

// The pop-up of each power index, in the order the indices count.
constexpr Panel kPopUps[] = {Panel::PowerDrill, Panel::PowerMagnet, Panel::PowerBoxTripple,
                             Panel::PowerAntAdd, Panel::Key};

// Guards the table lookups: with five entries, 4 passes while -1 and 5 do not.
bool ValidIndex(int i) { return i >= 0 && i < static_cast<int>(std::size(kPopUps)); }

}  // namespace

void PowerDrillObject::start() {
  if (Booster* booster = Booster::Instance.get()) {
    std::vector<platform::Ref<PowerDrillObject>>& stands = booster->Stands;
    // Stands outlives a level, so entries whose stand is gone are dropped before this one joins.
    std::erase_if(stands, [](const platform::Ref<PowerDrillObject>& s) { return !s; });
    stands.emplace_back(this);
  }
  const UiManager* ui = UiManager::Instance.get();
  if (!ui) return;
  const platform::UiRect* popUp =
      ValidIndex(PowerIndex)
          ? (ui->*UiShopPanels::kPanels[static_cast<std::size_t>(kPopUps[PowerIndex])].rect).get()
          : nullptr;
  if (!popUp)
    platform::log_warning("PowerDrillObject " + object().name + ": power " +
                          std::to_string(PowerIndex) +
                          " has no pop-up on the UiManager; stepping on the stand only raises it");
}

void PowerDrillObject::update() {
  if (!isPopUpOn) return;
  const PlayerController3D* leader = PlayerController3D::Instance.get();
  // TriggerExit ignores an exit while the leader's position is still within the bounds, and that
  // event may not come again. This distance test then closes the stand.
  if (leader && glm::distance(leader->object().position(), object().position()) > kLeaveDistance)
    TriggerExit(leader->object());
}

void PowerDrillObject::on_trigger_enter(platform::Collider& other) { TriggerEnter(other.object()); }

void PowerDrillObject::on_trigger_exit(platform::Collider& other) { TriggerExit(other.object()); }

bool PowerDrillObject::IsLeader(const platform::Object& t) {
  return t.tag == TagHandler::PlayerTag && t.get_component<PlayerController3D>() != nullptr;
}

// Without a collider of its own the stand answers false, so entering and leaving still work.
bool PowerDrillObject::Inside(const platform::Object& t) const {
  const platform::Collider* own = object().get_component<platform::Collider>();
  return own && own->bounds().contains(t.position());
}

void PowerDrillObject::TriggerEnter(const platform::Object& t) {
  // Blocks the stand only when one booster at a time is set and a timed one is running. Extra ants
  // and the key are not among the flags tested.
  const Booster* booster = Booster::Instance.get();
  if (booster && booster->atATimeOneBooster &&
      (booster->isPowerDrillOn || booster->isMagnetOn || booster->isTrippletOn))
    return;
  if (isUsed || !IsLeader(t)) return;
  if (Inside(t)) {
    platform::log_info("point is inside collider");
    return;
  }
  if (isPopUpOn) return;
  isPopUpOn = true;
  // TriggerExit leaves PDO set, so it can still name this stand after it has sunk.
  if (Booster* b = Booster::Instance.get()) b->PDO = this;
  MoveTo(EndY);
  UiManager* ui = UiManager::Instance.get();
  // If another pop-up is already out, the stand still rises but its own panel stays in.
  if (ui && !ui->isPowerPopUp) {
    ui->isPowerPopUp = true;
    Slide(true);
  }
}

void PowerDrillObject::TriggerExit(const platform::Object& t) {
  if (isUsed || !IsLeader(t)) return;
  if (Inside(t)) {
    platform::log_info("point is inside collider");
    return;
  }
  if (!isPopUpOn) return;
  isPopUpOn = false;
  MoveTo(StartY);
  UiManager* ui = UiManager::Instance.get();
  if (ui && ui->isPowerPopUp) {
    ui->isPowerPopUp = false;
    Slide(false);
  }
}

// The time is fixed whatever the distance: a stand caught at height 1 on its way from 0 to 2 still
// takes 0.5 s to sink.
void PowerDrillObject::MoveTo(float y) {
  // A sink started while the stand still rises takes over from where it is.
  platform::TweenHandle& move = move_;
  move.kill();
  move = platform::tween::move_axis(object(), platform::Axis::Y, y, kMoveTime)
             .set_ease(platform::Ease::InOutQuad);
}

void PowerDrillObject::Slide(bool in) const {
  if (!ValidIndex(PowerIndex)) return;
  if (UiManager* ui = UiManager::Instance.get())
    ui->SlidePanel(kPopUps[PowerIndex], in);
}

}  // namespace burrow
