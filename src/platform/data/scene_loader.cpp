// The two phases of a load. First the file, and every template it names, is parsed and checked
// into descriptions, collecting every error; only when there are none are the objects made, in
// one creation batch, their fields filled through the configure callbacks, and then the refs
// pointed at their targets (every object of the load exists by then). Placed templates and
// repeats are expanded in scene_expand.cpp.

#include <algorithm>

#include "platform/data/scene_load_session.hpp"
#include "platform/log/log.hpp"

namespace platform {

using data_detail::describe;
using data_detail::did_you_mean;
using data_detail::ReadSink;
using data_detail::RefTarget;

namespace {

// Only feeds the suggestions for unknown keys. What is accepted is decided in describe_object,
// describe_placed and read_head_key, so a new key belongs here as well as there.
constexpr std::string_view kObjectKeys[] = {
    "id",       "name",     "tag",      "layer",         "active",
    "position", "rotation", "scale",    "survivesLoads", "components",
    "children", "place",    "override", "repeat",        "step"};

const char* kFileShape =
    "expected {\"objects\": [...]} (a scene) or {\"template\": {...}} (a template)";

// Visits a parent before its children and siblings in file order, so the first holder of a
// duplicated id is the one that stands earlier in the file.
template <class Fn>
void walk(std::vector<ObjectDesc>& objects, Fn&& fn) {
  for (ObjectDesc& o : objects) {
    fn(o);
    walk(o.children, fn);
  }
}

}  // namespace

std::vector<std::string_view> object_keys() {
  return {std::begin(kObjectKeys), std::end(kObjectKeys)};
}

// An object already in the scene wins over the descriptions. Otherwise the result is null until
// build() has set `own`. A root that is a placed template is found too, because build_placed
// enters it in `built`.
Object* FileDesc::root_object() const {
  if (cached) return cached;
  return roots.empty() || !own ? nullptr : own->built.at(&roots.front());
}

FileDesc& SceneLoadSession::describe_top(std::string_view text, std::string shown,
                                         std::string name) {
  top_ = std::make_unique<FileDesc>();
  top_->shown = std::move(shown);
  top_->name = std::move(name);
  // The name goes on the stack as it does for every template being read, so a template that leads
  // back to itself is reported as a cycle instead of being read without end.
  if (!top_->name.empty()) stack_.push_back(top_->name);
  describe_file(*top_, text);
  if (!top_->name.empty()) {
    stack_.pop_back();
    if (!top_->failed && !top_->is_template)
      error(*top_, "", "", "expected a template file {\"template\": {...}}, found a scene");
  }
  return *top_;
}

void SceneLoadSession::warning(const FileDesc& file, std::string path, std::string field,
                               std::string message) {
  // Warnings past the limit are dropped without being counted, unlike errors.
  if (quiet_ > 0 || warnings_.size() >= resources_.limits.max_errors) return;
  warnings_.push_back({file.shown, std::move(path), std::move(field), std::move(message)});
}

// Moves the list out, so it is meant to be called once, after describing. The closing line comes
// on top of the limit: with a limit of 50, 53 errors give 50 entries and then "and 3 more errors".
std::vector<LoadError> SceneLoadSession::take_errors() {
  if (dropped_ > 0)
    errors_.push_back({top_ ? top_->shown : std::string(), "", "",
                       "and " + std::to_string(dropped_) + " more errors"});
  return std::move(errors_);
}

void SceneLoadSession::error(const FileDesc& file, std::string path, std::string field,
                             std::string message) {
  // Recorded before the two early returns, so a file counts as failed even when the message itself
  // is held back or is over the limit.
  file_failed_[&file] = true;
  if (quiet_ > 0) return;
  if (errors_.size() >= resources_.limits.max_errors) {
    ++dropped_;
    return;
  }
  errors_.push_back({file.shown, std::move(path), std::move(field), std::move(message)});
}

Component* SceneLoadSession::find_target(const Object& o, const ValueType& ref) const {
  for (const auto& c : o.components()) {
    // The same rule as matches(), applied to live components: the type's own test if it has one,
    // else the registered name. A component of an unregistered type never matches by name. The
    // first match in component order is returned.
    if (ref.is_target ? ref.is_target(*c) : registry_.type_of(*c) &&
                                                registry_.type_of(*c)->name == ref.target_name)
      return c.get();
  }
  return nullptr;
}

// --- checking ------------------------------------------------------------------------------------

void CheckSink::error(const std::string& field, std::string message) {
  s_.error(f_, o_.path, field, std::move(message));
}

void CheckSink::warning(const std::string& field, std::string message) {
  s_.warning(f_, o_.path, field, std::move(message));
}

void CheckSink::ref(const ValueType& type, RefTarget target, void* /*dst*/,
                    const std::string& field) {
  if (type.kind == ValueKind::Call) return call(target, field);
  const bool wants_component = type.kind == ValueKind::ComponentRef;
  const std::string wanted = wants_component ? s_.registry_.target_name(type) : "";
  if (!target.is_template) {
    // f_ is the file the value was written in. For an override that is the placing file, not the
    // template.
    const ObjectDesc* found = find_id(f_, target.key);
    if (!found) return error(field, "no object with id \"" + target.key + "\" in this file");
    if (!wants_component) return;
    // A placed copy has no components in its own description, so they are looked for on its
    // template's root.
    const ObjectDesc& t = shape_of(*found);
    for (const ComponentDesc& c : t.components)
      if (c.type && s_.matches(c, type)) return;
    return error(field, "the object " + found->path + " (id \"" + target.key + "\") has no " +
                            wanted + " component");
  }
  if (std::string problem = Resources::check_name(target.key); !problem.empty())
    return error(field, "the template name \"" + target.key + "\" " + problem);
  // May read another file, and whatever that one names, in the middle of checking this one. A
  // template already in the scene is not read for a ref.
  SceneLoadSession::Lookup found = s_.describe_template(target.key, false);
  if (!found.problem.empty()) return error(field, found.problem);
  FileDesc& t = *found.file;
  // Makes build() create the template's own object. A template that is only placed never gets this
  // mark.
  t.referenced = true;
  if (!wants_component || s_.file_failed_[&t]) return;  // its own errors say what is wrong
  // A cached template may have no descriptions at all, so its live object is asked instead.
  if (t.cached) {
    if (!s_.find_target(*t.cached, type))
      error(field, "the template \"" + target.key + "\" has no " + wanted + " component");
    return;
  }
  // A template described without errors has exactly one root, so front() is valid here. That root
  // may itself be a placed template, hence shape_of.
  for (const ComponentDesc& c : shape_of(t.roots.front()).components)
    if (c.type && s_.matches(c, type)) return;
  error(field, "the template \"" + target.key + "\" has no " + wanted +
                   " component on its root object");
}

std::vector<std::string> CheckSink::numbered(const std::string& pattern,
                                             const std::string& field) {
  // Complete by now, because a file's entries are all described before its fields are checked.
  // With a repeat of 3, "link-{i}" gives link-0, link-1 and link-2.
  if (auto it = f_.numbered.find(pattern); it != f_.numbered.end()) return it->second;
  std::vector<std::string_view> patterns;
  for (const auto& [p, ids] : f_.numbered) patterns.push_back(p);
  error(field, "no repeated object of this file has the id pattern \"" + pattern + "\"" +
                   did_you_mean(pattern, patterns));
  return {};
}

// A bound call: its object is in this file and one of its components has the operation.
void CheckSink::call(const RefTarget& target, const std::string& field) {
  const ObjectDesc* found = find_id(f_, target.key);
  if (!found) return error(field, "no object with id \"" + target.key + "\" in this file");
  std::vector<std::string_view> names;
  // One component with the operation is enough. The names are gathered on the way only for the
  // suggestion in the error.
  for (const ComponentDesc& c : shape_of(*found).components) {
    if (!c.type) continue;
    if (c.type->operation(target.call)) return;
    for (const OperationInfo& op : c.type->operations) names.push_back(op.name);
  }
  error(field, "the object " + found->path + " (id \"" + target.key +
                   "\") has no component with the operation \"" + target.call + "\"" +
                   (names.empty() ? std::string(" (its components have no operations)")
                                  : did_you_mean(target.call, names)));
}

namespace {

// Fills values into the made components; refs wait until every object exists.
class BuildSink : public ReadSink {
 public:
  BuildSink(std::vector<PendingRef>& pending, const Instance& scope)
      : pending_(pending), scope_(scope) {}
  void error(const std::string& /*field*/, std::string /*message*/) override {
    // Everything was checked before the first object was made.
  }
  void ref(const ValueType& type, RefTarget target, void* dst,
           const std::string& /*field*/) override {
    // Keeps the addresses of the type and of the instance until build() resolves the ref.
    // Instances are held by unique_ptr, so theirs does not change as more are made.
    pending_.push_back({dst, &type, &scope_, std::move(target)});
  }
  std::vector<std::string> numbered(const std::string& pattern,
                                    const std::string& /*field*/) override {
    // at() throws for an unknown pattern. It relies on CheckSink::numbered having refused such a
    // pattern before building.
    return scope_.file->numbered.at(pattern);
  }

