/*
 * Captures the ground inside a closed loop of trail ants. RuntimeRoundClipping finds the terrain
 * and starts IERuntimeRoundClipping, which averages the loop's ants, builds a world (x, z) polygon
 * from them and tests the cells' markers against it. After a pause it hands the polygon and the
 * enclosed cell positions to CreateBlock, which runs as its own sequence and handles rocks,
 * camera, haptics and cubes. Both sequences pause, so objects are held as Refs or looked up again
 * afterwards. The polygon stays in world coordinates, while clipPosition and clipPosition2 have
 * the terrain's offset taken off for the IClip methods.
 */
#include "soil/round_clipper.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/tutorial_manager.hpp"
#include "levels/level_details.hpp"
#include "levels/rock_item.hpp"
#include "platform/anim/animator.hpp"
#include "platform/log/log.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/line_renderer.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene/singleton.hpp"
#include "platform/time/clock.hpp"
#include "soil/block_manager.hpp"
#include "soil/destructible_block.hpp"
#include "soil/destructible_terrain.hpp"
#include "soil/loop_trail.hpp"
#include "presentation/camera_animator.hpp"
#include "presentation/haptic_manager.hpp"

namespace burrow {
namespace {

using platform::Object;
using platform::Ref;
using platform::Vec2;
using platform::Vec3;

Vec2 ground(const Vec3& p) { return {p.x, p.z}; }

const char* bool_text(bool b) { return b ? "True" : "False"; }

// The camera's rock view, a hit on a captured rock, the success buzz.
void RockView() {
  if (CameraAnimator* cam = CameraAnimator::Instance.get()) cam->CameraToRock();
}
void HitRock(Object& rock) {
  if (RockItem* item = rock.get_component<RockItem>()) item->start_sequence(item->SetUpItem());
}
void SuccessHaptic() {
  if (HapticManager* haptics = HapticManager::Instance.get()) haptics->NotificationSucessHaptic();
}

}  // namespace

void RoundClipper::awake() { platform::claim_instance(Instance, *this); }

void RoundClipper::update() { cooldowntimer += platform::frame_time(); }

void RoundClipper::RuntimeRoundClipping() {
  // Looked up only when empty, so a terrain set in the scene data is kept.
  if (!terrain) terrain = DestructibleTerrain::Instance;
  start_sequence(IERuntimeRoundClipping());
}

bool RoundClipper::IsPointInPolygon(Vec2 p, std::span<const Vec2> poly) {
  if (poly.empty()) return false;
  bool inside = false;
  // j trails i by one and starts at the last point, so the closing edge is tested too. The y test
  // comes first: it passes only when the edge's ends differ in y, which keeps the division away
  // from zero. For the square (0,0), (2,0), (2,2), (0,2) and the point (1,1), only the edge at x =
  // 2 lies to the right, so inside flips once and ends true.
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    if ((poly[i].y > p.y) != (poly[j].y > p.y) &&
        p.x - poly[i].x < (poly[j].x - poly[i].x) * (p.y - poly[i].y) / (poly[j].y - poly[i].y))
      inside = !inside;
  }
  return inside;
}

// Stays true without a terrain or when no marker is inside; one enclosed block whose isClear is
// false makes the answer false. blocks[i] and its marker blocks2[i] are paired by index.
bool RoundClipper::isRoundEmpty(std::span<const Vec2> points) const {
  bool isClear = true;
  const DestructibleTerrain* t = terrain.get();
  if (!t) return isClear;
  const std::size_t n = std::min(t->blocks.size(), t->blocks2.size());
  for (std::size_t i = 0; i < n; ++i) {
    const Object* marker = t->blocks2[i].get();
    const DestructibleBlock* block = t->blocks[i].get();
    if (!marker || !block) continue;
    const Vec3 m = marker->position();
    if (IsPointInPolygon({m.x, m.y}, points)) isClear = isClear && block->isClear;
  }
  return isClear;
}

