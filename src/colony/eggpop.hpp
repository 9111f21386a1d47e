#pragma once
// A laid egg. When the leader's collecting volume ("CashCollect") touches it, it plays "Hatch" and
// a second later a soldier ant steps out, copied from the leader's soldier template; the egg goes
// half a second after that. Each body sets an egg off once.

#include <vector>

#include "platform/scene/behaviour.hpp"
#include "platform/scene/not_copied.hpp"
#include "platform/scene/object.hpp"
#include "platform/scene/ref.hpp"
#include "platform/sequence/sequence.hpp"

namespace platform {
class Collider;
}

namespace burrow {

class Eggpop : public platform::Behaviour {
 public:
  platform::Ref<platform::Object> AntChild;  // the curled ant inside; a look only
  // The bodies that have set this egg off.
  platform::NotCopied<std::vector<platform::Ref<platform::Object>>> CashCollider;

 protected:
  void on_trigger_enter(platform::Collider& other) override;

 private:
  platform::Sequence IEHatch();
};

}  // namespace burrow
