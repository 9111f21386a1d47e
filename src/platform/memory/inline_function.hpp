#pragma once
// A move-only callable kept in place: what std::function keeps on the heap once its captures
// pass two pointers. Callbacks of tweens are made many times a frame and hold a few refs and
// vectors; up to `Bytes` of captures they cost no allocation. Larger ones take a small block.
//
//   InlineFunction<void(float), 48> fn = [cube, from, to](float t) { ... };
//   if (fn) fn(0.5f);

#include <cassert>
#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

#include "platform/memory/small_blocks.hpp"

namespace platform {

namespace inline_function_detail {
template <class Fn>
inline constexpr bool kIsStdFunction = false;
template <class S>
inline constexpr bool kIsStdFunction<std::function<S>> = true;
}  // namespace inline_function_detail

template <class Signature, std::size_t Bytes>
class InlineFunction;

template <class R, class... Args, std::size_t Bytes>
class InlineFunction<R(Args...), Bytes> {
 public:
  InlineFunction() noexcept = default;
  InlineFunction(std::nullptr_t) noexcept {}  // NOLINT: assigned none like std::function

  template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, InlineFunction> &&
             std::is_invocable_r_v<R, std::remove_cvref_t<F>&, Args...>)
  InlineFunction(F&& f) {  // NOLINT: a lambda converts as it does to std::function
    using Fn = std::remove_cvref_t<F>;
    // A null function pointer or an empty std::function makes an empty function.
    if constexpr (std::is_pointer_v<Fn> || std::is_member_pointer_v<Fn> ||
                  inline_function_detail::kIsStdFunction<Fn>) {
      if (!f) return;
    }
    if constexpr (kInPlace<Fn>) {
      ::new (static_cast<void*>(storage_)) Fn(std::forward<F>(f));
      ops_ = &kInPlaceOps<Fn>;
    } else {
      void* block = take_small_block(sizeof(Fn));
      if (!block) throw std::bad_alloc();
      try {
        ::new (block) Fn(std::forward<F>(f));
      } catch (...) {
        give_back_small_block(block);
        throw;
      }
      *reinterpret_cast<void**>(storage_) = block;
      ops_ = &kBlockOps<Fn>;
    }
  }

  InlineFunction(InlineFunction&& other) noexcept { take(other); }
  InlineFunction& operator=(InlineFunction&& other) noexcept {
    if (this != &other) {
      reset();
      take(other);
    }
    return *this;
  }
  InlineFunction& operator=(std::nullptr_t) noexcept {
    reset();
    return *this;
  }
  InlineFunction(const InlineFunction&) = delete;
  InlineFunction& operator=(const InlineFunction&) = delete;
  ~InlineFunction() { reset(); }

  explicit operator bool() const noexcept { return ops_ != nullptr; }

  // Calling an empty one is a bug, as with a null function pointer.
  R operator()(Args... args) const {
    assert(ops_ && "an empty InlineFunction was called");
    return ops_->call(const_cast<unsigned char*>(storage_), std::forward<Args>(args)...);
  }

 private:
  struct Ops {
    R (*call)(void* storage, Args&&... args);
    void (*move)(void* from, void* to) noexcept;  // leaves `from` destroyed
    void (*destroy)(void* storage) noexcept;
  };

  template <class Fn>
  static constexpr bool kInPlace = sizeof(Fn) <= Bytes &&
                                   alignof(Fn) <= alignof(std::max_align_t) &&
                                   std::is_nothrow_move_constructible_v<Fn>;

  template <class Fn>
  static constexpr Ops kInPlaceOps{
      [](void* s, Args&&... args) -> R {
        return std::invoke(*std::launder(static_cast<Fn*>(s)), std::forward<Args>(args)...);
      },
      [](void* from, void* to) noexcept {
        Fn* f = std::launder(static_cast<Fn*>(from));
        ::new (to) Fn(std::move(*f));
        f->~Fn();
      },
      [](void* s) noexcept { std::launder(static_cast<Fn*>(s))->~Fn(); },
  };

  template <class Fn>
  static constexpr Ops kBlockOps{
      [](void* s, Args&&... args) -> R {
        return std::invoke(*static_cast<Fn*>(*static_cast<void**>(s)), std::forward<Args>(args)...);
      },
      [](void* from, void* to) noexcept { *static_cast<void**>(to) = *static_cast<void**>(from); },
      [](void* s) noexcept {
        void* block = *static_cast<void**>(s);
        static_cast<Fn*>(block)->~Fn();
        give_back_small_block(block);
      },
  };

  void take(InlineFunction& other) noexcept {
    if (!other.ops_) return;
    other.ops_->move(other.storage_, storage_);
    ops_ = other.ops_;
    other.ops_ = nullptr;
  }
  void reset() noexcept {
    if (!ops_) return;
    const Ops* ops = ops_;
    ops_ = nullptr;
    ops->destroy(storage_);
  }

  static_assert(Bytes >= sizeof(void*), "room for at least the pointer to a block");
  alignas(std::max_align_t) unsigned char storage_[Bytes];
  const Ops* ops_ = nullptr;
};

}  // namespace platform
