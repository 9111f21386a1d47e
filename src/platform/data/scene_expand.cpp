// The short forms of a scene file: an entry that repeats ("repeat": n, ids numbered by {i}), and
// an entry that places a copy of a template ("place") with some of its values overridden. Both
// are expanded while the file is described, so the check and the build see plain objects; a
// placed copy keeps its template's descriptions and is made from them once per copy.

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/data/scene_load_session.hpp"

namespace platform {

using data_detail::describe;
using data_detail::did_you_mean;
using data_detail::kMaxRepeat;

namespace {

constexpr std::string_view kCounters = "ijk";  // {i} the outermost repeat, {j}, {k} inside it

// Used only to suggest a near match when the member after a child path is not an object key. What
// is accepted is decided by read_head_key, so a key added there has to be added here too before it
// can be suggested.
constexpr std::string_view kHeadKeys[] = {"name",  "tag",      "layer",    "active",
                                          "scale", "position", "rotation", "survivesLoads"};

// False for infinity and for NaN alike, in any of the three axes.
bool finite(const Vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Where `wanted` is in `names` when it is there exactly once; else `problem` says why not.
template <class Several>
std::size_t only_one(const std::vector<std::string_view>& names, const std::string& wanted,
                     const std::string& none, Several several, std::string& problem) {
  // Stays 0 when nothing matches or several do, so a caller has to look at `problem` before it
  // uses the index. `several` is a callable so that its text is made only when there are
  // duplicates.
  std::size_t at = 0;
  int matches = 0;
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == wanted && matches++ == 0) at = i;
  if (matches == 0) problem = none + did_you_mean(wanted, names);
  if (matches > 1) problem = several(matches) + ": an override cannot tell them apart";
  return at;
}

}  // namespace

// Goes down through templates whose root is itself a placed template until it reaches an object
// with components of its own. The recursion ends because describe_template refuses template
// cycles. A placement whose template could not be used has no file, and then the entry itself is
// returned, with no components.
const ObjectDesc& shape_of(const ObjectDesc& d) {
  if (d.placement && d.placement->file && !d.placement->file->roots.empty())
    return shape_of(d.placement->file->roots.front());
  return d;
}

// The whole key is tried as an id first, so an id that contains a slash wins over a path.
// Otherwise the key is split at its first slash: "slot-2/icon" finds the placed copy "slot-2"
// here, then "icon" among its template's ids, and so on for copies inside copies. Null when any
// part is missing or the first part is not a placed copy.
const ObjectDesc* find_id(const FileDesc& f, std::string_view key) {
  if (auto it = f.ids.find(std::string(key)); it != f.ids.end()) return it->second;
  const std::size_t slash = key.find('/');
  if (slash == std::string_view::npos) return nullptr;
  auto it = f.ids.find(std::string(key.substr(0, slash)));
  if (it == f.ids.end() || !it->second->placement || !it->second->placement->file) return nullptr;
  return find_id(*it->second->placement->file, key.substr(slash + 1));
}

// Must split keys exactly as find_id does. It has no failure path of its own: the at() calls throw
// on an unknown key, so it relies on CheckSink having resolved the same key through find_id before
// anything was built.
Object* find_built(const Instance& in, std::string_view key) {
  if (auto it = in.file->ids.find(std::string(key)); it != in.file->ids.end())
    return in.built.at(it->second);
  const std::size_t slash = key.find('/');
  const ObjectDesc* placed = in.file->ids.at(std::string(key.substr(0, slash)));
  return find_built(*in.placed.at(placed), key.substr(slash + 1));
}

// --- repeats -------------------------------------------------------------------------------------

std::string SceneLoadSession::number(FileDesc& f, const std::string& path, const char* key,
                                     const std::string& pattern) {
  std::string out;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    // A counter is exactly three characters, a brace, one of the letters in kCounters and a
    // closing brace. Anything else gives npos and is copied as it stands. With counters_ holding 2
    // and 0, "cell-{i}-{j}" becomes "cell-2-0".
    const std::size_t level = i + 2 < pattern.size() && pattern[i] == '{' && pattern[i + 2] == '}'
                                  ? kCounters.find(pattern[i + 1])
                                  : std::string_view::npos;
    if (level == std::string_view::npos) {
      out += pattern[i];
      continue;
    }
    // A letter is valid only when that many repeats surround the object, so "{j}" inside a single
    // repeat is an error, and so is "{i}" outside any. The text is kept, so the description can go
    // on and collect further errors.
    if (level < counters_.size()) {
      out += std::to_string(counters_[level]);
    } else {
      error(f, path, key,
            "\"" + pattern.substr(i, 3) + "\" numbers the copies of the repeat " +
                std::to_string(level + 1) + " deep, and this object is inside " +
                std::to_string(counters_.size()) + " repeats");
      out += pattern.substr(i, 3);
    }
    i += 2;
  }
  // Only ids are recorded, and only when a number really went in. The list grows in the order the
  // copies are described, and it is what the numbered() calls of both sinks look up by pattern.
  if (key == std::string_view("id") && out != pattern) f.numbered[pattern].push_back(out);
  return out;
}

