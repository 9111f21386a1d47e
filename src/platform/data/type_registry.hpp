#pragma once
// The field registry: every component type the scene files may name, with its fields in order,
// and the plain row structs and enums those fields use. Registration is explicit code run once at
// start-up (engine types in register_engine_types, the game's in burrow::register_game_types):
//
//   r.enumeration<StartButton>("StartButton", {{"SIMPLE", StartButton::SIMPLE}, ...});
//   r.structure<UIScreenClass>("UIScreenClass").field("About", &UIScreenClass::About) ...;
//   r.behaviour<UiManager>("UiManager").field("StartScreen", &UiManager::StartScreen) ...;
//   r.behaviour<UiManager>("UiManager").operation("TapToPlay", &UiManager::TapToPlay);
//
// The loader fills fields through the component's add_component configure callback, so they are
// in place before awake; the dump reads them back through the same list.

#include <cassert>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/data/value_type.hpp"
#include "platform/scene/behaviour.hpp"
#include "platform/scene/object.hpp"

namespace platform {

struct CopyMap;

// The numbers a designer may give a field. Checked in the loader's first pass, so a value out of
// range is a located error and never reaches the component.
struct NumberRange {
  double min = 0;
  double max = 0;
};

struct FieldInfo {
  std::string name;                     // the key in the file
  const ValueType* type = nullptr;
  // A plain field: owner (the component's or row's own type) → the field.
  std::function<void*(void*)> address;
  // A property (no address): read through a getter into a value made by `make`, applied through
  // a setter. Properties hold no refs, so nothing needs to point into them later.
  std::function<std::shared_ptr<void>()> make;
  std::function<void(const void* owner, void* value)> get;
  std::function<void(void* owner, const void* value)> set;
  // The file must give it: a list with at least one entry, a ref that names something.
  bool required = false;
  // The file should give it: a missing or empty list loads, with one warning line.
  bool expected = false;
  // A list given in the file holds at least this many entries (0: any).
  std::size_t min_entries = 0;
  // Every number of the value (each of a vector's or a list's too) lies in it; unset: any the
  // C++ type holds.
  std::optional<NumberRange> range;

  [[nodiscard]] bool is_property() const noexcept { return !address; }
};

// The fields of a component type or a row struct.
struct FieldList {
  std::string name;
  const std::type_info* cpp_type = nullptr;
  std::vector<FieldInfo> fields;  // in registration order: the dump writes them so
  [[nodiscard]] const FieldInfo* field(std::string_view key) const;
};

struct StructInfo : FieldList {};

// A member function without arguments that a scene file may bind a call to (a button's onClick).
struct OperationInfo {
  std::string name;
  std::function<void(void* self)> call;  // self: the component as its own type
};

struct EnumInfo {
  std::string name;
  const std::type_info* cpp_type = nullptr;
  std::vector<std::pair<std::string, std::int64_t>> values;  // in declaration order
  [[nodiscard]] const std::string* name_of(std::int64_t value) const;
  [[nodiscard]] const std::int64_t* value_of(std::string_view value_name) const;
};

// A budget on the product of a component's fields (columns × rows of a grid): a file that would
// make more than `max` of `what` is refused before anything is allocated.
struct ProductLimit {
  std::vector<std::string> fields;
  double max = 0;
  std::string what;  // "soil cells"
};

struct TypeInfo : FieldList {
  bool is_behaviour = false;
  // Adds the component; `configure` runs before awake, which waits for the creation batch.
  Component& (*add)(Object&, const std::function<void(Component&)>& configure) = nullptr;
  // The component as its own type, the owner its fields are addressed from.
  void* (*self)(Component&) = nullptr;
  // A default-made, unattached instance: tells whether a component of this type can be the
  // target of a Ref<T> field before any object exists, and holds the defaults.
  std::unique_ptr<Component> prototype;
  std::vector<OperationInfo> operations;  // in registration order
  std::vector<ProductLimit> product_limits;
  [[nodiscard]] const OperationInfo* operation(std::string_view name) const;
};

class TypeRegistry;

template <class Owner, class Info>
class FieldBuilder {
 public:
  FieldBuilder(TypeRegistry& registry, Info& info) : registry_(&registry), info_(&info) {}

