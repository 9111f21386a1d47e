#include "platform/scene/scene.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/log/log.hpp"
#include "platform/scene/frame_profile.hpp"
#include "platform/scene/slots.hpp"

namespace platform {
namespace {

Scene* g_scene = nullptr;

// Generations are never reused, not even by the next scene, so a Ref that outlives its scene
// can never resolve to a stranger.
std::uint32_t g_next_generation = 1;

Scene::RefRemapper g_remapper = nullptr;

// 1/60 s frames add up to 0.02 s ticks only within rounding.
constexpr double kTickEpsilon = 1e-9;

}  // namespace

Tracked* resolve_slot(SlotId id) noexcept { return g_scene ? g_scene->resolve(id) : nullptr; }

void fail_empty_ref() {
  std::fputs("Ref is empty or its target was destroyed: check it before use\n", stderr);
  std::abort();
}

Scene::Scene() {
  assert(!g_scene && "Only one Scene may exist at a time");
  g_scene = this;
  Clock::set_current(&clock_);
  Scheduler::set_current(&scheduler_);
  set_log_clock({&clock_.time, &clock_.frame});
}

Scene::~Scene() {
  clear();
  // Newest first: a system built on an older one (the UI on input) goes before it.
  while (!systems_.empty()) systems_.pop_back();
  set_log_clock({});
  Scheduler::set_current(nullptr);
  Clock::set_current(nullptr);
  g_scene = nullptr;
}

Scene* Scene::current() noexcept { return g_scene; }
void Scene::set_ref_remapper(RefRemapper remapper) noexcept { g_remapper = remapper; }

Tracked* Scene::resolve(SlotId id) const noexcept {
  if (id.generation == 0 || id.index >= slots_.size()) return nullptr;
  const Slot& s = slots_[id.index];
  return s.generation == id.generation ? s.target : nullptr;
}

void Scene::register_slot(Tracked& t) {
  const std::uint32_t index = take_slot(slots_, free_slots_);
  const std::uint32_t generation = next_generation(g_next_generation);
  slots_[index] = Slot{&t, generation};
  t.slot_ = SlotId{index, generation};
}

void Scene::release_slot(Tracked& t) {
  if (t.slot_.generation == 0) return;
  slots_[t.slot_.index] = Slot{};
  free_slots_.push_back(t.slot_.index);
  t.slot_ = SlotId{};
}

// --- creation --------------------------------------------------------------------------------

Object& Scene::new_object(std::string name, Object* parent, bool is_template) {
  auto owned = std::unique_ptr<Object>(new Object(*this));
  Object& o = *owned;
  o.name = std::move(name);
  o.template_ = is_template || (parent && parent->template_);
  o.creation_order_ = ++objects_made_;
  register_slot(o);
  objects_.push_back(std::move(owned));
  if (parent) {
    o.parent_ = parent;
    parent->children_.push_back(&o);
  }
  return o;
}

Object& Scene::create_object(std::string name, Object* parent) {
  return new_object(std::move(name), parent, false);
}

Object& Scene::create_template(std::string name, Object* parent) {
  return new_object(std::move(name), parent, true);
}

void Scene::adopt_component(Object& owner, Component& c) {
  register_slot(c);
  if (owner.template_) return;
  if (c.is_behaviour_) add_behaviour(static_cast<Behaviour&>(c));
  if (batch_depth_ > 0) {
    pending_awake_.push_back(&c);
  } else if (owner.active_in_hierarchy()) {
    awaken(c);
  }
}

void Scene::awaken(Component& c) {
  if (!c.awoken_) {
    c.awoken_ = true;
    c.awake();
  }
  // awake may have deactivated the object or disabled the component.
  if (c.enabled_ && !c.enable_called_ && c.object_->active_in_hierarchy() &&
      !c.object_->destroy_pending_) {
    c.enable_called_ = true;
    c.on_enable();
    if (c.is_behaviour_) queue_start(static_cast<Behaviour&>(c));
  }
}

void Scene::queue_start(Behaviour& b) {
  if (b.started_ || b.start_queued_) return;
  b.start_queued_ = true;
  pending_start_.push_back(&b);
}

void Scene::close_batch() {
  if (--batch_depth_ > 0) return;
  // Every object of the batch exists before the first awake; awake may create more (which run
  // at once, outside the batch), so walk by index.
  std::vector<Component*> todo;
  todo.swap(pending_awake_);
  for (std::size_t i = 0; i < todo.size(); ++i) {
    Component* c = todo[i];
    if (c->object_->active_in_hierarchy()) awaken(*c);
  }
  // Hand the storage back for the next batch, unless an awake opened one that still waits.
  todo.clear();
  if (pending_awake_.empty()) pending_awake_.swap(todo);
}

void Scene::activate_tree(Object& root) {
  // Walk the components of every object that just became active in the hierarchy.
  auto walk = [&](auto& self, Object& o) -> void {
    if (!o.active_self_) return;
    // on_enable may create components on this object: walk by index.
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
      Component& c = *o.components_[i];
      if (batch_depth_ > 0 && !c.awoken_) continue;  // the batch will wake it
      if (!o.active_in_hierarchy()) return;          // a hook switched it off again
      awaken(c);
    }
    for (std::size_t i = 0; i < o.children_.size(); ++i) self(self, *o.children_[i]);
  };
  walk(walk, root);
}

