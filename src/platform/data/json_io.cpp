/*
 * Turns JSON text into values of registered C++ types and back, with errors that say where in the
 * file a problem lies. parse_json runs scan over the raw text and then the JSON parser. read_value
 * switches on the kind of a type and recurses through lists, structs and their fields; a null
 * destination makes the same walk a check that writes nothing. The path of the current field is
 * one shared string, which FieldScope extends and cuts back, and problems go to the ReadSink.
 * write_value and write_fields go the opposite way.
 */
#include "platform/data/json_io.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <unordered_set>
#include <vector>

namespace platform::data_detail {
namespace {

// --- text --------------------------------------------------------------------------------------

std::string position_text(std::string_view text, std::size_t offset) {
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Used only to find where a token ends, so the order of the characters does not matter: 1-2 is
// taken as one run and left for the parser to refuse.
bool number_char(char c) {
  return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// Walks the text once before the parser sees it, for what the parser would let through or take
// too long over: nesting past the limit, a key given twice, objects with a great many keys, and
// numbers beyond any float. Malformed text is left for the parser to report.
std::string scan(std::string_view text, const TextLimits& limits) {
  // One frame for each array or object still open. The keys are views into the scanned text, not
  // copies, so the text must stay alive and unchanged during the scan. expect_key is true while
  // the next string would be a key and not a value.
  struct Frame {
    bool object = false;
    bool expect_key = false;
    std::unordered_set<std::string_view> keys;
  };
  std::vector<Frame> stack;
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n) {
    const char c = text[i];
    if (c == '"') {
      // A backslash is stepped over together with the character after it, so an escaped quote does
      // not end the string. That step can pass the end of the text, which the test for j >= n
      // covers along with a missing closing quote.
      std::size_t j = i + 1;
      while (j < n && text[j] != '"') j += text[j] == '\\' ? 2 : 1;
      if (j >= n) return {};
      // Only a string after the opening brace or after a comma is a key. In {"a": "a"} the second
      // string comes when expect_key is off already, so it is no duplicate.
      if (!stack.empty() && stack.back().object && stack.back().expect_key) {
        Frame& f = stack.back();
        const std::string_view key = text.substr(i + 1, j - i - 1);
        if (!f.keys.insert(key).second)
          return position_text(text, i) + ": the key \"" + std::string(key) +
                 "\" appears twice in one object";
        // Counted after the insert, so exactly max_keys keys are allowed and the next one is
        // reported.
        if (f.keys.size() > limits.max_keys)
          return position_text(text, i) + ": more than " + std::to_string(limits.max_keys) +
                 " keys in one object";
        f.expect_key = false;
      }
      i = j + 1;
    } else if (c == '{' || c == '[') {
      // Tested before the push, so the stack never holds more than max_depth frames. With a limit
      // of 2, [[1]] passes and a third opening bracket inside it is reported.
      if (stack.size() >= static_cast<std::size_t>(limits.max_depth))
        return position_text(text, i) + ": nested deeper than " +
               std::to_string(limits.max_depth) + " levels of arrays and objects";
      stack.push_back(Frame{c == '{', c == '{', {}});
      ++i;
    } else if (c == '}' || c == ']') {
      // Brackets are not matched by kind, and a closing one with nothing open is passed over; the
      // parser reports both.
      if (!stack.empty()) stack.pop_back();
      ++i;
    } else if (c == ',') {
      if (!stack.empty() && stack.back().object) stack.back().expect_key = true;
      ++i;
    } else if (c == '-' || (c >= '0' && c <= '9')) {
      std::size_t j = i;
      while (j < n && number_char(text[j])) ++j;
      const std::string token(text.substr(i, j - i));
      // strtod needs a terminated string, hence the copy. It returns infinity for 1e999, which is
      // reported here; 1e300 passes, and read_float refuses it later if the field is a float.
      const double v = std::strtod(token.c_str(), nullptr);
      if (std::isinf(v))
        return position_text(text, i) + ": the number " +
               (token.size() > 24 ? token.substr(0, 24) + "..." : token) +
               " is too large for any field";
      i = j;
    } else {
      // Spaces, colons and the letters of true, false and null are passed one character at a time.
      ++i;
    }
  }
  return {};
}

// --- reading values ------------------------------------------------------------------------------

class FieldScope {
 public:
  // Lengthens the shared path for the life of the scope: "size" with the part "[1]" reads
  // "size[1]" inside and "size" again afterwards. The destructor restores the old length on early
  // returns too. Scopes on one string must end in reverse order of their creation, as nested
  // locals do.
  FieldScope(std::string& field, std::string_view part) : field_(field), size_(field.size()) {
    field_ += part;
  }
  // A copy would cut the path a second time, at a moment that may no longer fit its length.
  FieldScope(const FieldScope&) = delete;
  FieldScope& operator=(const FieldScope&) = delete;
  ~FieldScope() { field_.resize(size_); }

 private:
  std::string& field_;
  std::size_t size_;
};

std::string index_part(std::size_t i) { return "[" + std::to_string(i) + "]"; }

// A range's end or a product in a message: whole numbers without a fraction, others shortest.
std::string number_text(double d) {
  // The bound of 1e18 keeps the cast inside long long; infinity fails it and goes to to_chars. So
  // 16384.0 prints as 16384 and 0.5 as 0.5.
  if (d == std::floor(d) && std::fabs(d) < 1e18) return std::to_string(static_cast<long long>(d));
  char buffer[32];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, d);
  return std::string(buffer, r.ptr);
}

// Reports each number of `v` (each entry of an array, nested) outside `range`. Whether all were
// inside.
bool check_range(const NumberRange& range, const Json& v, std::string& field, ReadSink& sink) {
  if (v.is_array()) {
    bool inside = true;
    for (std::size_t i = 0; i < v.size(); ++i) {
      FieldScope scope(field, index_part(i));
      // The recursive call stands left of the &&, so later entries are still checked and reported
      // after one has failed.
      inside = check_range(range, v[i], field, sink) && inside;
    }
    return inside;
  }
  // Other shapes are the type's to refuse.
  if (!v.is_number()) return true;
  // Both ends belong to the range: from 0 to 1, the number 1 passes and 1.5 is reported.
  const double d = v.get<double>();
  if (d >= range.min && d <= range.max) return true;
  sink.error(field, "expected a number from " + number_text(range.min) + " to " +
                        number_text(range.max) + ", got " + describe(v));
  return false;
}

// Whole numbers are accepted as well as fractions. On false, out keeps the value it had.
bool read_number(const Json& v, double& out) {
  if (!v.is_number()) return false;
  out = v.get<double>();
  return true;
}

// A float field's value, or an error message.
bool read_float(const Json& v, float& out, std::string& error) {
  double d = 0;
  if (!read_number(v, d)) {
    error = "expected a number, got " + describe(v);
    return false;
  }
  // Tested while the value is still a double, because casting a number beyond the float range is
  // undefined. 3e38 fits, 1e39 is refused.
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
    error = "the number " + describe(v) + " is too large for a float";
    return false;
  }
  out = static_cast<float>(d);
  return true;
}

// [x, y, ...] of `count` floats into `out` (null: check only).
void read_floats(const Json& v, float* out, std::size_t count, std::string_view expected,
                 std::string& field, ReadSink& sink) {
  // The length must match exactly; with a wrong one nothing is written, not even the entries that
  // are there.
  if (!v.is_array() || v.size() != count) {
    sink.error(field, "expected " + std::string(expected) + ", got " + describe(v));
    return;
  }
  // Entries stand alone: a bad one is reported with its index, its slot keeps the old value, and
  // the others are still stored.
  for (std::size_t i = 0; i < count; ++i) {
    float f = 0;
    std::string error;
    if (!read_float(v[i], f, error)) {
      FieldScope scope(field, index_part(i));
      sink.error(field, error);
    } else if (out) {
      out[i] = f;
    }
  }
}

void read_int(const ValueType& type, const Json& v, void* dst, std::string& field,
              ReadSink& sink) {
  // Built once up front because each of the refusals below uses the same message.
  const std::string expected = "expected a whole number from " + std::to_string(type.min) +
                               " to " + std::to_string(type.max) + ", got " + describe(v);
  std::int64_t value = 0;
  // Unsigned must be asked first, since the library's is_number_integer is true for unsigned
  // numbers too. The comparison is made unsigned, so a value above the signed 64-bit range is
  // refused before the cast could turn it negative.
  if (v.is_number_unsigned()) {
    const auto u = v.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(type.max)) return sink.error(field, expected);
    value = static_cast<std::int64_t>(u);
  } else if (v.is_number_integer()) {
    value = v.get<std::int64_t>();
  } else if (v.is_number_float()) {
    // 3.0 is a whole number too; the range check keeps the cast defined.
    const double d = v.get<double>();
    // For a range of 0 to 255, 255.0 passes, 256.0 fails the upper bound, and 255.5 is below 256
    // but fails the floor test. The bound is max + 1.0 because type.max itself may have no exact
    // double.
    if (!(d >= static_cast<double>(type.min) && d < static_cast<double>(type.max) + 1.0) ||
        d != std::floor(d))
      return sink.error(field, expected);
    value = static_cast<std::int64_t>(d);
  } else {
    return sink.error(field, expected);
  }
  // The lower bound for unsigned input and both bounds for signed input are tested only here.
  if (value < type.min || value > type.max) return sink.error(field, expected);
  if (dst) type.set_int(dst, value);
}

