#pragma once
// Inside the data module only: the descriptions a scene load checks before it makes anything,
// and the session that reads them (scene_loader.cpp) and expands placed templates and repeats
// (scene_expand.cpp).

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/data/json_io.hpp"
#include "platform/data/resources.hpp"

namespace platform {

using data_detail::Json;

// What every object entry says about the object itself.
struct ObjectHead {
  std::string name;
  std::string tag = "Untagged";
  int layer = 0;
  bool active = true;
  bool survives_loads = false;
  Vec3 position{0, 0, 0};
  Vec3 euler{0, 0, 0};
  Vec3 scale{1, 1, 1};
};

struct ComponentDesc {
  const TypeInfo* type = nullptr;
  const Json* body = nullptr;  // points into the file's document
  bool enabled = true;
};

struct FileDesc;
struct ObjectDesc;

// One field a placed copy sets over its template's value. Its refs name objects of the file
// that places the copy.
struct FieldOverride {
  std::size_t component = 0;  // index in the template object's components
  std::size_t order = 0;      // the field's place in its type, so setters run in that order
  const FieldInfo* field = nullptr;
  const Json* value = nullptr;  // points into the placing file's document
  std::string key;              // as written, for errors: "Icon/UiImage.color"
};

// What a placed copy changes on one object of its template.
struct ObjectOverride {
  bool has_head = false;  // a child's name, transform or active flag given
  ObjectHead head;
  std::vector<FieldOverride> fields;
};

struct Placement {
  FileDesc* file = nullptr;                                         // the template
  std::unordered_map<const ObjectDesc*, ObjectOverride> overrides;  // by template object
  std::vector<FieldOverride> fields;  // every field override in file order, for the check
};

struct ObjectDesc {
  std::string id;
  std::string path;  // for errors: "Level/Soil/Cell 3"
  ObjectHead head;
  bool copy = false;  // a repeat's second or later copy: checked through the first
  std::vector<ComponentDesc> components;
  std::vector<ObjectDesc> children;
  std::unique_ptr<Placement> placement;  // a placed template: no components or children of its own
};

struct Instance;

struct FileDesc {
  std::string shown;    // the file as errors name it
  std::string name;     // the template name it was asked for by, if any
  std::string problem;  // it could not be read at all (missing, too large)
  Json doc;
  bool is_template = false;
  bool failed = false;       // it has errors of its own
  bool described = false;    // read and checked (a cached template is only when it is placed)
  bool referenced = false;   // a template ref names it, so it is made as a template
  bool too_many = false;     // over the object limit: describing stopped
  Object* cached = nullptr;  // already in the scene from an earlier load: nothing to make
  std::size_t objects = 0;   // objects making it makes, repeats and placed copies included
  std::vector<ObjectDesc> roots;
  std::unordered_map<std::string, const ObjectDesc*> ids;
  std::map<std::string, std::vector<std::string>> numbered;  // "link-{i}" → link-0, link-1, ...
  Instance* own = nullptr;                                   // its objects, once made

  [[nodiscard]] Object* root_object() const;
};

// The objects made from one file's descriptions: the file itself, or one placed copy of a template.
struct Instance {
  const FileDesc* file = nullptr;
  Instance* host = nullptr;              // a placed copy: where it was placed
  const Placement* placement = nullptr;  // a placed copy: what it changes
  bool template_roots = false;           // root objects are made as templates
  std::unordered_map<const ObjectDesc*, Object*> built;
  std::unordered_map<const ObjectDesc*, Instance*> placed;
};

struct PendingRef {
  void* dst;
  const ValueType* type;
  const Instance* scope;
  data_detail::RefTarget target;
};

// The object `key` names in `f`: one of its ids, or "<id of a placed copy>/<id in the template>".
[[nodiscard]] const ObjectDesc* find_id(const FileDesc& f, std::string_view key);
// The same among the objects made.
[[nodiscard]] Object* find_built(const Instance& in, std::string_view key);
// The object whose components `d` has: a placed copy has its template root's.
[[nodiscard]] const ObjectDesc& shape_of(const ObjectDesc& d);
// Every key an object entry may have, for "did you mean".
[[nodiscard]] std::vector<std::string_view> object_keys();

class SceneLoadSession {
 public:
  SceneLoadSession(Resources& resources, bool fresh)
      : resources_(resources), registry_(*resources.registry_), fresh_(fresh) {}

