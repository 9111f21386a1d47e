#pragma once
// A scene object: name, tag, layer, active flag, a transform in a parent/child hierarchy, and
// components. Objects are made and destroyed only through the Scene.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/math/math.hpp"
#include "platform/memory/small_blocks.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/ref.hpp"

namespace platform {

// An object's physics layer, read and written as an int. Every change anywhere is counted, so
// the physics world learns that some layer changed without reading every object each tick.
class ObjectLayer {
 public:
  constexpr ObjectLayer(int value = 0) noexcept : value_(value) {}  // an int stands in for it
  ObjectLayer(const ObjectLayer& other) noexcept : value_(other.value_) {}
  ObjectLayer& operator=(const ObjectLayer& other) noexcept { return *this = other.value_; }
  ObjectLayer& operator=(int value) noexcept {
    if (value != value_) {
      value_ = value;
      changes_.fetch_add(1, std::memory_order_relaxed);
    }
    return *this;
  }
  constexpr operator int() const noexcept { return value_; }  // reads as the int it holds
  [[nodiscard]] static std::uint64_t changes() noexcept {
    return changes_.load(std::memory_order_relaxed);
  }

 private:
  int value_;
  static inline std::atomic<std::uint64_t> changes_{0};
};

class Object : public Tracked {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  ~Object();

  // An object's short lists, made with every copy, keep their storage in recycled blocks.
  using Children = std::vector<Object*, SmallBlockAllocator<Object*>>;
  using Components =
      std::vector<std::unique_ptr<Component>, SmallBlockAllocator<std::unique_ptr<Component>>>;

  std::string name;
  std::string tag = "Untagged";
  ObjectLayer layer = 0;  // [0, 31]; the physics mask table pairs layers

  // --- activity -----------------------------------------------------------------------------
  [[nodiscard]] bool active_self() const noexcept { return active_self_; }
  // Active itself and every parent active. Templates are never active in the hierarchy.
  [[nodiscard]] bool active_in_hierarchy() const noexcept;
  // Runs on_enable/on_disable on the behaviours whose activity changes; deactivating stops the
  // timed sequences and timed calls of every behaviour below it.
  void set_active(bool active);
  [[nodiscard]] bool is_template() const noexcept { return template_; }
  // A root object marked so stays when the scene is unloaded for a reload.
  bool survives_loads = false;
  // Destroyed, or marked for destruction at the end of this frame.
  [[nodiscard]] bool destroy_pending() const noexcept { return destroy_pending_; }

  // --- hierarchy -----------------------------------------------------------------------------
  [[nodiscard]] Object* parent() const noexcept { return parent_; }
  [[nodiscard]] std::size_t child_count() const noexcept { return children_.size(); }
  [[nodiscard]] Object* child(std::size_t i) const { return children_.at(i); }
  [[nodiscard]] const Children& children() const noexcept { return children_; }
  // The first direct child with this name, active or not; a "a/b" path walks down.
  [[nodiscard]] Object* find_child(std::string_view path) const;
  // Keeps the world position, rotation and (as far as possible) scale unless told otherwise.
  void set_parent(Object* parent, bool keep_world = true);
  [[nodiscard]] bool is_child_of(const Object& ancestor) const noexcept;
  [[nodiscard]] std::size_t sibling_index() const;

  // --- transform -----------------------------------------------------------------------------
  [[nodiscard]] Vec3 local_position() const noexcept { return local_position_; }
  [[nodiscard]] Quat local_rotation() const noexcept { return local_rotation_; }
  [[nodiscard]] Vec3 local_scale() const noexcept { return local_scale_; }
  // A value that is not finite is refused with an error line: one NaN would spread to every child
  // and to everything that reads the pose.
  void set_local_position(Vec3 p);
  void set_local_rotation(Quat q);
  void set_local_scale(Vec3 s);
  [[nodiscard]] Vec3 local_euler_angles() const { return euler_from_quat(local_rotation_); }
  void set_local_euler_angles(Vec3 degrees) { set_local_rotation(quat_from_euler(degrees)); }

  [[nodiscard]] Vec3 position() const;
  [[nodiscard]] Quat rotation() const;
  [[nodiscard]] Vec3 lossy_scale() const;
  void set_position(Vec3 p);
  void set_rotation(Quat q);
  [[nodiscard]] Vec3 euler_angles() const { return euler_from_quat(rotation()); }
  void set_euler_angles(Vec3 degrees) { set_rotation(quat_from_euler(degrees)); }
  void set_position_and_rotation(Vec3 p, Quat q);

  [[nodiscard]] Vec3 forward() const { return rotation() * kForward; }
  [[nodiscard]] Vec3 right() const { return rotation() * kRight; }
  [[nodiscard]] Vec3 up() const { return rotation() * kUp; }
  // Turns forward towards `target` with world up.
  void look_at(Vec3 target, Vec3 world_up = kUp);
  void translate(Vec3 world_offset) { set_position(position() + world_offset); }
  void rotate(Vec3 local_euler_degrees);