platform::Sequence RoundClipper::IERuntimeRoundClipping() {
  // The timer is reset ahead of the trail and terrain checks, so a call that finds either missing
  // still spends the cooldown. It is also reset before the first wait, so a second touch during
  // the 0.9 s of pauses is turned away as long as cooldowntime is longer than that.
  if (cooldowntimer < cooldowntime) co_return;
  cooldowntimer = 0;
  platform::log_error("Clip");
  LoopTrail* trail = LoopTrail::Current();
  DestructibleTerrain* t = terrain.get();
  if (!trail || !t) co_return;

  const int n = trail->LoopAntIndex();
  const std::size_t ants = trail->TrailAntCount();
  // The trail may be shorter than the touched index says: only ants that exist count.
  const std::size_t loop_ants = n > 0 ? std::min(static_cast<std::size_t>(n), ants) : 0;
  // summed counts the ants found, not the slots, so a gone ant does not drag the mean toward the
  // origin: with 3 slots and one empty, total is divided by 2.
  Vec3 total{0, 0, 0};
  std::size_t summed = 0;
  radius = 0;
  for (std::size_t i = 0; i < loop_ants; ++i) {
    const Object* ant = trail->TrailAnt(i);
    if (!ant) continue;
    const Vec3 p = ant->position();
    total += p;
    ++summed;
    radius = std::max(radius, glm::distance(centerpoint, Vec2(p.x, p.y)));
  }

  const platform::Color tint = trail->ClipColor();
  // The whole trail is tinted, not just the ants in the loop.
  for (std::size_t i = 0; i < ants; ++i) {
    if (platform::LineRenderer* lr = trail->TrailAntLine(i)) {
      lr->start_color = tint;
      lr->end_color = tint;
    }
    if (platform::SpriteRenderer* circle = trail->TrailAntCircle(i)) circle->color = tint;
  }

  // No ant in the loop: the centre stays where it was rather than turning into NaN.
  if (summed > 0) {
    const float count = static_cast<float>(summed);
    centerpoint = {total.x / count, total.z / count};
  }
  // Taking the offset off turns world (x, z) into the terrain plane: with o = (2, 3), a centre at
  // (5, 7) becomes (3, 4).
  const Vec2 o = t->GetPositionOffset();
  clipPosition = -o;
  clipPosition2 = centerpoint - o;

  // k ants follow the trigger's point in the polygon. One more than the touched index is taken so
  // that the touched ant is included, capped by the snake parts less one and by the ants there
  // are: index 7, 15 parts and 20 ants give k = 8, so at most 9 points. With no parts the cap is
  // -1, and the clamp brings k back to 0.
  const long parts = static_cast<long>(trail->SnakePartCount()) - 1;
  long k = n + 1 < 0 ? 0 : std::min(static_cast<long>(n) + 1, parts);
  k = std::clamp(k, 0L, static_cast<long>(ants));
  std::vector<Vec2> L;
  L.reserve(static_cast<std::size_t>(k) + 1);
  if (const Object* trigger = trail->DigTrigger()) L.push_back(ground(trigger->position()));
  for (long i = 0; i < k; ++i)
    if (const Object* ant = trail->TrailAnt(static_cast<std::size_t>(i)))
      L.push_back(ground(ant->position()));

  std::vector<Vec2> blocksPos;
  const std::size_t cells = std::min(t->blocks.size(), t->blocks2.size());
  for (std::size_t i = 0; i < cells; ++i) {
    DestructibleBlock* block = t->blocks[i].get();
    const Object* marker = t->blocks2[i].get();
    if (!block || !marker) continue;
    // A cell with no mesh or an emptied one gets neither the tint nor a cube.
    if (!block->mesh || block->mesh->vertices.empty()) {
      platform::log_info("False 2");
      continue;
    }
    // The marker's world y stands for the cell's world z.
    const Vec3 m = marker->position();
    if (IsPointInPolygon({m.x, m.y}, L)) {
      block->SetMaterial(RoundClipMat);
      blocksPos.emplace_back(m.x, m.y);
    }
  }
  // Worked out before the waits, so CreateBlock is given the soil's state as the loop closed.
  const bool isClear = isRoundEmpty(L);

  co_await platform::wait_seconds(0.4f);
  // CreateBlock takes its lists by value because its frame must own them across its own pauses,
  // which this sequence does not wait for.
  start_sequence(CreateBlock(std::move(L), isClear, std::move(blocksPos)));
  co_await platform::wait_seconds(0.5f);
  // The terrain may have gone during the waits: read it again.
  if (DestructibleTerrain* after = terrain.get()) after->ExecuteRoundClip(*this);
  if (Object* parent = MainRefParent.get(); parent && summed > 0)
    parent->set_position(total / static_cast<float>(summed));
}

