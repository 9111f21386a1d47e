/*
 * Object trees are copied with instantiate to see where the refs in the copy lead, and refs are
 * then followed through destroy, clear and the reuse of a slot. Holder passes its refs through a
 * CopyMap, which swaps a target inside the copied tree for its counterpart and leaves other
 * targets as they are. A destroy takes effect at the end of the frame, so the tests step a frame
 * before they expect a ref to read none, while clear works at once.
 */
#include <gtest/gtest.h>

#include "platform/scene/singleton.hpp"
#include "support/scene_fixture.hpp"

using namespace platform;

namespace {

class CopyAndRef : public burrow_test::SceneTest {};

// Holds a ref into its own tree and one out of it.
struct Holder : Behaviour {
  int value = 0;
  Ref<Object> inside;
  Ref<Object> outside;
  // Counts wakes per component: a copy starts from the template's 0 and must reach exactly 1.
  int awakes = 0;
  void awake() override { ++awakes; }
  // Both refs go through the map, also the one that leads out of the tree, since map hands back a
  // target it did not copy unchanged.
  void remap_refs(const CopyMap& map) override {
    inside = map.map(inside);
    outside = map.map(outside);
  }
};

TEST_F(CopyAndRef, InstantiateCopiesTheTreeAtAPose) {
  Object& world = scene().create_object("world");
  Object& tmpl = scene().create_template("ant");
  tmpl.tag = "Ant";
  tmpl.layer = 3;
  Object& leg = scene().create_object("leg", &tmpl);
  leg.set_local_position({0, 0, 1});
  tmpl.add_component<Holder>([&](Holder& h) {
    h.value = 42;
    h.inside = &leg;
    h.outside = &world;
  });

  Object& copy = scene().instantiate(tmpl, {5, 0, 0}, quat_from_euler({0, 90, 0}));
  EXPECT_FALSE(copy.is_template());
  EXPECT_EQ(copy.name, "ant");
  EXPECT_EQ(copy.tag, "Ant");
  EXPECT_EQ(copy.layer, 3);
  ASSERT_EQ(copy.child_count(), 1u);
  Object& copied_leg = *copy.child(0);
  EXPECT_NE(&copied_leg, &leg);
  // The 90° turn about y takes the leg's local +z to +x, so it stands at 5 + 1 = 6.
  EXPECT_NEAR(copied_leg.position().x, 6.0f, 1e-5f);

  auto* h = copy.get_component<Holder>();
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->value, 42);
  EXPECT_EQ(h->awakes, 1);
  EXPECT_EQ(h->inside.get(), &copied_leg) << "refs inside the copied tree point into the copy";
  EXPECT_EQ(h->outside.get(), &world) << "refs out of it stay";
  EXPECT_EQ(tmpl.get_component<Holder>()->awakes, 0);
}

TEST_F(CopyAndRef, ACopyMadeWhileAnotherWakesMapsItsOwnRefs) {
  // The egg's awake hatches an ant, so the ant is copied while the egg's copy is finishing.
  struct Hatcher : Behaviour {
    Object* ant_template = nullptr;
    Object* hatched = nullptr;
    // Runs inside the outer instantiate, which makes this a nested copy. The two copies must not
    // mix up their maps.
    void awake() override { hatched = &Scene::current()->instantiate(*ant_template); }
  };
  Object& ant = scene().create_template("ant");
  Object& leg = scene().create_object("leg", &ant);
  ant.add_component<Holder>([&](Holder& h) { h.inside = &leg; });
  Object& egg = scene().create_template("egg");
  Object& shell = scene().create_object("shell", &egg);
  egg.add_component<Holder>([&](Holder& h) { h.inside = &shell; });
  egg.add_component<Hatcher>([&](Hatcher& h) { h.ant_template = &ant; });

  // Several rounds, so that anything one copy leaves behind would show in the next.
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    Object& copy = scene().instantiate(egg);
    Object* hatched = copy.get_component<Hatcher>()->hatched;
    ASSERT_NE(hatched, nullptr);
    ASSERT_EQ(copy.child_count(), 1u);
    ASSERT_EQ(hatched->child_count(), 1u);
    EXPECT_EQ(copy.get_component<Holder>()->inside.get(), copy.child(0));
    EXPECT_EQ(hatched->get_component<Holder>()->inside.get(), hatched->child(0));
    EXPECT_EQ(hatched->get_component<Holder>()->awakes, 1);
  }
}

