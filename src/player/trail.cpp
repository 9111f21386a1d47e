// The follower trail: the leader's sampled path, the follow step, growing and shrinking, the link
// lines between neighbours and the glow along a closed loop.

#include <algorithm>

#include "core/game_manager.hpp"
#include "core/score_manager.hpp"
#include "economy/power_settings.hpp"
#include "levels/level_details.hpp"
#include "platform/log/log.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene/scene.hpp"
#include "platform/time/clock.hpp"
#include "player/ant.hpp"
#include "player/player_controller.hpp"
#include "presentation/camera_animator.hpp"
#include "presentation/draw_line_renderer.hpp"
#include "presentation/indicator.hpp"

namespace burrow {

using platform::Object;
using platform::Ref;
using platform::Vec3;

namespace {

constexpr int kMaxWalkSteps = 200;      // a bought ant walks at most this many frames
constexpr float kArrivedDistance = 0.2f;
constexpr float kWalkRate = 2;          // a bought ant closes this fraction per second
constexpr float kRecruitPause = 1;      // [s] the leader waits for a bought ant
constexpr float kJoinDelay = 1;         // [s] from arrival until it counts as a carrier

Ant* AntOn(const Object* o) { return o ? o->get_component_in_children<Ant>(true) : nullptr; }

}  // namespace

Ant* PlayerController3D::TrailRecord(std::size_t i) const {
  return i < allAnt.size() ? allAnt[i].get() : nullptr;
}

Object* PlayerController3D::TrailAnt(std::size_t i) const {
  const Ant* ant = TrailRecord(i);
  return ant ? &ant->object() : nullptr;
}

int PlayerController3D::TrailAntIndex(std::size_t i) const {
  const Ant* ant = TrailRecord(i);
  return ant ? ant->index : 0;
}

platform::LineRenderer* PlayerController3D::TrailAntLine(std::size_t i) const {
  const Ant* ant = TrailRecord(i);
  return ant ? ant->Lr.get() : nullptr;
}

platform::SpriteRenderer* PlayerController3D::TrailAntCircle(std::size_t i) const {
  const Ant* ant = TrailRecord(i);
  const Object* circle = ant ? ant->circle.get() : nullptr;
  return circle ? circle->get_component<platform::SpriteRenderer>() : nullptr;
}

// --- sampling and following --------------------------------------------------------------------

bool PlayerController3D::FollowTrail() {
  PowerSettings* power = PowerSettings::Instance.get();
  const int e = power ? power->UpdateCurrentGapValues(static_cast<float>(gap)) : gap;
  const Vec3 at = object().position();
  if (glm::distance(at, lastPositionadded) > kSampleDistance) {
    positionList.insert(positionList.begin(), at);
    const std::size_t cap = 2 * static_cast<std::size_t>(std::max(e, 0)) * snakeParts.size();
    if (positionList.size() >= cap) positionList.pop_back();
    lastPositionadded = at;
  }

  const float rate = std::clamp(platform::frame_time() * kFollowRate, 0.0f, 1.0f);
  for (std::size_t i = 0; i < snakeParts.size(); ++i) {
    const int n = static_cast<int>(positionList.size());
    const int f = e + std::min(std::max(static_cast<int>(i) * e, 0), n - 1);
    if (n < f || n == 0) return false;  // not enough path yet: the rest of the tick waits
    // A gap larger than the step would aim before the newest sample; hold to the ends instead.
    const int target = std::clamp(f - gap, 0, n - 1);
    Object* ant = snakeParts[i].get();
    if (!ant) continue;
    const Vec3 t = positionList[static_cast<std::size_t>(target)];
    ant->set_position(glm::mix(ant->position(), t, rate));
    if (glm::distance(ant->position(), t) > 1e-4f) ant->look_at(t);
  }
  return true;
}

// --- growing and shrinking ---------------------------------------------------------------------

void PlayerController3D::GrowStartSnake(int length) {
  const Object* original = AntTemplate.get();
  if (length < 1 || !original) return;
  platform::Scene& scene = *platform::Scene::current();
  const Vec3 leader = object().position();
  const int n = static_cast<int>(snakeParts.size());
  if (positionList.empty()) {
    // The starting trail stands on a path already walked, straight back from the leader: without
    // one the followers, and the digging with them, would wait for the leader to walk one out
    // (a long trail's worth of walking before the first cut).
    const int samples = (n + length + 1) * std::max(gap, 1);
    for (int s = 1; s <= samples; ++s)
      positionList.push_back(leader - Vec3(0, 0, kSampleDistance * static_cast<float>(s)));
    lastPositionadded = leader;
  }
  for (int j = 0; j < length; ++j) {
    Object& copy = scene.instantiate(*original, leader + Vec3(0, 0, -static_cast<float>(j)),
                                     platform::Quat(1, 0, 0, 0));
    Ant* ant = AntOn(&copy);
    if (ant) ant->index = n + j + 1;
    // Each new ant's link line arches back to the ant made just before it.
    if (j >= 1 && ant)
      if (platform::LineRenderer* line = ant->Lr.get())
        if (auto* arch = line->object().get_component<DrawLineRenderer>())
          arch->Point3 = snakeParts.back();
    snakeParts.emplace_back(&copy);
    allAnt.emplace_back(ant);
  }
}

platform::Sequence PlayerController3D::GrowSnakeShop(int length) {
  const Object* last = snakeParts.empty() ? nullptr : snakeParts.back().get();
  const Vec3 end = last ? last->position() : object().position();
  for (int n = 0; n < length; ++n) {
    const Object* original = AntTemplate.get();
    if (!original) co_return;
    const LevelDetails* level = LevelDetails::Instance.get();
    const Object* from = level ? level->AntStartPosition.get() : nullptr;
    Object& copy = platform::Scene::current()->instantiate(
        *original, from ? from->position() : object().position(),
        from ? from->rotation() : object().rotation());
    Ref<Object> walker(&copy);
    Ref<Ant> ant(AntOn(&copy));
    if (Ant* walking = ant.get())
      if (platform::Animator* an = walking->anim.get()) an->set_float("Blend", 1);
    for (int step = 0; step < kMaxWalkSteps; ++step) {
      Object* w = walker.get();
      if (!w) co_return;
      if (glm::distance(w->position(), end) < kArrivedDistance) break;
      w->set_position(w->position() + (end - w->position()) * kWalkRate * platform::frame_time());
      w->look_at(end);
      co_await platform::next_frame();
    }
    if (!walker) co_return;
    if (Ant* arrived = ant.get()) {
      arrived->index = static_cast<int>(snakeParts.size()) + 1;
      if (platform::Animator* an = arrived->anim.get()) an->set_float("Blend", 0);
    }
    snakeParts.push_back(walker);
    co_await platform::wait_seconds(kJoinDelay);
    allAnt.push_back(ant);
  }
}

void PlayerController3D::RecruiteCounterGrowSnakeShop() {
  stop_sequence(RecruiteCounter);
  RecruiteCounter = start_sequence(RecruitPause());
}

platform::Sequence PlayerController3D::RecruitPause() {
  isRecruting = true;
  co_await platform::wait_seconds(kRecruitPause);
  isRecruting = false;
  isBagFull = false;
}

void PlayerController3D::RemoveSnake(int length) {
  platform::Scene& scene = *platform::Scene::current();
  for (int n = 0; n < length && !snakeParts.empty(); ++n) {
    Ref<Object> last = snakeParts.back();
    snakeParts.pop_back();
    Object* ant = last.get();
    const Ant* record = AntOn(ant);
    if (record) {
      if (const Object* stack = record->StackParent.get()) {
        if (ScoreManager* wallet = ScoreManager::Instance.get())
          wallet->TotalCoins(wallet->TotalCoins() + static_cast<float>(stack->child_count()));
        for (const Object* copy : stack->children())
          std::erase_if(BagObjects, [copy](const Ref<Object>& b) { return b.get() == copy; });
      }
      std::erase_if(allAnt, [record](const Ref<Ant>& r) { return r.get() == record; });
    }
    if (ant) scene.destroy(*ant);
  }
}

// --- link lines and glow -------------------------------------------------------------------------

void PlayerController3D::UpdateLinkLines() {
  for (std::size_t i = 1; i < allAnt.size(); ++i) {
    Ant* ant = allAnt[i].get();
    const Ant* previous = allAnt[i - 1].get();
    if (!ant || !previous) continue;
    // Past the end of the scene's line list an ant keeps the line it came with.
    if (i < lrs.size() && lrs[i]) ant->Lr = lrs[i];
    platform::LineRenderer* line = ant->Lr.get();
    const Object* from = previous->p2.get();
    const Object* to = ant->p1.get();
    if (!line || !from || !to) continue;
    line->set_point_count(2);
    line->set_point(0, from->position());
    line->set_point(1, to->position());
  }
}

void PlayerController3D::StartGlowLines(int lindex) {
  stop_sequence(CRStartGlowLines);
  platform::log_info("StartGlowLines");
  CRStartGlowLines = start_sequence(GlowLines(lindex));
}

platform::Sequence PlayerController3D::GlowLines(int lindex) {
  Glowline = true;
  auto streak = [this](std::size_t from, std::size_t to, std::size_t facing) {
    const Object* first = from < snakeParts.size() ? snakeParts[from].get() : nullptr;
    const Object* second = to < snakeParts.size() ? snakeParts[to].get() : nullptr;
    const Object* f = facing < snakeParts.size() ? snakeParts[facing].get() : nullptr;
    const Object* original = GlowTemplate.get();
    if (!first || !second || !f || !original) return;
    platform::Scene& scene = *platform::Scene::current();
    Object& glow = scene.instantiate(*original, (first->position() + second->position()) * 0.5f,
                                     original->rotation());
    if (glm::distance(glow.position(), f->position()) > 1e-4f) glow.look_at(f->position());
    scene.destroy(glow, GlowingTime);
  };
  for (int i = 0; i + 1 < lindex; ++i)
    streak(static_cast<std::size_t>(i), static_cast<std::size_t>(i) + 1,
           static_cast<std::size_t>(i) + 1);
  if (snakeParts.size() >= 2 && lindex >= 1)
    streak(0, static_cast<std::size_t>(lindex) - 1, 0);
  co_await platform::wait_seconds(GlowingTime);

  GameManager* gm = GameManager::Instance.get();
  if (gm && gm->TutIndx() == 1) {
    // The first loop of the tutorial is done: the arrow now points to the sell place.
    if (Indicator* indicator = Indicator::Instance.get()) indicator->CircularTargetObject = {};
    if (CameraAnimator* cam = CameraAnimator::Instance.get()) cam->DisableIndicator();
    if (Object* arrow = gm->TutArrow_.get()) arrow->set_active(true);
    gm->ArrowTarget = gm->TutPlaces.size() > 1 ? gm->TutPlaces[1] : Ref<Object>();
    gm->TutIndx(2);
  }
  Glowline = false;
}

void PlayerController3D::SetTrailBlend(float blend) {
  for (const auto& record : allAnt)
    if (Ant* ant = record.get())
      if (platform::Animator* an = ant->anim.get()) an->set_float("Blend", blend);
}

}  // namespace burrow