void Scene::deactivate_tree(Object& root) {
  auto walk = [&](auto& self, Object& o) -> void {
    if (!o.active_self_ && &o != &root) return;  // was inactive already
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
      Component& c = *o.components_[i];
      if (c.is_behaviour_) {
        auto& b = static_cast<Behaviour&>(c);
        scheduler_.stop_owned_by(&b);
        scheduler_.cancel_owned_by(&b);
      }
      if (c.enable_called_) {
        c.enable_called_ = false;
        c.on_disable();
      }
    }
    for (std::size_t i = 0; i < o.children_.size(); ++i) self(self, *o.children_[i]);
  };
  walk(walk, root);
}

// --- copies ----------------------------------------------------------------------------------

void CopyMap::seal() {
  std::sort(parts_.begin(), parts_.end(), [](const auto& a, const auto& b) {
    return std::less<const Tracked*>()(a.first, b.first);
  });
  sealed_ = true;
}

Tracked* CopyMap::find(const Tracked* original) const {
  assert(sealed_ && "a copy map is looked up once the tree is copied");
  auto it = std::lower_bound(parts_.begin(), parts_.end(), original,
                             [](const auto& part, const Tracked* key) {
                               return std::less<const Tracked*>()(part.first, key);
                             });
  return it != parts_.end() && it->first == original ? it->second : nullptr;
}

Object& Scene::copy_tree(const Object& original, Object* parent, CopyMap& map) {
  Object& copy = new_object(original.name, parent, false);
  copy.tag = original.tag;
  copy.layer = original.layer;
  copy.active_self_ = original.active_self_;
  copy.local_position_ = original.local_position_;
  copy.local_rotation_ = original.local_rotation_;
  copy.local_scale_ = original.local_scale_;
  map.add(&original, &copy);
  copy.components_.reserve(original.components_.size());
  copy.children_.reserve(original.children_.size());
  for (const auto& c : original.components_) {
    assert(c->clone_ && "Component was not added through Object::add_component");
    std::unique_ptr<Component> cloned = c->clone_.get()(*c);
    cloned->object_ = &copy;
    cloned->clone_ = c->clone_;
    cloned->is_behaviour_ = c->is_behaviour_;
    Component& ref = *cloned;
    copy.components_.push_back(std::move(cloned));
    register_slot(ref);
    map.add(c.get(), &ref);
  }
  for (const Object* child : original.children_) copy_tree(*child, &copy, map);
  return copy;
}

Object& Scene::finish_copy(Object& copy, CopyScratch& scratch) {
  // Only now are all parts of the copy known, so refs can be pointed at them; then the copy
  // comes alive as if it had been loaded: every part exists before the first awake.
  CopyMap& map = scratch.map;
  map.seal();
  std::vector<Component*>& created = scratch.created;
  auto collect = [&](auto& self, Object& o) -> void {
    for (const auto& c : o.components_) created.push_back(c.get());
    for (Object* child : o.children_) self(self, *child);
  };
  collect(collect, copy);
  for (Component* c : created) {
    c->remap_refs(map);
    if (g_remapper) g_remapper(*c, map);
  }
  if (copy.template_) return copy;  // a template built from a template stays asleep
  {
    Batch b(*this);
    for (Component* c : created) {
      if (c->is_behaviour_) add_behaviour(static_cast<Behaviour&>(*c));
      pending_awake_.push_back(c);
    }
  }
  return copy;
}

