/*
 * Scales a bar object by an image's fill on every update, working from the size and place recorded
 * in start so that nothing adds up over frames.
 */
#include "colony/life_bar_3d.hpp"

#include "platform/scene/object.hpp"

namespace burrow {

void LifeBar3D::start() {
  if (const platform::Object* bar = fill.get()) {
    full_ = bar->local_scale();
    centre_ = bar->local_position();
  }
}

void LifeBar3D::update() {
  const platform::UiImage* i = image.get();
  platform::Object* bar = fill.get();
  // Square to the camera whichever way the creature turns.
  object().set_rotation(platform::Quat(1, 0, 0, 0));
  if (!i || !bar) return;
  const float share = i->fill_amount();
  const platform::Vec3 full = full_;
  const platform::Vec3 centre = centre_;
  bar->set_local_scale({full.x * share, full.y, full.z});
  // For a bar one unit wide before scaling, full width 2 and share 0.25 give a width of 0.5 and a
  // shift of 0.75, so the left end stays 1 from the full centre.
  bar->set_local_position({centre.x - full.x * (1 - share) * 0.5f, centre.y, centre.z});
}

}  // namespace burrow
