// The two phases of a load. First the file, and every template it names, is parsed and checked
// into descriptions, collecting every error; only when there are none are the objects made, in
// one creation batch, their fields filled through the configure callbacks, and then the refs
// pointed at their targets (every object of the load exists by then).

#include <algorithm>
#include <map>
#include <memory>
#include <unordered_map>

#include "platform/data/json_io.hpp"
#include "platform/data/resources.hpp"
#include "platform/log/log.hpp"

namespace platform {

using data_detail::describe;
using data_detail::did_you_mean;
using data_detail::Json;
using data_detail::ReadSink;
using data_detail::RefTarget;

namespace {

struct ComponentDesc {
  const TypeInfo* type = nullptr;
  const Json* body = nullptr;  // points into the file's document
  bool enabled = true;
};

struct ObjectDesc {
  std::string id;
  std::string name;
  std::string path;  // for errors: "Level/Soil/Cell 3"
  std::string tag = "Untagged";
  int layer = 0;
  bool active = true;
  bool survives_loads = false;
  Vec3 position{0, 0, 0};
  Vec3 euler{0, 0, 0};
  Vec3 scale{1, 1, 1};
  std::vector<ComponentDesc> components;
  std::vector<ObjectDesc> children;
};

struct FileDesc {
  std::string shown;    // the file as errors name it
  std::string name;     // the template name it was asked for by, if any
  std::string problem;  // it could not be read at all (missing, too large)
  Json doc;
  bool is_template = false;
  bool failed = false;      // it has errors of its own
  Object* cached = nullptr;  // already in the scene from an earlier load: nothing to make
  std::vector<ObjectDesc> roots;
  std::unordered_map<std::string, const ObjectDesc*> ids;
  std::unordered_map<const ObjectDesc*, Object*> built;

  [[nodiscard]] Object* root_object() const {
    if (cached) return cached;
    return roots.empty() ? nullptr : built.at(&roots.front());
  }
};

struct PendingRef {
  void* dst;
  const ValueType* type;
  const FileDesc* file;
  RefTarget target;
};

constexpr std::string_view kObjectKeys[] = {"id",       "name",     "tag",   "layer",
                                            "active",   "position", "rotation", "scale",
                                            "survivesLoads", "components", "children"};

std::vector<std::string_view> object_keys() {
  return {std::begin(kObjectKeys), std::end(kObjectKeys)};
}

const char* kFileShape =
    "expected {\"objects\": [...]} (a scene) or {\"template\": {...}} (a template)";

template <class Fn>
void walk(std::vector<ObjectDesc>& objects, Fn&& fn) {
  for (ObjectDesc& o : objects) {
    fn(o);
    walk(o.children, fn);
  }
}

}  // namespace

class SceneLoadSession {
 public:
  SceneLoadSession(Resources& resources, bool fresh)
      : resources_(resources), registry_(*resources.registry_), fresh_(fresh) {}

  // The file the load is about. `name`: the template name it was asked for by, if any.
  FileDesc& describe_top(std::string_view text, std::string shown, std::string name) {
    top_ = std::make_unique<FileDesc>();
    top_->shown = std::move(shown);
    top_->name = std::move(name);
    if (!top_->name.empty()) stack_.push_back(top_->name);
    describe_file(*top_, text);
    if (!top_->name.empty()) {
      stack_.pop_back();
      if (!top_->failed && !top_->is_template)
        error(*top_, "", "", "expected a template file {\"template\": {...}}, found a scene");
    }
    return *top_;
  }

  void build(FileDesc& top, LoadResult& out);

  [[nodiscard]] std::vector<LoadError> take_errors() {
    if (dropped_ > 0)
      errors_.push_back({top_ ? top_->shown : std::string(), "", "",
                         "and " + std::to_string(dropped_) + " more errors"});
    return std::move(errors_);
  }

  void error(const FileDesc& file, std::string path, std::string field, std::string message) {
    file_failed_[&file] = true;
    if (errors_.size() >= resources_.limits.max_errors) {
      ++dropped_;
      return;
    }
    errors_.push_back({file.shown, std::move(path), std::move(field), std::move(message)});
  }

 private:
  friend class CheckSink;
  friend class BuildSink;