// A copy's map and list of parts, kept for their storage. Awake hooks may make copies of their
// own while one is being finished, so each copy in progress has its own.
Scene::CopyScratch& Scene::open_copy() {
  if (copies_open_ == copy_scratch_.size())
    copy_scratch_.push_back(std::make_unique<CopyScratch>());
  CopyScratch& scratch = *copy_scratch_[copies_open_++];
  scratch.map.clear();
  scratch.created.clear();
  return scratch;
}

template <class Place>
Object& Scene::copy_of(const Object& original, Object* parent, Place&& place) {
  CopyScratch& scratch = open_copy();
  struct Close {
    std::size_t& open;
    ~Close() { --open; }
  } close{copies_open_};
  Object& copy = copy_tree(original, parent, scratch.map);
  place(copy);
  return finish_copy(copy, scratch);
}

Object& Scene::instantiate(const Object& original) {
  return copy_of(original, nullptr, [&](Object& copy) {
    copy.local_position_ = original.position();
    copy.local_rotation_ = original.rotation();
    copy.local_scale_ = original.lossy_scale();
  });
}

Object& Scene::instantiate(const Object& original, Vec3 position, Quat rotation) {
  return copy_of(original, nullptr, [&](Object& copy) {
    copy.local_position_ = position;
    copy.local_rotation_ = glm::normalize(rotation);
  });
}

Object& Scene::instantiate(const Object& original, Object& parent) {
  return copy_of(original, &parent, [](Object&) {});
}

Object& Scene::instantiate(const Object& original, Vec3 position, Quat rotation, Object& parent) {
  return copy_of(original, &parent, [&](Object& copy) {
    copy.set_position(position);
    copy.set_rotation(rotation);
  });
}

// --- search --------------------------------------------------------------------------------

Object* Scene::find(std::string_view name) const {
  for (const auto& o : objects_)
    if (o->name == name && o->active_in_hierarchy()) return o.get();
  return nullptr;
}

Object* Scene::find_with_tag(std::string_view tag) const {
  for (const auto& o : objects_)
    if (o->tag == tag && o->active_in_hierarchy()) return o.get();
  return nullptr;
}

std::vector<Object*> Scene::find_all_with_tag(std::string_view tag) const {
  std::vector<Object*> out;
  for_each_with_tag(tag, [&](Object& o) { out.push_back(&o); });
  return out;
}

// --- destruction -----------------------------------------------------------------------------

void Scene::destroy(Object& object, float delay) {
  if (object.destroy_pending_) return;
  if (delay > 0) {
    delayed_destroy_.push_back({Ref<Object>(&object), clock_.time + delay});
    return;
  }
  object.destroy_pending_ = true;
  pending_destroy_.push_back(&object);
}

void Scene::destroy(Component& component) {
  if (std::find(pending_component_destroy_.begin(), pending_component_destroy_.end(),
                &component) == pending_component_destroy_.end())
    pending_component_destroy_.push_back(&component);
}

void Scene::teardown(Object& object) {
  // Each object's components say goodbye, then its children's; hooks may destroy more
  // objects, which join the pending list.
  if (object.torn_down_) return;
  object.torn_down_ = true;
  object.destroy_pending_ = true;
  torn_down_.push_back(&object);
  const bool active = object.active_in_hierarchy();
  // Every component is marked before any hook runs: a goodbye hook may reach another behaviour
  // of this object (or of a child) whose sequences were already stopped.
  for (auto& c : object.components_) c->leaving_ = true;
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (c.is_behaviour_) {
      auto& b = static_cast<Behaviour&>(c);
      scheduler_.stop_owned_by(&b);
      scheduler_.cancel_owned_by(&b);
    }
    if (c.enable_called_ && active) {
      c.enable_called_ = false;
      c.on_disable();
    }
    if (c.awoken_) c.on_destroy();
  }
  for (std::size_t i = 0; i < object.children_.size(); ++i) teardown(*object.children_[i]);
}

