/*
 * Breaks a rock apart step by step. SetUpItem() runs a capture as pairs of Hit(), which takes the
 * health and cracks the present look, and SwapStage(), which shows the next look, rebuilds the
 * solid shape and frees cubes. Health is the index into both stage lists, so it must drop before
 * the swap. Remove() is the shared way out for a finished rock and for one that strikes a wall.
 */
#include "levels/rock_item.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "core/game_manager.hpp"
#include "core/tag_handler.hpp"
#include "economy/cabin_unlock_recruiter.hpp"
#include "economy/power_settings.hpp"
#include "levels/level_details.hpp"
#include "platform/anim/animator.hpp"
#include "platform/log/log.hpp"
#include "platform/physics/collision.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/scene/scene.hpp"
#include "presentation/indicator.hpp"

namespace burrow {

using platform::Object;
using platform::Ref;
using platform::Vec3;

void RockItem::start() {
  // The solid collider is the rock's shape; a trigger beside it only listens for the guide arrow.
  for (const auto& c : object().components()) {
    auto* collider = dynamic_cast<platform::Collider*>(c.get());
    if (collider && !collider->is_trigger()) {
      MC = collider;
      break;
    }
  }
  // With no solid collider a trigger will do; with none at all MC stays null and ShapeCollider()
  // leaves without doing anything.
  if (!MC) MC = object().get_component<platform::Collider>();
  // Hits lower Health before it is used as an index, so a rock of health 3 uses entries 2, 1 and 0
  // and needs three of them.
  const auto stages = static_cast<int>(ObjectWithHealth.size());
  const auto cubes = static_cast<int>(CubeObjectWithHealth.size());
  if (MainObject && (stages < Health || cubes < Health))
    platform::log_warning("RockItem " + object().name + ": health " + std::to_string(Health) +
                          " needs " + std::to_string(Health) + " stages and cube sets, has " +
                          std::to_string(stages) + " and " + std::to_string(cubes) +
                          "; a hit past them keeps the look it has");
  if (LevelDetails* level = LevelDetails::Instance.get()) {
    // Both lists get one entry per rock here, in the same order; a rock without instPos stands in
    // as its own spawn point.
    level->roundClipperObjects.emplace_back(&object());
    level->CubeBlocks.emplace_back(instPos ? instPos : Ref<Object>(&object()));
  }
}

Object* RockItem::Stage(const std::vector<Ref<Object>>& list, int h) const {
  return h >= 0 && h < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(h)].get()
                                                     : nullptr;
}

platform::Sequence RockItem::SetUpItem() {
  co_await platform::end_of_frame();
  const PowerSettings* power = PowerSettings::Instance.get();
  // Read once per capture, so a later change of damage does not alter hits under way. Without
  // PowerSettings the rock takes none.
  const float damage = power ? power->AntDamageCount() : 0;
  // Compares the untruncated damage with the health before the first hit. Damage 2.9 on health 3
  // is no one-shot: two hits land, 0.2 s apart, and 1 health remains. Damage 5 on health 3 runs
  // all five hits without a pause, and Hit() holds Health at 0.
  const bool oneShot = damage >= static_cast<float>(Health);
  const int hits = static_cast<int>(std::trunc(damage));
  for (int k = 0; k < hits; ++k) {
    Hit();
    if (!oneShot) co_await platform::wait_seconds(kHitPause);
    SwapStage();
    // A rock without its stages hid itself (and was removed if that was its last hit).
    if (!object().active_self()) co_return;
  }
  if (Health <= 0) Remove();
}

void RockItem::Hit() {
  Health = std::max(Health - 1, 0);
  if (Indicator* indicator = Indicator::Instance.get()) indicator->TurnOffIndicator();
  if (Object* reveal = DestroyItemObject.get()) {
    // The offset is added as it stands, so a rock that has rolled does not turn it.
    reveal->set_position(object().position() + ObjectOffset);
    reveal->set_active(true);
  }
  // Holds the rock still while the crack plays; SwapStage() lets physics have it back.
  if (auto* body = object().get_component<platform::Rigidbody>()) body->is_kinematic = true;
  // The look that is going away plays its crack.
  Object* shown = Stage(ObjectWithHealth, Health + 1);
  if (!shown) shown = MainObject.get();
  if (platform::Animator* anim = shown ? shown->get_component<platform::Animator>() : nullptr) {
    anim->set_enabled(true);
    anim->set_trigger("Animate");
  }
}

