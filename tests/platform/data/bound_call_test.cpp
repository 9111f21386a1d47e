/*
 * Checks button clicks bound in a scene file to a named operation on an object. The tests follow a
 * binding from its JSON through loading, clicking and copying, and back out through the dump.
 * Counter and Tally record calls in plain numbers, so a test can see which component answered and
 * how often. A binding names an object, not a component, and the component is found among those on
 * that object.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data_fixture.hpp"
#include "platform/ui/ui_button.hpp"

using namespace platform;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

struct Counter : Behaviour {
  int bumps = 0;
  void Bump() { ++bumps; }
  int Double() {  // a result is dropped
    bumps *= 2;
    return bumps;
  }
};

// A second type with an operation of the same name, to tell which component answers.
struct Tally : Behaviour {
  int bumps = 0;
  // Adds 10 where Counter adds 1, so the number itself shows which of the two ran.
  void Bump() { bumps += 10; }
};

class BoundCalls : public burrow_test::DataTest {
 protected:
  BoundCalls() {
    // The names given here are the ones scene files use: "Counter" as a component type, "Bump" and
    // "Double" as the call. They are registered before any test loads a scene, since loading looks
    // them up.
    registry()
        .behaviour<Counter>("Counter")
        .field("bumps", &Counter::bumps)
        .operation("Bump", &Counter::Bump)
        .operation("Double", &Counter::Double);
    registry().behaviour<Tally>("Tally").field("bumps", &Tally::bumps).operation("Bump",
                                                                                 &Tally::Bump);
  }

  static UiButton& button(const Object& o) {
    UiButton* b = o.get_component<UiButton>();
    EXPECT_NE(b, nullptr) << o.name << " has no button";
    return *b;
  }
  std::string dump_of(const LoadResult& r) {
    // dump_objects takes pointers to const objects, so the roots are copied into a vector of that
    // type.
    std::vector<const Object*> roots(r.roots.begin(), r.roots.end());
    return dump_objects(roots, registry(), &resources());
  }
};

// The tests reach these objects by position in roots: 0 Counter, 1 Solo, 2 the Bump button, 3 the
// Double button, 4 Idle. The order of components on the first object matters too: Other has no
// operations and is passed over, and Tally stands before Counter. Moving an entry changes what the
// tests mean.
const char* kPanelScene = R"({"objects": [
  {"id": "counter", "name": "Counter", "components": [{"type": "Other"}, {"type": "Tally"},
                                                       {"type": "Counter"}]},
  {"id": "solo", "name": "Solo", "components": [{"type": "Counter"}]},
  {"name": "Bump", "components": [{"type": "UiButton", "onClick": {"ref": "counter", "call": "Bump"}}]},
  {"name": "Double", "components": [{"type": "UiButton", "onClick": {"ref": "solo", "call": "Double"}}]},
  {"name": "Idle", "components": [{"type": "UiButton"}]}
]})";

TEST_F(BoundCalls, AButtonCallsTheOperationOfTheFirstComponentThatHasIt) {
  const LoadResult r = load(kPanelScene);
  ASSERT_TRUE(r.ok()) << r.error_text();
  const Object& counter = *r.roots[0];
  UiButton& bump = button(*r.roots[2]);
  // The file's id has become a reference to the object itself, while the operation is kept by
  // name.
  EXPECT_EQ(bump.click_call.target.get(), &counter);
  EXPECT_EQ(bump.click_call.call, "Bump");

  EXPECT_TRUE(bump.click());
  EXPECT_EQ(counter.get_component<Tally>()->bumps, 10) << "Tally comes before Counter";
  EXPECT_EQ(counter.get_component<Counter>()->bumps, 0);

  Counter& solo = *r.roots[1]->get_component<Counter>();
  // Starting from 3 tells the two operations apart: Double gives 6, where Bump would give 4.
  solo.bumps = 3;
  EXPECT_TRUE(button(*r.roots[3]).click());
  EXPECT_EQ(solo.bumps, 6) << "an operation with a result is called too";

  UiButton& idle = button(*r.roots[4]);
  EXPECT_FALSE(idle.click_call.bound());
  // A click reports whether it ran anything, so a button with neither kind of call answers false.
  EXPECT_FALSE(idle.click()) << "nothing bound, nothing set by code";
}

TEST_F(BoundCalls, CodeAndFileCallsBothRunAndOnlyWhileTheButtonCanBePressed) {
  const LoadResult r = load(kPanelScene);
  ASSERT_TRUE(r.ok()) << r.error_text();
  const Tally& tally = *r.roots[0]->get_component<Tally>();
  UiButton& bump = button(*r.roots[2]);
  int code_calls = 0;
  bump.on_click = [&] { ++code_calls; };

  EXPECT_TRUE(bump.click());
  EXPECT_EQ(code_calls, 1);
  EXPECT_EQ(tally.bumps, 10);

  // Two separate conditions are tried, one at a time: first the button's own flag, then, with the
  // flag restored, its object being inactive. Neither click may run the code callback or the bound
  // call, so both counters stay where they were.
  bump.interactable = false;
  EXPECT_FALSE(bump.click());
  bump.interactable = true;
  r.roots[2]->set_active(false);
  EXPECT_FALSE(bump.click());
  EXPECT_EQ(code_calls, 1);
  EXPECT_EQ(tally.bumps, 10);

  // A target destroyed since: the bound call does nothing, the code's still runs.
  r.roots[2]->set_active(true);
  scene().destroy(*r.roots[0]);
  frames(1);
  EXPECT_TRUE(bump.click());
  EXPECT_EQ(code_calls, 2);
  // With the callback gone and the target destroyed there is nothing left to run, so the click
  // counts as not made.
  bump.on_click = nullptr;
  EXPECT_FALSE(bump.click());
}

TEST_F(BoundCalls, TemplateCopiesCallTheirOwnParts) {
  Object* panel = resources().load("T/Panel");
  ASSERT_NE(panel, nullptr);
  const UiButton& template_button = button(*panel->find_child("Button"));
  // In the template the button points at the template's own root. Copying has to turn that into
  // the root of the copy, or clicks on the copies would count on the template.
  EXPECT_EQ(template_button.click_call.target.get(), panel);

  Object& first = scene().instantiate(*panel);
  Object& second = scene().instantiate(*panel);
  EXPECT_TRUE(button(*second.find_child("Button")).click());
  // The second copy is clicked twice and the first once, so the counts 2 and 1 would show a call
  // that reached the wrong copy.
  EXPECT_TRUE(button(*second.find_child("Button")).click());
  EXPECT_TRUE(button(*first.find_child("Button")).click());
  EXPECT_EQ(first.get_component<Counter>()->bumps, 1);
  EXPECT_EQ(second.get_component<Counter>()->bumps, 2);
  EXPECT_EQ(panel->get_component<Counter>()->bumps, 0) << "the template is never called";

  // A binding that points out of the copied tree stays on its object.
  Object& outside = scene().create_object("Outside");
  Counter& target = outside.add_component<Counter>();
  // This changes the template itself, so it comes after the checks on the first two copies. The
  // third copy is made from the changed one and must keep pointing at Outside, because Outside is
  // not part of what was copied.
  panel->find_child("Button")->get_component<UiButton>()->click_call.target = &outside;
  Object& third = scene().instantiate(*panel);
  EXPECT_TRUE(button(*third.find_child("Button")).click());
  EXPECT_EQ(target.bumps, 1);
  EXPECT_EQ(third.get_component<Counter>()->bumps, 0);
}

TEST_F(BoundCalls, TheDumpWritesTheBindingAndReadsBackTheSame) {
  const LoadResult first = load(kPanelScene);
  ASSERT_TRUE(first.ok()) << first.error_text();
  const std::string dumped = dump_of(first);
  // The scene gave this object the id "counter", but the dump refers to it as "Counter", its name.
  // The text therefore differs from kPanelScene, and the round trip is checked from one dump to
  // the next.
  EXPECT_THAT(dumped, HasSubstr(R"("onClick": {"ref": "Counter", "call": "Bump"})"));
  EXPECT_THAT(dumped, HasSubstr(R"("onClick": null)")) << "the unbound button";
  // The first set of objects is cleared before the dump is loaded, so the second set stands alone
  // in the scene.
  scene().clear();

  const LoadResult second = load(dumped, "dumped.json");
  ASSERT_TRUE(second.ok()) << second.error_text() << dumped;
  // Dumping what was read from a dump must give the same text again, so nothing is lost or
  // reordered on the way.
  EXPECT_EQ(dump_of(second), dumped);
  EXPECT_TRUE(button(*second.roots[2]).click());
  EXPECT_EQ(second.roots[0]->get_component<Tally>()->bumps, 10);

  // A binding whose object is not in the dump cannot be written as a ref: it goes as none.
  const std::string alone = dump_objects({second.roots[2]}, registry(), &resources());
  // Here the button is dumped without its target. A ref to an id absent from the text would be a
  // dangling id, which is a load error, so null keeps the dump loadable.
  EXPECT_THAT(alone, HasSubstr(R"("onClick": null)"));
}

struct BadCall {
  const char* what;
  const char* on_click;  // the button's onClick value
  const char* error;     // the one error line expected
};

// The cases share one scene, where "c" has a Counter and "plain" has a component without
// operations. Expected errors give the file, the object, then the component and field; a mistake
// inside the binding adds its key, as in onClick.call. The whole line is compared, including the
// suggestion for a near miss such as "Bmup" for "Bump".
const BadCall kBadCalls[] = {
    {"misspelt operation", R"({"ref": "c", "call": "Bmup"})",
     R"(bad.json: Button: UiButton.onClick: the object Counter (id "c") has no component with the operation "Bmup" (did you mean "Bump"?))"},
    {"object without operations", R"({"ref": "plain", "call": "Bump"})",
     R"(bad.json: Button: UiButton.onClick: the object Plain (id "plain") has no component with the operation "Bump" (its components have no operations))"},
    {"dangling id", R"({"ref": "gone", "call": "Bump"})",
     R"(bad.json: Button: UiButton.onClick: no object with id "gone" in this file)"},
    {"a template", R"({"ref": "c", "template": "T/Panel", "call": "Bump"})",
     R"(bad.json: Button: UiButton.onClick.template: a call cannot name a template: its objects never wake)"},
    {"no call", R"({"ref": "c"})",
     R"(bad.json: Button: UiButton.onClick.call: a bound call needs the "call" it makes)"},
    {"empty call", R"({"ref": "c", "call": ""})",
     R"(bad.json: Button: UiButton.onClick.call: expected an operation name, got "")"},
    {"no ref", R"({"call": "Bump"})",
     R"(bad.json: Button: UiButton.onClick.ref: a bound call needs the "ref" of its object)"},
    {"unknown key", R"({"ref": "c", "call": "Bump", "cal": 1})",
     R"(bad.json: Button: UiButton.onClick.cal: unknown key of a bound call (it has "ref" and "call") (did you mean "call"?))"},
    {"not an object", R"("Bump")",
     R"(bad.json: Button: UiButton.onClick: expected {"ref": "<object id>", "call": "<operation>"} or null, got "Bump")"},
};

TEST_F(BoundCalls, AWrongBindingIsALocatedLoadErrorAndNothingIsMade) {
  for (const BadCall& c : kBadCalls) {
    SCOPED_TRACE(c.what);
    // The value is pasted into the scene as raw JSON, so an entry in the table must be a complete
    // JSON value with its own quotes or braces.
    const LoadResult r = load(std::string(R"({"objects": [
      {"id": "c", "name": "Counter", "components": [{"type": "Counter"}]},
      {"id": "plain", "name": "Plain", "components": [{"type": "Other"}]},
      {"name": "Button", "components": [{"type": "UiButton", "onClick": )") +
                              c.on_click + "}]}]}",
                              "bad.json");
    // ElementsAre asks for exactly one line, so a second error caused by the first would fail the
    // test as well.
    EXPECT_THAT(error_lines(r), ElementsAre(c.error));
    // Counter and Plain are valid on their own, yet they must not exist either: a load with an
    // error leaves no objects behind, and the next case starts from an empty scene.
    EXPECT_EQ(live_objects(), 0u);
  }
}

}  // namespace