 private:
  std::vector<PendingRef>& pending_;
  const Instance& scope_;
};

}  // namespace

// --- describing ----------------------------------------------------------------------------------

void SceneLoadSession::describe_file(FileDesc& f, std::string_view text) {
  // Set before parsing, so a file that fails is not read a second time when another copy of it is
  // placed.
  f.described = true;
  data_detail::TextLimits text_limits;
  text_limits.max_depth = resources_.limits.max_depth;
  text_limits.max_keys = resources_.limits.max_keys;
  if (std::string problem = data_detail::parse_json(text, text_limits, f.doc); !problem.empty()) {
    error(f, "", "", problem);
    f.failed = true;
    return;
  }
  if (!f.doc.is_object()) {
    error(f, "", "", std::string(kFileShape) + ", got " + data_detail::describe(f.doc));
    f.failed = true;
    return;
  }
  const auto objects = f.doc.find("objects");
  const auto tmpl = f.doc.find("template");
  // True when both keys are missing and also when both are present: a file has to be exactly one
  // of the two.
  if ((objects == f.doc.end()) == (tmpl == f.doc.end())) {
    error(f, "", "", kFileShape);
    f.failed = true;
    return;
  }
  // An unknown key is an error but does not stop the reading, so the rest of the file is still
  // checked in the same pass.
  for (const auto& [key, value] : f.doc.items())
    if (key != "objects" && key != "template")
      error(f, "", key, std::string("unknown key; ") + kFileShape);
  if (objects != f.doc.end()) {
    if (!objects->is_array())
      error(f, "", "objects", "expected an array of objects, got " + describe(*objects));
    else
      describe_list(f, *objects, "", f.roots);
  } else {
    f.is_template = true;
    // Refused here because the root goes straight to describe_object, which skips both keys and
    // leaves them to describe_list. `roots` then stays empty, and the error marks the file as
    // failed.
    if (tmpl->is_object() && (tmpl->contains("repeat") || tmpl->contains("step"))) {
      error(f, "", "template.repeat", "a template file holds one object tree: it cannot repeat");
    } else {
      f.roots.resize(1);
      describe_object(f, *tmpl, "", 0, f.roots[0]);
    }
  }

  // Ids first, then fields: a ref may name an object further down the file.
  walk(f.roots, [&](ObjectDesc& d) {
    if (d.id.empty()) return;
    // Addresses are taken only now that the tree is complete, since growing the lists earlier
    // could have moved the objects. emplace keeps the first holder, which the error names.
    auto [it, fresh] = f.ids.emplace(d.id, &d);
    if (!fresh)
      error(f, d.path, "id",
            "the id \"" + d.id + "\" is used twice in this file (first by " + it->second->path +
                ")");
  });
  // A repeat's later copies read the same values as its first: they are checked through it.
  auto check = [&](auto& self, const std::vector<ObjectDesc>& list) -> void {
    for (const ObjectDesc& d : list) {
      // Leaves out the copy's children as well, because the recursion below is not reached.
      if (d.copy) continue;
      check_fields(f, d);
      self(self, d.children);
    }
  };
  check(check, f.roots);
  // `failed` holds its final value only from here on. Until then a named file is on the stack, so
  // a lookup from a file it names gets the cycle error and not a half-described template.
  f.failed = file_failed_[&f];
}

// `key` says what to read and `field` where errors point, and they differ for "step" and for
// overrides. True means the key was recognised, not that the value was good: a bad value is
// reported and `head` keeps what it had.
bool SceneLoadSession::read_head_key(FileDesc& f, const std::string& path,
                                     const std::string& field, const std::string& key,
                                     const Json& v, ObjectHead& head) {
  auto bad = [&](std::string message) { error(f, path, field, std::move(message)); };
  if (key == "name") {
    if (!v.is_string())
      bad("expected a string, got " + describe(v));
    else
      head.name = v.get<std::string>();
  } else if (key == "tag") {
    if (!v.is_string())
      bad("expected a string, got " + describe(v));
    else if (!registry_.tag_allowed(v.get_ref<const std::string&>()))
      bad("unknown tag " + describe(v) + " (use \"Untagged\" or a game tag)");
    else
      head.tag = v.get<std::string>();
  } else if (key == "layer") {
    // The range is tested as a 64-bit number before the value is narrowed to int, so a huge number
    // is refused and not wrapped into range. 0 and 31 are accepted, -1 and 32 are not.
    if (!v.is_number_integer() || v.get<std::int64_t>() < 0 || v.get<std::int64_t>() > 31)
      bad("expected a whole number from 0 to 31, got " + describe(v));
    else
      head.layer = v.get<int>();
  } else if (key == "active" || key == "survivesLoads") {
    if (!v.is_boolean())
      bad("expected true or false, got " + describe(v));
    else
      (key == "active" ? head.active : head.survives_loads) = v.get<bool>();
  } else if (key == "position" || key == "rotation" || key == "scale") {
    // Passes errors on with this file and path. A vector holds no refs, so ref() has nothing to
    // do.
    struct Sink : ReadSink {
      SceneLoadSession* s;
      FileDesc* file;
      const std::string* path;
      void error(const std::string& at, std::string m) override {
        s->error(*file, *path, at, std::move(m));
      }
      void ref(const ValueType&, RefTarget, void*, const std::string&) override {}
    } sink;
    sink.s = this;
    sink.file = &f;
    sink.path = &path;
    Vec3& out = key == "position" ? head.position : key == "rotation" ? head.euler : head.scale;
    std::string at = field;
    data_detail::read_value(registry_, value_type_of<Vec3>(), v, &out, at, sink);
  } else {
    return false;
  }
  return true;
}

void SceneLoadSession::describe_object(FileDesc& f, const Json& j, const std::string& parent_path,
                                       std::size_t index, ObjectDesc& d) {
  // Goes before the count because describe_placed does its own counting, with the whole template
  // included.
  if (j.is_object() && j.contains("place")) return describe_placed(f, j, parent_path, index, d);
  // Counted before it is known to be valid, so malformed entries use up the object limit too.
  ++f.objects;
  const auto name_it = j.is_object() ? j.find("name") : j.end();
  const bool named = j.is_object() && name_it != j.end() && name_it->is_string();
  // The path uses the numbered name, so each copy of a repeat can be told apart. An entry without
  // a usable name is shown by its place in the list, such as "#2" for the third.
  const std::string segment = named ? number(f, parent_path, "name", name_it->get<std::string>())
                                    : "#" + std::to_string(index);
  d.path = parent_path.empty() ? segment : parent_path + "/" + segment;
  // Returns only after the path is set, because describe_list reads the path of an entry even when
  // the entry is not an object.
  if (!j.is_object()) return error(f, d.path, "", "expected an object {...}, got " + describe(j));
  if (!named) {
    error(f, d.path, "name",
          name_it == j.end() ? "every object needs a name"
                             : "expected a string, got " + describe(*name_it));
  } else {
    d.head.name = segment;
  }

  for (const auto& [key, v] : j.items()) {
    if (key == "name" || key == "repeat" || key == "step") continue;  // repeats: describe_list
    if (key == "id") {
      if (!v.is_string() || v.get_ref<const std::string&>().empty())
        error(f, d.path, key, "expected a non-empty string, got " + describe(v));
      else
        d.id = number(f, d.path, "id", v.get<std::string>());
    } else if (read_head_key(f, d.path, key, key, v, d.head)) {
    } else if (key == "components") {
      describe_components(f, v, d);
    } else if (key == "children") {
      if (!v.is_array()) {
        error(f, d.path, key, "expected an array of objects, got " + describe(v));
        continue;
      }
      // Passes this object's path down as the prefix for the children. Repeat counters stay in
      // place during the call, which is how a child can use the numbers of the repeats around its
      // parent.
      describe_list(f, v, d.path, d.children);
    } else if (key == "override") {
      error(f, d.path, key, "only a placed template (\"place\") takes overrides");
    } else {
      error(f, d.path, key, "unknown object key" + did_you_mean(key, object_keys()));
    }
  }
}

void SceneLoadSession::describe_components(FileDesc& f, const Json& v, ObjectDesc& d) {
  if (!v.is_array())
    return error(f, d.path, "components", "expected an array of components, got " + describe(v));
  for (std::size_t i = 0; i < v.size(); ++i) {
    const Json& c = v[i];
    const std::string at = "components[" + std::to_string(i) + "]";
    if (!c.is_object()) {
      error(f, d.path, at, "expected a component {\"type\": ...}, got " + describe(c));
      continue;
    }
    const auto type = c.find("type");
    if (type == c.end() || !type->is_string()) {
      error(f, d.path, at, "a component needs a \"type\" string");
      continue;
    }
    const std::string& type_name = type->get_ref<const std::string&>();
    ComponentDesc desc;
    desc.type = registry_.find(type_name);
    // Points into f.doc, so the document must stay unchanged and in place for as long as the
    // descriptions are used, which includes the build.
    desc.body = &c;
    if (!desc.type) {
      std::vector<std::string_view> names;
      for (const auto& t : registry_.types()) names.push_back(t->name);
      error(f, d.path, at,
            "unknown component type " + describe(*type) + did_you_mean(type_name, names));
      continue;
    }
    if (const auto enabled = c.find("enabled"); enabled != c.end()) {
      if (!enabled->is_boolean())
        error(f, d.path, type_name + ".enabled",
              "expected true or false, got " + describe(*enabled));
      else
        desc.enabled = enabled->get<bool>();
    }
    // Reached only with a known type. Entries in error are left out, and describe_override reads
    // c.type->name without a test because of that.
    d.components.push_back(desc);
  }
}

void SceneLoadSession::check_fields(FileDesc& f, const ObjectDesc& d) {
  // A placed copy brings only its overrides to check. The template's own values were checked when
  // its file was described.
  if (d.placement) return check_overrides(f, d);
  CheckSink sink(*this, f, d);
  for (const ComponentDesc& c : d.components) {
    for (const auto& [key, value] : c.body->items()) {
      // Both were already read by describe_components and are not registered fields.
      if (key == "type" || key == "enabled") continue;
      std::string field = c.type->name + "." + key;
      const FieldInfo* info = c.type->field(key);
      if (!info) {
        std::vector<std::string_view> names;
        for (const FieldInfo& x : c.type->fields) names.push_back(x.name);
        sink.error(field, "unknown field of " + c.type->name + did_you_mean(key, names));
        continue;
      }
      // There is no component yet, hence the null destination. The build makes the same call with
      // the real one.
      data_detail::read_field(registry_, *info, value, nullptr, field, sink);
    }
    std::string field = c.type->name;
    data_detail::check_required(*c.type, *c.body, field, sink);
    data_detail::check_products(*c.type, *c.body, field, sink);
  }
}

SceneLoadSession::Lookup SceneLoadSession::describe_template(const std::string& name,
                                                             bool placed) {
  // Has to come before the templates_ lookup: a template being read is already in that map and
  // would be returned half described. If A places B and B places A, the message shows "A" → "B" →
  // "A".
  if (auto at = std::find(stack_.begin(), stack_.end(), name); at != stack_.end()) {
    std::string chain;
    for (auto it = at; it != stack_.end(); ++it) chain += "\"" + *it + "\" → ";
    return {nullptr, "template cycle: " + chain + "\"" + name + "\""};
  }
  if (auto it = templates_.find(name); it != templates_.end()) {
    FileDesc& file = *it->second;
    // A template already in the scene is read again the first time a copy of it is placed.
    if (placed && !file.described && file.problem.empty()) read_template(file);
    // The problem goes back to each caller, so every place that names a missing template gets an
    // error at its own field.
    return {&file, file.problem};
  }

  auto file = std::make_unique<FileDesc>();
  file->name = name;
  file->shown = resources_.shown_path(resources_.path_of(name));
  // A fresh session ignores the templates already in the scene and describes all of them from
  // their files. A held ref that gives null also counts as not cached, and the file is read.
  if (!fresh_) {
    if (auto it = resources_.templates_.find(name); it != resources_.templates_.end())
      file->cached = it->second.get();
  }
  FileDesc* out = file.get();
  // Entered before it is read. Reading may add further templates, and `out` stays valid because
  // the map holds the description by pointer.
  templates_.emplace(name, std::move(file));
  // A cached template that is only named by a ref needs no file: the check and the build both use
  // its live object.
  if (!out->cached || placed) read_template(*out);
  return {out, out->problem};
}

void SceneLoadSession::read_template(FileDesc& file) {
  std::string text;
  std::string problem;
  if (!resources_.read_file(resources_.path_of(file.name), text, problem)) {
    // Kept on the file instead of being reported here, for the callers to report at the field that
    // named it. A problem also stops a later placement from trying the file again.
    file.problem = "no template \"" + file.name + "\": " + problem;
    return;
  }
  // On the stack exactly while the file is described, since that is when the templates it names
  // are looked up.
  stack_.push_back(file.name);
  describe_file(file, text);
  stack_.pop_back();
  if (!file.failed && !file.is_template) {
    error(file, "", "", "expected a template file {\"template\": {...}}, found a scene");
    // Set by hand because describe_file took its copy of the flag before this error existed.
    file.failed = true;
  }
}

// --- building ------------------------------------------------------------------------------------

Instance& SceneLoadSession::new_instance(const FileDesc& file, Instance* host) {
  // Held by pointer because pending refs, hosts and `own` keep the address while the list grows.
  auto& in = *instances_.emplace_back(std::make_unique<Instance>());
  in.file = &file;
  in.host = host;
  // A placed copy follows the file it is placed in and not its own: a template placed in a scene
  // gives ordinary objects, and placed as the root of a template it gives a template.
  in.template_roots = host ? host->template_roots : file.is_template;
  return in;
}

Object& SceneLoadSession::build_object(Instance& in, const ObjectDesc& d, Object* parent,
                                       const ObjectHead* root_head,
                                       std::vector<PendingRef>& pending, Activity& activity) {
  const ObjectOverride* over = nullptr;
  if (in.placement) {
    // Looked up by the template's description, so each object of a copy finds just its own
    // changes. Children come through here too and need nothing passed down.
    if (auto it = in.placement->overrides.find(&d); it != in.placement->overrides.end())
      over = &it->second;
  }
  // A head passed in wins, as for the root of a placed copy, where the entry's keys are already
  // merged. Next comes a child's overridden head, then the description's own.
  const ObjectHead& head = root_head ? *root_head : over && over->has_head ? over->head : d.head;
  if (d.placement) return build_placed(in, d, parent, head, pending, activity);
  Scene& scene = *resources_.scene_;
  Object& o = !parent && in.template_roots ? scene.create_template(head.name)
                                           : scene.create_object(head.name, parent);
  // The entry that find_built and root_object read later. It is made per instance, so copies of
  // one template do not overwrite each other.
  in.built[&d] = &o;
  o.tag = head.tag;
  o.layer = head.layer;
  o.survives_loads = head.survives_loads;
  o.set_local_position(head.position);
  o.set_local_euler_angles(head.euler);
  o.set_local_scale(head.scale);
  for (std::size_t k = 0; k < d.components.size(); ++k) {
    const ComponentDesc& c = d.components[k];
    c.type->add(o, [&](Component& component) {
      if (!c.enabled) component.set_enabled(false);
      void* self = c.type->self(component);
      BuildSink sink(pending, in);
      // In registration order, so a property's setter sees the fields before it.
      for (const FieldInfo& info : c.type->fields) {
        // The loop follows the registered fields and looks each one up in the file. A field that
        // is not given is not touched, so the component keeps its own default.
        const auto it = c.body->find(info.name);
        if (it == c.body->end()) continue;
        std::string field = info.name;
        data_detail::read_field(registry_, info, *it, self, field, sink);
      }
      if (!over) return;
      // A placed copy's own values go over the template's; their refs name the placing file.
      BuildSink host_sink(pending, *in.host);
      for (const FieldOverride& fo : over->fields) {
        // `k` is the index the override was stored with. The list is sorted by registration order
        // within a component, so these setters run in the same order as the template's.
        if (fo.component != k) continue;
        std::string field = fo.key;
        data_detail::read_field(registry_, *fo.field, *fo.value, self, field, host_sink);
      }
    });
  }
  if (!head.active) activity.emplace_back(&o, false);
  for (const ObjectDesc& child : d.children)
    build_object(in, child, &o, nullptr, pending, activity);
  return o;
}

void SceneLoadSession::build(FileDesc& top, LoadResult& out) {
  std::vector<PendingRef> pending;
  Activity activity;
  auto build_file = [&](FileDesc& f) {
    // Shared by the referenced templates and the top file. Pending refs and activity changes go
    // into the same two lists, so nothing is resolved until every file's objects exist.
    Instance& in = new_instance(f, nullptr);
    f.own = &in;
    for (const ObjectDesc& root : f.roots)
      build_object(in, root, nullptr, nullptr, pending, activity);
  };
  {
    auto batch = resources_.scene_->batch();
    // A template only placed, never named by a ref, needs no objects of its own.
    for (auto& [name, file] : templates_) {
      // A cached template keeps the object it has. One that is both placed and named by a ref gets
      // an object of its own here, besides its copies.
      if (file->cached || !file->referenced) continue;
      build_file(*file);
      // Lets later loads find the template as cached instead of making it again.
      resources_.templates_[name] = Ref<Object>(file->root_object());
    }
    build_file(top);
    if (!top.name.empty()) resources_.templates_[top.name] = Ref<Object>(top.root_object());

    for (const PendingRef& p : pending) {
      // A template ref goes by name to the template's root. Any other key is looked up in the
      // instance the value was written for, so the same key in two copies reaches two different
      // objects.
      Object* target = p.target.is_template ? templates_.at(p.target.key)->root_object()
                                            : find_built(*p.scope, p.target.key);
      if (p.type->kind != ValueKind::ComponentRef)  // an object ref or a bound call
        p.type->set_ref(p.dst, target);
      else
        p.type->set_ref(p.dst, target ? find_target(*target, *p.type) : nullptr);
    }
    // Switched off last, so nothing below an inactive object wakes when the batch closes.
    for (auto& [object, active] : activity) object->set_active(active);
  }
  // Only the top file's roots are returned, not those of the templates made along the way.
  for (const ObjectDesc& root : top.roots) out.roots.push_back(top.own->built.at(&root));
}

// --- Resources -----------------------------------------------------------------------------------

LoadResult Resources::load_source(std::string_view text, std::string shown_name, bool fresh,
                                  bool unload_first) {
  SceneLoadSession session(*this, fresh);
  FileDesc& top = session.describe_top(text, std::move(shown_name), "");
  LoadResult out;
  out.errors = session.take_errors();
  // Nothing in the scene has been touched up to here, so a file with errors leaves it as it was,
  // also when an unload was asked for.
  if (!out.ok()) return out;
  out.warnings = session.take_warnings();
  for (const LoadError& w : out.warnings) log_warning(w.text());
  // Needs a fresh session, as reload_now asks for. Otherwise the descriptions could hold `cached`
  // pointers to templates that are let go here, and the build would use them.
  if (unload_first) {
    templates_.clear();
    scene_->unload();
  }
  session.build(top, out);
  return out;
}

LoadResult Resources::load_text(std::string_view text, std::string shown_name) {
  return load_source(text, std::move(shown_name), false, false);
}

LoadResult Resources::load_file(const std::filesystem::path& file) {
  std::string text;
  LoadResult out;
  // The read error is already in `out`, so returning it is enough.
  if (!read_source(file, text, out)) return out;
  return load_source(text, shown_path(file), false, false);
}

bool Resources::read_source(const std::filesystem::path& file, std::string& text,
                            LoadResult& out) const {
  std::string problem;
  if (read_file(file, text, problem)) return true;
  out.errors.push_back({shown_path(file), "", "", problem});
  return false;
}

LoadResult Resources::check_file(const std::filesystem::path& file) {
  LoadResult out;
  std::string text;
  if (!read_source(file, text, out)) return out;
  // Runs only the describing phase, so no objects are made. The session is fresh, so templates are
  // checked from their files even when the scene already has them.
  SceneLoadSession session(*this, true);
  static_cast<void>(session.describe_top(text, shown_path(file), ""));
  out.errors = session.take_errors();
  return out;
}

Object* Resources::load(std::string_view name, std::vector<LoadError>* errors) {
  const std::string key(name);
  // An entry whose ref no longer holds an object is passed over, and the template is loaded again
  // from its file.
  if (auto it = templates_.find(key); it != templates_.end() && it->second)
    return it->second.get();
  std::vector<LoadError> found;
  const std::filesystem::path path = path_of(name);
  std::string text;
  std::string problem = check_name(name);
  Object* root = nullptr;
  if (!problem.empty()) {
    found.push_back({"", "", "", "the template name \"" + key + "\" " + problem});
  } else if (!read_file(path, text, problem)) {
    found.push_back({shown_path(path), "", "", "no template \"" + key + "\": " + problem});
  } else {
    SceneLoadSession session(*this, false);
    // Giving the name makes a scene file an error, lets a cycle back to this template be seen, and
    // has build() store the result under it.
    FileDesc& top = session.describe_top(text, shown_path(path), key);
    found = session.take_errors();
    // Building needs an empty error list, because the build step does not report errors itself.
    // Otherwise the result stays null.
    if (found.empty()) {
      for (const LoadError& w : session.take_warnings()) log_warning(w.text());
      LoadResult out;
      session.build(top, out);
      root = out.roots.empty() ? nullptr : out.roots.front();
    }
  }
  // Errors are logged whether or not the caller takes them, and they are added to the caller's
  // list without clearing it.
  for (const LoadError& e : found) log_error(e.text());
  if (errors) errors->insert(errors->end(), found.begin(), found.end());
  return root;
}

LoadResult Resources::load_scene(std::string_view name) {
  std::string problem = check_name(name);
  if (!problem.empty()) {
    LoadResult out;
    out.errors.push_back({"", "", "", "the scene name \"" + std::string(name) + "\" " + problem});
    return out;
  }
  LoadResult out = load_file(path_of("scenes/" + std::string(name)));
  // Changes only on success, so after a failed load a reload still goes to the last scene that was
  // loaded by name. Nothing is unloaded here: the objects are added to what the scene already
  // holds.
  if (out.ok()) active_scene_ = std::string(name);
  return out;
}

LoadResult Resources::reload_now() {
  LoadResult out;
  const std::filesystem::path path = path_of("scenes/" + active_scene_);
  std::string text;
  std::string problem;
  // Tested before the file is read, since without an active scene the path above names no scene.
  if (active_scene_.empty()) {
    out.errors.push_back({"", "", "", "no scene was loaded by name, so there is none to reload"});
  } else if (!read_file(path, text, problem)) {
    out.errors.push_back({shown_path(path), "", "", problem});
  } else {
    // Both flags are set: everything is described from the files again, and the old scene goes
    // only once that gave no errors.
    out = load_source(text, shown_path(path), true, true);
  }
  for (const LoadError& e : out.errors) log_error(e.text());
  return out;
}

}  // namespace platform
