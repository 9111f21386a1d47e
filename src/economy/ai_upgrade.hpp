#pragma once
// A worker pad: paying it off delivers a worker ant of its fruit. The shop's worker button buys
// further ants at the pad the player last stood in.
//
// The payment and the delivery are not built yet; the persistent price and count are.

#include <string>

#include "platform/scene/behaviour.hpp"

namespace burrow {

class AiUpgrade : public platform::Behaviour {
 public:
  std::string Tag;      // key suffix, and the fruit of the cabin this pad serves
  int AiInitPrice = 0;  // [coins] the first worker's price, and the step the price grows by

  // "CurrentAiPrice" + Tag: the next worker's price.
  [[nodiscard]] int CurrentAiPrice() const;
  void CurrentAiPrice(int value) const;
  // "AiCount" + Tag: workers bought here, counting from 1.
  [[nodiscard]] int AiCount() const;
  void AiCount(int value) const;
};

}  // namespace burrow
