/*
 * Reads a JSON list of timed input events and queues them on a ScriptedInput. load_input_file only
 * fetches the text; load_input_text parses it, checks each event and stores a deferred call for
 * it, then runs the calls once the whole list has passed. A mistake therefore returns a message
 * with a count of 0 and leaves the script as it was.
 */
#include "platform/app/window_input_file.hpp"

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <vector>

#include "platform/input/bindings.hpp"

namespace platform {
namespace {

using Json = nlohmann::json;

bool read_point(const Json& j, Vec2& out) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
  out = {j[0].get<float>(), j[1].get<float>()};
  return true;
}

// `out` changes only when the name is known.
bool read_key(const Json& j, Key& out) {
  if (!j.is_string()) return false;
  const std::optional<Key> key = key_named(j.get<std::string>());
  if (key) out = *key;
  return key.has_value();
}

}  // namespace

InputFileResult load_input_file(const std::string& path, ScriptedInput& script) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {false, path + ": cannot be read", 0};
  std::ostringstream text;
  text << in.rdbuf();
  return load_input_text(text.str(), path, script);
}

InputFileResult load_input_text(std::string_view json, std::string_view source_name,
                                ScriptedInput& script) {
  const std::string src(source_name);
  Json root;
  try {
    root = Json::parse(json);
  } catch (const Json::parse_error& e) {
    return {false, src + ": not JSON (" + e.what() + ")", 0};
  }
  if (!root.is_object() || !root.contains("events") || !root["events"].is_array())
    return {false, src + ": expected an object with an \"events\" list", 0};

  // Checked in full before the script sees any of it.
  std::vector<std::function<void(ScriptedInput&)>> adds;
  // Events are counted from 0 in messages.
  int index = 0;
  for (const Json& e : root["events"]) {
    const std::string where = src + ": event " + std::to_string(index++) + ": ";
    // The contains test must come first: `e` is const, and operator[] on a const object is
    // undefined for a missing key.
    if (!e.is_object() || !e.contains("time") || !e["time"].is_number())
      return {false, where + "needs a \"time\" in game seconds", 0};
    const double time = e["time"].get<double>();
    if (time < 0) return {false, where + "time is negative", 0};
    // An event with both "tap" and "key" counts 2, one with only "time" counts 0; both are
    // refused. The chain below can therefore treat its last branch as "key".
    int kinds = 0;
    for (const char* k : {"stick", "tap", "drag", "key"}) kinds += e.contains(k) ? 1 : 0;
    if (kinds != 1)
      return {false, where + "needs exactly one of \"stick\", \"tap\", \"drag\", \"key\"", 0};
    // Catches misspelt fields, which would otherwise be ignored silently.
    for (const auto& [key, value] : e.items())
      if (key != "time" && key != "stick" && key != "tap" && key != "drag" && key != "key" &&
          key != "hold")
        return {false, where + "unknown field \"" + key + "\"", 0};

    if (e.contains("stick")) {
      Vec2 d;
      if (!read_point(e["stick"], d)) return {false, where + "stick must be [x, y]", 0};
      // The margin absorbs float rounding of unit vectors: [0.6, 0.8] passes, while [0.7072,
      // 0.7072], about 1.00013 long, does not.
      if (glm::length(d) > 1.0001f) return {false, where + "stick is longer than 1", 0};
      // Captured by value, because the locals are gone when the call runs after the loop.
      adds.emplace_back([=](ScriptedInput& s) { s.stick(time, d); });
    } else if (e.contains("tap")) {
      Vec2 p;
      if (!read_point(e["tap"], p)) return {false, where + "tap must be a canvas point [x, y]", 0};
      adds.emplace_back([=](ScriptedInput& s) { s.tap(time, p); });
    } else if (e.contains("drag")) {
      const Json& d = e["drag"];
      Vec2 from, to;
      if (!d.is_object() || !d.contains("from") || !d.contains("to") ||
          !read_point(d["from"], from) || !read_point(d["to"], to))
        return {false, where + "drag needs \"from\" and \"to\" canvas points", 0};
      // Stays 0 when "seconds" is left out.
      float seconds = 0;
      if (d.contains("seconds")) {
        if (!d["seconds"].is_number() || d["seconds"].get<float>() < 0)
          return {false, where + "drag seconds must be a number >= 0", 0};
        seconds = d["seconds"].get<float>();
      }
      adds.emplace_back([=](ScriptedInput& s) { s.drag(time, from, to, seconds); });
    } else {
      Key key = Key::Unknown;
      if (!read_key(e["key"], key))
        return {false, where + "unknown key " + e["key"].dump() + " (names as in CONTROLS.md)", 0};
      float hold = 0;
      if (e.contains("hold")) {
        if (!e["hold"].is_number() || e["hold"].get<float>() < 0)
          return {false, where + "hold must be a number >= 0", 0};
        hold = e["hold"].get<float>();
      }
      adds.emplace_back([=](ScriptedInput& s) { s.key(time, key, hold); });
    }
    // The event is already queued here, but returning drops the whole queue unused.
    if (e.contains("hold") && !e.contains("key"))
      return {false, where + "\"hold\" belongs to key events", 0};
  }
  // Runs in file order; times are not sorted or compared with each other.
  for (auto& add : adds) add(script);
  return {true, {}, static_cast<int>(adds.size())};
}

}  // namespace platform