  struct Lookup {
    FileDesc* file = nullptr;
    std::string problem;
  };

  void describe_file(FileDesc& f, std::string_view text);
  void describe_object(FileDesc& f, const Json& j, const std::string& parent_path,
                       std::size_t index, ObjectDesc& d);
  void check_fields(FileDesc& f, const ObjectDesc& d);
  Lookup describe_template(const std::string& name);
  [[nodiscard]] bool matches(const ComponentDesc& c, const ValueType& ref) const {
    return ref.is_target ? ref.is_target(*c.type->prototype) : c.type->name == ref.target_name;
  }
  [[nodiscard]] Component* find_target(const Object& o, const ValueType& ref) const {
    for (const auto& c : o.components()) {
      if (ref.is_target ? ref.is_target(*c) : registry_.type_of(*c) &&
                                                  registry_.type_of(*c)->name == ref.target_name)
        return c.get();
    }
    return nullptr;
  }
  void build_file(FileDesc& f, std::vector<PendingRef>& pending,
                  std::vector<std::pair<Object*, bool>>& activity);
  Object& build_object(FileDesc& f, const ObjectDesc& d, Object* parent,
                       std::vector<PendingRef>& pending,
                       std::vector<std::pair<Object*, bool>>& activity);

  Resources& resources_;
  const TypeRegistry& registry_;
  bool fresh_;
  std::unique_ptr<FileDesc> top_;
  std::map<std::string, std::unique_ptr<FileDesc>> templates_;  // every one this load names
  std::vector<std::string> stack_;                              // templates being read
  std::unordered_map<const FileDesc*, bool> file_failed_;
  std::vector<LoadError> errors_;
  std::size_t dropped_ = 0;
};

// Checks each value and each ref's target while the files are read.
class CheckSink : public ReadSink {
 public:
  CheckSink(SceneLoadSession& s, FileDesc& f, const ObjectDesc& o) : s_(s), f_(f), o_(o) {}

  void error(const std::string& field, std::string message) override {
    s_.error(f_, o_.path, field, std::move(message));
  }

  void ref(const ValueType& type, RefTarget target, void* /*dst*/,
           const std::string& field) override {
    if (type.kind == ValueKind::Call) return call(target, field);
    const bool wants_component = type.kind == ValueKind::ComponentRef;
    const std::string wanted = wants_component ? s_.registry_.target_name(type) : "";
    if (!target.is_template) {
      auto it = f_.ids.find(target.key);
      if (it == f_.ids.end())
        return error(field, "no object with id \"" + target.key + "\" in this file");
      if (!wants_component) return;
      const ObjectDesc& t = *it->second;
      for (const ComponentDesc& c : t.components)
        if (c.type && s_.matches(c, type)) return;
      return error(field, "the object " + t.path + " (id \"" + target.key + "\") has no " +
                              wanted + " component");
    }
    if (std::string problem = Resources::check_name(target.key); !problem.empty())
      return error(field, "the template name \"" + target.key + "\" " + problem);
    SceneLoadSession::Lookup found = s_.describe_template(target.key);
    if (!found.problem.empty()) return error(field, found.problem);
    FileDesc& t = *found.file;
    if (!wants_component || s_.file_failed_[&t]) return;  // its own errors say what is wrong
    if (t.cached) {
      if (!s_.find_target(*t.cached, type))
        error(field, "the template \"" + target.key + "\" has no " + wanted + " component");
      return;
    }
    for (const ComponentDesc& c : t.roots.front().components)
      if (c.type && s_.matches(c, type)) return;
    error(field, "the template \"" + target.key + "\" has no " + wanted +
                     " component on its root object");
  }

 private:
  // A bound call: its object is in this file and one of its components has the operation.
  void call(const RefTarget& target, const std::string& field) {
    auto it = f_.ids.find(target.key);
    if (it == f_.ids.end())
      return error(field, "no object with id \"" + target.key + "\" in this file");
    const ObjectDesc& t = *it->second;
    std::vector<std::string_view> names;
    for (const ComponentDesc& c : t.components) {
      if (!c.type) continue;
      if (c.type->operation(target.call)) return;
      for (const OperationInfo& op : c.type->operations) names.push_back(op.name);
    }
    error(field, "the object " + t.path + " (id \"" + target.key +
                     "\") has no component with the operation \"" + target.call + "\"" +
                     (names.empty() ? std::string(" (its components have no operations)")
                                    : did_you_mean(target.call, names)));
  }

