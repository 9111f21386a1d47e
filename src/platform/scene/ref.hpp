#pragma once
// Weak references. Objects and components live in the scene; everything else holds a Ref, which
// reads as none once its target is destroyed. Nothing keeps a raw pointer across a frame or a wait.

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "platform/memory/small_blocks.hpp"
#include "platform/scene/not_copied.hpp"

namespace platform {

// A slot in the scene's handle table; generation 0 means "no target".
struct SlotId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
  friend bool operator==(const SlotId&, const SlotId&) = default;
};

// The base of everything a Ref can point at (objects and components). They come and go with
// every template copy, so their memory is recycled.
class Tracked : public RecycledMemory {
 public:
  [[nodiscard]] SlotId slot_id() const noexcept { return slot_; }

 protected:
  Tracked() = default;
  Tracked(const Tracked&) noexcept = default;
  Tracked& operator=(const Tracked&) = delete;
  ~Tracked() = default;

 private:
  friend class Scene;
  NotCopied<SlotId> slot_;  // a copy is a new thing: it gets its own slot when the scene adopts it
};

// Looks a slot up in the current scene; null when the target is gone or there is no scene.
[[nodiscard]] Tracked* resolve_slot(SlotId id) noexcept;
// Dereferencing an empty Ref is a bug: stop with a message that says so.
[[noreturn]] void fail_empty_ref();

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: a Ref is assigned none like a pointer
  Ref(T* target) : id_(target ? as_tracked(target)->slot_id() : SlotId{}) {}  // NOLINT
  Ref(T& target) : id_(as_tracked(&target)->slot_id()) {}                      // NOLINT

  template <class U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
  Ref(const Ref<U>& other) : Ref(other.get()) {}  // NOLINT: upcasts are implicit

  // For code that knows a slot holds a T but cannot see T's definition (the field registry).
  [[nodiscard]] static Ref from_slot(SlotId id) noexcept {
    Ref r;
    r.id_ = id;
    return r;
  }

  [[nodiscard]] T* get() const noexcept {
    Tracked* t = resolve_slot(id_);
    return t ? static_cast<T*>(t) : nullptr;
  }
  T* operator->() const {
    T* t = get();
    if (!t) fail_empty_ref();
    return t;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const noexcept { return get() != nullptr; }

  [[nodiscard]] SlotId id() const noexcept { return id_; }
  // True when this Ref was never set (as opposed to set and its target destroyed).
  [[nodiscard]] bool unset() const noexcept { return id_.generation == 0; }
  void reset() noexcept { id_ = {}; }

  // Same target (or both never set); a destroyed target still compares by its old identity.
  friend bool operator==(const Ref& a, const Ref& b) noexcept { return a.id_ == b.id_; }
  friend bool operator==(const Ref& a, const T* b) noexcept { return a.get() == b; }

 private:
  static const Tracked* as_tracked(const T* t) noexcept { return t; }
  static Tracked* as_tracked(T* t) noexcept { return t; }
  SlotId id_;
};

}  // namespace platform