  // A field by member pointer; a member of a base class of Owner works too.
  template <class F, class Base>
    requires std::is_base_of_v<Base, Owner>
  FieldBuilder& field(std::string name, F Base::*member) {
    add(std::move(name), value_type_of<F>(), member);
    return *this;
  }

  // A field a template copy starts afresh (see NotCopied): a file fills it like any other.
  template <class F, auto... Fresh, class Base>
    requires std::is_base_of_v<Base, Owner>
  FieldBuilder& field(std::string name, NotCopied<F, Fresh...> Base::*member) {
    FieldInfo f;
    f.name = std::move(name);
    f.type = &value_type_of<F>();
    f.address = [member](void* owner) -> void* {
      return &static_cast<F&>(static_cast<Base&>(*static_cast<Owner*>(owner)).*member);
    };
    finish(std::move(f));
    return *this;
  }

  // A value behind a getter and a setter: `get(const Owner&) -> V`, `set(Owner&, const V&)`.
  // Properties are applied in registration order, after the fields before them.
  template <class V, class Get, class Set>
  FieldBuilder& property(std::string name, Get get, Set set) {
    FieldInfo f;
    f.name = std::move(name);
    f.type = &value_type_of<V>();
    f.make = [] { return std::static_pointer_cast<void>(std::make_shared<V>()); };
    f.get = [get](const void* owner, void* value) {
      *static_cast<V*>(value) = get(*static_cast<const Owner*>(owner));
    };
    f.set = [set](void* owner, const void* value) {
      set(*static_cast<Owner*>(owner), *static_cast<const V*>(value));
    };
    finish(std::move(f));
    return *this;
  }

  // A Ref<T> (or a vector of them) where T is only declared here: the target is the component
  // whose registered type name is `component_type`.
  template <class T, class Base>
    requires std::is_base_of_v<Base, Owner>
  FieldBuilder& named_ref(std::string name, Ref<T> Base::*member,
                          std::string_view component_type) {
    add(std::move(name), named_ref_type<T>(component_type), member);
    return *this;
  }
  template <class T, class Base>
    requires std::is_base_of_v<Base, Owner>
  FieldBuilder& named_ref(std::string name, std::vector<Ref<T>> Base::*member,
                          std::string_view component_type) {
    struct NamedTag {};
    add(std::move(name),
        list_type_of<Ref<T>, NamedTag>(named_ref_type<T>(component_type)), member);
    return *this;
  }

  // The field registered last must be in every file that has its owner: not missing, not an
  // empty list, not a null ref. For the tables and templates the game cannot play without.
  // The field registered last may be left out or empty, but the loader warns: the owner then
  // plays on its configured values.
  FieldBuilder& expected() {
    assert(!info_->fields.empty() && "expected() marks the field registered before it");
    info_->fields.back().expected = true;
    return *this;
  }
  FieldBuilder& required() {
    assert(!info_->fields.empty() && "required() marks the field registered before it");
    info_->fields.back().required = true;
    return *this;
  }

  // The list registered last, where the file gives it, holds at least `n` entries: a table the
  // game indexes by a step or a slot number.
  FieldBuilder& min_entries(std::size_t n) {
    assert(!info_->fields.empty() && "min_entries() marks the field registered before it");
    assert(info_->fields.back().type->kind == ValueKind::List && "min_entries() is for lists");
    info_->fields.back().min_entries = n;
    return *this;
  }

  // The numbers the field registered last may hold, both ends included: sizes above 0, counts,
  // times, prices. A number, a vector or a list of numbers.
  FieldBuilder& range(NumberRange r) { return range(r.min, r.max); }
  FieldBuilder& range(double min, double max) {
    assert(!info_->fields.empty() && "range() limits the field registered before it");
    assert(min <= max && "A range runs from its low end to its high end");
    [[maybe_unused]] const ValueKind k = info_->fields.back().type->kind;
    assert((k == ValueKind::Int || k == ValueKind::Float || k == ValueKind::Double ||
            k == ValueKind::Vector2 || k == ValueKind::Vector3 || k == ValueKind::Vector4 ||
            k == ValueKind::List) &&
           "range() is for numbers, vectors and lists of numbers");
    info_->fields.back().range = NumberRange{min, max};
    return *this;
  }

