#pragma once
// What the scene files know about a C++ field type: its kind and how to reach the value behind a
// void pointer. One ValueType exists per C++ type (a function-local static), made the first time a
// field of that type is registered; the loader and the dump work through it, so neither needs to
// know the game's classes.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/anim/animation_curve.hpp"
#include "platform/math/math.hpp"
#include "platform/scene/bound_call.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/object.hpp"
#include "platform/scene/ref.hpp"

namespace platform {

enum class ValueKind : std::uint8_t {
  Bool,
  Int,
  Float,
  Double,
  String,
  Enum,
  Vector2,
  Vector3,
  Vector4,
  Rotation,  // a Quat, written as Euler degrees
  Rgba,      // a Color
  Curve,  // AnimationCurve
  List,   // std::vector of any kind
  Struct, // a plain row registered with TypeRegistry::structure
  ObjectRef,
  ComponentRef,
  Call,  // a BoundCall: an object ref and an operation name
};

struct ValueType {
  ValueKind kind = ValueKind::Bool;
  const std::type_info* cpp_type = nullptr;  // the field's C++ type

  // Int and Enum: the range the C++ type holds, and the value as 64 bits.
  std::int64_t min = 0;
  std::int64_t max = 0;
  std::int64_t (*get_int)(const void*) = nullptr;
  void (*set_int)(void*, std::int64_t) = nullptr;

  // List.
  const ValueType* element = nullptr;
  std::size_t (*size)(const void*) = nullptr;
  void (*resize)(void*, std::size_t) = nullptr;
  void* (*at)(void*, std::size_t) = nullptr;

  // ObjectRef, ComponentRef and Call. The target passed to set_ref is an Object for an ObjectRef
  // and a Call (whose target is an object), and a Component for a ComponentRef.
  SlotId (*get_ref)(const void*) = nullptr;
  void (*set_ref)(void*, Tracked*) = nullptr;
  // ComponentRef: whether a component can be the target. Null for a ref to a type that is only
  // declared where the field is; then `target_name` (a registered type name) decides.
  bool (*is_target)(const Component&) = nullptr;
  const std::type_info* target_type = nullptr;
  std::string_view target_name;
};

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};

template <class T, bool = std::is_enum_v<T>>
struct Underlying {
  using type = T;
};
template <class T>
struct Underlying<T, true> {
  using type = std::underlying_type_t<T>;
};

template <class T>
ValueType int_like(ValueKind kind) {
  using U = typename Underlying<T>::type;
  static_assert(sizeof(U) < sizeof(std::int64_t) || std::is_signed_v<U>,
                "64-bit unsigned fields cannot be read from a scene file: use a signed type");
  ValueType t;
  t.kind = kind;
  t.cpp_type = &typeid(T);
  t.min = static_cast<std::int64_t>(std::numeric_limits<U>::min());
  t.max = static_cast<std::int64_t>(std::numeric_limits<U>::max());
  t.get_int = [](const void* p) { return static_cast<std::int64_t>(*static_cast<const T*>(p)); };
  t.set_int = [](void* p, std::int64_t v) { *static_cast<T*>(p) = static_cast<T>(v); };
  return t;
}

}  // namespace detail

template <class T>
const ValueType& value_type_of();

// A ref to a component type that is only declared (not defined) where the field is: the target
// is told by its registered type name, and the Ref is written from the target's slot.
template <class T>
const ValueType& named_ref_type(std::string_view component_type) {
  static const std::string name(component_type);
  static const ValueType type = [] {
    // A Ref is nothing but its slot id, so one can be made from the slot of a target whose
    // class is not visible here.
    ValueType t;
    t.kind = ValueKind::ComponentRef;
    t.cpp_type = &typeid(Ref<T>);
    t.target_name = name;
    t.get_ref = [](const void* p) { return static_cast<const Ref<T>*>(p)->id(); };
    t.set_ref = [](void* p, Tracked* target) {
      *static_cast<Ref<T>*>(p) = Ref<T>::from_slot(target ? target->slot_id() : SlotId{});
    };
    return t;
  }();
  return type;
}

