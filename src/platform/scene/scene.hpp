#pragma once
// The scene owns every object, the clock, the timed-sequence scheduler and the engine systems
// (physics, tweens, rendering, ...), and runs the frame:
//
//   1. game time += frame time (capped)
//   2. physics ticks, while the accumulator holds one: fixed_update, physics-tick waits,
//      the systems' physics step (which delivers contact events)
//   3. start for behaviours not started yet; the systems sample input
//   4. update; frame waits (next frame, seconds); timed calls; the systems' frame step (tweens)
//   5. late_update; the systems' late step (rendering)
//   6. end-of-frame waits; pending destroys
//
// One scene is current at a time; Refs resolve against it.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/scene/behaviour.hpp"
#include "platform/scene/object.hpp"
#include "platform/sequence/sequence.hpp"
#include "platform/time/clock.hpp"

namespace platform {

// An engine service that takes part in the frame. Each hook runs at its place in the frame order.
// The float times are for motion; anything that must land on the same frame as a timed wait
// measures with game_time() (a double), as the scheduler does.
class FrameSystem {
 public:
  virtual ~FrameSystem() = default;
  virtual void physics_step(float /*fixed_step*/) {}
  virtual void sample_input() {}
  virtual void frame_step(float /*frame_time*/) {}
  virtual void late_step(float /*frame_time*/) {}
  virtual void end_of_frame() {}
};

// Old part → its copy, for the objects and components of one template copy.
struct CopyMap {
  // The copy of `original` when it was part of the copied tree, else `original` itself.
  template <class T>
  [[nodiscard]] Ref<T> map(const Ref<T>& original) const {
    T* t = original.get();
    if (!t) return original;
    Tracked* copy = find(t);
    return copy ? Ref<T>(static_cast<T*>(copy)) : original;
  }
  // The copy of `original`, or null when it was not part of the copied tree.
  [[nodiscard]] Tracked* find(const Tracked* original) const;

  // Filled while a tree is copied, then sorted once for the look-ups. A scene keeps one for
  // its storage, so a copy made during play allocates nothing here.
  void add(const Tracked* original, Tracked* copy) { parts_.emplace_back(original, copy); }
  void seal();
  void clear() {
    parts_.clear();
    sealed_ = false;
  }

 private:
  std::vector<std::pair<const Tracked*, Tracked*>> parts_;
  bool sealed_ = false;
};

class Scene {
 public:
  Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  [[nodiscard]] static Scene* current() noexcept;

  // --- objects -------------------------------------------------------------------------------
  // A new live object (under `parent` when given, at its local origin).
  Object& create_object(std::string name = {}, Object* parent = nullptr);
  // A stored object tree to copy from: never ticked, found, drawn or simulated.
  Object& create_template(std::string name = {}, Object* parent = nullptr);

  // Copies an object tree (a template or a live object). The copy is live and active as the
  // original's own flag says; awake and on_enable of its behaviours run before this returns.
  Object& instantiate(const Object& original);
  Object& instantiate(const Object& original, Vec3 position, Quat rotation);
  // Under `parent`, keeping the original's local position, rotation and scale.
  Object& instantiate(const Object& original, Object& parent);
  Object& instantiate(const Object& original, Vec3 position, Quat rotation, Object& parent);

  // At the end of the current frame, or `delay` seconds of game time later. Children go too.
  void destroy(Object& object, float delay = 0);
  void destroy(Component& component);

  // Active, live objects only.
  [[nodiscard]] Object* find(std::string_view name) const;
  [[nodiscard]] Object* find_with_tag(std::string_view tag) const;
  [[nodiscard]] std::vector<Object*> find_all_with_tag(std::string_view tag) const;
  // fn(Object&) for each of those, in creation order: a caller that keeps its own list fills it
  // without a new one each time.
  template <class Fn>
  void for_each_with_tag(std::string_view tag, Fn&& fn) const;
  template <class T>
  [[nodiscard]] T* find_object_of_type() const;
  template <class T>
  [[nodiscard]] std::vector<T*> find_objects_of_type() const;
  // The same into OUT (cleared first), so a caller that keeps its list reuses its memory.
  template <class T>
  void find_objects_of_type(std::vector<T*>& out) const;
  [[nodiscard]] const std::vector<std::unique_ptr<Object>>& objects() const noexcept {
    return objects_;
  }

  // --- creation batches ----------------------------------------------------------------------
  // While a batch is open, new objects and components wait; when the last batch closes, every
  // awake and on_enable runs in creation order. A scene file loads inside one.
  class Batch {
   public:
    explicit Batch(Scene& scene) : scene_(&scene) { ++scene.batch_depth_; }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
    ~Batch() { scene_->close_batch(); }

   private:
    Scene* scene_;
  };
  [[nodiscard]] Batch batch() { return Batch(*this); }

  // --- the frame -----------------------------------------------------------------------------
  void step(double frame_time);
  // Runs `fn` at the very end of the current frame, outside every hook and sequence: the place
  // for work that unloads the scene.
  void run_after_frame(std::function<void()> fn);
  [[nodiscard]] Clock& clock() noexcept { return clock_; }
  [[nodiscard]] const Clock& clock() const noexcept { return clock_; }
  [[nodiscard]] Scheduler& scheduler() noexcept { return scheduler_; }