  // At most `max` of `what` as the product of the named numeric fields (their defaults where a
  // file leaves them out). Component types only.
  FieldBuilder& product_limit(std::vector<std::string> fields, double max, std::string what)
    requires std::is_same_v<Info, TypeInfo>
  {
    for ([[maybe_unused]] const std::string& f : fields)
      assert(info_->field(f) && "product_limit() names fields registered before it");
    info_->product_limits.push_back({std::move(fields), max, std::move(what)});
    return *this;
  }

  // An operation a bound call may name: a member function without arguments (its result, if
  // any, is dropped). Component types only; a base class's member works too.
  template <class R, class Base>
    requires std::is_base_of_v<Base, Owner> && std::is_same_v<Info, TypeInfo>
  FieldBuilder& operation(std::string name, R (Base::*fn)()) {
    assert(!info_->operation(name) && "This operation name is registered twice for the type");
    info_->operations.push_back(
        {std::move(name), [fn](void* self) { (static_cast<Base&>(*static_cast<Owner*>(self)).*fn)(); }});
    return *this;
  }

 private:
  template <class F, class Base>
  void add(std::string name, const ValueType& type, F Base::*member);
  void finish(FieldInfo f);

  TypeRegistry* registry_;
  Info* info_;
};

class TypeRegistry {
 public:
  TypeRegistry();
  TypeRegistry(const TypeRegistry&) = delete;
  TypeRegistry& operator=(const TypeRegistry&) = delete;
  ~TypeRegistry();

  // An engine component or a behaviour, by the name scene files use.
  template <class T>
  FieldBuilder<T, TypeInfo> component(std::string name);
  template <class T>
  FieldBuilder<T, TypeInfo> behaviour(std::string name) {
    static_assert(std::is_base_of_v<Behaviour, T>, "behaviour<T> takes a Behaviour type");
    return component<T>(std::move(name));
  }
  // A plain row (a step table's element, a screen record). Register it before the types that
  // have fields of it.
  template <class S>
  FieldBuilder<S, StructInfo> structure(std::string name);
  // An enum, written by name; the integer of a listed value is accepted too.
  template <class E>
  void enumeration(std::string name, std::initializer_list<std::pair<std::string_view, E>> values);
  template <class E>
  void enumeration(std::string name, const std::vector<std::pair<std::string, E>>& values);

  // The tags objects may carry besides "Untagged". Empty (the default): any tag.
  void set_tags(std::vector<std::string> tags) { tags_ = std::move(tags); }
  [[nodiscard]] bool tag_allowed(std::string_view tag) const;

  [[nodiscard]] const TypeInfo* find(std::string_view name) const;
  [[nodiscard]] const TypeInfo* type_of(const Component& component) const;
  [[nodiscard]] const TypeInfo* type_of(const std::type_info& type) const;
  [[nodiscard]] const StructInfo* struct_of(const std::type_info& type) const;
  [[nodiscard]] const EnumInfo* enum_of(const std::type_info& type) const;
  [[nodiscard]] const std::vector<std::unique_ptr<TypeInfo>>& types() const noexcept {
    return types_;
  }
  // The registered name of a Ref field's target type, or a readable C++ name.
  [[nodiscard]] std::string target_name(const ValueType& ref) const;

  // Makes this the registry the scene asks when it copies a template (to point every registered
  // Ref field into the copy) and when a component is asked its type name. The last installed
  // one is used; a registry uninstalls itself when it goes.
  void install();
  [[nodiscard]] static const TypeRegistry* installed() noexcept;

  // Points every registered Ref field of `component` that aims inside a copied tree at the copy.
  void remap_refs(Component& component, const CopyMap& map) const;

  // The first component of `target` (in component order) whose type has the operation `name`,
  // or none.
  [[nodiscard]] Component* operation_owner(const Object& target, std::string_view name) const;
  // Runs the operation `name` on that component. Returns whether one ran.
  bool call(Object& target, std::string_view name) const;

 private:
  template <class, class>
  friend class FieldBuilder;
  void add_type(std::unique_ptr<TypeInfo> info);
  void add_struct(std::unique_ptr<StructInfo> info);
  void add_enum(std::unique_ptr<EnumInfo> info);
  // Asserts that the structs and enums a field uses are registered.
  void check_registered(const ValueType& type, std::string_view field) const;
  [[nodiscard]] bool holds_refs(const ValueType& type) const;