  SceneLoadSession& s_;
  FileDesc& f_;
  const ObjectDesc& o_;
};

// Fills values into the made components; refs wait until every object exists.
class BuildSink : public ReadSink {
 public:
  BuildSink(std::vector<PendingRef>& pending, const FileDesc& f) : pending_(pending), f_(f) {}
  void error(const std::string& /*field*/, std::string /*message*/) override {
    // Everything was checked before the first object was made.
  }
  void ref(const ValueType& type, RefTarget target, void* dst,
           const std::string& /*field*/) override {
    pending_.push_back({dst, &type, &f_, std::move(target)});
  }

 private:
  std::vector<PendingRef>& pending_;
  const FileDesc& f_;
};

void SceneLoadSession::describe_file(FileDesc& f, std::string_view text) {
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
  if ((objects == f.doc.end()) == (tmpl == f.doc.end())) {
    error(f, "", "", kFileShape);
    f.failed = true;
    return;
  }
  for (const auto& [key, value] : f.doc.items())
    if (key != "objects" && key != "template")
      error(f, "", key, std::string("unknown key; ") + kFileShape);
  if (objects != f.doc.end()) {
    if (!objects->is_array()) {
      error(f, "", "objects", "expected an array of objects, got " + describe(*objects));
    } else {
      f.roots.resize(objects->size());
      for (std::size_t i = 0; i < objects->size(); ++i)
        describe_object(f, (*objects)[i], "", i, f.roots[i]);
    }
  } else {
    f.is_template = true;
    f.roots.resize(1);
    describe_object(f, *tmpl, "", 0, f.roots[0]);
  }

  // Ids first, then fields: a ref may name an object further down the file.
  walk(f.roots, [&](ObjectDesc& d) {
    if (d.id.empty()) return;
    auto [it, fresh] = f.ids.emplace(d.id, &d);
    if (!fresh)
      error(f, d.path, "id",
            "the id \"" + d.id + "\" is used twice in this file (first by " + it->second->path +
                ")");
  });
  walk(f.roots, [&](ObjectDesc& d) { check_fields(f, d); });
  f.failed = file_failed_[&f];
}

void SceneLoadSession::describe_object(FileDesc& f, const Json& j, const std::string& parent_path,
                                       std::size_t index, ObjectDesc& d) {
  const auto name_it = j.is_object() ? j.find("name") : j.end();
  const bool named = j.is_object() && name_it != j.end() && name_it->is_string();
  const std::string segment =
      named ? name_it->get<std::string>() : "#" + std::to_string(index);
  d.path = parent_path.empty() ? segment : parent_path + "/" + segment;
  if (!j.is_object()) return error(f, d.path, "", "expected an object {...}, got " + describe(j));
  if (!named) {
    error(f, d.path, "name",
          name_it == j.end() ? "every object needs a name"
                             : "expected a string, got " + describe(*name_it));
  } else {
    d.name = segment;
  }

  auto read_vec3 = [&](const Json& v, Vec3& out, const char* key) {
    struct Sink : ReadSink {
      SceneLoadSession* s;
      FileDesc* file;
      const std::string* path;
      void error(const std::string& field, std::string m) override {
        s->error(*file, *path, field, std::move(m));
      }
      void ref(const ValueType&, RefTarget, void*, const std::string&) override {}
    } sink;
    sink.s = this;
    sink.file = &f;
    sink.path = &d.path;
    std::string field = key;
    data_detail::read_value(registry_, value_type_of<Vec3>(), v, &out, field, sink);
  };

  for (const auto& [key, v] : j.items()) {
    if (key == "name") continue;
    if (key == "id") {
      if (!v.is_string() || v.get_ref<const std::string&>().empty())
        error(f, d.path, key, "expected a non-empty string, got " + describe(v));
      else
        d.id = v.get<std::string>();
    } else if (key == "tag") {
      if (!v.is_string()) {
        error(f, d.path, key, "expected a string, got " + describe(v));
      } else if (!registry_.tag_allowed(v.get_ref<const std::string&>())) {
        error(f, d.path, key, "unknown tag " + describe(v) + " (use \"Untagged\" or a game tag)");
      } else {
        d.tag = v.get<std::string>();
      }
    } else if (key == "layer") {
      if (!v.is_number_integer() || v.get<std::int64_t>() < 0 || v.get<std::int64_t>() > 31)
        error(f, d.path, key, "expected a whole number from 0 to 31, got " + describe(v));
      else
        d.layer = v.get<int>();
    } else if (key == "active" || key == "survivesLoads") {
      if (!v.is_boolean())
        error(f, d.path, key, "expected true or false, got " + describe(v));
      else
        (key == "active" ? d.active : d.survives_loads) = v.get<bool>();
    } else if (key == "position") {
      read_vec3(v, d.position, "position");
    } else if (key == "rotation") {
      read_vec3(v, d.euler, "rotation");
    } else if (key == "scale") {
      read_vec3(v, d.scale, "scale");
    } else if (key == "components") {
      if (!v.is_array()) {
        error(f, d.path, key, "expected an array of components, got " + describe(v));
        continue;
      }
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
        d.components.push_back(desc);
      }
    } else if (key == "children") {
      if (!v.is_array()) {
        error(f, d.path, key, "expected an array of objects, got " + describe(v));
        continue;
      }
      d.children.resize(v.size());
      for (std::size_t i = 0; i < v.size(); ++i)
        describe_object(f, v[i], d.path, i, d.children[i]);
    } else {
      error(f, d.path, key, "unknown object key" + did_you_mean(key, object_keys()));
    }
  }
}