void read_enum(const TypeRegistry& registry, const ValueType& type, const Json& v, void* dst,
               std::string& field, ReadSink& sink) {
  // The enum is looked up by its C++ type at the time of reading, so it has to be registered
  // before any file that uses it is read, not before the field is declared.
  const EnumInfo* info = registry.enum_of(*type.cpp_type);
  if (!info) return sink.error(field, "this enum is not registered");
  // Points at the value to store, either inside the registry's entry or at the local number; null
  // means nothing matched.
  const std::int64_t* value = nullptr;
  std::int64_t number = 0;
  if (v.is_string()) {
    value = info->value_of(v.get_ref<const std::string&>());
  } else if (v.is_number_integer() || v.is_number_unsigned()) {
    // An unsigned number is compared with INT64_MAX before it is cast, so a huge one cannot wrap
    // round to the number of a real enumerator.
    if (!v.is_number_unsigned() || v.get<std::uint64_t>() <=
                                       static_cast<std::uint64_t>(INT64_MAX)) {
      number = v.is_number_unsigned() ? static_cast<std::int64_t>(v.get<std::uint64_t>())
                                      : v.get<std::int64_t>();
      // A number counts only when an enumerator has it, so integers cannot bring in values that
      // have no name.
      if (info->name_of(number)) value = &number;
    }
  }
  if (!value) {
    std::string names, numbers;
    for (const auto& [n, x] : info->values) {
      names += (names.empty() ? "" : ", ") + n;
      numbers += (numbers.empty() ? "" : ", ") + std::to_string(x);
    }
    std::vector<std::string_view> candidates;
    for (const auto& [n, x] : info->values) candidates.push_back(n);
    // Only a string can be a slip of the pen, so a number gets the list of choices without a
    // suggestion.
    const std::string hint =
        v.is_string() ? did_you_mean(v.get_ref<const std::string&>(), candidates) : "";
    return sink.error(field, "expected a " + info->name + ": one of " + names + " (or " +
                                 numbers + "), got " + describe(v) + hint);
  }
  if (dst) type.set_int(dst, *value);
}

