/*
 * Finds the renderer to scroll, a mesh first and a line only when there is no mesh, then starts an
 * endless tween. Each tween step stores the offset in angle and copies it to the material.
 */
#include "presentation/material_offset.hpp"

#include "platform/log/log.hpp"
#include "platform/scene/object.hpp"

namespace burrow {

void MaterialOffset::start() {
  rend = platform::Ref<platform::MeshRenderer>(object().get_component<platform::MeshRenderer>());
  if (!rend)
    line_ = platform::Ref<platform::LineRenderer>(object().get_component<platform::LineRenderer>());
  if (!rend && !line_) {
    platform::log_warning("MaterialOffset on " + object().name + ": no renderer to scroll");
    return;
  }
  // Written as a negated comparison so that NaN is refused along with zero and negative durations.
  if (!(duration > 0)) {
    platform::log_warning("MaterialOffset on " + object().name + ": duration must be above 0");
    return;
  }
  // With angle 0 and offsetValue 1, the first loop runs from 0 to 1 and the second from 1 to 2.
  scroll_ = platform::tween::value(angle, offsetValue, duration, [this](platform::Vec2 v) {
                    angle = v;
                    Apply();
                  })
                      .set_ease(animationEase)
                      .set_loops(-1, platform::LoopType::Incremental)
                      .set_target(object());
}

void MaterialOffset::Apply() {
  if (platform::MeshRenderer* r = rend.get()) r->material.main_texture_offset = angle;
  if (platform::LineRenderer* l = line_.get()) l->material.main_texture_offset = angle;
}

}  // namespace burrow