void SceneLoadSession::check_fields(FileDesc& f, const ObjectDesc& d) {
  CheckSink sink(*this, f, d);
  for (const ComponentDesc& c : d.components) {
    for (const auto& [key, value] : c.body->items()) {
      if (key == "type" || key == "enabled") continue;
      std::string field = c.type->name + "." + key;
      const FieldInfo* info = c.type->field(key);
      if (!info) {
        std::vector<std::string_view> names;
        for (const FieldInfo& x : c.type->fields) names.push_back(x.name);
        sink.error(field, "unknown field of " + c.type->name + did_you_mean(key, names));
        continue;
      }
      data_detail::read_field(registry_, *info, value, nullptr, field, sink);
    }
    std::string field = c.type->name;
    data_detail::check_required(*c.type, *c.body, field, sink);
    data_detail::check_products(*c.type, *c.body, field, sink);
  }
}

SceneLoadSession::Lookup SceneLoadSession::describe_template(const std::string& name) {
  if (auto at = std::find(stack_.begin(), stack_.end(), name); at != stack_.end()) {
    std::string chain;
    for (auto it = at; it != stack_.end(); ++it) chain += "\"" + *it + "\" → ";
    return {nullptr, "template cycle: " + chain + "\"" + name + "\""};
  }
  if (auto it = templates_.find(name); it != templates_.end())
    return {it->second.get(), it->second->problem};

  auto file = std::make_unique<FileDesc>();
  file->name = name;
  const std::filesystem::path path = resources_.path_of(name);
  file->shown = resources_.shown_path(path);
  if (!fresh_) {
    if (auto it = resources_.templates_.find(name); it != resources_.templates_.end())
      file->cached = it->second.get();
  }
  if (!file->cached) {
    std::string text;
    std::string problem;
    if (!resources_.read_file(path, text, problem)) {
      file->problem = "no template \"" + name + "\": " + problem;
    } else {
      stack_.push_back(name);
      describe_file(*file, text);
      stack_.pop_back();
      if (!file->failed && !file->is_template) {
        error(*file, "", "", "expected a template file {\"template\": {...}}, found a scene");
        file->failed = true;
      }
    }
  }
  FileDesc* out = file.get();
  templates_.emplace(name, std::move(file));
  return {out, out->problem};
}

