// A template copy keeps every registered field of every registered type: each field is given a
// value unlike its default through the registry, the tree is copied as Scene::instantiate copies
// it, and the dumps of the original and the copy are compared field by field.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <utility>

#include "game_types.hpp"
#include "platform/data/data_fixture.hpp"

namespace burrow_test {
namespace {

using platform::Component;
using platform::FieldInfo;
using platform::Object;
using platform::TypeInfo;
using platform::ValueKind;
using platform::ValueType;

// Fields a copy resets on purpose: the copy reads as the type's default there.
const std::set<std::pair<std::string, std::string>> kResetByCopy = {
    {"DestructibleBlock", "meshRenderer"},  // each block makes its own renderer
    {"DestructibleBlock", "MC"},            // and finds its own hull at start
};

// Gives one value of any registered kind a value unlike the one it holds. Ref targets are
// parts of `target`, inside the copied tree, so the copy must point at its own copy of them.
class Varier {
 public:
  Varier(const platform::TypeRegistry& registry, Object& target)
      : registry_(registry), target_(target) {}

  void vary(const ValueType& type, void* value) {
    switch (type.kind) {
      case ValueKind::Bool: {
        auto& b = *static_cast<bool*>(value);
        b = !b;
        return;
      }
      case ValueKind::Int: {
        const std::int64_t v = type.get_int(value);
        type.set_int(value, v + 3 <= type.max ? v + 3 : v - 3);
        return;
      }
      case ValueKind::Enum: {
        const platform::EnumInfo* e = registry_.enum_of(*type.cpp_type);
        ASSERT_NE(e, nullptr);
        const std::int64_t v = type.get_int(value);
        for (const auto& [name, n] : e->values)
          if (n != v) {
            type.set_int(value, n);
            return;
          }
        ADD_FAILURE() << "enum " << e->name << " has one value: nothing to vary";
        return;
      }
      // Within 0..1, which every clamped property accepts.
      case ValueKind::Float: {
        auto& f = *static_cast<float*>(value);
        f = f == 0.375f ? 0.625f : 0.375f;
        return;
      }
      case ValueKind::Double: {
        auto& d = *static_cast<double*>(value);
        d = d == 0.375 ? 0.625 : 0.375;
        return;
      }
      case ValueKind::String: *static_cast<std::string*>(value) += "~varied"; return;
      case ValueKind::Vector2:
        *static_cast<platform::Vec2*>(value) += platform::Vec2(1.5f, -2.5f);
        return;
      case ValueKind::Vector3:
        *static_cast<platform::Vec3*>(value) += platform::Vec3(1.5f, -2.5f, 3.25f);
        return;
      case ValueKind::Vector4:
        *static_cast<platform::Vec4*>(value) += platform::Vec4(1.5f, -2.5f, 3.25f, 0.5f);
        return;
      case ValueKind::Rotation: {
        auto& q = *static_cast<platform::Quat*>(value);
        q = glm::normalize(q * glm::angleAxis(0.7f, glm::normalize(platform::Vec3(1, 2, 3))));
        return;
      }
      case ValueKind::Rgba: {
        auto& c = *static_cast<platform::Color*>(value);
        c = {c.r * 0.5f + 0.125f, c.g * 0.25f, c.b * 0.5f + 0.25f, c.a * 0.5f + 0.0625f};
        return;
      }
      case ValueKind::Curve:
        static_cast<platform::AnimationCurve*>(value)->keys.push_back({2.5f, 0.75f, 0.5f, -0.5f});
        return;
      case ValueKind::List: {
        const std::size_t n = type.size(value) + 2;
        type.resize(value, n);
        for (std::size_t i = 0; i < n; ++i) vary(*type.element, type.at(value, i));
        return;
      }
      case ValueKind::Struct: {
        const platform::StructInfo* s = registry_.struct_of(*type.cpp_type);
        ASSERT_NE(s, nullptr);
        for (const FieldInfo& f : s->fields) vary_field(f, value);
        return;
      }
      case ValueKind::ObjectRef: type.set_ref(value, &target_); return;
      case ValueKind::Call:
        type.set_ref(value, &target_);
        static_cast<platform::BoundCall*>(value)->call += "Varied";
        return;
      case ValueKind::ComponentRef: type.set_ref(value, ref_target(type)); return;
    }
  }

