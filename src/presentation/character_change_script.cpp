#include "presentation/character_change_script.hpp"

#include "platform/scene/singleton.hpp"

namespace burrow {

void CharacterChangeScript::awake() { platform::claim_instance(Instance, *this); }

int CharacterChangeScript::Current() {
  const CharacterChangeScript* script = Instance.get();
  return script ? script->CharacterIndex : 0;
}

}  // namespace burrow
