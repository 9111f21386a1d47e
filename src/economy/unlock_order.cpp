/*
 * Works out an item's turn from its neighbours in the current level's unlock list. One function
 * asks whether the item before is done, the other moves the item after from hidden to offered.
 * Both rely on the saved state of the neighbour's own component.
 */
#include "economy/unlock_order.hpp"

#include "economy/cabin_unlock_recruiter.hpp"
#include "economy/upgrade_center_unlock.hpp"
#include "levels/level_details.hpp"

namespace burrow {

namespace {

// The listed entry after (step 1) or before (step -1) `item`, or none.
platform::Object* Beside(const platform::Object& item, int step) {
  LevelDetails* level = LevelDetails::Instance.get();
  if (!level) return nullptr;
  const auto& list = level->CabinUnlockedItemList;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() != &item) continue;
    // The index is signed so that stepping back from entry 0 gives -1 and fails the range check
    // instead of wrapping round.
    const long j = static_cast<long>(i) + step;
    return j >= 0 && j < static_cast<long>(list.size()) ? list[static_cast<std::size_t>(j)].get()
                                                        : nullptr;
  }
  return nullptr;
}

bool Listed(const platform::Object& item) {
  LevelDetails* level = LevelDetails::Instance.get();
  if (!level) return false;
  for (const auto& entry : level->CabinUnlockedItemList)
    if (entry.get() == &item) return true;
  return false;
}

}  // namespace

bool UnlockInTurn(const platform::Object& item) {
  // Beside returns null for an unlisted item as well as for the first one, so membership has to be
  // settled before null can mean "first".
  if (!Listed(item)) return false;
  platform::Object* before = Beside(item, -1);
  if (!before) return true;
  // The two kinds count as done at different states: 3 for a cabin, 2 for a centre.
  if (auto* c = before->get_component<CabinUnlockRecruiter>()) return c->isOpened() == 3;
  if (auto* u = before->get_component<UpgadeCenterUnlock>()) return u->isOpened() == 2;
  return true;
}

void OfferNextUnlock(const platform::Object& item) {
  platform::Object* next = Beside(item, 1);
  if (!next) return;
  // Only state 0 is raised to 1, so an item already offered or done never falls back.
  if (auto* c = next->get_component<CabinUnlockRecruiter>(); c && c->isOpened() == 0) {
    c->isOpened(1);
    if (platform::Object* pad = c->AreaUnlock.get()) pad->set_active(true);
    if (platform::Object* o = c->cabinObject.get()) o->set_active(true);
  } else if (auto* u = next->get_component<UpgadeCenterUnlock>(); u && u->isOpened() == 0) {
    u->isOpened(1);
    u->Is_Opened = true;
    if (platform::Object* o = u->cabinObject.get()) o->set_active(true);
  }
}

}  // namespace burrow
