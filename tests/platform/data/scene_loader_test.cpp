/*
 * Tests the path from JSON text to live objects: parsing, building objects, filling fields,
 * resolving refs and templates, then waking. A load is all or nothing, so the failure tests check
 * both the exact error lines and that no object was left behind. The tables of bad input fix the
 * wording, the place named and the order of errors, so a change to a loader message has to be made
 * here too. Later tests cover templates, which Resources loads once by name and shares, and how
 * copies of them treat their refs. The last two check resource names and component type names.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data_fixture.hpp"

using namespace platform;
using burrow_test::Mood;
using burrow_test::Other;
using burrow_test::Probe;
using ::testing::ElementsAre;

namespace {

class SceneLoader : public burrow_test::DataTest {};

// Holder refers to the object "o", which comes later in the file, so refs can be resolved only
// after the objects exist. Probe::awake records the count and target it saw, which lets the end of
// this test prove that waking comes after both steps.
TEST_F(SceneLoader, FillsEveryKindOfFieldBeforeAwake) {
  const LoadResult r = load(R"({"objects": [
    {"id": "p", "name": "Holder", "tag": "Player", "layer": 3, "position": [1, 2, 3],
     "rotation": [0, 90, 0], "scale": [2, 2, 2],
     "components": [{"type": "Probe",
       "flag": true, "count": -7, "small": 300, "speed": 0.25, "precise": 1e100,
       "label": "ant", "mood": "Angry",
       "v2": [1, 2], "v3": [1, 2, 3], "v4": [1, 2, 3, 4], "turn": [0, 0, 90],
       "tint": {"r": 0.5, "g": 0.25, "b": 0, "a": 1},
       "curve": {"keys": [{"time": 0, "value": 0, "outTangent": 2}, {"time": 1, "value": 1}]},
       "numbers": [1, 2, 3],
       "rows": [{"About": "first", "afterLevelIndex": 2, "Target": {"ref": "o"}}, {"About": "second"}],
       "single": {"Target": {"ref": "p"}},
       "target": {"ref": "o"}, "other": {"ref": "o"}, "targets": [{"ref": "o"}, null, {"ref": "p"}]}]},
    {"id": "o", "name": "Other", "components": [{"type": "Other", "value": 9}]}
  ]})");
  ASSERT_TRUE(r.ok()) << r.error_text();
  ASSERT_EQ(r.roots.size(), 2u);
  Object& holder = *r.roots[0];
  Object& other = *r.roots[1];
  EXPECT_EQ(holder.tag, "Player");
  EXPECT_EQ(holder.layer, 3);
  EXPECT_EQ(holder.local_position(), Vec3(1, 2, 3));
  // The file gives Euler angles in degrees. They pass through a quaternion and back, hence the
  // tolerance.
  EXPECT_NEAR(holder.local_euler_angles().y, 90.0f, 1e-3f);
  EXPECT_EQ(holder.local_scale(), Vec3(2, 2, 2));

  const Probe& p = *holder.get_component<Probe>();
  EXPECT_TRUE(p.flag);
  EXPECT_EQ(p.count, -7);
  EXPECT_EQ(p.small, 300);
  EXPECT_FLOAT_EQ(p.speed, 0.25f);
  // 1e100 is far outside the range of a float, so this fails if the value passes through one on
  // its way to the double.
  EXPECT_DOUBLE_EQ(p.precise, 1e100);
  EXPECT_EQ(p.label, "ant");
  EXPECT_EQ(p.mood, Mood::Angry);
  EXPECT_EQ(p.v2, Vec2(1, 2));
  EXPECT_EQ(p.v3, Vec3(1, 2, 3));
  EXPECT_EQ(p.v4, Vec4(1, 2, 3, 4));
  EXPECT_NEAR(euler_from_quat(p.turn).z, 90.0f, 1e-3f);
  EXPECT_EQ(p.tint, (Color{0.5f, 0.25f, 0, 1}));
  ASSERT_EQ(p.curve.keys.size(), 2u);
  EXPECT_FLOAT_EQ(p.curve.keys[0].out_tangent, 2.0f);
  EXPECT_FLOAT_EQ(p.curve.keys[1].value, 1.0f);
  EXPECT_THAT(p.numbers, ElementsAre(1, 2, 3));
  ASSERT_EQ(p.rows.size(), 2u);
  EXPECT_EQ(p.rows[0].About, "first");
  EXPECT_EQ(p.rows[0].afterLevelIndex, 2);
  EXPECT_EQ(p.rows[0].Target.get(), &other) << "a ref inside a row of a table";
  EXPECT_EQ(p.rows[1].About, "second");
  // The second row has no Target key, so the ref keeps its default state. The null entry in
  // targets below is the written-out form of no object.
  EXPECT_TRUE(p.rows[1].Target.unset());
  EXPECT_EQ(p.single.Target.get(), &holder) << "a ref to the object itself";
  EXPECT_EQ(p.target.get(), &other);
  // The file gives the same {"ref": "o"} for target and other. The type of the field decides
  // whether it becomes the object or its Other component.
  EXPECT_EQ(p.other.get(), other.get_component<Other>()) << "a component ref finds the component";
  ASSERT_EQ(p.targets.size(), 3u);
  EXPECT_EQ(p.targets[0].get(), &other);
  // A null in a list keeps its place as an empty ref, so the entry after it stays at index 2.
  EXPECT_FALSE(p.targets[1]);
  EXPECT_EQ(p.targets[2].get(), &holder);

  // Exactly one awake: waking early and again after the refs were set would give 2.
  EXPECT_EQ(p.awakes, 1);
  EXPECT_EQ(p.count_at_awake, -7) << "fields are in place before awake";
  EXPECT_TRUE(p.target_at_awake) << "refs are resolved before awake";
}

TEST_F(SceneLoader, AcceptsTheOtherSpellingsOfValues) {
  const LoadResult r = load_components(
      R"({"type": "Probe", "mood": 1, "count": 4.0, "tint": [1, 0, 0], "speed": 3},
         {"type": "Other", "enabled": false})");
  ASSERT_TRUE(r.ok()) << r.error_text();
  const Probe& p = *r.roots[0]->get_component<Probe>();
  EXPECT_EQ(p.mood, Mood::Busy) << "an enum by its number";
  EXPECT_EQ(p.count, 4) << "a whole number written with a fraction part";
  EXPECT_EQ(p.tint, (Color{1, 0, 0, 1})) << "a colour as [r, g, b], alpha 1";
  EXPECT_FALSE(r.roots[0]->get_component<Other>()->enabled());
}

TEST_F(SceneLoader, InactiveObjectsAndDisabledComponentsDoNotWake) {
  const LoadResult r = load(R"({"objects": [
    {"name": "Off", "active": false, "components": [{"type": "Probe"}],
     "children": [{"name": "Below", "components": [{"type": "Probe"}]}]},
    {"name": "On", "survivesLoads": true, "components": [{"type": "Probe", "enabled": false}]}]})");
  ASSERT_TRUE(r.ok()) << r.error_text();
  Object& off = *r.roots[0];
  EXPECT_FALSE(off.active_self());
  EXPECT_EQ(off.get_component<Probe>()->awakes, 0);
  // Below is not inactive itself; it stays asleep because its parent is.
  EXPECT_EQ(off.child(0)->get_component<Probe>()->awakes, 0);
  // Activating the parent wakes the whole branch, the child included, and each component wakes
  // once.
  off.set_active(true);
  EXPECT_EQ(off.get_component<Probe>()->awakes, 1);
  EXPECT_EQ(off.child(0)->get_component<Probe>()->awakes, 1);
  EXPECT_TRUE(r.roots[1]->survives_loads);
  EXPECT_FALSE(r.roots[1]->get_component<Probe>()->enabled());
}

// One bad thing per file; the error names the file, the object path, the field and what was
// expected, and nothing of the file is made.
struct BadCase {
  // Shown by SCOPED_TRACE when a case fails, since the cases share one loop.
  const char* what;
  // The test wraps this in {"objects": ...}, so it holds the array with its brackets.
  const char* objects;  // the "objects" array
  // The complete line, compared for equality, file name and object path included.
  const char* error;    // the one error line expected
};

// An object is named by its path from the root, as in L/Cell 3, or by its index when it has no
// name, as in #1. A component of unknown type is named by its index, since there is no type to
// print. BURROW_TEST_DATA is a string literal that the compiler joins to its neighbours, so those
// messages contain the full path on disk. A file of the wrong kind used as a template is reported
// under its own path, not under bad.json.
const BadCase kBadCases[] = {
    {"unknown type", R"([{"name": "A", "components": [{"type": "Probee"}]}])",
     R"(bad.json: A: components[0]: unknown component type "Probee" (did you mean "Probe"?))"},
    {"unknown field", R"([{"name": "A", "components": [{"type": "Probe", "cuont": 1}]}])",
     R"(bad.json: A: Probe.cuont: unknown field of Probe (did you mean "count"?))"},
    {"wrong type", R"([{"name": "L", "children": [{"name": "Cell 3", "components": [{"type": "Probe", "flag": "yes"}]}]}])",
     R"(bad.json: L/Cell 3: Probe.flag: expected true or false, got "yes")"},
    {"dangling ref", R"([{"name": "A", "components": [{"type": "Probe", "target": {"ref": "nope"}}]}])",
     R"(bad.json: A: Probe.target: no object with id "nope" in this file)"},
    {"ref to an object without the component", R"([{"id": "b", "name": "B"}, {"name": "A", "components": [{"type": "Probe", "other": {"ref": "b"}}]}])",
     R"(bad.json: A: Probe.other: the object B (id "b") has no Other component)"},
    {"duplicate id", R"([{"id": "x", "name": "A"}, {"name": "P", "children": [{"id": "x", "name": "B"}]}])",
     R"(bad.json: P/B: id: the id "x" is used twice in this file (first by A))"},
    {"missing template", R"([{"name": "A", "components": [{"type": "Probe", "target": {"template": "T/Nothing"}}]}])",
     R"(bad.json: A: Probe.target: no template "T/Nothing": )" BURROW_TEST_DATA
     R"(/assets/T/Nothing.json does not exist)"},
    {"name leaving assets", R"([{"name": "A", "components": [{"type": "Probe", "target": {"template": "T/../../secret"}}]}])",
     R"(bad.json: A: Probe.target: the template name "T/../../secret" would leave the assets folder (".."))"},
    {"absolute name", R"([{"name": "A", "components": [{"type": "Probe", "target": {"template": "/etc/passwd"}}]}])",
     R"(bad.json: A: Probe.target: the template name "/etc/passwd" is absolute: names are relative to the assets folder)"},
    {"backslash in a name", R"([{"name": "A", "components": [{"type": "Probe", "target": {"template": "T\\Ant"}}]}])",
     R"(bad.json: A: Probe.target: the template name "T\Ant" contains a backslash: use '/' between folders)"},
    {"template without the component", R"([{"name": "A", "components": [{"type": "Probe", "other": {"template": "T/Cube"}}]}])",
     R"(bad.json: A: Probe.other: the template "T/Cube" has no Other component on its root object)"},
    {"a scene used as a template", R"([{"name": "A", "components": [{"type": "Probe", "target": {"template": "T/NotATemplate"}}]}])",
     BURROW_TEST_DATA R"(/assets/T/NotATemplate.json: expected a template file {"template": {...}}, found a scene)"},
    {"int too large", R"([{"name": "A", "components": [{"type": "Probe", "count": 3000000000}]}])",
     R"(bad.json: A: Probe.count: expected a whole number from -2147483648 to 2147483647, got 3000000000)"},
    {"short too large", R"([{"name": "A", "components": [{"type": "Probe", "small": 40000}]}])",
     R"(bad.json: A: Probe.small: expected a whole number from -32768 to 32767, got 40000)"},
    {"float too large", R"([{"name": "A", "components": [{"type": "Probe", "speed": 1e300}]}])",
     R"(bad.json: A: Probe.speed: the number 1e+300 is too large for a float)"},
    {"enum name", R"([{"name": "A", "components": [{"type": "Probe", "mood": "Angri"}]}])",
     R"(bad.json: A: Probe.mood: expected a Mood: one of Calm, Busy, Angry (or 0, 1, 5), got "Angri" (did you mean "Angry"?))"},
    {"enum number", R"([{"name": "A", "components": [{"type": "Probe", "mood": 2}]}])",
     R"(bad.json: A: Probe.mood: expected a Mood: one of Calm, Busy, Angry (or 0, 1, 5), got 2)"},
    {"vector length", R"([{"name": "A", "position": [1, 2]}])",
     R"(bad.json: A: position: expected [x, y, z], got an array)"},
    {"row field", R"([{"name": "A", "components": [{"type": "Probe", "rows": [{}, {"About": 5}]}]}])",
     R"(bad.json: A: Probe.rows[1].About: expected a string, got 5)"},
    {"ref shape", R"([{"name": "A", "components": [{"type": "Probe", "target": "a"}]}])",
     R"(bad.json: A: Probe.target: expected {"ref": "<object id>"}, {"template": "<name>"} or null, got "a")"},
    {"unknown tag", R"([{"name": "A", "tag": "Playr"}])",
     R"(bad.json: A: tag: unknown tag "Playr" (use "Untagged" or a game tag))"},
    {"layer out of range", R"([{"name": "A", "layer": 32}])",
     R"(bad.json: A: layer: expected a whole number from 0 to 31, got 32)"},
    {"unknown object key", R"([{"name": "A", "childs": []}])",
     R"(bad.json: A: childs: unknown object key (did you mean "children"?))"},
    {"no name", R"([{"name": "A"}, {"id": "n"}])", R"(bad.json: #1: name: every object needs a name)"},
    {"curve out of order", R"([{"name": "A", "components": [{"type": "Probe", "curve": {"keys": [{"time": 1}, {"time": 0}]}}]}])",
     R"(bad.json: A: Probe.curve.keys[1]: keys must be in time order: this one comes before the one above it)"},
};

TEST_F(SceneLoader, EachErrorNamesItsPlaceAndNothingIsMade) {
  for (const BadCase& c : kBadCases) {
    SCOPED_TRACE(c.what);
    // Compared with the count afterwards. live_objects leaves templates out, so a template that a
    // case brings in does not disturb the comparison.
    const std::size_t before = live_objects();
    const LoadResult r = load(std::string(R"({"objects": )") + c.objects + "}", "bad.json");
    // ElementsAre with one entry also fails on extra lines, so one mistake must not set off
    // follow-up errors.
    EXPECT_THAT(error_lines(r), ElementsAre(c.error));
    EXPECT_TRUE(r.roots.empty());
    EXPECT_EQ(live_objects(), before);
  }
}

// The order is by stage, not by place in the file. Unknown component types and bad object keys
// come first for the whole file, then bad field values, so B's layer is listed before A's count
// although A stands first. Within a stage the file's order holds. The loader goes on after an
// error, so one load shows them all.
TEST_F(SceneLoader, ReportsEveryErrorOfAFileInOrder) {
  const LoadResult r = load(R"({"objects": [
    {"name": "A", "components": [{"type": "Probe", "count": "many"}, {"type": "Nope"}]},
    {"name": "B", "layer": -1, "children": [{"name": "C", "components": [{"type": "Other", "value": []}]}]},
    {"name": "D", "components": [{"type": "Probe", "speed": 1}]}]})",
                            "many.json");
  EXPECT_THAT(error_lines(r),
              ElementsAre(R"(many.json: A: components[1]: unknown component type "Nope")",
                          "many.json: B: layer: expected a whole number from 0 to 31, got -1",
                          R"(many.json: A: Probe.count: expected a whole number from -2147483648 to 2147483647, got "many")",
                          "many.json: B/C: Other.value: expected a whole number from -2147483648 to 2147483647, got an empty array"));
  EXPECT_EQ(live_objects(), 0u) << "the good object D is not made either";
  EXPECT_EQ(scene().find_object_of_type<Probe>(), nullptr);
}

// Each of the 250 objects has one error, a layer above 31. The list keeps max_errors of them and
// adds one closing entry with the number left out: 250 - 200 = 50. A different limit changes that
// number in the expected text.
TEST_F(SceneLoader, CapsTheErrorListWithACount) {
  std::string objects;
  for (int i = 0; i < 250; ++i)
    objects += std::string(i ? "," : "") + R"({"name": "O)" + std::to_string(i) + R"(", "layer": 99})";
  const LoadResult r = load(R"({"objects": [)" + objects + "]}", "big.json");
  ASSERT_EQ(r.errors.size(), resources().limits.max_errors + 1);
  EXPECT_EQ(r.errors.back().text(), "big.json: and 50 more errors");
}

struct MalformedCase {
  const char* what;
  // The whole file text, not just the objects array, since some cases break the outer shape. It is
  // a std::string because the deep case is built at run time.
  std::string text;
  const char* error;
};

TEST_F(SceneLoader, MalformedFilesSayWhereAndNothingIsMade) {
  // Lines and columns count from 1 and point at the first character that cannot be accepted, or
  // just past the end of text that stops too soon. In the deep case 12 characters come before the
  // first bracket and the outer object is level 1, so the 64th '[' opens level 65, at column 12 +
  // 64 = 76. Valid JSON of the wrong shape has no position; its message says which two shapes are
  // accepted.
  const MalformedCase cases[] = {
      {"syntax", "{\"objects\": [\n  {\"name\": \"A\",}\n]}",
       "m.json: malformed JSON at line 2, column 16: syntax error while parsing object key - "
       "unexpected '}'; expected string literal"},
      {"unterminated", "{\"objects\": [", "m.json: malformed JSON at line 1, column 14: syntax error "
                                           "while parsing value - unexpected end of input; "
                                           "expected '[', '{', or a literal"},
      {"key twice", "{\"objects\": [\n{\"name\": \"A\", \"name\": \"B\"}]}",
       "m.json: malformed JSON at line 2, column 15: the key \"name\" appears twice in one object"},
      {"deep", "{\"objects\": " + std::string(70, '[') + std::string(70, ']') + "}",
       "m.json: malformed JSON at line 1, column 76: nested deeper than 64 levels of arrays and "
       "objects"},
      {"huge number", "{\"objects\": [{\"name\": \"A\", \"layer\": 1e999}]}",
       "m.json: malformed JSON at line 1, column 37: the number 1e999 is too large for any field"},
      {"not an object", "[1, 2]",
       "m.json: expected {\"objects\": [...]} (a scene) or {\"template\": {...}} (a template), got "
       "an array"},
      {"a bare object", R"({"name": "A", "components": []})",
       "m.json: expected {\"objects\": [...]} (a scene) or {\"template\": {...}} (a template)"},
      {"a stray key", R"({"objects": [], "version": 2})",
       "m.json: version: unknown key; expected {\"objects\": [...]} (a scene) or {\"template\": "
       "{...}} (a template)"},
      {"both kinds", R"({"objects": [], "template": {"name": "T"}})",
       "m.json: expected {\"objects\": [...]} (a scene) or {\"template\": {...}} (a template)"},
      {"empty", "", "m.json: malformed JSON at line 1, column 1: syntax error while parsing value "
                    "- unexpected end of input; expected '[', '{', or a literal"},
  };
  for (const MalformedCase& c : cases) {
    SCOPED_TRACE(c.what);
    const LoadResult r = load(c.text, "m.json");
    EXPECT_THAT(error_lines(r), ElementsAre(c.error));
    EXPECT_EQ(live_objects(), 0u);
  }
}

// Both objects name T/Cube and must get the same pointer, within one load and across loads. A
// change made to a template through one ref is therefore seen through the others.
TEST_F(SceneLoader, TemplatesLoadOnceAndAreShared) {
  const LoadResult r = load(R"({"objects": [
    {"name": "A", "components": [{"type": "Probe", "target": {"template": "T/Cube"}}]},
    {"name": "B", "components": [{"type": "Probe", "target": {"template": "T/Cube"}}]}]})");
  ASSERT_TRUE(r.ok()) << r.error_text();
  Object* a = r.roots[0]->get_component<Probe>()->target.get();
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->is_template());
  EXPECT_EQ(a->name, "Cube");
  EXPECT_EQ(r.roots[1]->get_component<Probe>()->target.get(), a);
  EXPECT_EQ(resources().load("T/Cube"), a) << "a name asked for again is the same template";
  // The object is called Cube, but the resource name keeps its folder. Dumps need that longer name
  // to write the ref.
  EXPECT_EQ(resources().name_of(*a), "T/Cube");
  EXPECT_EQ(scene().find("Cube"), nullptr) << "templates are never found";

  const LoadResult again = load(R"({"objects": [{"name": "C", "components": [{"type": "Probe", "target": {"template": "T/Cube"}}]}]})");
  ASSERT_TRUE(again.ok()) << again.error_text();
  EXPECT_EQ(again.roots[0]->get_component<Probe>()->target.get(), a) << "shared by later loads";
}

// A copy has to be self-contained. Refs to objects inside the copied tree, the root included, move
// to their counterparts in the copy; refs that lead out of it, to another template or to a scene
// object, keep their target.
TEST_F(SceneLoader, RefsResolveInsideTemplatesAndCopiesPointIntoThemselves) {
  Object* ant = resources().load("T/Ant");
  ASSERT_NE(ant, nullptr);
  ASSERT_TRUE(ant->is_template());
  Object* leg = ant->find_child("Leg");
  ASSERT_NE(leg, nullptr);
  const Probe& tp = *ant->get_component<Probe>();
  EXPECT_EQ(tp.target.get(), leg);
  EXPECT_EQ(tp.other.get(), leg->get_component<Other>());
  EXPECT_EQ(tp.targets[0].get(), ant);
  Object* cube = tp.targets[1].get();
  ASSERT_NE(cube, nullptr);
  EXPECT_EQ(resources().name_of(*cube), "T/Cube");
  EXPECT_EQ(tp.awakes, 0) << "template components stay asleep";

  // A ref set on the template to a scene object stays on that object in every copy.
  Object& nest = scene().create_object("Nest");
  // This changes the shared template itself, and it must happen before instantiate so that the
  // copy picks the ref up.
  ant->get_component<Probe>()->single.Target = &nest;

  Object& copy = scene().instantiate(*ant, nest);
  EXPECT_EQ(copy.parent(), &nest);
  Object* copied_leg = copy.find_child("Leg");
  ASSERT_NE(copied_leg, nullptr);
  const Probe& cp = *copy.get_component<Probe>();
  // The template's own components stay asleep, but the copy is a live object under an active
  // parent and wakes once.
  EXPECT_EQ(cp.awakes, 1);
  EXPECT_EQ(cp.target.get(), copied_leg) << "into the copy, not the template";
  EXPECT_EQ(cp.other.get(), copied_leg->get_component<Other>());
  EXPECT_EQ(cp.targets[0].get(), &copy);
  EXPECT_EQ(cp.targets[1].get(), cube) << "a ref to another template stays";
  EXPECT_EQ(cp.single.Target.get(), &nest) << "a ref out to the scene stays";
  EXPECT_EQ(copied_leg->get_component<Other>()->value, 7);
}

// An error inside a template is reported under the template's path, although the load began with
// s.json.
TEST_F(SceneLoader, TemplateProblemsAreReportedInTheirOwnFile) {
  const std::string assets = BURROW_TEST_DATA "/assets/";
  const LoadResult cycle = load(R"({"objects": [{"name": "A", "components": [{"type": "Probe", "target": {"template": "T/CycleA"}}]}]})", "s.json");
  // CycleA refers to CycleB, which refers back to CycleA. The error belongs to CycleB because its
  // ref closes the loop, and the message lists the chain from the first template to its repeat.
  EXPECT_THAT(error_lines(cycle),
              ElementsAre(assets + R"(T/CycleB.json: B: Probe.target: template cycle: "T/CycleA" → "T/CycleB" → "T/CycleA")"));

  const LoadResult broken = load(R"({"objects": [{"name": "A", "components": [{"type": "Probe", "target": {"template": "T/Broken"}}]}]})", "s.json");
  EXPECT_THAT(error_lines(broken),
              ElementsAre(assets + "T/Broken.json: Broken/Part: Other.valu: unknown field of Other (did you mean \"value\"?)"));
  // This counts all objects of the scene, templates included, which live_objects would skip. It
  // shows that half-built templates are gone too.
  EXPECT_EQ(scene().objects().size(), 0u) << "no template is kept from a failed load";

  std::vector<LoadError> errors;
  // Asking by name again fails the same way, so the earlier failure did not leave a cached entry.
  // A direct load returns null and puts the details in the list passed in.
  EXPECT_EQ(resources().load("T/CycleA", &errors), nullptr);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0].message, ::testing::HasSubstr("template cycle"));
  EXPECT_TRUE(logged(errors[0].text())) << "a failed template load is logged";
}

// A plain TEST, because check_name is static and needs neither a scene nor files on disk. It
// returns an empty result for a good name and a complaint otherwise, so empty() is compared with
// ok.
TEST(ResourceNames, OnlyNamesInsideTheAssetsFolderPass) {
  struct Case {
    const char* name;
    bool ok;
  };
  // Names are judged by their text alone. "a/../b" would stay inside the folder but is refused, as
  // a ".." part is not allowed anywhere. A doubled or trailing slash makes an empty part and is
  // refused too, while dots and spaces within a part are fine.
  const Case cases[] = {
      {"AllLevels/Level3", true}, {"Level", true},      {"a.b/c d", true},
      {"", false},               {"/abs", false},      {"../x", false},
      {"a/../b", false},         {"a/..", false},      {"./a", false},
      {"a//b", false},           {"a/", false},        {"a\\b", false},
      {"C:x", false},            {"a\nb", false},
  };
  for (const Case& c : cases) EXPECT_EQ(Resources::check_name(c.name).empty(), c.ok) << c.name;
  // The length is given by hand because a plain C string would end at the zero byte and leave just
  // "a" to check. That is also why this name cannot sit in the table above.
  EXPECT_FALSE(Resources::check_name(std::string_view("a\0b", 3)).empty());
}

// The name comes from the registry that the fixture's constructor installed, not from the C++
// type. Unlisted is not registered, so it gets the general name Component.
TEST_F(SceneLoader, ComponentsAreNamedByTheRegistry) {
  Object& o = scene().create_object("o");
  EXPECT_EQ(o.add_component<Probe>().type_name(), "Probe");
  EXPECT_EQ(o.add_component<burrow_test::Warden>().type_name(), "Warden");
  struct Unlisted : Behaviour {};
  EXPECT_EQ(o.add_component<Unlisted>().type_name(), "Component");
}

}  // namespace
