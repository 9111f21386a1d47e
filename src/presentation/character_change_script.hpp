#pragma once
// The leader's skins: which model the leader ant shows (each its own animation controller) and
// which drills it holds. Character 0 holds a drill in each hand; the others hold one, in the right
// hand, and switch it to the left while digging.

#include <vector>

#include "economy/power_settings.hpp"
#include "platform/scene/behaviour.hpp"
#include "platform/scene/object.hpp"
#include "platform/scene/ref.hpp"
#include "player/player_controller.hpp"

namespace burrow {

class CharacterChangeScript : public platform::Behaviour {
 public:
  static inline platform::Ref<CharacterChangeScript> Instance;

  int CharacterIndex = 0;  // the skin to show: an index into Animtrans
  std::vector<platform::Ref<platform::Object>> Animtrans;  // the leader's models, one shown
  platform::Ref<PlayerController3D> PC;  // the leader; its `anim` follows the shown model
  platform::Ref<PowerSettings> PS;       // holds the drill table
  platform::Ref<platform::Object> LeftHandObject, RightHandObject;  // drills AddDrillObjects files
  int characterindex = 2;  // the character AddDrillObjects files them under

  // Shows model CharacterIndex (and only it), gives the leader its animation controller and
  // its drills. An index past the list is one warning and changes nothing.
  void ChangeCharacter();
  // Files LeftHandObject and RightHandObject under `characterindex` in every drill row.
  void AddDrillObjects();

  // The character shown since the last ChangeCharacter; before one, CharacterIndex when it
  // names one of the models; else 0.
  [[nodiscard]] static int Current();

 protected:
  void awake() override;
  void start() override;

 private:
  [[nodiscard]] bool HasSkin(int index) const;
  [[nodiscard]] PlayerController3D* Leader() const;
  [[nodiscard]] PowerSettings* Settings() const;
  platform::NotCopied<int, -1> shown_;  // the skin ChangeCharacter showed last
};

}  // namespace burrow