void Scene::process_destroys() {
  for (auto& d : delayed_destroy_) {
    if (Object* o = d.object.get(); o && clock_.time + kTickEpsilon >= d.due) destroy(*o);
  }
  std::erase_if(delayed_destroy_, [](const DelayedDestroy& d) {
    Object* o = d.object.get();
    return !o || o->destroy_pending_;
  });

  for (Component* c : pending_component_destroy_) {
    Object& owner = c->object();
    if (owner.destroy_pending_) continue;  // goes with its object
    c->leaving_ = true;
    if (c->is_behaviour_) {
      auto* b = static_cast<Behaviour*>(c);
      scheduler_.stop_owned_by(b);
      scheduler_.cancel_owned_by(b);
      drop_behaviour(b);
      std::replace(pending_start_.begin(), pending_start_.end(), b,
                   static_cast<Behaviour*>(nullptr));
      behaviours_dirty_ = true;
    }
    if (c->enable_called_) {
      c->enable_called_ = false;
      c->on_disable();
    }
    if (c->awoken_) c->on_destroy();
    release_slot(*c);
    std::erase_if(owner.components_, [c](const auto& p) { return p.get() == c; });
  }
  pending_component_destroy_.clear();

  if (pending_destroy_.empty()) {
    if (behaviours_dirty_) {
      compact_ticking();
      behaviours_dirty_ = false;
    }
    return;
  }
  tear_down_pending();
  behaviours_dirty_ = false;
}

void Scene::destroy_now(const std::vector<Object*>& roots) {
  pending_destroy_.insert(pending_destroy_.end(), roots.begin(), roots.end());
  tear_down_pending();
}

void Scene::tear_down_pending() {
  // Hooks may destroy more objects: they join the pending list, which is walked to the end.
  torn_down_.clear();
  for (std::size_t i = 0; i < pending_destroy_.size(); ++i) teardown(*pending_destroy_[i]);
  pending_destroy_.clear();
  if (torn_down_.empty()) return;
  // Only the dead are visited, in the object list's order as ever: the slots they free are
  // handed out again in that order.
  std::sort(torn_down_.begin(), torn_down_.end(), [](const Object* a, const Object* b) {
    return a->creation_order_ < b->creation_order_;
  });
  for (Object* o : torn_down_) {
    if (o->parent_ && !o->parent_->destroy_pending_) std::erase(o->parent_->children_, o);
    for (auto& c : o->components_) {
      release_slot(*c);
      std::erase(pending_awake_, c.get());
      std::erase(pending_component_destroy_, c.get());
      if (c->is_behaviour_) {
        auto* b = static_cast<Behaviour*>(c.get());
        std::replace(pending_start_.begin(), pending_start_.end(), b,
                     static_cast<Behaviour*>(nullptr));
      }
    }
    release_slot(*o);
  }
  // One pass per list, not one per destroyed behaviour: a level unload drops thousands.
  for (auto& list : ticking_) {
    std::erase_if(list, [](const Behaviour* b) { return !b || b->object().destroy_pending(); });
  }
  std::erase(pending_start_, nullptr);
  // Children hold raw parent pointers: drop the dead in one go, after every unlink. Both lists
  // are in creation order, so the dead are found by pointer from the first one on.
  const std::uint64_t first = torn_down_.front()->creation_order_;
  auto from = std::partition_point(objects_.begin(), objects_.end(),
                                   [first](const auto& o) { return o->creation_order_ < first; });
  auto dead = torn_down_.begin();
  auto kept = from;
  for (auto it = from; it != objects_.end(); ++it) {
    if (dead != torn_down_.end() && it->get() == *dead) {
      ++dead;
      continue;
    }
    if (kept != it) *kept = std::move(*it);
    ++kept;
  }
  objects_.erase(kept, objects_.end());
  torn_down_.clear();
}

void Scene::clear() {
  if (clearing_) return;
  clearing_ = true;
  std::vector<Object*> roots;
  for (auto& o : objects_)
    if (!o->parent_) roots.push_back(o.get());
  destroy_now(roots);
  scheduler_.clear();
  for (auto& list : ticking_) list.clear();
  pending_start_.clear();
  pending_awake_.clear();
  pending_component_destroy_.clear();
  delayed_destroy_.clear();
  clearing_ = false;
}

void Scene::unload() {
  std::vector<Object*> roots;
  for (auto& o : objects_)
    if (!o->parent_ && !o->survives_loads) roots.push_back(o.get());
  destroy_now(roots);
  std::erase_if(delayed_destroy_, [](const DelayedDestroy& d) { return !d.object; });
}

// --- the frame -------------------------------------------------------------------------------