  // False when part of the field is a ref to a type nothing registered can be (a ref to a
  // behaviour the game does not have yet): no file can fill that part either.
  bool vary_field(const FieldInfo& f, void* owner) {
    SCOPED_TRACE(f.name);
    no_target_ = false;
    if (!f.is_property()) {
      vary(*f.type, f.address(owner));
      return !no_target_;
    }
    const std::shared_ptr<void> v = f.make();
    f.get(owner, v.get());
    vary(*f.type, v.get());
    f.set(owner, v.get());
    return !no_target_;
  }

 private:
  // A component on the target object a ref of this type may aim at, added when there is none.
  Component* ref_target(const ValueType& type) {
    auto fits = [&](const Component& c) {
      if (type.is_target) return type.is_target(c);
      const TypeInfo* t = registry_.type_of(c);
      return t && t->name == type.target_name;
    };
    for (const auto& c : target_.components())
      if (fits(*c)) return c.get();
    for (const auto& t : registry_.types())
      if (fits(*t->prototype)) return &t->add(target_, [](Component&) {});
    no_target_ = true;
    return nullptr;
  }

  const platform::TypeRegistry& registry_;
  Object& target_;
  bool no_target_ = false;
};

// The component entry of the dumped tree's "Subject" child.
nlohmann::json subject_entry(const std::string& dump) {
  const nlohmann::json doc = nlohmann::json::parse(dump);
  for (const auto& child : doc["template"]["children"])
    if (child["name"] == "Subject") return child["components"].at(0);
  return nullptr;
}

// Every type the program registers: the engine's and the game's.
class TemplateCopy : public burrow_test::DataTest {
 protected:
  TemplateCopy() : DataTest(&burrow::register_game_types) {}
};

TEST_F(TemplateCopy, KeepsEveryRegisteredFieldOfEveryType) {
  for (const char* name :
       {"Collider", "MeshRenderer", "NavAgent", "LevelManager", "DestructibleBlock"})
    ASSERT_NE(registry().find(name), nullptr) << "the engine's and the game's types are registered";
  for (const auto& type : registry().types()) {
    const TypeInfo& t = *type;
    SCOPED_TRACE(t.name);
    Object& root = scene().create_template("Root");
    Object& subject = scene().create_template("Subject", &root);
    Object& target = scene().create_template("Target", &root);
    Component& c = t.add(subject, [](Component&) {});
    const nlohmann::json defaults = subject_entry(platform::dump_template(root, registry()));

    Varier varier(registry(), target);
    void* self = t.self(c);
    std::set<std::string> unfillable;
    for (const FieldInfo& f : t.fields)
      if (!varier.vary_field(f, self)) unfillable.insert(f.name);
    c.set_enabled(false);

    // A copy under a template stays asleep: what it holds is what the copy made, untouched by
    // awake or start.
    Object& holder = scene().create_template("Holder");
    Object& copy = scene().instantiate(root, holder);
    const nlohmann::json original = subject_entry(platform::dump_template(root, registry()));
    const nlohmann::json copied = subject_entry(platform::dump_template(copy, registry()));
    ASSERT_TRUE(original.is_object() && copied.is_object());
    EXPECT_EQ(copied.value("enabled", true), false) << "the enabled flag";

    for (const FieldInfo& f : t.fields) {
      SCOPED_TRACE(f.name);
      ASSERT_TRUE(original.contains(f.name)) << "the dump writes every registered field";
      const nlohmann::json fresh = defaults.value(f.name, nlohmann::json());
      if (unfillable.count(f.name) && original[f.name] == fresh) continue;
      EXPECT_NE(original[f.name], fresh) << "the field took a value unlike its default";
      if (kResetByCopy.count({t.name, f.name})) {
        EXPECT_EQ(copied.value(f.name, nlohmann::json()), fresh)
            << "a copy starts this field afresh";
      } else {
        EXPECT_EQ(copied.value(f.name, nlohmann::json()), original[f.name])
            << t.name << "." << f.name << " was not copied";
      }
    }
    scene().destroy(root);
    scene().destroy(holder);
    frames(1);
  }
}

}  // namespace
}  // namespace burrow_test