Object& SceneLoadSession::build_object(FileDesc& f, const ObjectDesc& d, Object* parent,
                                       std::vector<PendingRef>& pending,
                                       std::vector<std::pair<Object*, bool>>& activity) {
  Scene& scene = *resources_.scene_;
  Object& o = !parent && f.is_template ? scene.create_template(d.name)
                                       : scene.create_object(d.name, parent);
  f.built[&d] = &o;
  o.tag = d.tag;
  o.layer = d.layer;
  o.survives_loads = d.survives_loads;
  o.set_local_position(d.position);
  o.set_local_euler_angles(d.euler);
  o.set_local_scale(d.scale);
  for (const ComponentDesc& c : d.components) {
    c.type->add(o, [&](Component& component) {
      if (!c.enabled) component.set_enabled(false);
      void* self = c.type->self(component);
      BuildSink sink(pending, f);
      // In registration order, so a property's setter sees the fields before it.
      for (const FieldInfo& info : c.type->fields) {
        const auto it = c.body->find(info.name);
        if (it == c.body->end()) continue;
        std::string field = info.name;
        data_detail::read_field(registry_, info, *it, self, field, sink);
      }
    });
  }
  if (!d.active) activity.emplace_back(&o, false);
  for (const ObjectDesc& child : d.children) build_object(f, child, &o, pending, activity);
  return o;
}

void SceneLoadSession::build_file(FileDesc& f, std::vector<PendingRef>& pending,
                                  std::vector<std::pair<Object*, bool>>& activity) {
  for (const ObjectDesc& root : f.roots) build_object(f, root, nullptr, pending, activity);
}

void SceneLoadSession::build(FileDesc& top, LoadResult& out) {
  std::vector<PendingRef> pending;
  std::vector<std::pair<Object*, bool>> activity;
  {
    auto batch = resources_.scene_->batch();
    for (auto& [name, file] : templates_) {
      if (file->cached) continue;
      build_file(*file, pending, activity);
      resources_.templates_[name] = Ref<Object>(file->root_object());
    }
    build_file(top, pending, activity);
    if (!top.name.empty()) resources_.templates_[top.name] = Ref<Object>(top.root_object());

    for (const PendingRef& p : pending) {
      Object* target = nullptr;
      if (p.target.is_template) {
        target = templates_.at(p.target.key)->root_object();
      } else {
        const FileDesc& f = *p.file;
        target = f.built.at(f.ids.at(p.target.key));
      }
      if (p.type->kind != ValueKind::ComponentRef)  // an object ref or a bound call
        p.type->set_ref(p.dst, target);
      else
        p.type->set_ref(p.dst, target ? find_target(*target, *p.type) : nullptr);
    }
    // Switched off last, so nothing below an inactive object wakes when the batch closes.
    for (auto& [object, active] : activity) object->set_active(active);
  }
  for (const ObjectDesc& root : top.roots) out.roots.push_back(top.built.at(&root));
}

// --- Resources -----------------------------------------------------------------------------------

LoadResult Resources::load_source(std::string_view text, std::string shown_name, bool fresh,
                                  bool unload_first) {
  SceneLoadSession session(*this, fresh);
  FileDesc& top = session.describe_top(text, std::move(shown_name), "");
  LoadResult out;
  out.errors = session.take_errors();
  if (!out.ok()) return out;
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
  SceneLoadSession session(*this, true);
  static_cast<void>(session.describe_top(text, shown_path(file), ""));
  out.errors = session.take_errors();
  return out;
}

Object* Resources::load(std::string_view name, std::vector<LoadError>* errors) {
  const std::string key(name);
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
    FileDesc& top = session.describe_top(text, shown_path(path), key);
    found = session.take_errors();
    if (found.empty()) {
      LoadResult out;
      session.build(top, out);
      root = out.roots.empty() ? nullptr : out.roots.front();
    }
  }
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
  if (out.ok()) active_scene_ = std::string(name);
  return out;
}

LoadResult Resources::reload_now() {
  LoadResult out;
  const std::filesystem::path path = path_of("scenes/" + active_scene_);
  std::string text;
  std::string problem;
  if (active_scene_.empty()) {
    out.errors.push_back({"", "", "", "no scene was loaded by name, so there is none to reload"});
  } else if (!read_file(path, text, problem)) {
    out.errors.push_back({shown_path(path), "", "", problem});
  } else {
    out = load_source(text, shown_path(path), true, true);
  }
  for (const LoadError& e : out.errors) log_error(e.text());
  return out;
}

}  // namespace platform
