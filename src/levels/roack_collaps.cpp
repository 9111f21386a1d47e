/*
 * Starts one sink tween for a rock found in the pit's volume, then changes its look and switches
 * its collider off when the tween ends. The trigger reports the same rock again while it stays
 * inside, so sinking_ remembers which rocks have begun.
 */
#include "levels/roack_collaps.hpp"

#include <algorithm>

#include "core/tag_handler.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/tween/tween.hpp"

namespace burrow {

void RoackCollaps::on_trigger_stay(platform::Collider& other) {
  platform::Object& rock = other.object();
  if (rock.tag != TagHandler::RockTag) return;
  std::vector<platform::Ref<platform::Object>>& sinking = sinking_;
  // Dropping dead references first keeps the list from growing as rocks are destroyed.
  std::erase_if(sinking, [](const platform::Ref<platform::Object>& r) { return !r; });
  if (std::find(sinking.begin(), sinking.end(), &rock) != sinking.end()) return;
  sinking.emplace_back(&rock);
  // Gravity and the ground would hold the rock up against the sink.
  if (auto* body = rock.get_component<platform::Rigidbody>()) body->is_kinematic = true;
  const platform::Ref<platform::Collider> collider(&other);
  const platform::Ref<platform::Object> target(&rock);
  // The callback runs a second later, when pit or rock may be gone: it holds a copy of the
  // material and checks its references.
  const platform::Material look = UnlockedMat;
  platform::tween::move_axis(rock, platform::Axis::Y, kSunkHeight, kSinkTime)
      .on_complete([collider, target, look] {
        if (platform::Object* r = target.get())
          for (auto* renderer : r->get_components_in_children<platform::MeshRenderer>(true))
            renderer->material = look;
        if (platform::Collider* c = collider.get()) c->set_enabled(false);
      });
}

}  // namespace burrow