void read_color(const Json& v, Color* dst, std::string& field, ReadSink& sink) {
  // Channels that are not given stay at 1: [0, 0, 0] is opaque black, and {"r": 0} gives 0, 1, 1,
  // 1.
  float rgba[4] = {1, 1, 1, 1};
  if (v.is_array()) {
    if (v.size() != 3 && v.size() != 4)
      return sink.error(field, "expected [r, g, b] or [r, g, b, a], got " + describe(v));
    // The array's own length is passed, so with three numbers the fourth slot is not touched and
    // alpha stays 1.
    read_floats(v, rgba, v.size(), "[r, g, b, a]", field, sink);
  } else if (v.is_object()) {
    static constexpr std::string_view kKeys[] = {"r", "g", "b", "a"};
    for (const auto& [key, item] : v.items()) {
      // The position of the name in kKeys is also its slot in rgba, so the two must keep the same
      // order.
      const auto* at = std::find(std::begin(kKeys), std::end(kKeys), key);
      FieldScope scope(field, "." + key);
      if (at == std::end(kKeys)) {
        sink.error(field, "unknown colour channel (use r, g, b and a)");
        continue;
      }
      std::string error;
      if (!read_float(item, rgba[at - std::begin(kKeys)], error)) sink.error(field, error);
    }
  } else {
    return sink.error(field,
                      "expected a colour {\"r\", \"g\", \"b\", \"a\"} or [r, g, b, a], got " +
                          describe(v));
  }
  if (dst) *dst = Color{rgba[0], rgba[1], rgba[2], rgba[3]};
}

void read_curve(const Json& v, AnimationCurve* dst, std::string& field, ReadSink& sink) {
  if (!v.is_object())
    return sink.error(field, "expected a curve {\"keys\": [...]}, got " + describe(v));
  // The keys are gathered here and moved into the curve at the end, so an early return leaves the
  // destination as it was.
  std::vector<CurveKey> keys;
  for (const auto& [key, item] : v.items()) {
    if (key == "keys") continue;
    FieldScope scope(field, "." + key);
    sink.error(field, "unknown curve key (a curve has only \"keys\")");
  }
  auto it = v.find("keys");
  // {} is accepted without an error and leaves the destination's keys alone, while {"keys": []}
  // empties them.
  if (it == v.end()) return;
  FieldScope keys_scope(field, ".keys");
  if (!it->is_array())
    return sink.error(field, "expected an array of keys, got " + describe(*it));
  for (std::size_t i = 0; i < it->size(); ++i) {
    FieldScope scope(field, index_part(i));
    const Json& k = (*it)[i];
    if (!k.is_object()) {
      sink.error(field, "expected a key {\"time\", \"value\", \"inTangent\", \"outTangent\"}, got " +
                            describe(k));
      continue;
    }
    CurveKey key;
    for (const auto& [name, item] : k.items()) {
      // Maps the name to the member it fills, so one read_float call serves four fields; null
      // marks an unknown name.
      float* slot = name == "time"         ? &key.time
                    : name == "value"      ? &key.value
                    : name == "inTangent"  ? &key.in_tangent
                    : name == "outTangent" ? &key.out_tangent
                                           : nullptr;
      FieldScope part(field, "." + name);
      std::string error;
      if (!slot)
        sink.error(field, "unknown key field (use time, value, inTangent and outTangent)" +
                              did_you_mean(name, {"time", "value", "inTangent", "outTangent"}));
      else if (!read_float(item, *slot, error))
        sink.error(field, error);
    }
    // Equal times pass. A key out of order is still added, and the next one is compared with it:
    // for times 0, 2, 1, 1.5 only the third is reported.
    if (!keys.empty() && key.time < keys.back().time)
      sink.error(field, "keys must be in time order: this one comes before the one above it");
    keys.push_back(key);
  }
  if (dst) dst->keys = std::move(keys);
}

