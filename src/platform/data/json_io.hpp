#pragma once
// Inside the data module only: JSON text in and out, and field values read from and written to
// JSON through their ValueType. Nothing outside src/platform/data includes this (it brings in the
// JSON library).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/data/type_registry.hpp"
#include "platform/data/value_type.hpp"

namespace platform::data_detail {

using Json = nlohmann::json;          // read: keys sorted, lookups cheap on any size
using OrderedJson = nlohmann::ordered_json;  // written: keys in the order a designer expects

// The most copies one "repeat" makes, of an object or of a list's value.
inline constexpr int kMaxRepeat = 1000;

struct TextLimits {
  int max_depth = 64;           // nested arrays and objects in one file
  std::size_t max_keys = 1024;  // keys in one JSON object
};

// Parses `text` into `out`. Returns an empty string on success, else one message that names the
// line and column: malformed JSON, nesting deeper than the limit, a key given twice in one
// object, a number no float can hold.
[[nodiscard]] std::string parse_json(std::string_view text, const TextLimits& limits, Json& out);

// A short picture of a value for "got ..." in messages: "yes" (quoted), 3.5, an array, null.
[[nodiscard]] std::string describe(const Json& value);

// A float as JSON with the shortest digits that read back as the same float (0.1, not
// 0.10000000149011612).
[[nodiscard]] OrderedJson float_json(float value);

// What a ref value in a file names.
struct RefTarget {
  bool is_template = false;  // {"template": name} rather than {"ref": id}
  std::string key;           // the id or the template name
  std::string call;          // a bound call: the operation it names
};

// Receives what a read finds: errors, and the refs (which are resolved once every object exists).
class ReadSink {
 public:
  virtual ~ReadSink() = default;
  // `field` is the path below the component ("GameManager.StartScreen.About").
  virtual void error(const std::string& field, std::string message) = 0;
  // Something that loads but is likely a mistake; the default drops it.
  virtual void warning(const std::string& /*field*/, std::string /*message*/) {}
  // A ref to check (dst is null) or to fill once the objects exist. A bound call comes here too,
  // with its operation in `target.call` (and already written into dst).
  virtual void ref(const ValueType& type, RefTarget target, void* dst,
                   const std::string& field) = 0;
  // The ids a list of refs {"refs": "link-{i}"} names: every copy the repeat with that id
  // pattern made, in order. Empty (with an error reported) when it names nothing.
  virtual std::vector<std::string> numbered(const std::string& pattern,
                                            const std::string& field) {
    error(field, "a list of refs \"" + pattern + "\" cannot be read here");
    return {};
  }
};

// Reads `value` as `type` into `dst`; with a null `dst` it only checks. `field` is the path so
// far; it is extended while reading below it and restored before returning.
void read_value(const TypeRegistry& registry, const ValueType& type, const Json& value, void* dst,
                std::string& field, ReadSink& sink);

// Reads one field of `owner` (a component's own type or a row; null: check only), through its
// setter when it is a property.
void read_field(const TypeRegistry& registry, const FieldInfo& f, const Json& value, void* owner,
                std::string& field, ReadSink& sink);

// Reports each required field of `fields` that `object` (a component's or row's JSON) lacks,
// gives as an empty list or leaves null.
void check_required(const FieldList& fields, const Json& object, std::string& field,
                    ReadSink& sink);

// Reports each product limit of `type` that `object` (a component's JSON) goes over.
void check_products(const TypeInfo& type, const Json& object, std::string& field, ReadSink& sink);

// Names a ref target in the dump: an object id, a template name, or none (null).
class WriteRefs {
 public:
  virtual ~WriteRefs() = default;
  // The target is an Object for an ObjectRef and a Component for a ComponentRef.
  [[nodiscard]] virtual OrderedJson ref(const ValueType& type, Tracked* target) const = 0;
};

[[nodiscard]] OrderedJson write_value(const TypeRegistry& registry, const ValueType& type,
                                      const void* value, const WriteRefs& refs);

// The fields of a registered component or row as one JSON object, in registration order.
void write_fields(const TypeRegistry& registry, const FieldList& fields, void* owner,
                  const WriteRefs& refs, OrderedJson& out);

// The closest of `candidates` to `name` when it is close enough to be a typo, else empty.
[[nodiscard]] std::string closest(std::string_view name,
                                  const std::vector<std::string_view>& candidates);
// ` (did you mean "X"?)` or nothing.
[[nodiscard]] std::string did_you_mean(std::string_view name,
                                       const std::vector<std::string_view>& candidates);

}  // namespace platform::data_detail
