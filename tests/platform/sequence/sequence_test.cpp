/*
 * Steps a test scene frame by frame and checks on which frame or physics tick suspended sequences
 * and timed calls run again, and what ends them early. Small behaviours start the work from their
 * hooks and write journal lines or bump counters, which a test compares with exact expected
 * values. The expected frames follow from the clock reading 1/60 s in frame 1, so a changed frame
 * or tick length would shift them. Tests that stop, destroy or deactivate an owner run on for some
 * frames afterwards, so that anything still scheduled would show up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "support/scene_fixture.hpp"

using namespace platform;

namespace {

using Journal = std::vector<std::string>;

// Stamps a journal entry with the phase and the frame: a line written in the first physics tick,
// when that falls in frame 2, ends in tick1@2, and one written outside the ticks of that frame
// ends in frame@2.
std::string now() {
  const Clock& c = Scene::current()->clock();
  return (c.in_physics_tick ? "tick" + std::to_string(c.physics_ticks) : "frame") + "@" +
         std::to_string(c.frame);
}

// Starts one sequence from a chosen phase of a chosen frame and writes where it resumes.
class Waiter : public Behaviour {
 public:
  Journal* journal = nullptr;
  std::int64_t start_frame = 1;
  bool start_in_physics_tick = false;
  // Called with the waiter itself when the start frame comes, so a test can choose which coroutine
  // to create without a new class for each case.
  std::function<Sequence(Waiter&)> make;
  SequenceHandle handle;

  void note(const std::string& what) { journal->push_back(what + " " + now()); }
  void note_phase(const std::string& phase) { journal->push_back(phase + " " + now()); }

  // The awaiter is taken by value, so the copy lives in the coroutine's own frame and outlasts the
  // call that created it; a reference could dangle after the first suspension.
  Sequence Wait(WaitAwaiter wait) {
    note("begin");
    co_await wait;
    note("resume");
  }
  Sequence WaitTwice(WaitAwaiter wait) {
    co_await wait;
    note("first");
    co_await wait;
    note("second");
  }

 protected:
  void fixed_update() override {
    // If two ticks fell in the start frame, the second would start another sequence without the
    // check for an empty handle.
    if (start_in_physics_tick && Scene::current()->clock().frame == start_frame && handle.empty())
      handle = start_sequence(make(*this));
  }
  void update() override {
    note_phase("update");
    if (!start_in_physics_tick && Scene::current()->clock().frame == start_frame)
      handle = start_sequence(make(*this));
  }
  void late_update() override { note_phase("late"); }
};

class Sequences : public burrow_test::SceneTest {
 protected:
  Waiter& waiter(std::function<Sequence(Waiter&)> make, std::int64_t frame = 1,
                 bool in_tick = false) {
    return scene().create_object("w").add_component<Waiter>([&](Waiter& w) {
      w.journal = &journal;
      w.make = std::move(make);
      w.start_frame = frame;
      w.start_in_physics_tick = in_tick;
    });
  }
  // The journal entries that are not phase markers.
  [[nodiscard]] Journal events() const {
    Journal out;
    // rfind with position 0 can match only at the start, which makes it a prefix test: "resume
    // frame@2" stays and "late frame@2" goes. A new event whose text begins with update or late
    // would be dropped as well.
    for (const auto& e : journal)
      if (e.rfind("update", 0) != 0 && e.rfind("late", 0) != 0) out.push_back(e);
    return out;
  }
  Journal journal;
};

struct WaitCase {
  const char* name;
  WaitAwaiter wait;
  std::int64_t start_frame;
  bool from_tick;
  const char* resumes;  // where "resume" must be written
};

// The expected stamps come from adding the wait to the time of the start frame: 0.1 s from frame
// 10 is 10/60 + 6/60 = 16/60, hence frame 16. A sequence started in a tick of frame 2 resumes from
// next_frame() in that same frame, because the frame's own step comes after its ticks.
TEST_F(Sequences, EveryWaitResumesOnItsExactFrameOrTick) {
  // 1/60 s frames; physics ticks of 0.02 s fall in frames 2, 3, 4, 5, 6, 8, ...
  const WaitCase cases[] = {
      {"seconds(0) is the next frame", wait_seconds(0), 1, false, "resume frame@2"},
      {"seconds(0.5) from t=1/60", wait_seconds(0.5f), 1, false, "resume frame@31"},
      {"seconds(0.1) from t=10/60", wait_seconds(0.1f), 10, false, "resume frame@16"},
      {"next frame", next_frame(), 3, false, "resume frame@4"},
      {"end of frame from update", end_of_frame(), 2, false, "resume frame@2"},
      {"next physics tick from update", next_physics_tick(), 1, false, "resume tick1@2"},
      {"next physics tick from a tick", next_physics_tick(), 2, true, "resume tick2@3"},
      {"next frame from a tick runs this frame", next_frame(), 2, true, "resume frame@2"},
  };
  for (const WaitCase& c : cases) {
    SCOPED_TRACE(c.name);
    journal.clear();
    // Each case begins from an empty scene with the clock back at its initial value, since start
    // frames and expected stamps count from there. Without the reset the second case would begin
    // after frame 40 and never meet its start frame.
    scene().clear();
    scene().clock() = Clock{};
    Clock::set_current(&scene().clock());
    WaitAwaiter w = c.wait;
    waiter([w](Waiter& self) { return self.Wait(w); }, c.start_frame, c.from_tick);
    frames(40);
    const Journal ev = events();
    ASSERT_EQ(ev.size(), 2u);
    EXPECT_EQ(ev[1], c.resumes);
  }
}

TEST_F(Sequences, EndOfFrameComesAfterLateUpdate) {
  waiter([](Waiter& self) { return self.Wait(end_of_frame()); }, 1);
  frames(1);
  ASSERT_EQ(journal.size(), 4u);
  EXPECT_EQ(journal[2], "late frame@1");
  EXPECT_EQ(journal[3], "resume frame@1");
}

TEST_F(Sequences, RunsSynchronouslyUpToItsFirstWait) {
  auto& w = waiter([](Waiter& self) { return self.Wait(next_frame()); }, 1);
  frames(1);
  EXPECT_EQ(events(), Journal{"begin frame@1"});
  EXPECT_TRUE(scene().scheduler().running(w.handle));
  frames(1);
  EXPECT_FALSE(scene().scheduler().running(w.handle));
}

// The second wait begins while frame 1 is at its end and has to hold until the end of frame 2.
// Resuming it in the same pass would put both entries in frame 1.
TEST_F(Sequences, RepeatedEndOfFrameWaitsAreOnePerFrame) {
  waiter([](Waiter& self) { return self.WaitTwice(end_of_frame()); }, 1);
  frames(3);
  EXPECT_EQ(events(), (Journal{"first frame@1", "second frame@2"}));
}

TEST_F(Sequences, StopEndsWithoutRunningTheRest) {
  auto& w = waiter([](Waiter& self) { return self.Wait(wait_seconds(0.1f)); }, 1);
  frames(2);
  // Started at 1/60 s, the wait would be over at 7/60 s, in frame 7. The stop comes after frame 2,
  // and the twenty frames that follow run well past that time.
  w.stop_sequence(w.handle);
  frames(20);
  EXPECT_EQ(events(), Journal{"begin frame@1"});
  EXPECT_EQ(scene().scheduler().live_count(), 0u);
}

struct SelfStopper : Behaviour {
  SequenceHandle handle;
  int after_stop = 0;
  Sequence Run() {
    // This first wait lets start() store the handle before it is used: the body runs inside
    // start_sequence() until it suspends, and handle is still empty then.
    co_await next_frame();
    stop_sequence(handle);  // stopping itself: the rest up to the next wait still runs
    ++after_stop;
    co_await next_frame();
    ++after_stop;
  }
  void start() override { handle = start_sequence(Run()); }
};

TEST_F(Sequences, ASequenceThatStopsItselfEndsAtItsNextWait) {
  auto& s = scene().create_object().add_component<SelfStopper>();
  frames(5);
  EXPECT_EQ(s.after_stop, 1);
  EXPECT_EQ(scene().scheduler().live_count(), 0u);
}

struct Parent : Behaviour {
  Journal* journal = nullptr;
  Sequence Child() {
    co_await wait_seconds(0.05f);
    journal->push_back("child done " + now());
  }
  Sequence Outer() {
    SequenceHandle child = start_sequence(Child());
    co_await wait_for(child);
    journal->push_back("outer resumed " + now());
    co_await wait_for(child);  // already over: does not wait
    journal->push_back("outer again " + now());
  }
  void start() override { start_sequence(Outer()); }
};

// The child's 0.05 s from 1/60 s end at 4/60 s, in frame 4. The parent resumes in that same frame,
// after the child's last line, and waiting on the finished child passes straight through, so the
// three stamps are equal.
TEST_F(Sequences, WaitingForAnotherSequenceResumesWhenItEnds) {
  scene().create_object().add_component<Parent>([&](Parent& p) { p.journal = &journal; });
  frames(10);
  EXPECT_EQ(journal, (Journal{"child done frame@4", "outer resumed frame@4", "outer again frame@4"}));
}

struct Owner : Behaviour {
  int resumed = 0;
  int calls = 0;
  Sequence Loop() {
    for (;;) {
      co_await next_frame();
      ++resumed;
    }
  }
  void start() override {
    start_sequence(Loop());
    invoke_repeating([this] { ++calls; }, 0.0f, 0.05f);
  }
};

TEST_F(Sequences, DestroyingTheOwnerEndsItsSequencesAndTimedCalls) {
  Object& o = scene().create_object();
  auto& owner = o.add_component<Owner>();
  frames(10);
  ASSERT_GT(owner.resumed, 0);
  ASSERT_GT(owner.calls, 0);
  scene().destroy(o);
  frames(1);
  EXPECT_EQ(scene().scheduler().live_count(), 0u);
  EXPECT_FALSE(scene().scheduler().invoking(nullptr));
  frames(10);  // nothing left to touch the freed owner (ASan would see it)
}

TEST_F(Sequences, DestroyingAnOwnerOfSeveralEndsEveryOneOfThemAndNoOneElses) {
  // Three calls of the base start() give this one behaviour three sequences and three repeating
  // calls; with the bystander's single sequence the live count is 4.
  struct Many : Owner {
    void start() override {
      for (int i = 0; i < 3; ++i) Owner::start();
    }
  };
  Object& o = scene().create_object("many");
  const Behaviour* many = &o.add_component<Many>();
  auto& bystander = scene().create_object("bystander").add_component<Owner>();
  frames(3);
  ASSERT_EQ(scene().scheduler().live_count(), 4u);
  scene().destroy(o);
  frames(1);
  EXPECT_EQ(scene().scheduler().live_count(), 1u) << "the bystander's own";
  EXPECT_FALSE(scene().scheduler().invoking(many));
  EXPECT_TRUE(scene().scheduler().invoking(&bystander));
  const int resumed = bystander.resumed;
  frames(10);  // nothing left to touch the freed owner (ASan would see it)
  // The bystander's loop resumes once a frame, so ten frames add exactly ten; fewer would mean
  // that ending the others had disturbed it.
  EXPECT_EQ(bystander.resumed, resumed + 10);
}

TEST_F(Sequences, AnOwnerBeingTornDownStartsNothingMore) {
  // The worker ant that heard a cube's exit while a level unloaded: its own sequences were
  // already stopped, and what it started then resumed on the freed ant.
  struct Late : Behaviour {
    int* resumed = nullptr;
    Sequence After() {
      co_await wait_seconds(0.1f);
      ++*resumed;
    }
    void on_destroy() override {
      start_sequence(After());
      invoke([this] { ++*resumed; }, 0.1f);
    }
  };
  int resumed = 0;
  Object& o = scene().create_object("late");
  o.add_component<Late>([&](Late& l) { l.resumed = &resumed; });
  frames(1);
  scene().destroy(o);
  frames(1);
  EXPECT_EQ(scene().scheduler().live_count(), 0u);
  frames(30);
  EXPECT_EQ(resumed, 0);
}

TEST_F(Sequences, DeactivatingTheOwnerEndsItsSequencesAndTimedCalls) {
  Object& parent = scene().create_object("p");
  Object& o = scene().create_object("o", &parent);
  auto& owner = o.add_component<Owner>();
  frames(10);
  parent.set_active(false);
  // The counts are read after the parent is switched off, while the owner's own object is left
  // untouched: inactivity has to reach it through the hierarchy.
  const int resumed = owner.resumed, calls = owner.calls;
  frames(10);
  EXPECT_EQ(owner.resumed, resumed);
  EXPECT_EQ(owner.calls, calls);
  parent.set_active(true);  // reactivating does not bring them back
  frames(10);
  EXPECT_EQ(owner.resumed, resumed);
  EXPECT_EQ(owner.calls, calls);
}

TEST_F(Sequences, DisablingTheBehaviourKeepsItsSequencesRunning) {
  auto& owner = scene().create_object().add_component<Owner>();
  frames(2);
  owner.set_enabled(false);
  const int resumed = owner.resumed;
  frames(3);
  EXPECT_EQ(owner.resumed, resumed + 3);
}

// Tries to start a sequence and a timed call on `target` from its goodbye hooks.
struct LateStarter : Behaviour {
  Behaviour* target = nullptr;
  Journal* journal = nullptr;
  // The journal comes as a parameter, so the body uses nothing of the component that created it.
  // It may be started on another behaviour and would otherwise depend on a member of a destroyed
  // one. A began entry would show that the body had run at all.
  Sequence Tick(Journal* j) {
    j->push_back("began");
    for (;;) {
      co_await next_frame();
      j->push_back("resumed");
    }
  }

 protected:
  void on_disable() override { try_start("disable"); }
  void on_destroy() override { try_start("destroy"); }

 private:
  void try_start(const char* from) {
    Behaviour& t = target ? *target : *this;
    // An empty handle means that the start was turned down. One of the two being accepted is
    // enough to write started, so refused speaks for both.
    const bool sequence = !t.start_sequence(Tick(journal)).empty();
    const bool call = !t.invoke([j = journal] { j->push_back("called"); }, 0.05f).empty();
    journal->push_back(std::string(from) + (sequence || call ? " started" : " refused"));
  }
};

TEST_F(Sequences, NothingStartsOnABehaviourBeingDestroyed) {
  // The first object's hooks aim at its own behaviour; the second's, destroyed in the same
  // frame, at the first's, whose goodbye is over by then.
  for (const bool with_second : {false, true}) {
    Journal j;
    Object& first = scene().create_object("first");
    auto& victim = first.add_component<LateStarter>([&](LateStarter& s) { s.journal = &j; });
    scene().destroy(first);
    if (with_second) {
      Object& second = scene().create_object("second");
      second.add_component<LateStarter>([&](LateStarter& s) {
        s.journal = &j;
        s.target = &victim;
      });
      scene().destroy(second);
    }
    frames(1);
    const std::string name = with_second ? "from another object" : "from its own hooks";
    EXPECT_EQ(scene().scheduler().live_count(), 0u) << name;
    EXPECT_FALSE(scene().scheduler().invoking(nullptr)) << name;
    const long hooks = with_second ? 2 : 1;
    EXPECT_EQ(std::count(j.begin(), j.end(), "disable refused"), hooks) << name;
    EXPECT_EQ(std::count(j.begin(), j.end(), "destroy refused"), hooks) << name;
    frames(10);  // nothing left to touch the freed behaviours (ASan would see it)
    // Two refusals per object, 2 in the first round and 4 in the second, are all that may be
    // there; a began, resumed or called entry would make the journal longer.
    EXPECT_EQ(j.size(), static_cast<std::size_t>(2 * hooks)) << name << ": nothing ran";
  }
}

TEST_F(Sequences, InactiveObjectCannotStartASequence) {
  struct Probe : Behaviour {
    Sequence Nothing() { co_await next_frame(); }
  };
  Object& o = scene().create_object("sleeper");
  auto& p = o.add_component<Probe>();
  o.set_active(false);
  EXPECT_TRUE(p.start_sequence(p.Nothing()).empty());
  EXPECT_EQ(scene().scheduler().live_count(), 0u);
  EXPECT_TRUE(logged("A sequence cannot start on inactive object \"sleeper\""));
}

struct Caller : Behaviour {
  Journal* journal = nullptr;
  TimedCallHandle once;
  void start() override {
    once = invoke([this] { journal->push_back("once " + now()); }, 0.1f);
    invoke_repeating([this] { journal->push_back("every " + now()); }, 0.05f, 0.1f);
  }
};

TEST_F(Sequences, TimedCallsRunAtTheirTimes) {
  // Started at t = 1/60: once at t >= 0.1167 (frame 7); repeats at 0.0667, 0.1667, 0.2667.
  scene().create_object().add_component<Caller>([&](Caller& c) { c.journal = &journal; });
  frames(17);
  EXPECT_EQ(journal, (Journal{"every frame@4", "once frame@7", "every frame@10", "every frame@16"}));
}

TEST_F(Sequences, CancelledTimedCallNeverRuns) {
  auto& c = scene().create_object().add_component<Caller>([&](Caller& x) { x.journal = &journal; });
  frames(1);  // start() schedules the calls
  ASSERT_FALSE(c.once.empty());
  c.cancel_invoke(c.once);
  frames(16);
  EXPECT_EQ(std::count_if(journal.begin(), journal.end(),
                          [](const std::string& e) { return e.rfind("once", 0) == 0; }),
            0);
  // Cancelling by handle left the repeating call in place, so it takes this call before
  // is_invoking() can turn false.
  c.cancel_all_invokes();
  EXPECT_FALSE(c.is_invoking());
}

}  // namespace