void read_ref(const ValueType& type, const Json& v, void* dst, std::string& field,
              ReadSink& sink) {
  if (v.is_null()) {
    // null is a valid value that clears the reference, unlike a key that is absent, which leaves
    // the field alone.
    if (dst) type.set_ref(dst, nullptr);
    return;
  }
  // Exactly one key is allowed, so an object with both "ref" and "template", or with an extra key,
  // falls through to the error below.
  if (v.is_object() && v.size() == 1) {
    const auto it = v.begin();
    const std::string& key = it.key();
    if ((key == "ref" || key == "template") && it->is_string()) {
      RefTarget target{key == "template", it->get<std::string>(), {}};
      // The reference is not stored here: the sink receives the target together with the slot. In
      // a check dst is null, but the sink is still called, so it sees the names as well.
      sink.ref(type, std::move(target), dst, field);
      return;
    }
  }
  sink.error(field, "expected {\"ref\": \"<object id>\"}, {\"template\": \"<name>\"} or null, got " +
                        describe(v));
}

// {"ref": "<object id>", "call": "<operation>"} or null. Only an object of the same file can be
// the target: templates never wake, so nothing on one could answer.
void read_call(const ValueType& type, const Json& v, void* dst, std::string& field,
               ReadSink& sink) {
  // The cast is unchecked; dst must point at a BoundCall or be null.
  auto* call = static_cast<BoundCall*>(dst);
  if (v.is_null()) {
    if (call) *call = BoundCall{};
    return;
  }
  const char* expected =
      "expected {\"ref\": \"<object id>\", \"call\": \"<operation>\"} or null, got ";
  if (!v.is_object()) return sink.error(field, expected + describe(v));
  const auto ref = v.find("ref");
  const auto name = v.find("call");
  // Unknown keys are reported without returning, so one read can show them together with a missing
  // "ref" or "call".
  for (const auto& [key, item] : v.items()) {
    if (key == "ref" || key == "call") continue;
    FieldScope scope(field, "." + key);
    sink.error(field, key == "template"
                          ? "a call cannot name a template: its objects never wake"
                          : "unknown key of a bound call (it has \"ref\" and \"call\")" +
                                did_you_mean(key, {"ref", "call"}));
  }
  if (ref == v.end() || !ref->is_string()) {
    FieldScope scope(field, ".ref");
    return sink.error(field, ref == v.end() ? std::string("a bound call needs the \"ref\" of its object")
                                            : "expected an object id, got " + describe(*ref));
  }
  if (name == v.end() || !name->is_string() || name->get_ref<const std::string&>().empty()) {
    FieldScope scope(field, ".call");
    return sink.error(field, name == v.end()
                                 ? std::string("a bound call needs the \"call\" it makes")
                                 : "expected an operation name, got " + describe(*name));
  }
  // The operation's name is stored directly, while the object is left to the sink, which gets the
  // name too as part of the target.
  if (call) call->call = name->get<std::string>();
  sink.ref(type, RefTarget{false, ref->get<std::string>(), name->get<std::string>()}, dst, field);
}

// A list written short: {"repeat": n, "of": value} is n copies of one value; {"refs": "link-{i}"}
// is a ref to every copy of the repeat with that id pattern.
void read_list_form(const TypeRegistry& registry, const ValueType& type, const Json& v, void* dst,
                    std::string& field, ReadSink& sink) {
  // "refs" decides the form. If "repeat" stands beside it, the object is read as a list of refs
  // and "repeat" is reported as an unknown key.
  const bool refs = v.contains("refs");
  const char* keys = refs ? "\"refs\"" : "\"repeat\" and \"of\"";
  for (const auto& [key, item] : v.items()) {
    if (refs ? key == "refs" : key == "repeat" || key == "of") continue;
    FieldScope scope(field, "." + key);
    sink.error(field, "unknown key of a short list (it has " + std::string(keys) + ")" +
                          did_you_mean(key, {"repeat", "of", "refs"}));
  }
  if (refs) {
    FieldScope scope(field, ".refs");
    const ValueKind element = type.element->kind;
    if (element != ValueKind::ObjectRef && element != ValueKind::ComponentRef)
      return sink.error(field, "only a list of refs can be filled from an id pattern");
    const Json& pattern = v["refs"];
    if (!pattern.is_string())
      return sink.error(field, "expected an id pattern such as \"link-{i}\", got " +
                                   describe(pattern));
    // The sink turns the pattern into ids. They share one field path, ending in .refs, because the
    // file has no entry for each id that an error could point to.
    const std::vector<std::string> ids = sink.numbered(pattern.get<std::string>(), field);
    if (dst) type.resize(dst, ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i)
      sink.ref(*type.element, RefTarget{false, ids[i], {}}, dst ? type.at(dst, i) : nullptr,
               field);
    return;
  }
  const auto count = v.find("repeat");
  const auto of = v.find("of");
  if (count == v.end() || of == v.end())
    return sink.error(field, "a short list needs \"repeat\" (how many) and \"of\" (the value)");
  // The count is checked before resize, so a number from the file cannot ask for more than
  // kMaxRepeat elements. Zero is refused; an empty list is written as [].
  if (!count->is_number_integer() || count->get<std::int64_t>() < 1 ||
      count->get<std::int64_t>() > kMaxRepeat) {
    FieldScope scope(field, ".repeat");
    return sink.error(field, "expected a whole number from 1 to " + std::to_string(kMaxRepeat) +
                                 ", got " + describe(*count));
  }
  const auto n = static_cast<std::size_t>(count->get<std::int64_t>());
  FieldScope scope(field, ".of");
  // A check looks at the value once, since each copy would give the same result and repeat the
  // same errors.
  if (!dst) return read_value(registry, *type.element, *of, nullptr, field, sink);
  // The list gets its full length first, so each index passed to at() below exists.
  type.resize(dst, n);
  for (std::size_t i = 0; i < n; ++i)
    read_value(registry, *type.element, *of, type.at(dst, i), field, sink);
}

