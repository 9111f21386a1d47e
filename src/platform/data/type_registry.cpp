/*
 * Keeps the descriptions of component types, row structs and enums, and finds them by name or C++
 * type. The vectors own the descriptions, while the maps only point into them. Installing a
 * registry publishes it through one global pointer and three static hooks, by which template
 * copying, type naming and bound calls reach it. A copied component then has its fields walked and
 * its refs redirected, and a bound call runs on the first component that offers the operation.
 */
#include "platform/data/type_registry.hpp"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

#include "platform/scene/scene.hpp"

namespace platform {
namespace {

// Not owned. The hooks are plain functions with no registry argument, so they read it from here;
// while it is null they do nothing, or return an empty name or false.
const TypeRegistry* g_installed = nullptr;

// Redirects the refs inside one value in place, descending through lists and structs. For a list
// of 3 rows with one ref each, it visits the list, then each row, then each row's ref.
void remap_value(const TypeRegistry& registry, const ValueType& type, void* value,
                 const CopyMap& map) {
  switch (type.kind) {
    case ValueKind::ObjectRef:
    case ValueKind::ComponentRef:
    case ValueKind::Call: {
      Tracked* target = resolve_slot(type.get_ref(value));
      if (!target) return;
      // A target missing from the map was not copied, so the ref keeps pointing at the original.
      if (Tracked* copy = map.find(target)) type.set_ref(value, copy);
      return;
    }
    case ValueKind::List:
      for (std::size_t i = 0, n = type.size(value); i < n; ++i)
        remap_value(registry, *type.element, type.at(value, i), map);
      return;
    case ValueKind::Struct:
      // Properties have no address to descend into and are skipped; registration asserts that they
      // hold no refs.
      if (const StructInfo* s = registry.struct_of(*type.cpp_type))
        for (const FieldInfo& f : s->fields)
          if (!f.is_property()) remap_value(registry, *f.type, f.address(value), map);
      return;
    default:
      return;
  }
}

void remap_hook(Component& component, const CopyMap& map) {
  if (g_installed) g_installed->remap_refs(component, map);
}

std::string_view name_hook(const Component& component) {
  const TypeInfo* t = g_installed ? g_installed->type_of(component) : nullptr;
  return t ? std::string_view(t->name) : std::string_view();
}

bool call_hook(Object& target, std::string_view name) {
  return g_installed && g_installed->call(target, name);
}

}  // namespace

// The result points into the vector, so don't keep it while fields are still being added.
const FieldInfo* FieldList::field(std::string_view key) const {
  for (const FieldInfo& f : fields)
    if (f.name == key) return &f;
  return nullptr;
}

const OperationInfo* TypeInfo::operation(std::string_view key) const {
  for (const OperationInfo& op : operations)
    if (op.name == key) return &op;
  return nullptr;
}

// When two names share a value, the one declared first is returned.
const std::string* EnumInfo::name_of(std::int64_t value) const {
  for (const auto& [n, v] : values)
    if (v == value) return &n;
  return nullptr;
}

// Returns a pointer so that a listed value of 0 differs from an unknown name, which gives null.
const std::int64_t* EnumInfo::value_of(std::string_view value_name) const {
  for (const auto& [n, v] : values)
    if (n == value_name) return &v;
  return nullptr;
}

TypeRegistry::TypeRegistry() = default;

TypeRegistry::~TypeRegistry() {
  // Only the installed registry clears the hooks. If A and then B were installed, destroying A
  // leaves B working; destroying B leaves none installed, and A does not come back.
  if (g_installed == this) {
    g_installed = nullptr;
    Scene::set_ref_remapper(nullptr);
    Component::set_type_namer(nullptr);
    BoundCall::set_caller(nullptr);
  }
}

void TypeRegistry::install() {
  g_installed = this;
  Scene::set_ref_remapper(&remap_hook);
  Component::set_type_namer(&name_hook);
  BoundCall::set_caller(&call_hook);
}

const TypeRegistry* TypeRegistry::installed() noexcept { return g_installed; }

void TypeRegistry::add_type(std::unique_ptr<TypeInfo> info) {
  assert(!by_name_.count(info->name) && "A component type name is registered twice");
  assert(!by_type_.count(*info->cpp_type) && "A component type is registered twice");
  // The key is a view of the name inside the heap-allocated description. Moving the unique_ptr
  // leaves that string in place, but renaming a type after this would break the lookup. The move
  // comes last because it empties `info`.
  by_name_.emplace(info->name, info.get());
  by_type_.emplace(*info->cpp_type, info.get());
  types_.push_back(std::move(info));
}

void TypeRegistry::add_struct(std::unique_ptr<StructInfo> info) {
  assert(!structs_by_type_.count(*info->cpp_type) && "A row struct is registered twice");
  structs_by_type_.emplace(*info->cpp_type, info.get());
  structs_.push_back(std::move(info));
}

void TypeRegistry::add_enum(std::unique_ptr<EnumInfo> info) {
  assert(!enums_by_type_.count(*info->cpp_type) && "An enum is registered twice");
  assert(!info->values.empty() && "An enum needs at least one named value");
  enums_by_type_.emplace(*info->cpp_type, info.get());
  enums_.push_back(std::move(info));
}

// Unwraps lists first, so a list of rows is checked for its row type. This is why structs and
// enums must be registered before the types that use them. Builds with NDEBUG check nothing.
void TypeRegistry::check_registered([[maybe_unused]] const ValueType& type,
                                    [[maybe_unused]] std::string_view field) const {
#ifndef NDEBUG
  if (type.kind == ValueKind::List) check_registered(*type.element, field);
  assert((type.kind != ValueKind::Struct || struct_of(*type.cpp_type)) &&
         "A field's row type is not registered: call structure<Row>() before the owner");
  assert((type.kind != ValueKind::Enum || enum_of(*type.cpp_type)) &&
         "A field's enum is not registered: call enumeration<E>() before the owner");
#endif
}

// One ref at any depth is enough: a list of structs with a single ref field gives true.
bool TypeRegistry::holds_refs(const ValueType& type) const {
  switch (type.kind) {
    case ValueKind::ObjectRef:
    case ValueKind::ComponentRef:
    case ValueKind::Call: return true;
    case ValueKind::List: return holds_refs(*type.element);
    case ValueKind::Struct:
      if (const StructInfo* s = struct_of(*type.cpp_type))
        for (const FieldInfo& f : s->fields)
          if (holds_refs(*f.type)) return true;
      return false;
    default: return false;
  }
}

bool TypeRegistry::tag_allowed(std::string_view tag) const {
  // With only "Enemy" listed, "Enemy" and "Untagged" pass and "Player" fails.
  if (tag == "Untagged" || tags_.empty()) return true;
  return std::find(tags_.begin(), tags_.end(), tag) != tags_.end();
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
  auto it = by_name_.find(name);
  return it == by_name_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::type_of(const Component& component) const {
  // Looks up the object's dynamic type exactly, so an unregistered subclass is not found under its
  // registered base.
  return type_of(typeid(component));
}

const TypeInfo* TypeRegistry::type_of(const std::type_info& type) const {
  auto it = by_type_.find(type);
  return it == by_type_.end() ? nullptr : it->second;
}

const StructInfo* TypeRegistry::struct_of(const std::type_info& type) const {
  auto it = structs_by_type_.find(type);
  return it == structs_by_type_.end() ? nullptr : it->second;
}

const EnumInfo* TypeRegistry::enum_of(const std::type_info& type) const {
  auto it = enums_by_type_.find(type);
  return it == enums_by_type_.end() ? nullptr : it->second;
}

std::string TypeRegistry::target_name(const ValueType& ref) const {
  if (!ref.target_name.empty()) return std::string(ref.target_name);
  if (!ref.target_type) return "Object";
  if (const TypeInfo* t = type_of(*ref.target_type)) return t->name;
  int status = 0;
  // The demangled buffer is malloc-allocated and ours to free, so it is copied into `out` first.
  // On failure the raw type name is used, and freeing null is harmless.
  char* readable = abi::__cxa_demangle(ref.target_type->name(), nullptr, nullptr, &status);
  std::string out = status == 0 && readable ? readable : ref.target_type->name();
  std::free(readable);
  return out;
}

void TypeRegistry::remap_refs(Component& component, const CopyMap& map) const {
  const TypeInfo* type = type_of(component);
  if (!type) return;
  // Field addresses are computed from the component's own type, so the base reference must be
  // converted before it becomes a void pointer.
  void* self = type->self(component);
  for (const FieldInfo& f : type->fields)
    if (!f.is_property()) remap_value(*this, *f.type, f.address(self), map);
}

Component* TypeRegistry::operation_owner(const Object& target, std::string_view name) const {
  for (const auto& c : target.components()) {
    const TypeInfo* t = type_of(*c);
    if (t && t->operation(name)) return c.get();
  }
  return nullptr;
}

bool TypeRegistry::call(Object& target, std::string_view name) const {
  Component* owner = operation_owner(target, name);
  if (!owner) return false;
  // Neither lookup can be null here, since operation_owner returns only a component whose type is
  // registered and has this operation.
  const TypeInfo& t = *type_of(*owner);
  t.operation(name)->call(t.self(*owner));
  return true;
}

}  // namespace platform
