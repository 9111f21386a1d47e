#pragma once
// A component is a piece of an object: engine parts (colliders, renderers, cameras) and the game's
// behaviours alike. The scene calls its lifecycle hooks; a copy of an object copies its components.

#include <memory>
#include <string_view>

#include "platform/scene/ref.hpp"

namespace platform {

class Object;
class Scene;
struct CopyMap;

class Component : public Tracked {
 public:
  Component() = default;
  Component(const Component&) noexcept = default;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  [[nodiscard]] Object& object() const {
    if (!object_) fail_detached();
    return *object_;
  }
  [[nodiscard]] bool attached() const noexcept { return object_ != nullptr; }
  // A Behaviour (the game's hooks), told without a cast.
  [[nodiscard]] bool is_behaviour() const noexcept { return is_behaviour_; }

  [[nodiscard]] bool enabled() const noexcept { return enabled_; }
  // Calls on_enable/on_disable when the object is active.
  void set_enabled(bool enabled);
  // Enabled and on an object that is active in the hierarchy (and not a template).
  [[nodiscard]] bool is_active_and_enabled() const noexcept;

  // A stable type name for dumps, logs and the scene files: the name the installed field
  // registry gives the type, or "Component" when there is none.
  [[nodiscard]] virtual std::string_view type_name() const;
  using TypeNamer = std::string_view (*)(const Component&);
  // Installed by the field registry; an empty name from it means "not registered".
  static void set_type_namer(TypeNamer namer) noexcept;

 protected:
  // Lifecycle, in the order the scene calls them (see Scene). Engine components override these;
  // behaviours get the rest of the hooks from Behaviour.
  virtual void awake() {}
  virtual void on_enable() {}
  virtual void on_disable() {}
  virtual void on_destroy() {}
  // After a template copy: point Refs that aimed inside the original at the copy's parts.
  virtual void remap_refs(const CopyMap& /*map*/) {}
  // Its goodbye (on_disable, on_destroy, or its object's) has begun: it is about to be freed.
  [[nodiscard]] bool leaving() const noexcept { return leaving_; }

 private:
  friend class Object;
  friend class Scene;
  using CloneFn = std::unique_ptr<Component> (*)(const Component&);
  [[noreturn]] static void fail_detached();

  // A copy keeps the enabled flag; the scene attaches it and wakes it like a new component.
  NotCopied<Object*> object_;
  NotCopied<CloneFn> clone_;
  bool enabled_ = true;
  NotCopied<bool> awoken_;
  NotCopied<bool> enable_called_;  // on_enable ran and on_disable has not
  NotCopied<bool> is_behaviour_;
  NotCopied<bool> leaving_;
};

}  // namespace platform
