// The short forms of a scene file: placed templates with overrides, repeats with numbered ids,
// short lists ({"repeat": n, "of": v}) and lists of refs to every copy of a repeat.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data_fixture.hpp"

using namespace platform;
using burrow_test::Other;
using burrow_test::Probe;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

class ShortForms : public burrow_test::DataTest {
 protected:
  // Counts template roots only. The parent test skips their children, so T/Ant with its Leg would
  // add one, not two.
  std::size_t templates() const {
    std::size_t n = 0;
    for (const auto& o : scene_const().objects())
      if (o->is_template() && !o->parent()) ++n;
    return n;
  }
};

// There is no range check here: child i must exist, which is why the repeat test asserts
// child_count before it loops.
Object& child(Object& o, std::size_t i) { return *o.children()[i]; }

// T/Ant: a root (id "ant") with a Probe whose refs point into the template, and a child Leg
// (id "leg") with an Other of value 7.
TEST_F(ShortForms, APlacedCopyTakesItsOverridesAndItsRefsPointIntoThatCopy) {
  // An override key without a slash, such as "Probe.count", names a field on the copy's root.
  // "Leg/Other.value" first walks to the child Leg, and "Leg/position" sets a key of that child
  // object instead of a component field. The root's own name and position stand beside "place",
  // not in the override.
  const LoadResult r = load(R"({"objects": [
    {"id": "a1", "place": "T/Ant", "name": "First", "position": [1, 2, 3],
     "override": {"Probe.count": 9, "Probe.single": {"Target": {"ref": "watcher"}},
                  "Leg/Other.value": 11, "Leg/position": [0, 0, 5], "Leg/name": "Foot"}},
    {"id": "a2", "place": "T/Ant", "active": false},
    {"id": "watcher", "name": "Watcher", "components": [{"type": "Probe",
      "target": {"ref": "a1/leg"}, "other": {"ref": "a2/leg"}, "targets": [{"ref": "a1"}, {"ref": "a2"}]}]}
  ]})");
  ASSERT_TRUE(r.ok()) << r.error_text();
  ASSERT_EQ(r.roots.size(), 3u);
  Object& a1 = *r.roots[0];
  Object& a2 = *r.roots[1];
  Object& watcher = *r.roots[2];

  EXPECT_EQ(a1.name, "First");
  EXPECT_EQ(a1.tag, "Ant") << "what is not overridden comes from the template";
  EXPECT_EQ(a1.local_position(), Vec3(1, 2, 3));
  EXPECT_EQ(child(a1, 0).name, "Foot");
  EXPECT_EQ(child(a1, 0).local_position(), Vec3(0, 0, 5));
  EXPECT_EQ(child(a1, 0).get_component<Other>()->value, 11);
  const Probe& p1 = *a1.get_component<Probe>();
  EXPECT_EQ(p1.count, 9);
  EXPECT_EQ(p1.target.get(), &child(a1, 0)) << "a ref inside the template names this copy's part";
  EXPECT_EQ(p1.other.get(), child(a1, 0).get_component<Other>());
  ASSERT_EQ(p1.targets.size(), 2u);
  EXPECT_EQ(p1.targets[0].get(), &a1);
  EXPECT_EQ(p1.single.Target.get(), &watcher) << "an override's ref names the placing file";

  // The second copy changes only "active", so its name, leg position, value 7 and count 3 are the
  // template's own. They would differ if the first copy's overrides had been written into data
  // that both copies share.
  EXPECT_EQ(a2.name, "Ant");
  EXPECT_FALSE(a2.active_self());
  EXPECT_EQ(child(a2, 0).name, "Leg");
  EXPECT_EQ(child(a2, 0).local_position(), Vec3(0, 0, 1));
  EXPECT_EQ(child(a2, 0).get_component<Other>()->value, 7) << "one copy's override is its own";
  EXPECT_EQ(a2.get_component<Probe>()->count, 3);
  EXPECT_EQ(a2.get_component<Probe>()->target.get(), &child(a2, 0));

  const Probe& w = *watcher.get_component<Probe>();
  EXPECT_EQ(w.target.get(), &child(a1, 0)) << "\"a1/leg\": the id leg inside the copy a1";
  // The ref names an object, but this field holds an Other, so it resolves to the component of
  // that type on a2's leg. The same ref form in "target" gives the object itself.
  EXPECT_EQ(w.other.get(), child(a2, 0).get_component<Other>());
  ASSERT_EQ(w.targets.size(), 2u);
  EXPECT_EQ(w.targets[0].get(), &a1);
  EXPECT_EQ(w.targets[1].get(), &a2);
  EXPECT_EQ(templates(), 1u)
      << "only T/Cube, which a ref names; a placed template makes no template";
}

