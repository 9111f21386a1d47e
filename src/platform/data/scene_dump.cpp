/*
 * Writes live objects as indented JSON text, either a list of root objects or one template tree.
 * It goes over the trees twice: the first pass finds the objects that refs point at and gives them
 * unique ids, the second builds the JSON and looks those ids up, so prepare has to run before
 * object. A target outside the trees is written as a template name when the resources know it,
 * else as null. A small printer then lays out the result, keeping short values on one line.
 */
#include "platform/data/scene_dump.hpp"

#include <unordered_map>
#include <unordered_set>

#include "platform/data/json_io.hpp"
#include "platform/data/resources.hpp"

namespace platform {

using data_detail::float_json;
using data_detail::OrderedJson;

namespace {

// Every ref target (as its object) reachable from one value.
template <class Fn>
void each_target(const TypeRegistry& registry, const ValueType& type, void* value, Fn&& fn) {
  // Lists and structs are walked down to the refs inside them; the remaining kinds hold no target.
  // A slot that resolves to null is passed over.
  switch (type.kind) {
    case ValueKind::ObjectRef:
    case ValueKind::Call:
      if (Tracked* t = resolve_slot(type.get_ref(value))) fn(static_cast<const Object*>(t));
      return;
    case ValueKind::ComponentRef:
      // Ids belong to objects, so a ref to a component counts as a ref to the object that carries
      // it.
      if (Tracked* t = resolve_slot(type.get_ref(value)))
        fn(&static_cast<const Component*>(t)->object());
      return;
    case ValueKind::List:
      for (std::size_t i = 0, n = type.size(value); i < n; ++i)
        each_target(registry, *type.element, type.at(value, i), fn);
      return;
    case ValueKind::Struct:
      // Properties are passed over, as in prepare, so only plain fields can earn a target an id.
      if (const StructInfo* s = registry.struct_of(*type.cpp_type))
        for (const FieldInfo& f : s->fields)
          if (!f.is_property()) each_target(registry, *f.type, f.address(value), fn);
      return;
    default:
      return;
  }
}

class Dumper : public data_detail::WriteRefs {
 public:
  Dumper(const TypeRegistry& registry, const Resources* resources)
      : registry_(registry), resources_(resources) {}

  // Ids for every object of the trees that a ref points at, in the order the file lists them.
  void prepare(const std::vector<const Object*>& roots) {
    std::vector<const Object*> order;
    // A lambda cannot name itself, so it receives itself as an argument to recurse. Parents come
    // before their children, the same order in which object() writes them.
    auto collect = [&](auto& self, const Object& o) -> void {
      order.push_back(&o);
      in_trees_.insert(&o);
      for (const Object* c : o.children()) self(self, *c);
    };
    for (const Object* r : roots) collect(collect, *r);
    std::unordered_set<const Object*> targets;
    for (const Object* o : order) {
      for (const auto& c : o->components()) {
        const TypeInfo* t = registry_.type_of(*c);
        if (!t) continue;
        void* self = t->self(*c);
        for (const FieldInfo& f : t->fields)
          if (!f.is_property())
            each_target(registry_, *f.type, f.address(self),
                        [&](const Object* target) { targets.insert(target); });
      }
    }
    std::unordered_set<std::string> used;
    // Going through the trees rather than through targets keeps the numbering in file order and
    // gives no id to a target outside the dump.
    for (const Object* o : order) {
      if (!targets.count(o)) continue;
      const std::string base = o->name.empty() ? "object" : o->name;
      std::string id = base;
      // Names may repeat but ids may not: three targets named Cell become Cell, Cell-2 and Cell-3.
      // A later target really named Cell-2 finds that id taken and becomes Cell-2-2.
      for (int n = 2; !used.insert(id).second; ++n) id = base + "-" + std::to_string(n);
      ids_.emplace(o, std::move(id));
    }
  }

  OrderedJson ref(const ValueType& type, Tracked* target) const override {
    if (!target) return nullptr;
    const Object* o = type.kind == ValueKind::ObjectRef
                          ? static_cast<const Object*>(target)
                          : &static_cast<const Component*>(target)->object();
    // Ids are tried before template names, so when a template is dumped a ref to its own root
    // stays a ref inside the file, even though the resources know that root by name.
    if (auto it = ids_.find(o); it != ids_.end()) return OrderedJson{{"ref", it->second}};
    // An object that is part of this dump is not written as a template, even when it has no id.
    if (resources_ && !in_trees_.count(o)) {
      const std::string_view name = resources_->name_of(*o);
      if (!name.empty()) return OrderedJson{{"template", std::string(name)}};
    }
    return nullptr;
  }