// --- writing values ------------------------------------------------------------------------------

OrderedJson floats_json(const float* values, std::size_t count) {
  OrderedJson out = OrderedJson::array();
  for (std::size_t i = 0; i < count; ++i) out.push_back(float_json(values[i]));
  return out;
}

// Euler angles drift in the last digits through a quaternion; a thousandth of a degree is
// below anything visible, and rounding to it lets a dumped file read back to the same text.
float round_degrees(float degrees) {
  // 12.34567 becomes 12.346. The wrap must follow the rounding: 359.9996 rounds to 360 and is then
  // written as 0.
  float r = std::round(degrees * 1000.0f) / 1000.0f;
  if (r >= 360.0f) r -= 360.0f;
  return r == 0.0f ? 0.0f : r;  // no -0
}

}  // namespace

// Returns an empty string on success and the message otherwise. out is assigned only after the
// whole text has parsed, so a failure leaves it as it was.
std::string parse_json(std::string_view text, const TextLimits& limits, Json& out) {
  if (std::string problem = scan(text, limits); !problem.empty())
    return "malformed JSON at " + problem;
  try {
    out = Json::parse(text.begin(), text.end());
  } catch (const Json::parse_error& e) {
    // "[json.exception.parse_error.101] parse error at line 1, column 5: syntax error ..."
    const std::string what = e.what();
    // The library's own message normally holds the position, so the text from " at line " on is
    // kept and its prefix dropped.
    const std::size_t at = what.find(" at line ");
    if (at != std::string::npos) return "malformed JSON" + what.substr(at);
    const std::size_t colon = what.find(": ");
    // The exception's byte counts from 1 while position_text takes an offset from 0, hence the
    // subtraction; a byte of 0 stays 0 so that it cannot wrap.
    return "malformed JSON at " + position_text(text, e.byte > 0 ? e.byte - 1 : 0) + ": " +
           (colon == std::string::npos ? what : what.substr(colon + 2));
  } catch (const Json::exception& e) {
    return std::string("malformed JSON: ") + e.what();
  }
  return {};
}

// A short form for error messages: arrays and objects are only named, not printed, so a large
// value cannot flood the message.
std::string describe(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return value.get<bool>() ? "true" : "false";
    case Json::value_t::string: {
      const auto& s = value.get_ref<const std::string&>();
      // The cut is made at 40 bytes and may split a multi-byte character. The replace handler puts
      // a substitute there, where the default one would throw on invalid UTF-8.
      Json shown = s.size() > 40 ? s.substr(0, 40) + "..." : s;
      return shown.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
    case Json::value_t::array: return value.empty() ? "an empty array" : "an array";
    case Json::value_t::object: return value.empty() ? "an empty object" : "an object";
    default: return value.dump();
  }
}

OrderedJson float_json(float value) {
  if (!std::isfinite(value)) return nullptr;  // JSON has no infinity; a NaN field reads as none
  char buffer[32];
  // Converting 0.1f straight to double would print 0.10000000149011612. Its shortest digits are
  // "0.1", and reading those as a double gives a number that prints as 0.1 again.
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
  // The shortest float digits, read back as the double closest to them, print the same way.
  double d = 0;
  std::from_chars(buffer, r.ptr, d);
  // Whole values become integers, so 3.0f is written as 3. Below 1e15 the cast is exact and in
  // range, and it drops the sign of a negative zero.
  if (d == std::floor(d) && std::fabs(d) < 1e15) return static_cast<std::int64_t>(d);
  return d;
}

