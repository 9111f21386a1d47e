/*
 * The tests pin down when the scene calls the hooks of its components and when objects really come
 * and go. Recorder components write entries such as "a.start" into one shared Journal, and the
 * order of those entries after some frames is the result; small local behaviours count or act
 * where a recorder is not enough. Frames last 1/60 s and physics ticks 0.02 s, so not every frame
 * has a tick. Where set-up has already written entries, the journal is cleared so that only the
 * hooks under test remain.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "support/recorder.hpp"
#include "support/scene_fixture.hpp"

using namespace platform;
using burrow_test::Journal;
using burrow_test::PhaseRecorder;
using burrow_test::Recorder;

namespace {

class Lifecycle : public burrow_test::SceneTest {
 protected:
  Recorder& add(Object& o, const std::string& label, bool ticks = true) {
    // The recorder is set up in the configure step because awake already writes to the journal.
    // With ticks false the entries repeated every frame are left out, which keeps the expected
    // lists short.
    return o.add_component<Recorder>([&](Recorder& r) {
      r.journal = &journal;
      r.label = label;
      r.record_ticks = ticks;
    });
  }
  [[nodiscard]] long index_of(const std::string& entry) const {
    auto it = std::find(journal.begin(), journal.end(), entry);
    return it == journal.end() ? -1 : it - journal.begin();
  }
  Journal journal;
};

TEST_F(Lifecycle, BatchCreatesEveryObjectBeforeAnyStart) {
  {
    // The batch ends with this scope, and its closing brace is what lets the waiting objects wake.
    auto batch = scene().batch();
    add(scene().create_object("a"), "a", false);
    Object& b = scene().create_object("b");
    add(b, "b", false);
    add(scene().create_object("c", &b), "c", false);
    EXPECT_TRUE(journal.empty()) << "nothing wakes while the batch is open";
  }
  EXPECT_EQ(journal, (Journal{"a.awake", "a.enable", "b.awake", "b.enable", "c.awake", "c.enable"}));
  frames(1);
  // Six entries from waking plus one start for each of the three objects, in creation order.
  EXPECT_EQ(journal.size(), 9u);
  EXPECT_EQ(journal[6], "a.start");
  EXPECT_EQ(journal[8], "c.start");
}

TEST_F(Lifecycle, ConfigureRunsBeforeAwake) {
  struct Probe : Behaviour {
    int value = 0;
    // Neither the default 0 nor the configured 7, so a hook that never ran can be told from one
    // that ran too early.
    int seen_in_awake = -1;
    void awake() override { seen_in_awake = value; }
  };
  auto& p = scene().create_object().add_component<Probe>([](Probe& x) { x.value = 7; });
  EXPECT_EQ(p.seen_in_awake, 7);
}

TEST_F(Lifecycle, FrameRunsItsPhasesInOrder) {
  scene().add_system<PhaseRecorder>(journal);
  add(scene().create_object("a"), "a");
  // Drops the awake and enable entries that adding the recorder has just written.
  journal.clear();
  // The second frame of 1/60 s holds the first 0.02 s physics tick.
  frames(2);
  const Journal expected_second_frame = {"a.fixed", "sys.physics", "sys.input", "a.update",
                                         "sys.frame", "a.late", "sys.late", "sys.eof"};
  // First frame: no physics tick yet; start before the first update.
  const Journal expected_first_frame = {"a.start",  "sys.input", "a.update", "sys.frame",
                                        "a.late",   "sys.late",  "sys.eof"};
  // Must hold before the journal is cut at 7, the length of the first frame's list; a shorter
  // journal would put the iterators out of range.
  ASSERT_EQ(journal.size(), expected_first_frame.size() + expected_second_frame.size());
  EXPECT_EQ(Journal(journal.begin(), journal.begin() + 7), expected_first_frame);
  EXPECT_EQ(Journal(journal.begin() + 7, journal.end()), expected_second_frame);
}

TEST_F(Lifecycle, PhysicsTicksFollowTheAccumulator) {
  struct Ticks : Behaviour {
    int n = 0;
    void fixed_update() override { ++n; }
  };
  auto& t = scene().create_object().add_component<Ticks>();
  frames(60);  // one second of 1/60 s frames holds exactly 50 ticks of 0.02 s
  EXPECT_EQ(t.n, 50);
  scene().step(1.0);  // a stall is cut to 0.333 s: 16 more ticks, not 50
  // 0.333 / 0.02 is 16.65, and only whole ticks run: 50 + 16 = 66.
  EXPECT_EQ(t.n, 66);
}

TEST_F(Lifecycle, ObjectCopiedMidFrameStartsBeforeItsFirstTick) {
  Object& tmpl = scene().create_template("ant");
  // The template's recorder stays silent itself. Its journal pointer and label go along into the
  // copy, which then writes as "copy".
  add(tmpl, "copy");
  struct Spawner : Behaviour {
    Object* tmpl = nullptr;
    bool done = false;
    void update() override {
      // One copy only, or the second frame would add the entries of another.
      if (done) return;
      done = true;
      Scene::current()->instantiate(*tmpl);
    }
  };
  scene().create_object("spawner").add_component<Spawner>([&](Spawner& s) { s.tmpl = &tmpl; });
  frames(1);  // the copy appears during update of frame 1 (no physics tick in frame 1)
  // Its first tick is the late tick of the same frame: start comes right before it.
  EXPECT_EQ(journal, (Journal{"copy.awake", "copy.enable", "copy.start", "copy.late"}));
  frames(1);  // frame 2 opens with a physics tick; start does not run again
  ASSERT_GE(journal.size(), 5u);
  EXPECT_EQ(journal[4], "copy.fixed");
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "copy.start"), 1);
}

TEST_F(Lifecycle, TemplatesNeverWakeTickOrShowUpInSearches) {
  Object& tmpl = scene().create_template("cube");
  tmpl.tag = "Item";
  add(tmpl, "t");
  frames(3);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(scene().find("cube"), nullptr);
  EXPECT_EQ(scene().find_with_tag("Item"), nullptr);
  // The copy has the template's name and tag, so the searches below also show that they pick the
  // copy and not the template.
  Object& copy = scene().instantiate(tmpl);
  EXPECT_EQ(scene().find("cube"), &copy);
  EXPECT_EQ(scene().find_with_tag("Item"), &copy);
}

TEST_F(Lifecycle, InactiveObjectWakesOnFirstActivation) {
  Object& o = scene().create_object("o");
  // Switched off before the recorder is added; on an active object the component would wake right
  // away.
  o.set_active(false);
  add(o, "o");
  frames(2);
  EXPECT_TRUE(journal.empty());
  o.set_active(true);
  EXPECT_EQ(journal, (Journal{"o.awake", "o.enable"}));
  // A second activation only enables again: awake runs once in a component's life.
  o.set_active(false);
  o.set_active(true);
  EXPECT_EQ(journal, (Journal{"o.awake", "o.enable", "o.disable", "o.enable"}));
}

TEST_F(Lifecycle, DeactivatingAParentSuspendsChildrenTicks) {
  Object& parent = scene().create_object("p");
  Object& child = scene().create_object("c", &parent);
  add(child, "c");
  frames(1);
  journal.clear();
  parent.set_active(false);
  EXPECT_EQ(journal, Journal{"c.disable"});
  EXPECT_FALSE(child.active_in_hierarchy());
  // The child's own flag is untouched, so it would come back with its parent. Only
  // active_in_hierarchy takes the parent into account.
  EXPECT_TRUE(child.active_self());
  // These two frames reach 0.05 s and include physics ticks, so fixed, update and late are all
  // shown to rest.
  frames(2);
  EXPECT_EQ(journal, Journal{"c.disable"});
  EXPECT_EQ(scene().find("c"), nullptr) << "find sees active objects only";
}

TEST_F(Lifecycle, DisabledBehaviourStartsWhenFirstEnabled) {
  Object& o = scene().create_object();
  Recorder& r = add(o, "r");
  // Disabled before the first frame: awake and enable have run, but start is still owed.
  r.set_enabled(false);
  journal.clear();
  frames(2);
  EXPECT_TRUE(journal.empty());
  r.set_enabled(true);
  frames(1);
  // Enable is written by set_enabled itself, start by the frame that follows.
  EXPECT_EQ(journal.front(), "r.enable");
  EXPECT_EQ(journal[1], "r.start");
}

TEST_F(Lifecycle, DestroyTakesEffectAtTheEndOfTheFrame) {
  Object& parent = scene().create_object("p");
  Object& child = scene().create_object("c", &parent);
  add(parent, "p", false);
  add(child, "c", false);
  Ref<Object> parent_ref(&parent), child_ref(&child);
  Ref<Recorder> comp_ref(child.get_component<Recorder>());
  // Gets the start entries out of the way before the journal is cleared.
  frames(1);
  journal.clear();

  struct Killer : Behaviour {
    Ref<Object> victim;
    bool seen_after_destroy = false;
    void update() override {
      if (Object* v = victim.get()) {
        Scene::current()->destroy(*v);
        // Reads the ref again right after the destroy call, within the same update.
        seen_after_destroy = victim.get() != nullptr;
        // Lets go of the victim so that a later update would not destroy it a second time.
        victim.reset();
      }
    }
  };
  auto& k = scene().create_object().add_component<Killer>([&](Killer& x) { x.victim = parent_ref; });
  frames(1);
  EXPECT_TRUE(k.seen_after_destroy) << "still there until the frame ends";
  EXPECT_FALSE(parent_ref);
  EXPECT_FALSE(child_ref) << "children go with their parent";
  EXPECT_FALSE(comp_ref) << "so do their components";
  // Each object is disabled and then destroyed, the parent completely before its child.
  EXPECT_EQ(journal, (Journal{"p.disable", "p.destroy", "c.disable", "c.destroy"}));
}

TEST_F(Lifecycle, DelayedDestroyWaitsForItsTime) {
  Object& o = scene().create_object("o");
  Ref<Object> ref(&o);
  scene().destroy(o, 0.5f);
  frames(29);  // 0.483 s
  EXPECT_TRUE(ref);
  frames(1);   // 0.5 s
  EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, DestroyedChildLeavesItsParent) {
  Object& parent = scene().create_object("p");
  Object& child = scene().create_object("c", &parent);
  scene().destroy(child);
  frames(1);
  EXPECT_EQ(parent.child_count(), 0u);
}

TEST_F(Lifecycle, TheObjectsLeftKeepTheirCreationOrder) {
  // A child made after later siblings, and a goodbye hook that takes an older object with it.
  struct TakesAlong : Behaviour {
    Ref<Object> other;
    void on_destroy() override {
      // This destroy is asked for while the end-of-frame removal is already running, and it must
      // still be carried out in the same frame.
      if (Object* o = other.get()) Scene::current()->destroy(*o);
    }
  };
  Object& a = scene().create_object("a");
  Object& b = scene().create_object("b");
  scene().create_object("c");
  Object& d = scene().create_object("d");
  scene().create_object("b1", &b);
  scene().create_object("e");
  Object& a1 = scene().create_object("a1", &a);
  scene().create_object("f");
  // The creation order is a, b, c, d, b1, e, a1, f. Taking out d, b, b1 and a1 leaves gaps in the
  // middle, and the rest must close up without changing places.
  const std::size_t before = scene().objects().size();
  d.add_component<TakesAlong>([&](TakesAlong& t) { t.other = Ref<Object>(&b); });
  scene().destroy(d);
  scene().destroy(a1);
  frames(1);

  std::vector<std::string> names;
  for (const auto& o : scene().objects()) names.push_back(o->name);
  ASSERT_GE(names.size(), 4u);
  EXPECT_EQ(before - scene().objects().size(), 4u) << "d, b and b1 with it, a1";
  // Only the last four names are compared, so objects that were in the scene before this test do
  // not matter.
  names.erase(names.begin(), names.end() - 4);
  EXPECT_EQ(names, (std::vector<std::string>{"a", "c", "e", "f"}));
  EXPECT_EQ(a.child_count(), 0u);
  Object& g = scene().create_object("g");
  EXPECT_EQ(scene().objects().back().get(), &g) << "a new object still goes last";
}

TEST_F(Lifecycle, ClearRunsDestroyHooksOnce) {
  Object& parent = scene().create_object("p");
  add(parent, "p", false);
  add(scene().create_object("c", &parent), "c", false);
  scene().destroy(parent);  // pending, then cleared before the frame ends
  journal.clear();
  scene().clear();
  // The object is both waiting for its destroy and swept up by clear, two paths to the same hook;
  // it may run only once.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "c.destroy"), 1);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "p.destroy"), 1);
  EXPECT_TRUE(scene().objects().empty());
}

TEST_F(Lifecycle, DestroyingAComponentLeavesTheObject) {
  Object& o = scene().create_object("o");
  Recorder& r = add(o, "r", false);
  Ref<Recorder> ref(&r);
  scene().destroy(r);
  frames(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(o.get_component<Recorder>(), nullptr);
  // Only the component was handed to destroy, so its owner can still be found.
  EXPECT_EQ(scene().find("o"), &o);
}

}  // namespace

namespace {

class Unload : public burrow_test::SceneTest {};

TEST_F(Unload, KeepsSurvivorsAndTheirSequences) {
  struct Ticker : Behaviour {
    int n = 0;
    // Never finishes by itself: it adds one per frame for as long as the scene keeps resuming it.
    Sequence Count() {
      for (;;) {
        co_await next_frame();
        ++n;
      }
    }
    void start() override { start_sequence(Count()); }
  };
  Object& keeper = scene().create_object("keeper");
  keeper.survives_loads = true;
  // The child does not set survives_loads; it stays because its parent does.
  Object& child = scene().create_object("child", &keeper);
  auto& t = keeper.add_component<Ticker>();
  Object& level = scene().create_object("level");
  scene().create_object("rock", &level);
  Ref<Object> level_ref(&level);
  frames(3);
  struct Reloader : Behaviour {
    void update() override {
      // The unload removes the object this behaviour sits on, so it is put off until the frame's
      // hooks are done. The lambda captures nothing and needs no part of the component by then.
      Scene::current()->run_after_frame([] { Scene::current()->unload(); });
    }
  };
  level.add_component<Reloader>();  // asks from inside a hook; happens after the frame
  frames(1);
  EXPECT_FALSE(level_ref);
  EXPECT_EQ(scene().find("rock"), nullptr);
  EXPECT_EQ(scene().find("keeper"), &keeper);
  EXPECT_EQ(keeper.child(0), &child);
  const int before = t.n;
  frames(2);
  // Exactly two more for two frames: the sequence neither stopped at the unload nor was started a
  // second time.
  EXPECT_EQ(t.n, before + 2);
}

}  // namespace