platform::Sequence RoundClipper::CreateBlock(std::vector<Vec2> points, bool isClear,
                                             std::vector<Vec2> blocksPos) {
  RemoveGoneLevelEntries();
  // Refs rather than pointers: a captured rock may be destroyed during the half-second wait, so
  // get() is tested again before the hit.
  std::vector<Ref<Object>> captured;
  bool rockCaptured = false;
  if (platform::log_writes())
    platform::log_info(std::string("Rock Clipper test") + bool_text(isClear));

  auto grab = [&](Object& rock) {
    if (platform::Animator* anim = rock.get_component<platform::Animator>())
      anim->set_trigger("GD");
    rockCaptured = true;
    if (LoopTrail* trail = LoopTrail::Current()) trail->PTriggerExitRock(rock);
  };

  if (TutorialManager::TutorialDone()) {
    if (auto* rocks = LevelRocks()) {
      for (const Ref<Object>& r : *rocks) {
        Object* rock = r.get();
        if (!rock) continue;
        if (IsPointInPolygon(ground(rock->position()), points)) {
          if (rock->get_component<platform::Collider>()) captured.push_back(r);
        } else {
          platform::log_info("No");
        }
      }
    }
    for (const Ref<Object>& r : captured)
      if (Object* rock = r.get()) grab(*rock);
    if (!isClear) RockView();
    co_await platform::wait_seconds(0.5f);
    for (const Ref<Object>& r : captured)
      if (Object* rock = r.get()) HitRock(*rock);
    RemoveGoneLevelEntries();
    SuccessHaptic();
    // Without a rock the cubes come later, 1.0 s after this sequence starts instead of 0.5 s.
    if (!rockCaptured) co_await platform::wait_seconds(0.5f);
    if (!isClear) {
      if (BlockManager* bm = BlockManager::Instance.get())
        for (const Vec2 p : blocksPos) bm->CreateBlockDirect({p.x, 0, p.y}, points);
    }
    RemoveGoneLevelEntries();
    co_return;
  }

  // While the tutorial runs no cubes come: the rocks alone break.
  if (auto* rocks = LevelRocks()) {
    for (std::size_t i = 0; i < rocks->size(); ++i) {
      Object* rock = (*rocks)[i].get();
      if (!rock) continue;
      const bool inside = IsPointInPolygon(ground(rock->position()), points);
      platform::log_error("IsPointInPolygon  i =" + std::to_string(i) + " " + bool_text(inside));
      if (inside) {
        if (LoopTrail* trail = LoopTrail::Current()) trail->StartGlowLines(trail->LoopAntIndex());
        if (rock->get_component<platform::Collider>()) captured.push_back((*rocks)[i]);
      } else {
        platform::log_info("No");
      }
    }
  }
  // Here no pause separates the trigger from the hit, and the haptic fires once per rock hit
  // rather than once per capture.
  for (const Ref<Object>& r : captured)
    if (Object* rock = r.get()) grab(*rock);
  if (!isClear) RockView();
  for (const Ref<Object>& r : captured) {
    if (Object* rock = r.get()) {
      HitRock(*rock);
      SuccessHaptic();
    }
  }
  RemoveGoneLevelEntries();
  if (!rockCaptured) {
    if (!isClear) RockView();
    co_await platform::wait_seconds(0.5f);
  }
  RemoveGoneLevelEntries();
}

// A square around the loop's centre: centre (3, 4) and radius 1.5 span (1.5, 2.5) to (4.5, 5.5).
ClipBounds RoundClipper::GetBounds() {
  return {clipPosition2 - Vec2(radius, radius), clipPosition2 + Vec2(radius, radius)};
}

// Refills the one vertices_ member on each call, so a reference kept from an earlier call sees the
// new points. It joins the ants' present positions with the last capture's clipPosition: with (-2,
// -3), an ant at world x 5, z 7 lands on (3, 4), stored as (300000, 400000).
const Polygon& RoundClipper::GetVertices() {
  vertices_.clear();
  const LoopTrail* trail = LoopTrail::Current();
  if (!trail) return vertices_;
  const int n = trail->LoopAntIndex();
  const std::size_t count = n > 0 ? std::min(static_cast<std::size_t>(n), trail->TrailAntCount()) : 0;
  for (std::size_t i = 0; i < count; ++i)
    if (const Object* ant = trail->TrailAnt(i))
      vertices_.push_back(VectorEx::ToVector2i(clipPosition + ground(ant->position())));
  return vertices_;
}

bool RoundClipper::CheckBlockOverlapping(Vec2 p, float size) {
  const float d = glm::distance(centerpoint, p);
  return std::fabs(clipPosition2.y - p.y) - d - size * 0.5f < 0 &&
         std::fabs(clipPosition2.x - p.x) - d - size * 0.5f < 0;
}

// Points into the level's own list, so do not keep the result across a wait: the level can be gone
// by then.
std::vector<Ref<Object>>* RoundClipper::LevelRocks() {
  LevelDetails* level = LevelDetails::Instance.get();
  return level ? &level->roundClipperObjects : nullptr;
}

// Erasing shifts the entries that follow, so this must not run while either list is being walked;
// CreateBlock calls it only between its loops.
void RoundClipper::RemoveGoneLevelEntries() {
  LevelDetails* level = LevelDetails::Instance.get();
  if (!level) return;
  auto prune = [](std::vector<Ref<Object>>& list) {
    std::erase_if(list, [](const Ref<Object>& r) { return !r; });
  };
  prune(level->roundClipperObjects);
  prune(level->CubeBlocks);
}

}  // namespace burrow
