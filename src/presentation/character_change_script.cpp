/*
 * Shows one model from Animtrans, hides the rest and points the leader's animator at the shown
 * one. CharacterIndex is only a request: it takes effect when ChangeCharacter runs, which start
 * does once, and shown_ then records the result for Current. AddDrillObjects is a separate path
 * that fills PowerSettings' drill rows, using characterindex, a different field from
 * CharacterIndex.
 */
#include "presentation/character_change_script.hpp"

#include "platform/anim/animator.hpp"
#include "platform/format/number_text.hpp"
#include "platform/log/log.hpp"
#include "platform/scene/singleton.hpp"

namespace burrow {

void CharacterChangeScript::awake() { platform::claim_instance(Instance, *this); }

// The scene's chosen skin shows from the first frame.
void CharacterChangeScript::start() {
  if (!Animtrans.empty()) ChangeCharacter();
}

// Both the range and the reference are checked, which is what lets ChangeCharacter dereference the
// entry without another test.
bool CharacterChangeScript::HasSkin(int index) const {
  return index >= 0 && static_cast<std::size_t>(index) < Animtrans.size() &&
         Animtrans[static_cast<std::size_t>(index)];
}

// The assigned PC wins; the shared instance is only a fallback, and the result can still be null.
// Settings follows the same pattern.
PlayerController3D* CharacterChangeScript::Leader() const {
  if (PlayerController3D* pc = PC.get()) return pc;
  return PlayerController3D::Instance.get();
}

PowerSettings* CharacterChangeScript::Settings() const {
  if (PowerSettings* ps = PS.get()) return ps;
  return PowerSettings::Instance.get();
}

int CharacterChangeScript::Current() {
  const CharacterChangeScript* script = Instance.get();
  if (!script) return 0;
  // The shown skin comes first because CharacterIndex may have been changed without
  // ChangeCharacter having run. Before the first change the chosen index is used if valid,
  // otherwise 0.
  if (script->shown_ >= 0) return script->shown_;
  return script->HasSkin(script->CharacterIndex) ? script->CharacterIndex : 0;
}

void CharacterChangeScript::ChangeCharacter() {
  if (!HasSkin(CharacterIndex)) {
    platform::log_warning("CharacterChangeScript: no skin " + platform::int_text(CharacterIndex) +
                          " (Animtrans has " + platform::int_text(static_cast<long long>(Animtrans.size())) +
                          "); the leader keeps its look");
    return;
  }
  PlayerController3D* leader = Leader();
  // Blend has to be read here, before the old model is switched off and leader->anim is replaced.
  const platform::Animator* before = leader ? leader->anim.get() : nullptr;
  const float blend = before ? before->get_float("Blend") : 0;
  // Hiding everything first and then activating one keeps the chosen model visible even if the
  // list holds it twice.
  for (const auto& model : Animtrans)
    if (platform::Object* o = model.get()) o->set_active(false);
  platform::Object& shown = *Animtrans[static_cast<std::size_t>(CharacterIndex)].get();
  shown.set_active(true);
  shown_ = CharacterIndex;
  if (leader) {
    leader->anim = platform::Ref<platform::Animator>(
        shown.get_component_in_children<platform::Animator>());
    // The new model walks on in step with the old one instead of pausing until the next tick.
    if (platform::Animator* now = leader->anim.get()) now->set_float("Blend", blend);
  }
  // This comes after shown_ and the animator are updated, so code it calls that asks Current gets
  // the new index.
  if (PowerSettings* power = Settings()) power->UpdateDrillPowerSettings();
  // Mid-dig, the new character's drills take the digging hand at once.
  if (leader && leader->isDigging) leader->ShowDrills(true);
}

void CharacterChangeScript::AddDrillObjects() {
  PowerSettings* power = Settings();
  if (!power || characterindex < 0) {
    platform::log_warning("CharacterChangeScript: AddDrillObjects needs PowerSettings and a character index of 0 or more");
    return;
  }
  const auto c = static_cast<std::size_t>(characterindex);
  for (DrillObjectClass& row : power->DrillObjects) {
    // Rows only grow: with c = 4, a row of two becomes five, with entries 2 and 3 left empty.
    // Longer rows keep their size, and a repeated call overwrites the same slot.
    if (row.LeftHandObjectData.size() <= c) row.LeftHandObjectData.resize(c + 1);
    if (row.RightHandObjectData.size() <= c) row.RightHandObjectData.resize(c + 1);
    row.LeftHandObjectData[c] = LeftHandObject;
    row.RightHandObjectData[c] = RightHandObject;
  }
}

}  // namespace burrow