void RockItem::SwapStage() {
  // A rock without MainObject has no looks to step through: one hit hides it, even with health
  // left.
  if (!MainObject) {
    if (Health <= 0) Remove();
    object().set_active(false);
    return;
  }
  Object* stage = Stage(ObjectWithHealth, Health);
  if (stage) {
    MainObject->set_active(false);
    for (const Ref<Object>& s : ObjectWithHealth)
      if (Object* o = s.get()) o->set_active(false);
    // The new shape goes in before the body is released below, so physics does not resume on the
    // old one.
    ShapeCollider(*stage);
    platform::log_error("True");  // the stage mesh can be read
  }
  if (auto* body = object().get_component<platform::Rigidbody>()) body->is_kinematic = false;
  if (stage) stage->set_active(true);
  if (Object* cubes = Stage(CubeObjectWithHealth, Health)) {
    // Detached first, so that the cubes stay in the level when the rock they came from is
    // destroyed.
    cubes->set_parent(nullptr, true);
    cubes->set_active(true);
  }
}

namespace {

// Directions the rock's hull keeps a corner for: the 26 of a cube's faces, edges and corners,
// then 38 spread evenly over the sphere between them.
constexpr int kGridDirections = 26;
constexpr int kSpreadDirections = 38;
constexpr std::size_t kDirections = kGridDirections + kSpreadDirections;

// Built on the first call and then reused. The grid directions are not unit length, which does no
// harm: distances are only compared along the same direction.
const std::array<Vec3, kDirections>& HullDirections() {
  static const auto directions = [] {
    std::array<Vec3, kDirections> d{};
    std::size_t n = 0;
    for (int x = -1; x <= 1; ++x)
      for (int y = -1; y <= 1; ++y)
        for (int z = -1; z <= 1; ++z)
          if (x != 0 || y != 0 || z != 0)
            d[n++] = Vec3(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
    const float golden = 2.39996323f;  // the golden angle [rad]
    for (int i = 0; i < kSpreadDirections; ++i) {
      // Sampling at the middle of 38 equal bands keeps y between about 0.974 and -0.974, so r
      // never reaches zero and no point falls on a pole.
      const float y = 1 - 2 * (static_cast<float>(i) + 0.5f) / kSpreadDirections;
      const float r = std::sqrt(1 - y * y);
      const float a = golden * static_cast<float>(i);
      d[n++] = Vec3(r * std::cos(a), y, r * std::sin(a));
    }
    return d;
  }();
  return directions;
}

}  // namespace

void RockItem::ShapeCollider(const Object& stage) {
  platform::Collider* collider = MC.get();
  if (!collider) return;
  const auto& directions = HullDirections();
  std::array<Vec3, kDirections> far{};
  std::array<float, kDirections> reach{};
  // Starting from the lowest float lets the first vertex win every direction, even where its dot
  // product is negative, so all 64 entries of far are filled once a vertex has been seen.
  reach.fill(std::numeric_limits<float>::lowest());
  bool any = false;
  stage.for_each_component_in_children<platform::MeshFilter>(
      [&](const platform::MeshFilter& filter) {
        const platform::Mesh* mesh = filter.drawn_mesh();
        if (!mesh) return;
        const Object& part = filter.object();
        for (const Vec3& v : mesh->vertices) {
          // Goes through world space, so a part's own offset, turn and scale are carried into the
          // rock's space.
          const Vec3 p = object().inverse_transform_point(part.transform_point(v));
          any = true;
          for (std::size_t i = 0; i < kDirections; ++i)
            if (const float r = glm::dot(directions[i], p); r > reach[i]) {
              reach[i] = r;
              far[i] = p;
            }
        }
      },
      true);
  if (!any) return;
  // One vertex is often the farthest in several directions, and unique only drops neighbours, so
  // equal points must be brought together first. A plain box aligned with the rock comes down from
  // 64 entries to its 8 corners.
  std::sort(far.begin(), far.end(), [](Vec3 a, Vec3 b) {
    return a.x < b.x || (a.x == b.x && (a.y < b.y || (a.y == b.y && a.z < b.z)));
  });
  const auto distinct = static_cast<std::size_t>(std::unique(far.begin(), far.end()) - far.begin());
  // Fewer than a hull needs keeps the shape the rock had.
  if (distinct >= 4) collider->set_convex_hull(std::span<const Vec3>(far.data(), distinct));
}

void RockItem::Remove() {
  // A wall contact can arrive for a rock that its last hit has already removed; without this test
  // the cabin's counter would drop twice for one rock.
  if (object().destroy_pending()) return;
  if (CabinUnlockRecruiter* origin = itemOrigin.get()) origin->MaxSpawnCounter -= 1;
  platform::Scene::current()->destroy(object());
}

void RockItem::on_collision_enter(const platform::Collision& collision) {
  // Dropped outside the play area.
  if (collision.collider && collision.collider->object().tag == TagHandler::WallTag) Remove();
}

void RockItem::on_trigger_enter(platform::Collider& other) {
  if (other.object().tag != TagHandler::ArrowTag) return;
  GameManager* gm = GameManager::Instance.get();
  // Clears the guide's target only at tutorial index 1 or below; later steps keep theirs.
  if (gm && gm->TutIndx() <= 1) gm->ArrowTarget = nullptr;
}

}  // namespace burrow