  [[nodiscard]] Mat4 local_matrix() const;
  [[nodiscard]] Mat4 world_matrix() const;
  [[nodiscard]] Vec3 transform_point(Vec3 local) const;
  [[nodiscard]] Vec3 inverse_transform_point(Vec3 world) const;
  [[nodiscard]] Vec3 transform_direction(Vec3 local) const { return rotation() * local; }
  [[nodiscard]] Vec3 inverse_transform_direction(Vec3 world) const {
    return glm::inverse(rotation()) * world;
  }
  // Bumped whenever this object's world transform may have changed (its own or a parent's).
  [[nodiscard]] std::uint64_t transform_version() const noexcept { return transform_version_; }
  // The physics world's, for the objects of static colliders: a change of this object's
  // transform puts it on `list` (once until `unqueue_transform`), so a tick looks only at the
  // statics that moved. Null stops it.
  void queue_transform_changes(std::vector<Object*>* list) noexcept { change_list_ = list; }
  void unqueue_transform() noexcept { queued_ = false; }
  [[nodiscard]] bool transform_queued() const noexcept { return queued_; }

  // --- components ----------------------------------------------------------------------------
  // Adds a component; on a live active object its awake and on_enable run at once. `configure`
  // runs before awake, the way a scene file's fields are in place before creation.
  template <class T, class Configure>
  T& add_component(Configure&& configure);
  template <class T>
  T& add_component() {
    return add_component<T>([](T&) {});
  }

  template <class T>
  [[nodiscard]] T* get_component() const;
  // Searches this object first, then its children depth first (inactive ones only when asked).
  template <class T>
  [[nodiscard]] T* get_component_in_children(bool include_inactive = false) const;
  template <class T>
  [[nodiscard]] std::vector<T*> get_components_in_children(bool include_inactive = false) const;
  // fn(T&) for each of those, in the same order. FN must not add or remove objects or
  // components on the way.
  template <class T, class Fn>
  void for_each_component_in_children(Fn&& fn, bool include_inactive = false) const;
  template <class T>
  [[nodiscard]] T* get_component_in_parent() const;
  [[nodiscard]] const Components& components() const noexcept { return components_; }

 private:
  friend class Scene;
  friend class Component;
  explicit Object(Scene& scene) : scene_(&scene) {}
  Component& adopt(std::unique_ptr<Component> c, Component::CloneFn clone, bool is_behaviour,
                   void (*configure)(Component&, void*), void* configure_arg);
  void mark_transform_changed();
  [[nodiscard]] bool refuse_non_finite(bool finite, const char* what) const;

  Scene* scene_;
  Object* parent_ = nullptr;
  Children children_;
  Components components_;

  Vec3 local_position_{0, 0, 0};
  Quat local_rotation_{1, 0, 0, 0};
  Vec3 local_scale_{1, 1, 1};
  std::uint64_t transform_version_ = 1;
  std::uint64_t creation_order_ = 0;  // the scene's object list is in this order
  std::vector<Object*>* change_list_ = nullptr;
  bool queued_ = false;

  bool active_self_ = true;
  bool template_ = false;
  bool destroy_pending_ = false;
  bool torn_down_ = false;  // on_disable/on_destroy ran
};

class Behaviour;

// The cast of every component and system look-up: dynamic_cast, or for a final type a test of
// its exact type, a fraction of the cost (nothing can derive from it). Look-ups run many times
// a frame.
template <class T, class Base>
[[nodiscard]] T* fast_cast(Base* p) noexcept {
  if constexpr (std::is_final_v<T>)
    return p && typeid(*p) == typeid(T) ? static_cast<T*>(p) : nullptr;
  else
    return dynamic_cast<T*>(p);
}

template <class T, class Configure>
T& Object::add_component(Configure&& configure) {
  static_assert(std::is_base_of_v<Component, T>, "add_component takes a Component type");
  auto clone = [](const Component& c) -> std::unique_ptr<Component> {
    return std::make_unique<T>(static_cast<const T&>(c));
  };
  auto run = [](Component& c, void* arg) {
    (*static_cast<std::remove_reference_t<Configure>*>(arg))(static_cast<T&>(c));
  };
  return static_cast<T&>(adopt(std::make_unique<T>(), clone, std::is_base_of_v<Behaviour, T>,
                               run, &configure));
}

template <class T>
T* Object::get_component() const {
  for (const auto& c : components_)
    if (auto* t = fast_cast<T>(c.get())) return t;
  return nullptr;
}

template <class T>
T* Object::get_component_in_children(bool include_inactive) const {
  if (!include_inactive && !active_in_hierarchy() && !template_) return nullptr;
  if (T* t = get_component<T>()) return t;
  for (Object* child : children_) {
    if (!include_inactive && !child->active_self()) continue;
    if (T* t = child->get_component_in_children<T>(include_inactive)) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> Object::get_components_in_children(bool include_inactive) const {
  std::vector<T*> out;
  for_each_component_in_children<T>([&out](T& t) { out.push_back(&t); }, include_inactive);
  return out;
}

template <class T, class Fn>
void Object::for_each_component_in_children(Fn&& fn, bool include_inactive) const {
  auto walk = [&](auto& self, const Object& o) -> void {
    if (!include_inactive && !o.active_self()) return;
    for (const auto& c : o.components_)
      if (auto* t = fast_cast<T>(c.get())) fn(*t);
    for (Object* child : o.children_) self(self, *child);
  };
  if (include_inactive || active_in_hierarchy() || template_) walk(walk, *this);
}

template <class T>
T* Object::get_component_in_parent() const {
  for (const Object* o = this; o; o = o->parent_)
    if (T* t = o->get_component<T>()) return t;
  return nullptr;
}

}  // namespace platform