void Scene::ensure_started(Behaviour& b) {
  if (b.started_) return;
  b.started_ = true;
  if (b.uses(Behaviour::kStart)) b.start();
}

void Scene::add_behaviour(Behaviour& b) {
  for (auto& list : ticking_) list.push_back(&b);
}

void Scene::drop_behaviour(Behaviour* b) {
  for (auto& list : ticking_)
    std::replace(list.begin(), list.end(), b, static_cast<Behaviour*>(nullptr));
}

void Scene::compact_ticking() {
  for (auto& list : ticking_) std::erase(list, nullptr);
}

template <class Fn>
void Scene::tick(std::size_t list_index, Behaviour::Hook hook, Fn&& fn) {
  // Behaviours created during the pass wait for the next one; destroyed ones stay in the list
  // until the end of the frame, so indices stay valid.
  PhaseScope phase(FramePhase::Behaviours);
  std::vector<Behaviour*>& list = ticking_[list_index];
  const std::size_t count = list.size();
  bool dropped = false;
  for (std::size_t i = 0; i < count; ++i) {
    Behaviour* b = list[i];
    if (!b || !b->is_active_and_enabled()) continue;
    ensure_started(*b);
    // start may have switched it off
    if (!b->is_active_and_enabled()) continue;
    fn(*b);
    // The default hook marks itself unused on its first call: the behaviour leaves this list.
    if (i < list.size() && list[i] == b && !b->uses(hook)) {
      list[i] = nullptr;
      dropped = true;
    }
  }
  if (dropped) std::erase(list, nullptr);
}

void Scene::run_starts() {
  PhaseScope phase(FramePhase::Behaviours);
  for (std::size_t i = 0; i < pending_start_.size(); ++i) {
    Behaviour* b = pending_start_[i];
    if (!b) continue;
    if (!b->is_active_and_enabled()) {
      // Waits until it is enabled again (on_enable queues it once more).
      b->start_queued_ = false;
      continue;
    }
    b->start_queued_ = false;
    ensure_started(*b);
  }
  pending_start_.clear();
}

void Scene::step(double frame_time) {
  const double dt = std::min(frame_time, static_cast<double>(clock_.max_frame_time));
  // 1. time
  ++clock_.frame;
  clock_.time += dt;
  clock_.frame_time = static_cast<float>(dt);
  scheduler_.set_time(clock_.time);

  // 2. physics ticks
  clock_.accumulator += dt;
  while (clock_.accumulator + kTickEpsilon >= clock_.fixed_step) {
    clock_.accumulator -= clock_.fixed_step;
    ++clock_.physics_ticks;
    clock_.in_physics_tick = true;
    scheduler_.begin_physics_tick();
    tick(0, Behaviour::kFixedUpdate, [](Behaviour& b) { b.fixed_update(); });
    {
      PhaseScope phase(FramePhase::Sequences);
      scheduler_.run_physics_tick_waits();
    }
    for (auto& s : systems_) s->physics_step(static_cast<float>(clock_.fixed_step));
    clock_.in_physics_tick = false;
  }
  if (clock_.accumulator < 0) clock_.accumulator = 0;

  // 3. starts, input
  run_starts();
  for (auto& s : systems_) s->sample_input();

  // 4. frame tick
  scheduler_.begin_frame_tick();
  tick(1, Behaviour::kUpdate, [](Behaviour& b) { b.update(); });
  {
    PhaseScope phase(FramePhase::Sequences);
    scheduler_.run_frame_waits();
    scheduler_.run_timed_calls();
  }
  for (auto& s : systems_) s->frame_step(clock_.frame_time);

  // 5. late tick, rendering
  tick(2, Behaviour::kLateUpdate, [](Behaviour& b) { b.late_update(); });
  for (auto& s : systems_) s->late_step(clock_.frame_time);

  // 6. end of frame
  {
    PhaseScope phase(FramePhase::Sequences);
    scheduler_.run_end_of_frame_waits();
  }
  for (auto& s : systems_) s->end_of_frame();
  process_destroys();

  // Last, with nothing of the frame on the stack: work that may tear the scene down (a reload).
  std::vector<std::function<void()>> after;
  after.swap(after_frame_);
  for (auto& fn : after) fn();
}

void Scene::run_after_frame(std::function<void()> fn) { after_frame_.push_back(std::move(fn)); }

}  // namespace platform
