#include "platform/physics/physics_contacts.hpp"

#include <algorithm>
#include <tuple>

#include "platform/physics/collider.hpp"
#include "platform/scene/behaviour.hpp"
#include "platform/scene/object.hpp"

namespace platform {
namespace {

using Key = std::tuple<std::uint64_t, std::uint64_t, bool>;
Key key(std::uint64_t a, std::uint64_t b, bool trigger) { return {a, b, trigger}; }

void flip(TouchingPair& t) {
  std::swap(t.a, t.b);
  std::swap(t.velocity_a, t.velocity_b);
  for (int i = 0; i < t.point_count; ++i) t.points[i].normal = -t.points[i].normal;
}

// The contact as `self` sees it: the other side, normals pointing at `self`.
Collision collision_for(const TouchingPair& t, bool self_is_a, Collider& other) {
  Collision c;
  c.collider = &other;
  c.rigidbody = other.attached_rigidbody();
  c.relative_velocity = self_is_a ? t.velocity_b - t.velocity_a : t.velocity_a - t.velocity_b;
  c.contact_count = t.point_count;
  float deepest = 0;
  for (int i = 0; i < t.point_count; ++i) {
    ContactPoint p = t.points[i];
    if (!self_is_a) p.normal = -p.normal;
    c.contacts[i] = p;
    if (i == 0 || p.separation < deepest) {
      deepest = p.separation;
      c.normal = p.normal;
    }
  }
  return c;
}

// Calls `hook` on every enabled behaviour of `self`'s object that `wants`, while `live()`
// holds. Handlers may add components (the list may reallocate) or end the pair, so both are
// looked at again before every call; an object on its way out hears nothing. Only a handler can
// change any of that, so behaviours that would not be called are passed over unchecked.
template <class Wants, class Live, class Hook>
void for_each_behaviour(const Ref<Collider>& self, Wants&& wants, Live&& live, Hook&& hook) {
  Collider* c = self.get();
  for (std::size_t i = 0; c; ++i) {
    const Object& o = c->object();
    const auto& components = o.components();
    if (i >= components.size()) return;
    Component* component = components[i].get();
    if (!component->is_behaviour()) continue;
    auto& b = static_cast<Behaviour&>(*component);
    if (!wants(b)) continue;
    if (!live() || !o.active_in_hierarchy() || o.destroy_pending()) return;
    if (!b.is_active_and_enabled()) continue;
    hook(b);
    c = self.get();
  }
}

}  // namespace

void PhysicsContacts::update(std::vector<TouchingPair>& touching) {
  for (auto& t : touching) {
    if (t.a->sim_serial_ > t.b->sim_serial_) flip(t);
    t.serial_a = t.a->sim_serial_;
    t.serial_b = t.b->sim_serial_;
  }
  // The pairs are big: sort their keys, and where a pair is listed twice the first one counts.
  order_.clear();
  for (std::size_t k = 0; k < touching.size(); ++k) {
    const TouchingPair& t = touching[k];
    order_.push_back({t.serial_a, t.serial_b, t.trigger, k});
  }
  auto key_of = [](const Listed& x) { return key(x.serial_a, x.serial_b, x.trigger); };
  std::sort(order_.begin(), order_.end(), [&key_of](const Listed& x, const Listed& y) {
    const Key kx = key_of(x), ky = key_of(y);
    return kx < ky || (kx == ky && x.index < y.index);
  });
  order_.erase(
      std::unique(order_.begin(), order_.end(),
                  [&key_of](const Listed& x, const Listed& y) { return key_of(x) == key_of(y); }),
      order_.end());

  next_.clear();
  events_.clear();
  touches_.clear();
  auto event = [&](Kind kind, Collider* a, Collider* b, const TouchingPair* t) {
    Event& e = events_.emplace_back(Event{kind, a, b, a->sim_serial_, b->sim_serial_, kNoTouch});
    if (t && kind == Kind::CollisionEnter) {  // only a collision hears its points
      e.touch = touches_.size();
      touches_.push_back(*t);
    }
  };
  std::size_t i = 0, j = 0;
  while (i < current_.size() || j < order_.size()) {
    const Pair* old = i < current_.size() ? &current_[i] : nullptr;
    const TouchingPair* now = j < order_.size() ? &touching[order_[j].index] : nullptr;
    const Key old_key = old ? key(old->serial_a, old->serial_b, old->trigger) : Key{};
    const Key now_key = now ? key(now->serial_a, now->serial_b, now->trigger) : Key{};
    if (old && now && old_key == now_key) {
      next_.push_back(*old);
      if (old->trigger) event(Kind::TriggerStay, old->a, old->b, now);
      ++i;
      ++j;
    } else if (now && (!old || now_key < old_key)) {
      next_.push_back(Pair{now->serial_a, now->serial_b, now->a, now->b, now->trigger});
      ++now->a->contact_pairs_;
      ++now->b->contact_pairs_;
      event(now->trigger ? Kind::TriggerEnter : Kind::CollisionEnter, now->a, now->b, now);
      ++j;
    } else {
      --old->a->contact_pairs_;
      --old->b->contact_pairs_;
      if (old->trigger) event(Kind::TriggerExit, old->a, old->b, nullptr);
      ++i;
    }
  }
  current_.swap(next_);

  // Handlers run from here on: they may detach colliders (which edits current_, never events_).
  for (delivering_ = 0; delivering_ < events_.size(); ++delivering_) deliver(events_[delivering_]);
}

bool PhysicsContacts::enter_pending(std::uint64_t serial_a, std::uint64_t serial_b) const {
  for (std::size_t k = delivering_ + 1; k < events_.size(); ++k) {
    const Event& e = events_[k];
    if (e.kind == Kind::TriggerEnter && e.serial_a == serial_a && e.serial_b == serial_b)
      return true;
  }
  return false;
}

Behaviour::Hook PhysicsContacts::hook_of(Kind kind) {
  switch (kind) {
    case Kind::TriggerEnter: return Behaviour::kTriggerEnter;
    case Kind::TriggerStay: return Behaviour::kTriggerStay;
    case Kind::TriggerExit: return Behaviour::kTriggerExit;
    case Kind::CollisionEnter: break;
  }
  return Behaviour::kCollisionEnter;
}

void PhysicsContacts::deliver(const Event& e) {
  auto live = [&e] {
    Collider* a = e.a.get();
    Collider* b = e.b.get();
    if (!a || !b) return false;
    // An exit stands even when a handler has already switched a side off.
    if (e.kind == Kind::TriggerExit) return true;
    return a->sim_serial_ == e.serial_a && b->sim_serial_ == e.serial_b;
  };
  for (int side = 0; side < 2; ++side) {
    const Ref<Collider>& self = side == 0 ? e.a : e.b;
    const Ref<Collider>& other = side == 0 ? e.b : e.a;
    const Behaviour::Hook which = hook_of(e.kind);
    auto wants = [which](const Behaviour& b) { return b.uses(which); };
    for_each_behaviour(self, wants, live, [&](Behaviour& b) {
      Collider* o_ptr = other.get();
      if (!o_ptr) return;
      Collider& o = *o_ptr;
      switch (e.kind) {
        case Kind::TriggerEnter:
          b.on_trigger_enter(o);
          break;
        case Kind::TriggerStay:
          b.on_trigger_stay(o);
          break;
        case Kind::TriggerExit:
          b.on_trigger_exit(o);
          break;
        case Kind::CollisionEnter:
          b.on_collision_enter(collision_for(touches_[e.touch], side == 0, o));
          break;
      }
    });
  }
}

void PhysicsContacts::detach(Collider& collider, std::vector<Exit>& exits) {
  if (collider.contact_pairs_ == 0) return;  // most soil cells: nothing to scan
  const std::uint64_t s = collider.sim_serial_;
  std::erase_if(current_, [&](const Pair& p) {
    if (p.serial_a != s && p.serial_b != s) return false;
    Collider* other = p.a == &collider ? p.b : p.a;
    --other->contact_pairs_;
    // A pair whose enter nobody has heard yet ends silently: its enter is dropped too.
    if (p.trigger && !enter_pending(p.serial_a, p.serial_b))
      exits.push_back({Ref<Collider>(&collider), Ref<Collider>(other)});
    return true;
  });
  collider.contact_pairs_ = 0;
}

void PhysicsContacts::deliver_exits(const std::vector<Exit>& exits) {
  auto wants = [](const Behaviour& b) { return b.uses(Behaviour::kTriggerExit); };
  for (const Exit& x : exits) {
    auto live = [&x] { return x.leaving.get() && x.other.get(); };
    for_each_behaviour(x.other, wants, live, [&](Behaviour& b) {
      if (Collider* leaving = x.leaving.get()) b.on_trigger_exit(*leaving);
    });
    for_each_behaviour(x.leaving, wants, live, [&](Behaviour& b) {
      if (Collider* other = x.other.get()) b.on_trigger_exit(*other);
    });
  }
}

}  // namespace platform