  OrderedJson object(const Object& o) const {
    OrderedJson out = OrderedJson::object();
    if (auto it = ids_.find(&o); it != ids_.end()) out["id"] = it->second;
    out["name"] = o.name;
    // From here on, values equal to their default are left out, which keeps the file to what
    // differs.
    if (o.tag != "Untagged") out["tag"] = o.tag;
    if (o.layer != 0) out["layer"] = static_cast<int>(o.layer);
    if (!o.active_self()) out["active"] = false;
    // The comparison is between written forms, not floats, so a value that prints like the default
    // counts as the default. The rotation is held against the same zero vector: it is left out
    // when its JSON equals that of a zero Vec3.
    const OrderedJson zero = write(value_type_of<Vec3>(), Vec3{0, 0, 0});
    const OrderedJson one = write(value_type_of<Vec3>(), Vec3{1, 1, 1});
    if (OrderedJson p = write(value_type_of<Vec3>(), o.local_position()); p != zero)
      out["position"] = std::move(p);
    if (OrderedJson r = write(value_type_of<Quat>(), o.local_rotation()); r != zero)
      out["rotation"] = std::move(r);
    if (OrderedJson s = write(value_type_of<Vec3>(), o.local_scale()); s != one)
      out["scale"] = std::move(s);
    if (o.survives_loads) out["survivesLoads"] = true;
    OrderedJson components = OrderedJson::array();
    for (const auto& c : o.components()) {
      const TypeInfo* t = registry_.type_of(*c);
      // A component whose type is not registered has no type name or field list to write, so it
      // does not appear in the dump.
      if (!t) continue;
      OrderedJson entry = OrderedJson::object();
      entry["type"] = t->name;
      if (!c->enabled()) entry["enabled"] = false;
      // The dumper passes itself along, so each ref met in the fields comes back to ref() above.
      data_detail::write_fields(registry_, *t, t->self(*c), *this, entry);
      components.push_back(std::move(entry));
    }
    if (!components.empty()) out["components"] = std::move(components);
    if (o.child_count() > 0) {
      OrderedJson children = OrderedJson::array();
      for (const Object* child : o.children()) children.push_back(object(*child));
      out["children"] = std::move(children);
    }
    return out;
  }

 private:
  template <class T>
  OrderedJson write(const ValueType& type, const T& value) const {
    return data_detail::write_value(registry_, type, &value, *this);
  }

  const TypeRegistry& registry_;
  const Resources* resources_;
  std::unordered_map<const Object*, std::string> ids_;
  std::unordered_set<const Object*> in_trees_;
};

std::string scalar_text(const OrderedJson& v) {
  // Strings set by code may hold broken UTF-8; the dump must still come out.
  return v.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

// A vector, a colour, a ref: small enough to read on one line.
bool inline_value(const OrderedJson& v) {
  // One line holds up to eight plain items in an array or four pairs in an object; a single nested
  // item forces the long form. So [1, 2.5, 0] stays on one line, while a list of two such vectors
  // breaks, with one vector per line.
  if (v.is_array()) {
    if (v.size() > 8) return false;
    for (const auto& item : v)
      if (item.is_structured()) return false;
    return true;
  }
  if (v.is_object()) {
    if (v.size() > 4) return false;
    for (const auto& item : v)
      if (item.is_structured()) return false;
    return true;
  }
  return true;
}

// `indent` is the column of the line the value starts on. The caller has already written that
// indentation and any key, so the opening bracket follows directly and only the closing one is
// indented here.
void write_text(const OrderedJson& v, int indent, std::string& out) {
  const bool is_array = v.is_array();
  if (!v.is_structured()) {
    out += scalar_text(v);
    return;
  }
  if (v.empty()) {
    out += is_array ? "[]" : "{}";
    return;
  }
  const bool one_line = inline_value(v);
  const std::string inner(static_cast<std::size_t>(indent + 2), ' ');
  out += is_array ? '[' : '{';
  bool first = true;
  for (auto it = v.begin(); it != v.end(); ++it) {
    if (!first) out += ',';
    first = false;
    if (one_line) {
      if (it != v.begin()) out += ' ';
    } else {
      out += '\n';
      out += inner;
    }
    if (!is_array) {
      // The key goes through the same path as a string value, so it gets its quotes, escapes and
      // UTF-8 repair.
      out += scalar_text(OrderedJson(it.key()));
      out += ": ";
    }
    write_text(*it, indent + 2, out);
  }
  if (!one_line) {
    out += '\n';
    out.append(static_cast<std::size_t>(indent), ' ');
  }
  out += is_array ? ']' : '}';
}

std::string text_of(const OrderedJson& doc) {
  std::string out;
  write_text(doc, 0, out);
  out += '\n';
  return out;
}

}  // namespace

std::string dump_objects(const std::vector<const Object*>& roots, const TypeRegistry& registry,
                         const Resources* resources) {
  // One dumper serves all the roots, so ids are unique across the whole list and a ref may lead
  // from one tree into another.
  Dumper dumper(registry, resources);
  dumper.prepare(roots);
  OrderedJson objects = OrderedJson::array();
  for (const Object* r : roots) objects.push_back(dumper.object(*r));
  OrderedJson doc = OrderedJson::object();
  doc["objects"] = std::move(objects);
  return text_of(doc);
}

std::string dump_scene(const Scene& scene, const TypeRegistry& registry,
                       const Resources* resources) {
  // Children are written by their parents, so only parentless objects are gathered. Templates are
  // not part of the scene's own content, and objects waiting to be destroyed are dropped.
  std::vector<const Object*> roots;
  for (const auto& o : scene.objects())
    if (!o->parent() && !o->is_template() && !o->destroy_pending()) roots.push_back(o.get());
  return dump_objects(roots, registry, resources);
}

std::string dump_template(const Object& root, const TypeRegistry& registry,
                          const Resources* resources) {
  Dumper dumper(registry, resources);
  // The tree gets its own ids, while refs to other templates can still be written by name through
  // the resources.
  dumper.prepare({&root});
  OrderedJson doc = OrderedJson::object();
  doc["template"] = dumper.object(root);
  return text_of(doc);
}

}  // namespace platform