TEST_F(ShortForms, APlacedTemplateMayPlaceAnotherAndRefsReachThroughBoth) {
  // T/Nest places T/Ant as its child "inner", with Probe.count 5.
  const LoadResult r = load(R"({"objects": [
    {"id": "n", "place": "T/Nest", "override": {"Inner/Leg/Other.value": 1}},
    {"id": "n2", "place": "T/Nest", "position": [4, 0, 0]},
    {"name": "Watcher", "components": [{"type": "Probe", "target": {"ref": "n2/inner/leg"}}]}
  ]})");
  ASSERT_FALSE(r.ok()) << "an override cannot reach into a template's own placed copy";
  EXPECT_THAT(error_lines(r),
              ElementsAre(HasSubstr("test.json: Nest: override.Inner/Leg/Other.value: the "
                                    "template object Nest/Inner is itself a placed template")));

  // "Inner/position" is accepted because it stops at the placed child itself and does not go on
  // into its parts. The ref "n2/inner/leg" has no such limit: it passes through both placements,
  // one id at a time.
  const LoadResult ok = load(R"({"objects": [
    {"id": "n", "place": "T/Nest"},
    {"id": "n2", "place": "T/Nest", "position": [4, 0, 0], "override": {"Inner/position": [0, 2, 0]}},
    {"name": "Watcher", "components": [{"type": "Probe", "target": {"ref": "n2/inner/leg"}}]}
  ]})");
  ASSERT_TRUE(ok.ok()) << ok.error_text();
  Object& inner2 = child(*ok.roots[1], 0);
  EXPECT_EQ(inner2.name, "Inner");
  EXPECT_EQ(inner2.local_position(), Vec3(0, 2, 0)) << "a placed part moves like any other";
  EXPECT_EQ(child(*ok.roots[0], 0).local_position(), Vec3(0, 0, 0));
  EXPECT_EQ(inner2.get_component<Probe>()->count, 5);
  EXPECT_EQ(inner2.get_component<Probe>()->target.get(), &child(inner2, 0));
  EXPECT_EQ(ok.roots[2]->get_component<Probe>()->target.get(), &child(inner2, 0));
  // Each placement of T/Nest builds its own T/Ant inside. If the two legs were one object, the ref
  // checks above could not tell a ref into n2 from a ref into n.
  EXPECT_NE(&child(child(*ok.roots[0], 0), 0), &child(inner2, 0));
}

TEST_F(ShortForms, ATemplateAlreadyInTheSceneIsPlacedFromItsFile) {
  // Nothing is placed here. The template ref alone makes T/Ant a template in the scene, and its
  // address is kept to compare with after the second load.
  const LoadResult named = load(R"({"objects": [{"name": "Holder", "components": [{"type": "Probe",
    "target": {"template": "T/Ant"}}]}]})");
  ASSERT_TRUE(named.ok()) << named.error_text();
  Object* ant = resources().load("T/Ant");
  ASSERT_NE(ant, nullptr);
  EXPECT_EQ(named.roots[0]->get_component<Probe>()->target.get(), ant);

  // This file uses T/Ant in both ways at once. Placing it has to give an ordinary object whose
  // refs stay inside the copy, while the template ref beside it has to find the template that
  // already exists.
  const LoadResult placed = load(R"({"objects": [{"place": "T/Ant", "override": {"Probe.count": 4}},
    {"name": "Holder", "components": [{"type": "Probe", "target": {"template": "T/Ant"}}]}]})");
  ASSERT_TRUE(placed.ok()) << placed.error_text();
  Object& copy = *placed.roots[0];
  EXPECT_FALSE(copy.is_template());
  EXPECT_EQ(copy.get_component<Probe>()->count, 4);
  EXPECT_EQ(copy.get_component<Probe>()->target.get(), &child(copy, 0));
  EXPECT_EQ(placed.roots[1]->get_component<Probe>()->target.get(), ant)
      << "the template made by the first load is shared, not made again";
}

