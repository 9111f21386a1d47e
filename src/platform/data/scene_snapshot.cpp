/*
 * Turns the live scene into a JSON text and can save that text to a file. The outer braces and
 * line breaks are laid out by hand, while keys, values and object entries go through the JSON
 * library, which does the quoting and escaping. Saving reports failure as a message, not an
 * exception of its own.
 */
#include "platform/data/scene_snapshot.hpp"

#include <fstream>

#include "platform/data/json_io.hpp"
#include "platform/scene/object.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_text.hpp"
#include "platform/ui/world_text.hpp"

namespace platform {

namespace {

using data_detail::OrderedJson;

// Climbs to the root and prepends each parent's name, so Label under Panel under Hud gives
// "Hud/Panel/Label".
std::string PathOf(const Object& o) {
  std::string path = o.name;
  for (const Object* p = o.parent(); p; p = p->parent()) path = p->name + "/" + path;
  return path;
}

// Starts at the object itself and climbs, so a flag on a template's root covers its whole subtree.
bool InTemplate(const Object& o) {
  for (const Object* p = &o; p; p = p->parent())
    if (p->is_template()) return true;
  return false;
}

}  // namespace

std::string scene_snapshot(const Scene& scene,
                           const std::vector<std::pair<std::string, std::string>>& header) {
  // One object a line, so a line-based tool (grep, a diff) reads it as well as a JSON parser.
  std::string out = "{\n";
  // Each header line can end in a comma because "objects" always follows.
  for (const auto& [key, value] : header)
    out += "  " + OrderedJson(key).dump() + ": " + OrderedJson(value).dump() + ",\n";
  out += "  \"objects\": [";
  bool first = true;
  for (const auto& owned : scene.objects()) {
    const Object* o = owned.get();
    if (!o || InTemplate(*o)) continue;
    OrderedJson entry = OrderedJson::object();
    entry["path"] = PathOf(*o);
    const Vec3 at = o->position();
    entry["position"] = {at.x, at.y, at.z};
    entry["active"] = o->active_in_hierarchy();
    if (const UiText* text = o->get_component<UiText>()) entry["text"] = text->text;
    if (const WorldText* text = o->get_component<WorldText>()) entry["worldText"] = text->text;
    if (const UiImage* image = o->get_component<UiImage>()) {
      entry["sprite"] = image->sprite;
      entry["fill"] = image->fill_amount();
    }
    // The separator goes before an entry, so the last one has no trailing comma, which JSON
    // forbids.
    out += (first ? "\n    " : ",\n    ") + entry.dump();
    first = false;
  }
  out += "\n  ]\n}\n";
  return out;
}

std::string write_scene_snapshot(const Scene& scene,
                                 const std::vector<std::pair<std::string, std::string>>& header,
                                 const std::string& path) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) return "cannot write the snapshot " + path;
  file << scene_snapshot(scene, header);
  // Closing flushes the buffer, so a failed write may show only in the check after it.
  file.close();
  if (!file) return "cannot write the snapshot " + path;
  return {};
}

}  // namespace platform
