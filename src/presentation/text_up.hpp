#pragma once
// A floating text's motion: it rises from where it appears and fades out at the end. It starts
// again each time its object is switched on, so a pooled copy plays like a new one.

#include "platform/scene/behaviour.hpp"

namespace burrow {

class TextUp : public platform::Behaviour {
 public:
  float riseSpeed = 1.2f;  // [world units/s] upwards
  float fadeAfter = 0.6f;  // [s] fully shown this long
  float fadeTime = 0.5f;   // [s] then gone over this long [Limit: > 0]

 protected:
  void on_enable() override;
  void update() override;

 private:
  platform::NotCopied<double> shownAt_;
  platform::NotCopied<float> baseAlpha_;  // read only once baseKnown_ is set
  platform::NotCopied<bool> baseKnown_;  // the text's alpha when it appeared
};

}  // namespace burrow