// `Tag` keeps the list of named refs apart from the list of typed refs to the same class.
template <class E, class Tag = void>
const ValueType& list_type_of(const ValueType& element) {
  static const ValueType type = [&] {
    using V = std::vector<E>;
    ValueType t;
    t.kind = ValueKind::List;
    t.cpp_type = &typeid(V);
    t.element = &element;
    t.size = [](const void* p) { return static_cast<const V*>(p)->size(); };
    t.resize = [](void* p, std::size_t n) { static_cast<V*>(p)->resize(n); };
    t.at = [](void* p, std::size_t i) -> void* { return &(*static_cast<V*>(p))[i]; };
    return t;
  }();
  return type;
}

template <class T>
const ValueType& value_type_of() {
  if constexpr (detail::IsVector<T>::value) {
    return list_type_of<typename T::value_type>(value_type_of<typename T::value_type>());
  } else {
    static const ValueType type = [] {
      ValueType t;
      t.cpp_type = &typeid(T);
      if constexpr (std::is_same_v<T, bool>) {
        t.kind = ValueKind::Bool;
      } else if constexpr (std::is_integral_v<T>) {
        t = detail::int_like<T>(ValueKind::Int);
      } else if constexpr (std::is_enum_v<T>) {
        t = detail::int_like<T>(ValueKind::Enum);
      } else if constexpr (std::is_same_v<T, float>) {
        t.kind = ValueKind::Float;
      } else if constexpr (std::is_same_v<T, double>) {
        t.kind = ValueKind::Double;
      } else if constexpr (std::is_same_v<T, std::string>) {
        t.kind = ValueKind::String;
      } else if constexpr (std::is_same_v<T, Vec2>) {
        t.kind = ValueKind::Vector2;
      } else if constexpr (std::is_same_v<T, Vec3>) {
        t.kind = ValueKind::Vector3;
      } else if constexpr (std::is_same_v<T, Vec4>) {
        t.kind = ValueKind::Vector4;
      } else if constexpr (std::is_same_v<T, Quat>) {
        t.kind = ValueKind::Rotation;
      } else if constexpr (std::is_same_v<T, Color>) {
        t.kind = ValueKind::Rgba;
      } else if constexpr (std::is_same_v<T, AnimationCurve>) {
        t.kind = ValueKind::Curve;
      } else if constexpr (std::is_same_v<T, Ref<Object>>) {
        t.kind = ValueKind::ObjectRef;
        t.get_ref = [](const void* p) { return static_cast<const Ref<Object>*>(p)->id(); };
        t.set_ref = [](void* p, Tracked* target) {
          *static_cast<Ref<Object>*>(p) = Ref<Object>(static_cast<Object*>(target));
        };
      } else if constexpr (std::is_same_v<T, BoundCall>) {
        t.kind = ValueKind::Call;
        t.get_ref = [](const void* p) { return static_cast<const BoundCall*>(p)->target.id(); };
        t.set_ref = [](void* p, Tracked* target) {
          static_cast<BoundCall*>(p)->target = Ref<Object>(static_cast<Object*>(target));
        };
      } else if constexpr (detail::IsRef<T>::value) {
        using Target = typename detail::IsRef<T>::Target;
        static_assert(std::is_base_of_v<Component, Target>,
                      "A Ref field points at an Object or a Component type");
        t.kind = ValueKind::ComponentRef;
        t.target_type = &typeid(Target);
        t.is_target = [](const Component& c) {
          return dynamic_cast<const Target*>(&c) != nullptr;
        };
        t.get_ref = [](const void* p) { return static_cast<const T*>(p)->id(); };
        t.set_ref = [](void* p, Tracked* target) {
          auto* c = static_cast<Component*>(target);
          *static_cast<T*>(p) = T(c ? dynamic_cast<Target*>(c) : nullptr);
        };
      } else {
        static_assert(std::is_class_v<T> && std::is_default_constructible_v<T>,
                      "No scene-file codec for this field type: register it as a structure");
        t.kind = ValueKind::Struct;
      }
      return t;
    }();
    return type;
  }
}

}  // namespace platform
