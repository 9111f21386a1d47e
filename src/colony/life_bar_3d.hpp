#pragma once
// A life bar standing in the world over a creature: a bar object whose width follows the fill of
// a life-bar image, shrinking towards its left end.

#include "platform/scene/behaviour.hpp"
#include "platform/scene/not_copied.hpp"
#include "platform/scene/ref.hpp"
#include "platform/ui/ui_image.hpp"

namespace burrow {

class LifeBar3D : public platform::Behaviour {
 public:
  platform::Ref<platform::UiImage> image;  // the fill to show
  platform::Ref<platform::Object> fill;    // the bar, a child at its full width

 protected:
  void start() override;
  void update() override;

 private:
  platform::NotCopied<platform::Vec3> full_;  // the bar's full local scale and position
  platform::NotCopied<platform::Vec3> centre_;
};

}  // namespace burrow