  // The file the load is about. `name`: the template name it was asked for by, if any.
  FileDesc& describe_top(std::string_view text, std::string shown, std::string name);
  void build(FileDesc& top, LoadResult& out);
  [[nodiscard]] std::vector<LoadError> take_errors();
  [[nodiscard]] std::vector<LoadError> take_warnings() { return std::move(warnings_); }
  void warning(const FileDesc& file, std::string path, std::string field, std::string message);
  void error(const FileDesc& file, std::string path, std::string field, std::string message);

 private:
  friend class CheckSink;

  struct Lookup {
    FileDesc* file = nullptr;
    std::string problem;
  };
  using Activity = std::vector<std::pair<Object*, bool>>;

  // scene_loader.cpp
  void describe_file(FileDesc& f, std::string_view text);
  void describe_object(FileDesc& f, const Json& j, const std::string& parent_path,
                       std::size_t index, ObjectDesc& d);
  void describe_components(FileDesc& f, const Json& v, ObjectDesc& d);
  // Reads one of name, tag, layer, active, survivesLoads, position, rotation and scale into
  // `head`; false when `key` is none of them. Errors go to `field`.
  bool read_head_key(FileDesc& f, const std::string& path, const std::string& field,
                     const std::string& key, const Json& v, ObjectHead& head);
  void check_fields(FileDesc& f, const ObjectDesc& d);
  Lookup describe_template(const std::string& name, bool placed);
  void read_template(FileDesc& file);
  [[nodiscard]] bool matches(const ComponentDesc& c, const ValueType& ref) const {
    return ref.is_target ? ref.is_target(*c.type->prototype) : c.type->name == ref.target_name;
  }
  [[nodiscard]] Component* find_target(const Object& o, const ValueType& ref) const;
  Instance& new_instance(const FileDesc& file, Instance* host);
  Object& build_object(Instance& in, const ObjectDesc& d, Object* parent,
                       const ObjectHead* root_head, std::vector<PendingRef>& pending,
                       Activity& activity);

  // scene_expand.cpp
  // The entries of an "objects" or "children" array, a repeated entry once per copy.
  void describe_list(FileDesc& f, const Json& list, const std::string& parent_path,
                     std::vector<ObjectDesc>& out);
  // {i}, {j} and {k} in an id or a name replaced by the numbers of the repeats around it.
  [[nodiscard]] std::string number(FileDesc& f, const std::string& path, const char* key,
                                   const std::string& pattern);
  void describe_placed(FileDesc& f, const Json& j, const std::string& parent_path,
                       std::size_t index, ObjectDesc& d);
  void describe_override(FileDesc& f, ObjectDesc& d, const Json& v);
  void check_overrides(FileDesc& f, const ObjectDesc& d);
  Object& build_placed(Instance& in, const ObjectDesc& d, Object* parent, const ObjectHead& head,
                       std::vector<PendingRef>& pending, Activity& activity);

  Resources& resources_;
  const TypeRegistry& registry_;
  bool fresh_;
  std::unique_ptr<FileDesc> top_;
  std::map<std::string, std::unique_ptr<FileDesc>> templates_;  // every one this load names
  std::vector<std::string> stack_;                              // templates being read
  std::unordered_map<const FileDesc*, bool> file_failed_;
  std::vector<LoadError> errors_;
  std::vector<LoadError> warnings_;
  std::size_t dropped_ = 0;
  std::vector<int> counters_;  // the copy numbers of the repeats being described, outermost first
  int quiet_ = 0;              // describing a repeat's later copy: its errors are the first's
  std::vector<std::unique_ptr<Instance>> instances_;
};

// Checks each value and each ref's target while the files are read.
class CheckSink : public data_detail::ReadSink {
 public:
  CheckSink(SceneLoadSession& s, FileDesc& f, const ObjectDesc& o) : s_(s), f_(f), o_(o) {}
  void error(const std::string& field, std::string message) override;
  void warning(const std::string& field, std::string message) override;
  void ref(const ValueType& type, data_detail::RefTarget target, void* dst,
           const std::string& field) override;
  std::vector<std::string> numbered(const std::string& pattern, const std::string& field) override;

 private:
  void call(const data_detail::RefTarget& target, const std::string& field);

  SceneLoadSession& s_;
  FileDesc& f_;
  const ObjectDesc& o_;
};

}  // namespace platform
