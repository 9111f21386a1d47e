#include "economy/cabin_unlock_recruiter.hpp"

#include "core/progress_keys.hpp"
#include "platform/anim/animator.hpp"
#include "platform/scene/object.hpp"

namespace burrow {

int CabinUnlockRecruiter::isUnlockedString() const {
  return keys::CabinBought(CabinNamePP, CabinValueDefault).get();
}
void CabinUnlockRecruiter::isUnlockedString(int value) const {
  keys::CabinBought(CabinNamePP, CabinValueDefault).set(value);
}

int CabinUnlockRecruiter::isOpened() {
  Is_Opened = keys::IsOpenArea(CabinNamePP).get();
  return Is_Opened;
}
void CabinUnlockRecruiter::isOpened(int value) { keys::IsOpenArea(CabinNamePP).set(value); }

void CabinUnlockRecruiter::UnLockNewArea() {
  if (auto* locked = cabinObject.get()) locked->set_active(false);
  if (auto* built = cabinObject2.get()) {
    built->set_active(true);
    if (auto* anim = built->get_component<platform::Animator>()) anim->play("SellSign");
  }
  isUnlocked = true;
  isUnlockedString(1);
  if (auto* b = block.get()) b->set_active(false);
  for (auto& g : gate)
    if (auto* o = g.get()) o->set_active(false);
}

}  // namespace burrow
