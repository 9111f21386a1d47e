#pragma once
// NotCopied<T, Fresh...>: a member that a copy of its owner does not take (a back-pointer to a
// system, a handle the physics world or the renderer gave out, a registration flag, a cache,
// run-time state). It starts as T{Fresh...}, and a copy starts as T{Fresh...} again; otherwise
// it is used like the T it holds, assignment included (components are never assigned, only
// copied). So an owner keeps the defaulted copy constructor, and a member added later is copied
// unless it says otherwise where it is declared. Class types are wrapped by deriving (their
// members read as before); scalars and pointers convert.
//
//   NotCopied<UiSystem*> system_;                 // nullptr, in every copy too
//   NotCopied<std::int32_t, -1> group_;           // -1
//   NotCopied<std::vector<Vec3>> path_;           // empty

#include <type_traits>

namespace platform {

template <class T, auto... Fresh>
class NotCopied {
 public:
  NotCopied() = default;
  NotCopied(const NotCopied& /*other*/) noexcept {}
  NotCopied& operator=(const NotCopied& other) noexcept {
    value_ = other.value_;
    return *this;
  }
  NotCopied& operator=(const T& value) noexcept {
    value_ = value;
    return *this;
  }

  // The built-in compound assignments take no user conversion on their left: spelled out.
  template <class U>
  NotCopied& operator+=(const U& u) noexcept {
    value_ += u;
    return *this;
  }
  template <class U>
  NotCopied& operator-=(const U& u) noexcept {
    value_ -= u;
    return *this;
  }
  template <class U>
  NotCopied& operator|=(const U& u) noexcept {
    value_ |= u;
    return *this;
  }

  operator T&() noexcept { return value_; }              // NOLINT: reads like the value
  operator const T&() const noexcept { return value_; }  // NOLINT
  [[nodiscard]] T& get() noexcept { return value_; }
  [[nodiscard]] const T& get() const noexcept { return value_; }
  T operator->() const noexcept
    requires std::is_pointer_v<T>
  {
    return value_;
  }

 private:
  T value_{Fresh...};
};

template <class T, auto... Fresh>
  requires(std::is_class_v<T> && !std::is_final_v<T>)
class NotCopied<T, Fresh...> : public T {
 public:
  NotCopied() : T{Fresh...} {}
  NotCopied(const NotCopied& /*other*/) : T{Fresh...} {}
  NotCopied& operator=(const NotCopied& other) {
    T::operator=(other);
    return *this;
  }
  using T::operator=;
};

}  // namespace platform