  std::vector<std::unique_ptr<TypeInfo>> types_;
  std::vector<std::unique_ptr<StructInfo>> structs_;
  std::vector<std::unique_ptr<EnumInfo>> enums_;
  std::unordered_map<std::string_view, const TypeInfo*> by_name_;
  std::unordered_map<std::type_index, const TypeInfo*> by_type_;
  std::unordered_map<std::type_index, const StructInfo*> structs_by_type_;
  std::unordered_map<std::type_index, const EnumInfo*> enums_by_type_;
  std::vector<std::string> tags_;
};

// The engine's own components (colliders, bodies, renderers, UI widgets, cameras, animators,
// particle effects, navigation agents), registered under their scene-file names.
void register_engine_types(TypeRegistry& registry);

// --- templates -----------------------------------------------------------------------------------

template <class Owner, class Info>
template <class F, class Base>
void FieldBuilder<Owner, Info>::add(std::string name, const ValueType& type, F Base::*member) {
  FieldInfo f;
  f.name = std::move(name);
  f.type = &type;
  f.address = [member](void* owner) -> void* {
    return &(static_cast<Base&>(*static_cast<Owner*>(owner)).*member);
  };
  finish(std::move(f));
}

template <class Owner, class Info>
void FieldBuilder<Owner, Info>::finish(FieldInfo f) {
  assert(!info_->field(f.name) && "This field name is registered twice for the type");
  assert(f.name != "type" && f.name != "enabled" &&
         "\"type\" and \"enabled\" are keys of every component: give the field another name");
  registry_->check_registered(*f.type, f.name);
  assert((!f.is_property() || !registry_->holds_refs(*f.type)) &&
         "A property cannot hold refs: register the Ref as a plain field");
  info_->fields.push_back(std::move(f));
}

template <class T>
FieldBuilder<T, TypeInfo> TypeRegistry::component(std::string name) {
  static_assert(std::is_base_of_v<Component, T>, "component<T> takes a Component type");
  static_assert(std::is_default_constructible_v<T> && std::is_copy_constructible_v<T>,
                "A component made from a scene file is default-made and copied by templates");
  auto info = std::make_unique<TypeInfo>();
  info->name = std::move(name);
  info->cpp_type = &typeid(T);
  info->is_behaviour = std::is_base_of_v<Behaviour, T>;
  info->add = [](Object& o, const std::function<void(Component&)>& configure) -> Component& {
    return o.add_component<T>([&](T& t) { configure(t); });
  };
  info->self = [](Component& c) -> void* { return static_cast<T*>(&c); };
  info->prototype = std::make_unique<T>();
  TypeInfo& ref = *info;
  add_type(std::move(info));
  return FieldBuilder<T, TypeInfo>(*this, ref);
}

template <class S>
FieldBuilder<S, StructInfo> TypeRegistry::structure(std::string name) {
  auto info = std::make_unique<StructInfo>();
  info->name = std::move(name);
  info->cpp_type = &typeid(S);
  StructInfo& ref = *info;
  add_struct(std::move(info));
  return FieldBuilder<S, StructInfo>(*this, ref);
}

template <class E>
void TypeRegistry::enumeration(std::string name,
                               std::initializer_list<std::pair<std::string_view, E>> values) {
  static_assert(std::is_enum_v<E>, "enumeration<E> takes an enum type");
  auto info = std::make_unique<EnumInfo>();
  info->name = std::move(name);
  info->cpp_type = &typeid(E);
  for (const auto& [n, v] : values)
    info->values.emplace_back(std::string(n), static_cast<std::int64_t>(v));
  add_enum(std::move(info));
}

template <class E>
void TypeRegistry::enumeration(std::string name,
                               const std::vector<std::pair<std::string, E>>& values) {
  static_assert(std::is_enum_v<E>, "enumeration<E> takes an enum type");
  auto info = std::make_unique<EnumInfo>();
  info->name = std::move(name);
  info->cpp_type = &typeid(E);
  for (const auto& [n, v] : values) info->values.emplace_back(n, static_cast<std::int64_t>(v));
  add_enum(std::move(info));
}

}  // namespace platform