void SceneLoadSession::describe_list(FileDesc& f, const Json& list, const std::string& parent_path,
                                     std::vector<ObjectDesc>& out) {
  auto over_limit = [&] {
    // Exactly max_objects is still allowed. The test runs before each entry and each later copy,
    // so one entry with its children, or one large placed template, can carry the count past the
    // limit before describing stops.
    if (f.objects <= resources_.limits.max_objects) return false;
    if (!f.too_many) {
      f.too_many = true;
      // The limit may be passed inside a quiet copy, where error() would drop the message. Quiet
      // is lifted for this one error and then put back.
      const int quiet = std::exchange(quiet_, 0);  // the only error a later copy can have
      error(f, parent_path, "",
            "more than " + std::to_string(resources_.limits.max_objects) +
                " objects in one file (repeats and placed templates included)");
      quiet_ = quiet;
    }
    return true;
  };
  for (std::size_t i = 0; i < list.size() && !over_limit(); ++i) {
    const Json& entry = list[i];
    // A "step" without a "repeat" comes this way too, so that it gets its own error below instead
    // of being taken for a plain entry.
    const bool repeats = entry.is_object() && (entry.contains("repeat") || entry.contains("step"));
    if (!repeats) {
      describe_object(f, entry, parent_path, i, out.emplace_back());
      continue;
    }
    // With three counters in use there is no letter left for a fourth. The entry is then described
    // once at the present depth, and the error follows below.
    const bool nests = counters_.size() < kCounters.size();
    if (nests) counters_.push_back(0);
    // Kept as an index, and the path below as a copy, because adding the later copies to `out` may
    // move its elements.
    const std::size_t first = out.size();
    describe_object(f, entry, parent_path, i, out.emplace_back());
    if (nests) counters_.pop_back();
    const std::string path = out[first].path;

    // Stays 1 after any of the errors below, so a bad repeat still leaves its first copy described
    // and no others.
    int count = 1;
    const auto repeat = entry.find("repeat");
    if (repeat == entry.end()) {
      error(f, path, "step",
            "\"step\" moves each copy of a repeat, and this object has no \"repeat\"");
    } else if (!nests) {
      error(f, path, "repeat", "repeats nest at most three deep ({i}, {j} and {k})");
    } else if (!repeat->is_number_integer() || repeat->get<std::int64_t>() < 1 ||
               repeat->get<std::int64_t>() > kMaxRepeat) {
      error(f, path, "repeat",
            "expected a number of copies from 1 to " + std::to_string(kMaxRepeat) + ", got " +
                describe(*repeat));
    } else {
      count = repeat->get<int>();
    }
    // Read as if it were a position, with errors reported under "step". It starts at zero, so a
    // repeat without a step puts every copy in the same place.
    ObjectHead step;
    if (const auto it = entry.find("step"); it != entry.end())
      read_head_key(f, path, "step", "position", *it, step);
    // Copies with one id between them would only collide.
    const auto id = entry.find("id");
    // This entry's own counter is already popped, so the size is the number of repeats around it
    // and picks this repeat's letter: 0 gives {i}, 1 gives {j}. The min keeps the index in range
    // when the nesting is too deep.
    const std::string counter =
        "{" + std::string(1, kCounters[std::min(counters_.size(), kCounters.size() - 1)]) + "}";
    // No id at all is fine for copies, and an id that is not a string was already reported by
    // describe_object, so neither asks for a counter here.
    const bool numbered_id = id == entry.end() || !id->is_string() ||
                             id->get_ref<const std::string&>().find(counter) != std::string::npos;
    if (count > 1 && !numbered_id)
      error(f, path, "id", "each copy of a repeat needs its own id: put " + counter + " in it");

    // Copy 0 is the one described above with errors on. The rest read the same entry again with
    // their own number, which gives every copy its own names, ids and children.
    for (int n = 1; n < count && !over_limit(); ++n) {
      counters_.push_back(n);
      ++quiet_;
      ObjectDesc& copy = out.emplace_back();
      describe_object(f, entry, parent_path, i, copy);
      --quiet_;
      counters_.pop_back();
      // Makes the field check skip this copy and everything below it.
      copy.copy = true;
      // The missing counter was reported once. Keeping the id would add a "used twice" error for
      // every copy.
      if (!numbered_id) copy.id.clear();
      // The step is counted from the first copy's position: with position x 1 and step x 2, copy 3
      // lands at x 7.
      copy.head.position += step.position * static_cast<float>(n);
      // A large step times n can overflow to infinity even when both numbers were valid. This runs
      // after quiet_ is lowered again, so the message is not lost with this copy's other errors.
      if (!finite(copy.head.position)) {
        error(f, path, "step", "copy " + std::to_string(n) + " would be placed past any float");
        break;
      }
    }
  }
}