// When dst is not null it must point at a live object of the type that type.kind says, since the
// casts below do not check it. A scalar that is refused leaves the destination unchanged.
void read_value(const TypeRegistry& registry, const ValueType& type, const Json& v, void* dst,
                std::string& field, ReadSink& sink) {
  switch (type.kind) {
    case ValueKind::Bool:
      if (!v.is_boolean()) return sink.error(field, "expected true or false, got " + describe(v));
      if (dst) *static_cast<bool*>(dst) = v.get<bool>();
      return;
    case ValueKind::Int:
      return read_int(type, v, dst, field, sink);
    case ValueKind::Float: {
      float f = 0;
      std::string error;
      if (!read_float(v, f, error)) return sink.error(field, error);
      if (dst) *static_cast<float*>(dst) = f;
      return;
    }
    case ValueKind::Double: {
      double d = 0;
      if (!read_number(v, d)) return sink.error(field, "expected a number, got " + describe(v));
      if (dst) *static_cast<double*>(dst) = d;
      return;
    }
    case ValueKind::String:
      if (!v.is_string()) return sink.error(field, "expected a string, got " + describe(v));
      if (dst) *static_cast<std::string*>(dst) = v.get<std::string>();
      return;
    case ValueKind::Enum:
      return read_enum(registry, type, v, dst, field, sink);
    case ValueKind::Vector2:
      // read_floats writes through the address of x, so it relies on the vector's members lying
      // one after another as plain floats, in the order x, y, z, w.
      return read_floats(v, dst ? &static_cast<Vec2*>(dst)->x : nullptr, 2, "[x, y]", field,
                         sink);
    case ValueKind::Vector3:
      return read_floats(v, dst ? &static_cast<Vec3*>(dst)->x : nullptr, 3, "[x, y, z]", field,
                         sink);
    case ValueKind::Vector4:
      return read_floats(v, dst ? &static_cast<Vec4*>(dst)->x : nullptr, 4, "[x, y, z, w]",
                         field, sink);
    case ValueKind::Rotation: {
      // The angles go into a local first, because the field holds a quaternion and cannot take
      // them one by one.
      Vec3 euler{0, 0, 0};
      read_floats(v, &euler.x, 3, "Euler angles [x, y, z] in degrees", field, sink);
      if (dst) *static_cast<Quat*>(dst) = quat_from_euler(euler);
      return;
    }
    case ValueKind::Rgba:
      return read_color(v, static_cast<Color*>(dst), field, sink);
    case ValueKind::Curve:
      return read_curve(v, static_cast<AnimationCurve*>(dst), field, sink);
    case ValueKind::List: {
      if (v.is_object()) return read_list_form(registry, type, v, dst, field, sink);
      if (!v.is_array())
        return sink.error(field, "expected an array, {\"repeat\": n, \"of\": value} or "
                                 "{\"refs\": \"<id pattern>\"}, got " + describe(v));
      // The list takes the array's length, so [] empties it and a shorter array drops the elements
      // at the end.
      if (dst) type.resize(dst, v.size());
      for (std::size_t i = 0; i < v.size(); ++i) {
        FieldScope scope(field, index_part(i));
        read_value(registry, *type.element, v[i], dst ? type.at(dst, i) : nullptr, field, sink);
      }
      return;
    }
    case ValueKind::Struct: {
      const StructInfo* info = registry.struct_of(*type.cpp_type);
      if (!info) return sink.error(field, "this row type is not registered");
      if (!v.is_object())
        return sink.error(field, "expected a " + info->name + " {...}, got " + describe(v));
      // Unknown keys are looked for separately, because the loop over the registered fields below
      // would never meet them.
      for (const auto& [key, item] : v.items()) {
        if (info->field(key)) continue;
        FieldScope scope(field, "." + key);
        std::vector<std::string_view> names;
        for (const FieldInfo& x : info->fields) names.push_back(x.name);
        sink.error(field, "unknown field of " + info->name + did_you_mean(key, names));
      }
      // Missing fields are reported only in a check. A caller that reads straight into an object
      // hears nothing about them.
      if (!dst) check_required(*info, v, field, sink);
      // In registration order, so a property's setter sees the fields before it.
      for (const FieldInfo& f : info->fields) {
        const auto it = v.find(f.name);
        // A field that the file leaves out keeps the value the object already has.
        if (it == v.end()) continue;
        FieldScope scope(field, "." + f.name);
        read_field(registry, f, *it, dst, field, sink);
      }
      return;
    }
    case ValueKind::ObjectRef:
    case ValueKind::ComponentRef:
      return read_ref(type, v, dst, field, sink);
    case ValueKind::Call:
      return read_call(type, v, dst, field, sink);
  }
}