TEST_F(ShortForms, APlacedTemplateLoadsTheSameAsTheObjectsWrittenOut) {
  const LoadResult placed = load(R"({"objects": [
    {"id": "a", "place": "T/Ant", "position": [1, 0, 0], "override": {"Leg/Other.value": 2}}]})");
  // The long form spells out what T/Ant brings: its name and tag, count 3 and the second target
  // T/Cube, with the override already folded in as value 2. The placed copy answers to the entry's
  // id, so the template root's ref to itself is written as "a".
  const LoadResult written = load(R"({"objects": [
    {"id": "a", "name": "Ant", "tag": "Ant", "position": [1, 0, 0], "components": [{"type": "Probe",
      "count": 3, "target": {"ref": "leg"}, "other": {"ref": "leg"},
      "targets": [{"ref": "a"}, {"template": "T/Cube"}]}],
     "children": [{"id": "leg", "name": "Leg", "position": [0, 0, 1],
                   "components": [{"type": "Other", "value": 2}]}]}]})");
  ASSERT_TRUE(placed.ok()) << placed.error_text();
  ASSERT_TRUE(written.ok()) << written.error_text();
  EXPECT_EQ(dump_of(placed), dump_of(written));
}

TEST_F(ShortForms, RepeatsNumberTheirCopiesAndAListOfRefsNamesThemAll) {
  // An id pattern in "refs" is written just as it stands in the repeated object's id, with {i}
  // left unexpanded, and yields one ref for each copy: "link-{i}" becomes link-0, link-1 and
  // link-2. A single ref names one finished id instead, as "ant1/leg" does.
  const LoadResult r = load(R"({"objects": [
    {"name": "Links", "children": [{"id": "link-{i}", "name": "Link {i}", "repeat": 3,
      "position": [1, 0, 0], "step": [0, 0, 2], "components": [{"type": "Other", "value": 4}]}]},
    {"name": "Grid", "children": [{"name": "Row {i}", "repeat": 2, "step": [0, 0, 1],
      "children": [{"id": "cell-{i}-{j}", "name": "Cell", "repeat": 3, "step": [1, 0, 0]}]}]},
    {"id": "ant{i}", "place": "T/Ant", "repeat": 2, "step": [0, 1, 0]},
    {"name": "Holder", "components": [{"type": "Probe", "targets": {"refs": "link-{i}"},
      "numbers": {"repeat": 4, "of": 7}, "rows": {"repeat": 2, "of": {"About": "same"}},
      "target": {"ref": "ant1/leg"}}]},
    {"name": "GridHolder", "components": [{"type": "Probe", "targets": {"refs": "cell-{i}-{j}"}}]}
  ]})");
  ASSERT_TRUE(r.ok()) << r.error_text();
  // Five entries give six roots. The repeated T/Ant entry expands where it stands, into ant0 and
  // ant1 at 2 and 3, which moves Holder to 4 and GridHolder to 5.
  ASSERT_EQ(r.roots.size(), 6u);
  Object& links = *r.roots[0];
  ASSERT_EQ(links.child_count(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(child(links, i).name, "Link " + std::to_string(i));
    // Copy i stands at position plus i times step. For copy 2 that is (1, 0, 0) plus twice (0, 0,
    // 2), so (1, 0, 4); copy 0 stays at the written position.
    EXPECT_EQ(child(links, i).local_position(), Vec3(1, 0, 2.0f * static_cast<float>(i)));
    EXPECT_EQ(child(links, i).get_component<Other>()->value, 4);
  }
  const Probe& holder = *r.roots[4]->get_component<Probe>();
  ASSERT_EQ(holder.targets.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(holder.targets[i].get(), &child(links, i));
  EXPECT_THAT(holder.numbers, ElementsAre(7, 7, 7, 7));
  ASSERT_EQ(holder.rows.size(), 2u);
  EXPECT_EQ(holder.rows[1].About, "same");
  EXPECT_EQ(r.roots[2]->name, "Ant");
  // The entry gives no position, so the steps count from the origin and the second copy lies
  // exactly one step away.
  EXPECT_EQ(r.roots[3]->local_position(), Vec3(0, 1, 0));
  EXPECT_EQ(holder.target.get(), &child(*r.roots[3], 0)) << "a ref into a repeated placed copy";

  // Nested: {i} numbers the rows, {j} the cells of a row; the list follows the file's order.
  Object& grid = *r.roots[1];
  // The letters follow the depth of the repeats, not the ids: Row has no id at all, yet its number
  // still reaches the cells as {i}.
  ASSERT_EQ(grid.child_count(), 2u);
  const Probe& cells = *r.roots[5]->get_component<Probe>();
  ASSERT_EQ(cells.targets.size(), 6u);
  for (std::size_t row = 0; row < 2; ++row) {
    EXPECT_EQ(child(grid, row).local_position(), Vec3(0, 0, static_cast<float>(row)));
    ASSERT_EQ(child(grid, row).child_count(), 3u);
    for (std::size_t c = 0; c < 3; ++c) {
      EXPECT_EQ(child(child(grid, row), c).local_position(), Vec3(static_cast<float>(c), 0, 0));
      // Rows are the outer loop, with three cells each, so cell 2 of row 1 is entry 1 * 3 + 2 = 5,
      // the last of the six. A list filled cell by cell across the rows would fail here.
      EXPECT_EQ(cells.targets[row * 3 + c].get(), &child(child(grid, row), c));
    }
  }
}

// One wrong file and the error it must give. The objects text is pasted between the brackets, so a
// case may hold several entries separated by commas, as "collision" does; what only labels a
// failure.
struct BadCase {
  const char* what;
  const char* objects;  // the insides of "objects": [...]
  const char* error;    // the one error line
};

TEST_F(ShortForms, EveryMistakeInAShortFormIsOneLocatedError) {
  // The counts 0 and 1001 lie just outside the allowed range of 1 to 1000. In "collision" the
  // repeat makes n0, n1 and n2, so B's plain n1 meets A's second copy, and the later object is the
  // one blamed. The mistake inside a repeat of 5 must be reported once, not once for each copy.
  const BadCase cases[] = {
      {"no copies", R"({"id": "l{i}", "name": "L", "repeat": 0})",
       "test.json: L: repeat: expected a number of copies from 1 to 1000, got 0"},
      {"negative", R"({"id": "l{i}", "name": "L", "repeat": -3})",
       "test.json: L: repeat: expected a number of copies from 1 to 1000, got -3"},
      {"too many", R"({"id": "l{i}", "name": "L", "repeat": 1001})",
       "test.json: L: repeat: expected a number of copies from 1 to 1000, got 1001"},
      {"not a number", R"({"id": "l{i}", "name": "L", "repeat": "3"})",
       "test.json: L: repeat: expected a number of copies from 1 to 1000, got \"3\""},
      {"one id for all", R"({"id": "l", "name": "L", "repeat": 2})",
       "test.json: L: id: each copy of a repeat needs its own id: put {i} in it"},
      {"collision", R"({"id": "n{i}", "name": "A", "repeat": 3}, {"id": "n1", "name": "B"})",
       "test.json: B: id: the id \"n1\" is used twice in this file (first by A)"},
      {"{i} outside a repeat", R"({"id": "x{i}", "name": "X"})",
       "test.json: X: id: \"{i}\" numbers the copies of the repeat 1 deep, and this object is "
       "inside 0 repeats"},
      {"step alone", R"({"name": "S", "step": [1, 0, 0]})",
       "test.json: S: step: \"step\" moves each copy of a repeat, and this object has no "
       "\"repeat\""},
      {"an error in a repeated object",
       R"({"name": "R", "repeat": 5, "components": [{"type": "Other", "valu": 1}]})",
       "test.json: R: Other.valu: unknown field of Other (did you mean \"value\"?)"},
      {"refs that name nothing",
       R"({"name": "A", "components": [{"type": "Probe", "targets": {"refs": "link-{i}"}}]})",
       "test.json: A: Probe.targets.refs: no repeated object of this file has the id pattern "
       "\"link-{i}\""},
      {"refs into a list of numbers",
       R"({"name": "A", "components": [{"type": "Probe", "numbers": {"refs": "x{i}"}}]})",
       "test.json: A: Probe.numbers.refs: only a list of refs can be filled from an id pattern"},
      {"short list without a count",
       R"({"name": "A", "components": [{"type": "Probe", "numbers": {"repeat": 0, "of": 1}}]})",
       "test.json: A: Probe.numbers.repeat: expected a whole number from 1 to 1000, got 0"},
      {"unknown field", R"({"place": "T/Ant", "override": {"Probe.cont": 1}})",
       "test.json: Ant: override.Probe.cont: unknown field of Probe (did you mean \"count\"?)"},
      {"unknown child", R"({"place": "T/Ant", "override": {"Lag/Other.value": 1}})",
       "test.json: Ant: override.Lag/Other.value: the template object Ant has no child \"Lag\" "
       "(did you mean \"Leg\"?)"},
      {"unknown component", R"({"place": "T/Ant", "override": {"Leg/Probe.count": 1}})",
       "test.json: Ant: override.Leg/Probe.count: the template object Ant/Leg has no Probe "
       "component"},
      {"wrong value", R"({"place": "T/Ant", "override": {"Leg/Other.value": "many"}})",
       "test.json: Ant: override.Leg/Other.value: expected a whole number from -2147483648 to "
       "2147483647, got \"many\""},
      {"dangling ref", R"({"place": "T/Ant", "override": {"Probe.target": {"ref": "nobody"}}})",
       "test.json: Ant: override.Probe.target: no object with id \"nobody\" in this file"},
      {"the root's own key", R"({"place": "T/Ant", "override": {"position": [1, 0, 0]}})",
       "test.json: Ant: override.position: the placed object's own position is a key of the entry, "
       "beside \"place\""},
      {"a child's unknown key", R"({"place": "T/Ant", "override": {"Leg/colour": 1}})",
       "test.json: Ant: override.Leg/colour: expected \"<Type>.<field>\" or an object key (name, "
       "tag, layer, active, position, rotation, scale) after the child path"},
      {"components of its own", R"({"place": "T/Ant", "components": []})",
       "test.json: Ant: components: a placed template brings its own components: change their "
       "fields in \"override\""},
      {"a ref to no part",
       R"({"id": "a", "place": "T/Ant"}, {"name": "W", "components": [{"type": "Probe", "target": {"ref": "a/foot"}}]})",
       "test.json: W: Probe.target: no object with id \"a/foot\" in this file"},
      {"override without a place", R"({"name": "P", "override": {}})",
       "test.json: P: override: only a placed template (\"place\") takes overrides"},
      {"a template's own error", R"({"place": "T/Broken"})",
       "Broken/Part: Other.valu: unknown field of Other (did you mean \"value\"?)"},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Taken again for each case because they all load into the same scene. Comparing with it
    // catches objects left behind by a load that failed halfway.
    const std::size_t before = live_objects();
    const LoadResult r = load(std::string(R"({"objects": [)") + c.objects + "]}");
    // This also guards errors[0] below. As an ASSERT it ends the whole test, so the cases after a
    // wrong error count do not run.
    ASSERT_EQ(r.errors.size(), 1u) << r.error_text();
    // A substring match lets a case leave out the start of its line, as the T/Broken one does: its
    // text begins at the template's object and names no file.
    EXPECT_THAT(r.errors[0].text(), HasSubstr(c.error));
    EXPECT_EQ(live_objects(), before) << "a file with a mistake makes nothing";
  }
}

TEST_F(ShortForms, NestedRepeatsStopAtTheObjectLimit) {
  // Each repeat is within its own limit of 1000, so only the total can stop this file. It asks for
  // over a thousand million objects, and the first copy of A alone, with 1000 B of 1000 C each, is
  // already far past 50000.
  const LoadResult r = load(R"({"objects": [{"name": "A", "repeat": 1000, "children": [
    {"name": "B", "repeat": 1000, "children": [{"name": "C", "repeat": 1000}]}]}]})");
  ASSERT_FALSE(r.ok());
  EXPECT_THAT(error_lines(r), ElementsAre(HasSubstr("more than 50000 objects in one file")));
  EXPECT_EQ(live_objects(), 0u);

  // Only 2 + 4 + 8 + 16 = 30 objects, so the object limit plays no part and the depth alone is at
  // fault. D lies inside eight copies of C, yet the error comes once, under a path without copy
  // numbers.
  const LoadResult deep = load(R"({"objects": [{"name": "A", "repeat": 2, "children": [
    {"name": "B", "repeat": 2, "children": [{"name": "C", "repeat": 2, "children": [
      {"name": "D", "repeat": 2}]}]}]}]})");
  EXPECT_THAT(error_lines(deep), ElementsAre("test.json: A/B/C/D: repeat: repeats nest at most "
                                             "three deep ({i}, {j} and {k})"));
}

}  // namespace