// --- placed templates ----------------------------------------------------------------------------

void SceneLoadSession::describe_placed(FileDesc& f, const Json& j, const std::string& parent_path,
                                       std::size_t index, ObjectDesc& d) {
  // Made before the template name is looked at, so a failed placement still counts as one but has
  // a null file. Code that follows a placement while files are being checked has to test for that.
  d.placement = std::make_unique<Placement>();
  const Json& place = *j.find("place");
  std::string problem;
  FileDesc* t = nullptr;
  if (!place.is_string()) {
    problem = "expected a template name, got " + describe(place);
  } else if (problem = Resources::check_name(place.get_ref<const std::string&>());
             !problem.empty()) {
    problem = "the template name " + describe(place) + " " + problem;
  } else {
    // Passing true asks for the template's descriptions even when its object is already in the
    // scene, since a copy is made from them.
    Lookup found = describe_template(place.get<std::string>(), true);
    problem = found.problem;
    // A template with errors of its own leaves `problem` empty: those errors are already reported
    // against its file, and the entry is then described without a template.
    if (problem.empty() && !found.file->failed && !found.file->roots.empty()) t = found.file;
  }
  if (t) {
    d.placement->file = t;
    // The copy starts from the template root's head, and the entry's own keys overwrite single
    // values of it below. A key that is left out keeps the template's value.
    d.head = t->roots.front().head;
    // The whole tree counts toward the limit, nested placements included: a template of 4 objects
    // placed 10 times adds 40.
    f.objects += t->objects;
  } else {
    ++f.objects;
  }
  // Read ahead of the other keys because the path in every later error needs it. Without a name
  // the copy keeps its template root's name, and only an empty one falls back to the index, as in
  // "#3".
  const auto name_it = j.find("name");
  if (name_it != j.end() && name_it->is_string())
    d.head.name = number(f, parent_path, "name", name_it->get<std::string>());
  const std::string segment = d.head.name.empty() ? "#" + std::to_string(index) : d.head.name;
  d.path = parent_path.empty() ? segment : parent_path + "/" + segment;
  if (!problem.empty()) error(f, d.path, "place", problem);

  for (const auto& [key, v] : j.items()) {
    if (key == "place" || key == "repeat" || key == "step") continue;
    if (key == "id") {
      if (!v.is_string() || v.get_ref<const std::string&>().empty())
        error(f, d.path, key, "expected a non-empty string, got " + describe(v));
      else
        d.id = number(f, d.path, "id", v.get<std::string>());
    } else if (key == "name") {
      if (!v.is_string()) error(f, d.path, key, "expected a string, got " + describe(v));
    } else if (read_head_key(f, d.path, key, key, v, d.head)) {
    } else if (key == "override") {
      // Overrides can only be resolved against a described template. When there is none, the
      // reason was already reported and they are left unread.
      if (t) describe_override(f, d, v);
    } else if (key == "components" || key == "children") {
      error(f, d.path, key,
            "a placed template brings its own " + key + ": change their fields in \"override\"");
    } else {
      error(f, d.path, key, "unknown object key" + did_you_mean(key, object_keys()));
    }
  }
}