OrderedJson write_value(const TypeRegistry& registry, const ValueType& type, const void* value,
                        const WriteRefs& refs) {
  // The accessors take non-const pointers; writing only reads through them.
  void* p = const_cast<void*>(value);
  switch (type.kind) {
    case ValueKind::Bool: return *static_cast<const bool*>(value);
    case ValueKind::Int: return type.get_int(value);
    case ValueKind::Float: return float_json(*static_cast<const float*>(value));
    case ValueKind::Double: {
      const double d = *static_cast<const double*>(value);
      // JSON cannot hold infinity or NaN, so such a value is written as null.
      return std::isfinite(d) ? OrderedJson(d) : OrderedJson(nullptr);
    }
    case ValueKind::String: return *static_cast<const std::string*>(value);
    case ValueKind::Enum: {
      const std::int64_t v = type.get_int(value);
      const EnumInfo* info = registry.enum_of(*type.cpp_type);
      const std::string* name = info ? info->name_of(v) : nullptr;
      // A value without a name, or of an enum that is not registered, is written as its number so
      // that it is not lost from the dump.
      return name ? OrderedJson(*name) : OrderedJson(v);
    }
    case ValueKind::Vector2: return floats_json(&static_cast<const Vec2*>(value)->x, 2);
    case ValueKind::Vector3: return floats_json(&static_cast<const Vec3*>(value)->x, 3);
    case ValueKind::Vector4: return floats_json(&static_cast<const Vec4*>(value)->x, 4);
    case ValueKind::Rotation: {
      const Vec3 e = euler_from_quat(*static_cast<const Quat*>(value));
      const float rounded[3] = {round_degrees(e.x), round_degrees(e.y), round_degrees(e.z)};
      return floats_json(rounded, 3);
    }
    case ValueKind::Rgba: {
      const Color& c = *static_cast<const Color*>(value);
      OrderedJson out = OrderedJson::object();
      out["r"] = float_json(c.r);
      out["g"] = float_json(c.g);
      out["b"] = float_json(c.b);
      out["a"] = float_json(c.a);
      return out;
    }
    case ValueKind::Curve: {
      OrderedJson keys = OrderedJson::array();
      for (const CurveKey& k : static_cast<const AnimationCurve*>(value)->keys) {
        OrderedJson key = OrderedJson::object();
        key["time"] = float_json(k.time);
        key["value"] = float_json(k.value);
        key["inTangent"] = float_json(k.in_tangent);
        key["outTangent"] = float_json(k.out_tangent);
        keys.push_back(std::move(key));
      }
      OrderedJson out = OrderedJson::object();
      out["keys"] = std::move(keys);
      return out;
    }
    case ValueKind::List: {
      OrderedJson out = OrderedJson::array();
      // The length is taken once before the loop. Each element goes through write_value again, so
      // lists of structs and of lists work the same way.
      for (std::size_t i = 0, n = type.size(value); i < n; ++i)
        out.push_back(write_value(registry, *type.element, type.at(p, i), refs));
      return out;
    }
    case ValueKind::Struct: {
      OrderedJson out = OrderedJson::object();
      // A struct that is not registered is written as {}.
      if (const StructInfo* info = registry.struct_of(*type.cpp_type))
        write_fields(registry, *info, p, refs, out);
      return out;
    }
    case ValueKind::ObjectRef:
    case ValueKind::ComponentRef:
      return refs.ref(type, resolve_slot(type.get_ref(value)));
    case ValueKind::Call: {
      // Bound to an object the dump names by id, or not at all.
      const auto& call = *static_cast<const BoundCall*>(value);
      // The target is written as if it were a plain object reference, and the call is added to
      // that result. If the answer is anything but an object with "ref", such as null or a
      // template, the whole call becomes null, since read_call accepts no other target.
      OrderedJson out = refs.ref(value_type_of<Ref<Object>>(), call.target.get());
      if (!call.bound() || !out.is_object() || !out.contains("ref")) return nullptr;
      out["call"] = call.call;
      return out;
    }
  }
  return nullptr;
}

void write_fields(const TypeRegistry& registry, const FieldList& fields, void* owner,
                  const WriteRefs& refs, OrderedJson& out) {
  for (const FieldInfo& f : fields.fields) {
    // A plain field is read in place. A property has no address, so its getter fills a temporary
    // made for the purpose, which lives until its value has been written.
    if (!f.is_property()) {
      out[f.name] = write_value(registry, *f.type, f.address(owner), refs);
      continue;
    }
    const std::shared_ptr<void> value = f.make();
    f.get(owner, value.get());
    out[f.name] = write_value(registry, *f.type, value.get(), refs);
  }
}

void read_field(const TypeRegistry& registry, const FieldInfo& f, const Json& value, void* owner,
                std::string& field, ReadSink& sink) {
  // The range comes first, so a number outside it reaches neither the member nor a setter; the
  // field keeps its value.
  if (f.range && !check_range(*f.range, value, field, sink)) return;
  // In a check there is no owner to get a property from, so the value is only checked against its
  // type.
  if (!owner || !f.is_property()) {
    read_value(registry, *f.type, value, owner ? f.address(owner) : nullptr, field, sink);
    return;
  }
  // Start from the current value, so a row read in part keeps the rest.
  const std::shared_ptr<void> v = f.make();
  f.get(owner, v.get());
  read_value(registry, *f.type, value, v.get(), field, sink);
  // The setter runs even when read_value has reported an error. For a refused scalar it is then
  // given the value the getter returned.
  f.set(owner, v.get());
}