TEST_F(CopyAndRef, InstantiateUnderAParentKeepsLocalValues) {
  Object& parent = scene().create_object("parent");
  parent.set_position({0, 10, 0});
  Object& tmpl = scene().create_template("cube");
  tmpl.set_local_position({1, 0, 0});
  // The template's local (1, 0, 0) is applied under the parent at (0, 10, 0), which gives (1, 10,
  // 0) in the world.
  Object& copy = scene().instantiate(tmpl, parent);
  EXPECT_EQ(copy.parent(), &parent);
  EXPECT_NEAR(copy.position().y, 10.0f, 1e-5f);
  EXPECT_NEAR(copy.position().x, 1.0f, 1e-5f);
}

TEST_F(CopyAndRef, AnInactiveTemplateCopiesAsleep) {
  Object& tmpl = scene().create_template("t");
  tmpl.set_active(false);
  tmpl.add_component<Holder>();
  Object& copy = scene().instantiate(tmpl);
  EXPECT_EQ(copy.get_component<Holder>()->awakes, 0);
  // The wake is put off, not skipped: the first activation makes up for it.
  copy.set_active(true);
  EXPECT_EQ(copy.get_component<Holder>()->awakes, 1);
}

TEST_F(CopyAndRef, RefsReadNoneOnlyAfterTheEndOfFrameDestroy) {
  Object& o = scene().create_object("o");
  Holder& h = o.add_component<Holder>();
  Ref<Object> obj(&o);
  Ref<Holder> comp(&h);
  // A ref to a derived component converts to one of its base and goes empty together with it.
  Ref<Behaviour> as_base = comp;
  EXPECT_EQ(as_base.get(), &h);
  scene().destroy(o);
  EXPECT_TRUE(obj) << "a destroy waits for the end of the frame";
  frames(1);
  EXPECT_FALSE(obj);
  EXPECT_FALSE(comp);
  EXPECT_FALSE(as_base);
  // unset tells a ref that was never given a target from one whose target has been destroyed; both
  // read as false.
  EXPECT_FALSE(obj.unset()) << "it was set; its target is gone";
  // A new object in the freed slot is not mistaken for the old one.
  Object& fresh = scene().create_object("fresh");
  EXPECT_FALSE(obj);
  EXPECT_NE(obj.get(), &fresh);
}

TEST_F(CopyAndRef, RefsDoNotSurviveIntoANewScene) {
  Ref<Object> old(&scene().create_object("old"));
  scene().clear();
  // No frame is stepped here: clear empties the refs immediately.
  EXPECT_FALSE(old);
  scene().create_object("new");
  EXPECT_FALSE(old);
}

struct Manager : Behaviour {
  static inline Ref<Manager> Instance;
  // The claim succeeds only while no living instance holds the ref, so later managers leave the
  // first in place.
  void awake() override { claim_instance(Instance, *this); }
};

TEST_F(CopyAndRef, FirstSingletonWinsUntilItIsDestroyed) {
  // Instance is static and outlives a single test, so it has to start out empty here.
  Manager::Instance.reset();
  Object& first = scene().create_object("first");
  Manager& m1 = first.add_component<Manager>();
  Manager& m2 = scene().create_object("second").add_component<Manager>();
  EXPECT_EQ(Manager::Instance.get(), &m1);
  (void)m2;
  scene().destroy(first);
  // The first manager lets go only when the frame ends; a third one made before that would lose
  // its claim.
  frames(1);
  EXPECT_FALSE(Manager::Instance);
  Manager& m3 = scene().create_object("third").add_component<Manager>();
  EXPECT_EQ(Manager::Instance.get(), &m3) << "a destroyed instance gives way to the next one made";
}

}  // namespace