  // --- engine systems ------------------------------------------------------------------------
  // The scene owns its systems; they outlive every object (objects go first on teardown), and
  // they are destroyed newest first, so a system may hold on to one added before it.
  template <class T, class... Args>
  T& add_system(Args&&... args);
  template <class T>
  [[nodiscard]] T* system() const;

  // Destroys every object now, running on_disable and on_destroy; ends all sequences.
  void clear();
  // The same, but root objects marked `survives_loads` (and their children) stay, with their
  // sequences. Used before loading the next scene into this one.
  void unload();

  // Called for every component of a fresh template copy after Component::remap_refs: the field
  // registry installs one that points every registered Ref field into the copy.
  using RefRemapper = void (*)(Component&, const CopyMap&);
  static void set_ref_remapper(RefRemapper remapper) noexcept;

  // Slot lookup behind Ref.
  [[nodiscard]] Tracked* resolve(SlotId id) const noexcept;

 private:
  friend class Object;
  friend class Component;

  Object& new_object(std::string name, Object* parent, bool is_template);
  void adopt_component(Object& owner, Component& c);
  void register_slot(Tracked& t);
  void release_slot(Tracked& t);
  void awaken(Component& c);
  void activate_tree(Object& root);
  void deactivate_tree(Object& root);
  void queue_start(Behaviour& b);
  void close_batch();
  struct CopyScratch {
    CopyMap map;
    std::vector<Component*> created;
  };
  CopyScratch& open_copy();
  template <class Place>
  Object& copy_of(const Object& original, Object* parent, Place&& place);
  Object& copy_tree(const Object& original, Object* parent, CopyMap& map);
  Object& finish_copy(Object& copy, CopyScratch& scratch);
  void teardown(Object& object);
  void destroy_now(const std::vector<Object*>& roots);
  void tear_down_pending();  // every object on pending_destroy_, and what their hooks destroy
  void process_destroys();
  void run_starts();
  void add_behaviour(Behaviour& b);
  void drop_behaviour(Behaviour* b);  // leaves a null in each list; compact_ticking removes it
  void compact_ticking();
  template <class Fn>
  void tick(std::size_t list, Behaviour::Hook hook, Fn&& fn);
  void ensure_started(Behaviour& b);

  struct Slot {
    Tracked* target = nullptr;
    std::uint32_t generation = 0;
  };
  struct DelayedDestroy {
    Ref<Object> object;
    double due;
  };

  Clock clock_;
  Scheduler scheduler_;
  std::vector<std::unique_ptr<FrameSystem>> systems_;
  std::vector<std::unique_ptr<Object>> objects_;  // every object, children and templates too
  // Per ticking hook, the live behaviours that may use it, in creation order: one that turns out
  // not to override a hook leaves that list, so passive objects cost nothing per frame.
  std::array<std::vector<Behaviour*>, 3> ticking_;
  std::vector<Behaviour*> pending_start_;
  std::vector<Component*> pending_awake_;         // created inside a batch
  std::vector<Object*> pending_destroy_;
  std::vector<std::unique_ptr<CopyScratch>> copy_scratch_;
  std::size_t copies_open_ = 0;
  std::vector<Object*> torn_down_;  // by destroy_now, in teardown order; kept for its storage
  std::uint64_t objects_made_ = 0;
  std::vector<Component*> pending_component_destroy_;
  std::vector<DelayedDestroy> delayed_destroy_;
  std::vector<std::function<void()>> after_frame_;
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_slots_;
  int batch_depth_ = 0;
  bool behaviours_dirty_ = false;
  bool clearing_ = false;
};

template <class T>
T* Scene::find_object_of_type() const {
  for (const auto& o : objects_)
    if (o->active_in_hierarchy())
      if (T* t = o->get_component<T>()) return t;
  return nullptr;
}

template <class Fn>
void Scene::for_each_with_tag(std::string_view tag, Fn&& fn) const {
  for (const auto& o : objects_)
    if (o->tag == tag && o->active_in_hierarchy()) fn(*o);
}

template <class T>
std::vector<T*> Scene::find_objects_of_type() const {
  std::vector<T*> out;
  find_objects_of_type(out);
  return out;
}

template <class T>
void Scene::find_objects_of_type(std::vector<T*>& out) const {
  out.clear();
  for (const auto& o : objects_) {
    if (!o->active_in_hierarchy()) continue;
    for (const auto& c : o->components())
      if (auto* t = fast_cast<T>(c.get())) out.push_back(t);
  }
}

template <class T, class... Args>
T& Scene::add_system(Args&&... args) {
  auto system = std::make_unique<T>(std::forward<Args>(args)...);
  T& ref = *system;
  systems_.push_back(std::move(system));
  return ref;
}

template <class T>
T* Scene::system() const {
  for (const auto& s : systems_)
    if (auto* t = fast_cast<T>(s.get())) return t;
  return nullptr;
}

}  // namespace platform
