#pragma once
// A fruit cube lying in the soil. It becomes pickable a moment after it appears and then joins the
// fruit registry under its fruit name.

#include <string>

#include "platform/scene/behaviour.hpp"

namespace burrow {

class Item final : public platform::Behaviour {
 public:
  bool isPickable = false;       // true 0.4 s after the cube appears
  bool isUsed = false;           // a pick-up took it; never taken twice
  bool isDirectCollect = false;  // flies to the leader by itself once pickable
  std::string Zonename;          // "Zone1" or "Zone2": the soil zone it came from
  float priceForCube = 1;        // coins paid when it is delivered
  std::string fruitName;         // registry name: "StrawberryInit", "Strawberry", "Kiwi", ...

  static constexpr float kPickableDelay = 0.4f;  // [s]

 protected:
  // Worker ants find the cubes of their fruit by name, so a cube's name always carries it.
  void awake() override;
  void start() override;

 private:
  platform::Sequence BecomePickable();
};

}  // namespace burrow