// Finds the candidate with the fewest single-character inserts, deletes and replacements from
// name, or returns an empty string if none is near enough. On a tie the earlier candidate wins,
// because a later one must be strictly closer.
std::string closest(std::string_view name, const std::vector<std::string_view>& candidates) {
  auto distance = [](std::string_view a, std::string_view b) {
    // One row of the edit-distance table is enough: row[j] is the cost of turning the part of a
    // read so far into the first j characters of b. It starts as 0, 1, 2 and so on, the cost of
    // inserting them all.
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
      std::size_t diagonal = row[0];
      row[0] = i;
      for (std::size_t j = 1; j <= b.size(); ++j) {
        // row[j] is about to be overwritten, but the next column needs its old value as its
        // diagonal, so it is saved first.
        const std::size_t up = row[j];
        row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
        diagonal = up;
      }
    }
    return row[b.size()];
  };
  // Names far longer than any candidate are no typo; skip the quadratic work on them.
  if (name.size() > 64) return {};
  // Close enough to be a slip: at most three edits, and fewer than half of the candidate.
  std::string best;
  std::size_t best_distance = 4;
  for (std::string_view c : candidates) {
    const std::size_t d = distance(name, c);
    // "colr" is one edit from "color" and is suggested. "f" is one edit from "of" but is not: the
    // distance must be below the length of name, or nothing of what was typed need remain.
    if (d < best_distance && d * 2 <= c.size() && d < name.size()) {
      best_distance = d;
      best = std::string(c);
    }
  }
  return best;
}

// The result starts with a space and is empty without a match, so callers can append it to a
// message as it is.
std::string did_you_mean(std::string_view name, const std::vector<std::string_view>& candidates) {
  const std::string best = closest(name, candidates);
  return best.empty() ? std::string() : " (did you mean \"" + best + "\"?)";
}

// Looks only at what the JSON object holds, never at a C++ object, so a good default does not
// satisfy a required field. One field can be reported more than once: a required list with a
// minimum of 2 that is given as [] gets both errors.
void check_required(const FieldList& fields, const Json& object, std::string& field,
                    ReadSink& sink) {
  for (const FieldInfo& f : fields.fields) {
    if (f.expected) {
      const auto it = object.find(f.name);
      if (it == object.end() || (it->is_array() && it->empty())) {
        FieldScope scope(field, "." + f.name);
        sink.warning(field, "empty: the configured values stay in force");
      }
    }
    // A list that is absent is not too short; whether it may be absent is up to the required flag.
    if (f.min_entries > 0) {
      const auto it = object.find(f.name);
      if (it != object.end() && it->is_array() && it->size() < f.min_entries) {
        FieldScope scope(field, "." + f.name);
        sink.error(field, "has " + std::to_string(it->size()) + " entries: this list needs at least " +
                              std::to_string(f.min_entries));
      }
    }
    if (!f.required) continue;
    const auto it = object.find(f.name);
    // The order matters: the first test keeps the later ones from reading through an end iterator.
    const char* problem = it == object.end()       ? "missing: this field is required"
                          : it->is_null()           ? "null: this field must name something"
                          : it->is_array() && it->empty() ? "empty: this list needs at least one entry"
                                                          : nullptr;
    if (!problem) continue;
    FieldScope scope(field, "." + f.name);
    sink.error(field, problem);
  }
}


// Limits products of fields that are each within their own range but too large together. For a
// limit of 10000, fields of 100 and 200 give 20000 and are reported.
void check_products(const TypeInfo& type, const Json& object, std::string& field, ReadSink& sink) {
  // A field the file leaves out still counts, with the value it has in the type's prototype, so
  // raising just one factor can pass the limit.
  void* defaults = type.self(*type.prototype);
  for (const ProductLimit& limit : type.product_limits) {
    double product = 1;
    std::string names;
    for (const std::string& name : limit.fields) {
      // Dereferenced without a test, so a product limit may name only fields that are registered
      // on the type.
      const FieldInfo& f = *type.field(name);
      const auto it = object.find(name);
      double n = 0;
      if (it != object.end()) {
        // A wrong type or a number out of the field's range is refused on its own already.
        if (!it->is_number()) return;
        n = it->get<double>();
        if (f.range && !(n >= f.range->min && n <= f.range->max)) return;
      } else if (f.type->kind == ValueKind::Int) {
        n = static_cast<double>(f.type->get_int(f.address(defaults)));
      } else if (f.type->kind == ValueKind::Float) {
        n = *static_cast<const float*>(f.address(defaults));
      }
      product *= n;
      names += (names.empty() ? "" : " × ") + name;
    }
    // A product equal to the limit is allowed.
    if (product <= limit.max) continue;
    sink.error(field, names + " is " + number_text(product) + " " + limit.what +
                          ", more than the " + number_text(limit.max) + " the loader allows");
  }
}

}  // namespace platform::data_detail