// "override": {"Type.field": value, "Child/Path/Type.field": value, "Child/Path/position": value}
void SceneLoadSession::describe_override(FileDesc& f, ObjectDesc& d, const Json& v) {
  if (!v.is_object())
    return error(f, d.path, "override",
                 "expected {\"<Type>.<field>\": value, \"<child>/<Type>.<field>\": value, ...}, "
                 "got " +
                     describe(v));
  const FileDesc& t = *d.placement->file;
  for (const auto& [key, value] : v.items()) {
    const std::string field = "override." + key;
    auto bad = [&](std::string message) { error(f, d.path, field, std::move(message)); };
    // The child path, part by part from the template's root.
    const ObjectDesc* target = &t.roots.front();
    // The last slash ends the child path. "Hand/Icon/UiImage.color" gives the member
    // "UiImage.color", and the loop takes "Hand" and then "Icon", stopping once `start` has passed
    // that slash.
    const std::size_t slash = key.rfind('/');
    const std::string member = slash == std::string::npos ? key : key.substr(slash + 1);
    bool found = true;
    for (std::size_t start = 0; found && slash != std::string::npos && start <= slash;) {
      // The description of a placed template has no children of its own, so a path cannot continue
      // into it from here.
      if (target->placement) {
        bad("the template object " + target->path + " is itself a placed template: override " +
            "its parts in " + t.shown);
        found = false;
        break;
      }
      const std::size_t end = key.find('/', start);
      const std::string part = key.substr(start, end - start);
      start = end + 1;
      std::vector<std::string_view> names;
      for (const ObjectDesc& c : target->children) names.push_back(c.head.name);
      const std::string owner = "the template object " + target->path + " has ";
      std::string problem;
      const std::size_t at = only_one(
          names, part, owner + "no child \"" + part + "\"",
          [&](int n) { return owner + std::to_string(n) + " children named \"" + part + "\""; },
          problem);
      if (!problem.empty()) {
        bad(problem);
        found = false;
      } else {
        target = &target->children[at];
      }
    }
    if (!found) continue;
    const std::size_t dot = member.find('.');
    // Fields are refused on a nested placed template because its description holds no components.
    // Its object keys are still allowed, and build_object hands them on to build_placed.
    if (target->placement && dot != std::string::npos) {
      bad("the template object " + target->path + " is itself a placed template: override " +
          "its parts in " + t.shown);
      continue;
    }
    if (dot == std::string::npos) {
      if (slash == std::string::npos) {
        bad("the placed object's own " + member + " is a key of the entry, beside \"place\"");
        continue;
      }
      // The build uses an override's head whole instead of merging it, so it starts as a full copy
      // of the child's own head. has_head makes that happen once, so "Icon/scale" does not undo an
      // earlier "Icon/position".
      ObjectOverride& over = d.placement->overrides[target];
      if (!over.has_head) over.head = target->head;
      over.has_head = true;
      if (!read_head_key(f, d.path, field, member, value, over.head)) {
        std::vector<std::string_view> keys(std::begin(kHeadKeys), std::end(kHeadKeys));
        bad("expected \"<Type>.<field>\" or an object key (name, tag, layer, active, position, "
            "rotation, scale) after the child path" +
            did_you_mean(member, keys));
      }
      continue;
    }
    const std::string type = member.substr(0, dot);
    const std::string name = member.substr(dot + 1);
    std::vector<std::string_view> types;
    for (const ComponentDesc& c : target->components) types.push_back(c.type->name);
    const std::string owner = "the template object " + target->path + " has ";
    std::string problem;
    const std::size_t component = only_one(
        types, type, owner + "no " + type + " component",
        [&](int n) { return owner + std::to_string(n) + " " + type + " components"; }, problem);
    if (!problem.empty()) {
      bad(problem);
      continue;
    }
    const TypeInfo& info = *target->components[component].type;
    const FieldInfo* fi = info.field(name);
    if (!fi) {
      std::vector<std::string_view> names;
      for (const FieldInfo& x : info.fields) names.push_back(x.name);
      bad("unknown field of " + info.name + did_you_mean(name, names));
      continue;
    }
    // The position in the type's field list, which counts on `fi` pointing into info.fields.
    const auto order = static_cast<std::size_t>(fi - info.fields.data());
    auto& fields = d.placement->overrides[target].fields;
    fields.push_back({component, order, fi, &value, key});
    // Two lists are kept. This one stays in file order for checking, while the one per object is
    // sorted by component and then by registration order for building: fields written with orders
    // 2 and 0 are applied as 0, then 2.
    d.placement->fields.push_back(fields.back());
    std::stable_sort(fields.begin(), fields.end(), [](const auto& a, const auto& b) {
      return a.component != b.component ? a.component < b.component : a.order < b.order;
    });
  }
}

void SceneLoadSession::check_overrides(FileDesc& f, const ObjectDesc& d) {
  // The sink is given the placing file and object, so refs in an override are looked up among the
  // placing file's ids. That matches the host scope build_object uses for the same values.
  CheckSink sink(*this, f, d);
  for (const FieldOverride& fo : d.placement->fields) {
    std::string field = "override." + fo.key;
    data_detail::read_value(registry_, *fo.field->type, *fo.value, nullptr, field, sink);
  }
}

Object& SceneLoadSession::build_placed(Instance& in, const ObjectDesc& d, Object* parent,
                                       const ObjectHead& head, std::vector<PendingRef>& pending,
                                       Activity& activity) {
  // Each copy gets its own instance, so one template description can stand for a different object
  // in every copy.
  Instance& copy = new_instance(*d.placement->file, &in);
  // Has to be set before build_object runs, which looks up the overrides through it.
  copy.placement = d.placement.get();
  in.placed[&d] = &copy;
  Object& o = build_object(copy, copy.file->roots.front(), parent, &head, pending, activity);
  // The placed entry itself stands for the copy's root object, so a ref to the entry's id gets
  // that root, while "id/inner" goes through `placed`.
  in.built[&d] = &o;
  return o;
}

}  // namespace platform
