/*
 * Checks that a dump is a faithful scene or template file by loading it again and comparing both
 * text and values. Text alone would not be enough: a value lost on the first load would be missing
 * from both dumps and they would still match. The tests also cover how the dump names ref targets
 * and how it writes refs to templates.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "data_fixture.hpp"

using namespace platform;
using burrow_test::Other;
using burrow_test::Probe;

namespace {

class SceneDump : public burrow_test::DataTest {};

// The values are picked to be easy to lose: 0.1 and 0.3 have no exact binary form, the label holds
// quotes, two children share a name, one ref points at its own object and one list entry is null.
const char* kRichScene = R"({"objects": [
  {"id": "h", "name": "Holder", "tag": "Player", "layer": 3, "position": [1, 2.5, -3],
   "rotation": [10, 90, 0], "scale": [2, 1, 1], "active": false,
   "components": [{"type": "Probe", "flag": true, "count": -7, "speed": 0.1, "precise": 0.3,
     "label": "ant \"one\"", "mood": "Busy", "v2": [1, 2], "v3": [0.1, 0.2, 0.3],
     "turn": [0, 0, 45], "tint": [0.5, 0.25, 0.125, 0.75],
     "curve": {"keys": [{"time": 0, "value": 0, "outTangent": 2}, {"time": 1, "value": 1, "inTangent": -1}]},
     "numbers": [3, 2, 1], "rows": [{"About": "r", "afterLevelIndex": 4, "Target": {"ref": "c"}}],
     "single": {"Target": {"ref": "h"}},
     "target": {"template": "T/Cube"}, "other": {"ref": "c"}, "targets": [{"ref": "c"}, null]}],
   "children": [{"id": "c", "name": "Child", "components": [{"type": "Other", "value": 5, "enabled": false}]},
                {"name": "Child"}]},
  {"name": "Keeper", "survivesLoads": true}
]})";

TEST_F(SceneDump, LoadDumpLoadGivesTheSameScene) {
  const LoadResult first = load(kRichScene);
  ASSERT_TRUE(first.ok()) << first.error_text();
  const std::string dumped = dump_of(first);

  // The first scene is still alive here, so both loads sit side by side and their components can
  // be compared directly.
  const LoadResult second = load(dumped, "dumped.json");
  ASSERT_TRUE(second.ok()) << second.error_text() << dumped;
  EXPECT_EQ(dump_of(second), dumped) << "a dump reads back to the same text";

  // And the same values, not just the same text.
  ASSERT_EQ(second.roots.size(), 2u);
  const Object& h = *second.roots[0];
  EXPECT_EQ(h.name, "Holder");
  EXPECT_EQ(h.tag, "Player");
  EXPECT_EQ(h.layer, 3);
  EXPECT_FALSE(h.active_self());
  EXPECT_EQ(h.local_position(), Vec3(1, 2.5f, -3));
  // The dot product of two equal unit quaternions is 1; the tolerance leaves room for rounding in
  // the conversion from and to text.
  EXPECT_NEAR(glm::dot(h.local_rotation(), first.roots[0]->local_rotation()), 1.0f, 1e-6f);
  EXPECT_EQ(h.local_scale(), Vec3(2, 1, 1));
  EXPECT_TRUE(second.roots[1]->survives_loads);
  ASSERT_EQ(h.child_count(), 2u);
  const Object& child = *h.child(0);

  const Probe& a = *first.roots[0]->get_component<Probe>();
  const Probe& b = *h.get_component<Probe>();
  EXPECT_EQ(b.flag, a.flag);
  EXPECT_EQ(b.count, a.count);
  EXPECT_EQ(b.speed, a.speed) << "floats come back bit for bit";
  EXPECT_EQ(b.precise, a.precise);
  EXPECT_EQ(b.label, a.label);
  EXPECT_EQ(b.mood, a.mood);
  EXPECT_EQ(b.v3, a.v3);
  EXPECT_EQ(b.tint, a.tint);
  ASSERT_EQ(b.curve.keys.size(), 2u);
  EXPECT_EQ(b.curve.keys[1].in_tangent, -1.0f);
  EXPECT_EQ(b.numbers, a.numbers);
  ASSERT_EQ(b.rows.size(), 1u);
  EXPECT_EQ(b.rows[0].afterLevelIndex, 4);
  EXPECT_EQ(b.rows[0].Target.get(), &child) << "refs survive through generated ids";
  EXPECT_EQ(b.single.Target.get(), &h);
  EXPECT_EQ(b.other.get(), child.get_component<Other>());
  // Refs to scene objects lead into their own load, so they are checked against the second tree. A
  // template is shared by both loads, so here the pointers themselves must match.
  EXPECT_EQ(b.target.get(), a.target.get()) << "the same shared template, by name";
  ASSERT_EQ(b.targets.size(), 2u);
  EXPECT_EQ(b.targets[0].get(), &child);
  EXPECT_FALSE(b.targets[1]);
  EXPECT_FALSE(child.get_component<Other>()->enabled());
}

// Two objects named Twin are both ref targets, so the second needs a suffix to keep the ids
// unique. Plain holds the refs but nothing points at it, so it gets no id.
TEST_F(SceneDump, GivesIdsOnlyToRefTargetsAndKeepsThemApart) {
  Object& a = scene().create_object("Twin");
  Object& b = scene().create_object("Twin");
  Object& plain = scene().create_object("Plain");
  auto& p = plain.add_component<Probe>();
  p.target = &b;
  p.targets = {Ref<Object>(&a), Ref<Object>(&b)};
  const std::string text = dump_scene(scene(), registry(), &resources());
  EXPECT_THAT(text, ::testing::HasSubstr(R"("id": "Twin")"));
  EXPECT_THAT(text, ::testing::HasSubstr(R"("id": "Twin-2")"));
  EXPECT_THAT(text, ::testing::Not(::testing::HasSubstr(R"("id": "Plain")")));

  scene().clear();
  const LoadResult r = load(text, "dump.json");
  ASSERT_TRUE(r.ok()) << r.error_text();
  const Probe& q = *r.roots[2]->get_component<Probe>();
  // Roots come back in creation order: 0 and 1 are the twins, 2 is Plain. The target was the
  // second twin, so a mix-up of the two ids would show here.
  EXPECT_EQ(q.target.get(), r.roots[1]);
  EXPECT_EQ(q.targets[0].get(), r.roots[0]);
}

TEST_F(SceneDump, ATemplateDumpsAsATemplateFile) {
  Object* ant = resources().load("T/Ant");
  ASSERT_NE(ant, nullptr);
  const std::string text = dump_template(*ant, registry(), &resources());
  EXPECT_THAT(text, ::testing::StartsWith("{\n  \"template\": {"));
  // A ref to another template is written as its name, so the other template's content is not
  // copied into this file.
  EXPECT_THAT(text, ::testing::HasSubstr(R"({"template": "T/Cube"})"));

  const LoadResult r = load(text, "ant.json");
  ASSERT_TRUE(r.ok()) << r.error_text();
  ASSERT_EQ(r.roots.size(), 1u);
  EXPECT_TRUE(r.roots[0]->is_template());
  // The target lies inside the template, so it must lead to the Leg of the newly loaded tree, not
  // to the Leg of the template that was dumped.
  EXPECT_EQ(r.roots[0]->get_component<Probe>()->target.get(), r.roots[0]->find_child("Leg"));
  EXPECT_EQ(dump_template(*r.roots[0], registry(), &resources()), text);
}

}  // namespace
