/*
 * Shows short-lived copies of template objects and reuses them. The Execute methods and FlyIcon
 * work out a pose and a parent, then go through Spawn, which takes an idle copy from the
 * template's pool or instantiates one and lists it in live_ with an end time. update moves expired
 * copies back to their pools, and Release brings that end forward. Live entries refer to pools by
 * index, so pools_ may grow but must not be reordered or shortened while live_ has entries.
 */
#include "presentation/effect_manager.hpp"

#include <algorithm>

#include "platform/format/number_text.hpp"
#include "platform/log/log.hpp"
#include "platform/random/random.hpp"
#include "platform/render/particle_effect.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/singleton.hpp"
#include "platform/sequence/sequence.hpp"
#include "platform/time/clock.hpp"
#include "platform/tween/tween.hpp"
#include "platform/camera/screen_point.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_rect.hpp"
#include "platform/ui/world_text.hpp"
#include "presentation/animate_item.hpp"

namespace burrow {

using platform::Object;
using platform::Quat;
using platform::Ref;
using platform::Vec3;

namespace {

constexpr Quat kNoRotation{1, 0, 0, 0};

// A reused copy starts its bursts again where it now stands (a fresh one did on waking).
void Replay(Object& o) {
  // The whole subtree is visited, since an effect may be built from several particle systems on
  // nested objects.
  if (auto* p = o.get_component<platform::ParticleEffect>()) p->play();
  for (Object* child : o.children()) Replay(*child);
}

platform::WorldText* FirstText(Object& o) {
  return o.get_component_in_children<platform::WorldText>(true);
}

}  // namespace

void EffectManager::awake() {
  platform::claim_instance(Instance, *this);
  // Enough for a busy moment; a bigger burst grows them once and keeps the room.
  live_.reserve(64);
  pools_.reserve(8);
}

void EffectManager::on_destroy() {
  // Both lists go together, because a live entry's pool index means nothing once pools_ is empty.
  live_.clear();
  pools_.clear();
}

void EffectManager::update() {
  // The timer starts from 0 at each dig puff and must exceed the limit: with a limit of 0.2 s and
  // frames of 0.06 s, the fourth frame (0.24) allows the next puff.
  canEffectCreateTimer += platform::frame_time();
  if (canEffectCreateTimer > canEffectCreateTime) canEffectcreate = true;
  const double now = platform::game_time();
  // Swap-removal: the entry moved into slot i is looked at next.
  for (std::size_t i = 0; i < live_.size();) {
    Live& l = live_[i];
    // An entry stays while its object exists and its time is not up. A copy destroyed from outside
    // fails the first test and is dropped below without entering a pool.
    if (l.copy.get() && now < l.until) {
      ++i;
      continue;
    }
    if (Object* o = l.copy.get()) {
      o->set_active(false);
      pools_[l.pool].idle.push_back(l.copy);
    }
    // The copy has to be in its pool before this line, which overwrites the entry. For the last
    // entry it assigns to itself, and pop_back then removes it.
    l = live_.back();
    live_.pop_back();
  }
}

// An end time of 0 fails the test in update. Until that runs the copy stays active, and an object
// that is not in live_ is ignored.
void EffectManager::Release(Object& copy) {
  for (Live& l : live_)
    if (l.copy.get() == &copy) l.until = 0;  // back to its pool in the next update
}

std::size_t EffectManager::PooledEffects() const noexcept {
  std::size_t n = 0;
  for (const Pool& p : pools_) n += p.idle.size();
  return n;
}

void EffectManager::Report(std::string_view record) {
  std::vector<std::string>& seen = reported_;
  // Each record name warns once, so an effect asked for every frame cannot flood the log. The
  // three cash text methods share one name and so one warning.
  if (std::find(seen.begin(), seen.end(), record) != seen.end()) return;
  seen.emplace_back(record);
  platform::log_warning("EffectManager: " + std::string(record) + " has no template; nothing shown");
}

Object* EffectManager::Spawn(const Ref<Object>& source, std::string_view record, Vec3 position,
                             Quat rotation, Object* parent, float life) {
  const Object* original = source.get();
  if (!original) {
    Report(record);
    return nullptr;
  }
  // Pools are told apart by template object, not by record, so two records with the same template
  // share their idle copies.
  std::size_t p = 0;
  while (p < pools_.size() && pools_[p].source.get() != original) ++p;
  if (p == pools_.size()) pools_.push_back({source, {}});
  Object* copy = nullptr;
  auto& idle = pools_[p].idle;
  // The newest idle copy is tried first, and handles whose object is gone are thrown away until a
  // usable one turns up or the pool is empty.
  while (!copy && !idle.empty()) {
    copy = idle.back().get();  // none when its old parent took it along
    idle.pop_back();
  }
  platform::Scene& scene = *platform::Scene::current();
  if (copy) {
    // The parent comes before the world pose, so that the pose is worked out under the new parent.
    // The template's scale then undoes whatever the last use left behind.
    copy->set_parent(parent);
    copy->set_position_and_rotation(position, rotation);
    copy->set_local_scale(original->local_scale());
    copy->set_active(true);
    Replay(*copy);
  } else {
    copy = parent ? &scene.instantiate(*original, position, rotation, *parent)
                  : &scene.instantiate(*original, position, rotation);
  }
  // The pool's index is stored rather than its address, because adding a pool can move the others
  // in memory.
  live_.push_back({Ref<Object>(copy), p, platform::game_time() + life});
  return copy;
}

Object* EffectManager::SpawnText(const Effectclass& ec, std::string_view record, Vec3 position,
                                 Quat rotation, Object* parent, const std::string& s) {
  Object* copy = Spawn(ec.EffectTemplate, record, position, rotation, parent, ec.DestroyTime);
  if (!copy) return nullptr;
  // A reused copy still carries its last text, so the text is set on every spawn.
  if (platform::WorldText* text = FirstText(*copy)) text->text = s;
  return copy;
}

void EffectManager::ExecuteLifeTextEffect(Vec3 position, const std::string& s) {
  SpawnText(LifeEffect, "LifeEffect", position + LifeEffect.EffectOffset, kNoRotation,
            LifeEffect.EffectParent.get(), s);
}

void EffectManager::ExecuteTextUpEffect(Vec3 position, const std::string& s) {
  SpawnText(TextUpEffect, "TextUpEffect", position + TextUpEffect.EffectOffset, kNoRotation,
            TextUpEffect.EffectParent.get(), s);
}

void EffectManager::ExecuteTextUpEffect1(Vec3 position, const std::string& s) {
  // The template is looked up here for its rotation alone; when it is missing, Spawn still gives
  // the warning. The record's own offset and parent are not used.
  const Object* t = TextUpEffect.EffectTemplate.get();
  SpawnText(TextUpEffect, "TextUpEffect", position + Vec3(0, 2, 0.25f),
            t ? t->local_rotation() : kNoRotation, nullptr, s);
}

void EffectManager::ExecuteTextUpEffect2(Object& place, const std::string& s) {
  // The random shift spreads texts that rise from the same place: up to 0.5 to either side, 2 to 3
  // up and 0.2 to 0.5 along z. It replaces the record's offset.
  const Vec3 jitter(platform::Random::range(-0.5f, 0.5f), platform::Random::range(2.0f, 3.0f),
                    platform::Random::range(0.2f, 0.5f));
  SpawnText(TextUpEffect, "TextUpEffect", place.position() + jitter, kNoRotation,
            TextUpEffect.EffectParent.get(), s);
}

void EffectManager::ExecuteAntDigEffect(Vec3 position) {
  // Calls during the wait are dropped, not queued. The wait restarts even if no template turns up
  // below.
  if (!canEffectcreate) return;
  canEffectcreate = false;
  canEffectCreateTimer = 0;
  const auto& choices = antDigEffect.EffectTemplate;
  if (choices.empty()) {
    Report("antDigEffect");
    return;
  }
  // One choice needs no draw, and leaves the game's one generator as it was.
  const int i = choices.size() == 1 ? 0 : platform::Random::range(0, static_cast<int>(choices.size()));
  Spawn(choices[static_cast<std::size_t>(i)], "antDigEffect", position + antDigEffect.EffectOffset,
        kNoRotation, antDigEffect.EffectParent.get(), antDigEffect.DestroyTime);
}

void EffectManager::ExecuterEffect(const Effectclass& ec, Vec3 pos, int amount) {
  // A record without a template is a designer's choice here, not a mistake: no report.
  const Object* t = ec.EffectTemplate.get();
  if (!t) return;
  // The copy keeps the template's own rotation and goes to the scene root, whatever EffectParent
  // says.
  SpawnText(ec, "effect", pos + ec.EffectOffset, t->local_rotation(), nullptr,
            "-$ " + platform::int_text(amount));
}

// Small amounts fly one icon per unit, larger ones a capped number: 3 gives 3, 7 gives 11, 25
// gives 11 and 30 gives 10. Zero and negative counts give none.
int EffectManager::FlyingIconCount(int count) {
  if (count <= 0) return 0;
  if (count <= 4) return count;
  if (count == 5) return 5;
  if (count == 10 || count == 20) return 10;
  return count % 10 == 0 ? 10 : 11;
}

// Places an icon on the canvas where the world point appears and starts its flight. The record's
// offset and DestroyTime are not used; an icon that is not released sooner lives 10 s.
void EffectManager::FlyIcon(const Effectclass& ec, std::string_view record, Vec3 start, Vec3 end) {
  Object* parent = ec.EffectParent.get();
  // Icons live on the canvas: the world point becomes its share of the screen.
  const platform::Canvas* canvas = parent ? parent->get_component_in_parent<platform::Canvas>() : nullptr;
  const platform::Vec2 size = canvas ? canvas->size() : platform::Vec2(1080, 1920);
  const platform::ScreenPoint from = platform::world_to_viewport(start, size.x / size.y);
  Object* icon = Spawn(ec.EffectTemplate, record, {}, kNoRotation, parent, 10);
  if (!icon) return;
  // The viewport point is a fraction of the screen: (0.5, 0.25) on a 1080 by 1920 canvas becomes
  // (540, 480).
  if (auto* rect = icon->get_component<platform::UiRect>()) rect->set_canvas_position(from.viewport * size);
  if (auto* fly = icon->get_component<AnimateItem>())
    fly->StartAnimateIngredient({end.x, end.y}, Ref<EffectManager>(this));
}

void EffectManager::ExecuteSingleDiamondEffect(Vec3 start, Vec3 end) {
  FlyIcon(currencyEffectSingle, "currencyEffectSingle", start, end);
}

platform::Sequence EffectManager::DiamondAnimationWithDiamondCount(int TotalDiamondCount,
                                                                   Vec3 startpos, Vec3 endPos) {
  platform::log_error("Position : (" + platform::float_text(endPos.x) + ", " +
                      platform::float_text(endPos.y) + ", " + platform::float_text(endPos.z) + ")");
  const int n = FlyingIconCount(TotalDiamondCount);
  // All icons leave in the same step, and the sequence does not wait for them to arrive.
  for (int i = 0; i < n; ++i) FlyIcon(currencyEffect, "currencyEffect", startpos, endPos);
  co_await platform::end_of_frame();
}

void EffectManager::DiamondCallback(int /*diamond*/) {
  for (const auto& t : tottleCoinText) {
    platform::UiText* text = t.get();
    if (!text) continue;
    Object& o = text->object();
    // Icons can arrive faster than a pulse ends. Killing the running tween lets each arrival
    // restart from 1.2 without two tweens fighting over the scale.
    platform::tween::kill_tweens(o);
    o.set_local_scale({1.2f, 1.2f, 1.2f});
    platform::tween::scale(o, 1.0f, 0.05f).set_ease(platform::Ease::InOutQuad);
  }
}

}  // namespace burrow
