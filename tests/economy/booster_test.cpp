/*
 * Checks the four timed boosters, what each changes while it runs, and the stands that offer them.
 * Starting a booster marks its stand as used, closes the pop-up, applies the effect and sets one
 * countdown shared by the boosters; when that runs out, the effects end and the timer panels slide
 * away. Boosters starts them by direct call, while Stands moves the leader into a stand's volume.
 * The tuning must come back exactly as it was, even after a second start during a run.
 */
#include "economy/booster.hpp"

#include <gtest/gtest.h>

#include <string>

#include "economy/booster_magnet_trigger.hpp"
#include "levels/power_drill_object.hpp"
#include "platform/physics/collider.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_rect.hpp"
#include "platform/ui/ui_text.hpp"
#include "player/leader_fixture.hpp"
#include "soil/ant_clipper.hpp"
#include "soil/block_manager.hpp"

namespace {

using burrow::Booster;
using burrow::BoosterProperties;
using burrow::PlayerController3D;
using burrow::PowerDrillObject;
using platform::Object;
using platform::Vec2;
using platform::Vec3;

// The leader (3 ants, 2 cubes each) with a dig point, a cube spawner, the drill on its head and
// the magnet volume, the booster pop-ups and timer panels, and the Booster with 10-second
// boosters and a drill tuning unlike the live one.
class Boosters : public burrow_test::LeaderTest {
 protected:
  Boosters() {
    // Three ants with two cubes each give the capacity of 6 on which the later figures rest.
    power(3, 2, 6, 10);
    clipper_ = &scene().create_object("Dig").add_component<burrow::AntClipper>(
        [](burrow::AntClipper& c) { c.diameter = 1.2f; });
    blocks_ = &scene().create_object("BlockManager").add_component<burrow::BlockManager>(
        [](burrow::BlockManager& b) { b.createBlockRate = 4; });
    booster_ = &scene().create_object("Booster").add_component<Booster>([](Booster& b) {
      // One length for the four boosters lets the tests use the same waits: still on after 9.9 s,
      // off after 10.2 s.
      b.BoosterDrilltime = b.BoosterMagnettime = b.BoosterBoxTripplettime = b.BoosterAntAddtime = 10;
      // The diameter, rate, trigger position, spawn position and two dig times each differ from
      // the fixture's own values, so a field that was not swapped or not put back shows up in the
      // Dig comparison.
      b.BoosterValue = {"drill", 2.4f, 2, {0, 0.3f, 0.9f}, {0, 0, 0.8f}, 0, 0.05f, 0.06f};
    });
    ui_->PowerPopUpObject = &rect("DrillPopUp", {0, -600});
    ui_->PowerPopUpMagnetObject = &rect("MagnetPopUp", {0, -600});
    ui_->PowerPopUpBoxTrippleObject = &rect("BoxPopUp", {0, -600});
    ui_->PowerPopUpAntAddObject = &rect("AntPopUp", {0, -600});
    ui_->PowerPopUpKeyObject = &rect("KeyPopUp", {0, -600});
    // The timer panels wait at x = 150 and slide to -150 while their booster runs. Each has its
    // own height, so a panel that moved by mistake can be told apart.
    ui_->PowerTimerObject = &rect("DrillTimer", {150, -500});
    ui_->PowerTimerMagnetObject = &rect("MagnetTimer", {150, -700});
    ui_->PowerTimerBoxTrippletObject = &rect("BoxTimer", {150, -900});
    ui_->PowerTimerAntAddObject = &rect("AntTimer", {150, -1100});
    ui_->UIBoosterDrillText = &text("DrillTime");
    ui_->UIBoosterMagnetText = &text("MagnetTime");
    ui_->UIBoosterBoxTrippletText = &text("BoxTime");
    ui_->UIBoosterAddAntText = &text("AntTime");
    ui_->stackFilltxt = &text("StackText");
    ui_->PowerPopUpMoveEase = platform::Ease::Linear;
    // The dig points, the drill and the magnet are hung on the leader inside the callback, so they
    // are present before its first frame.
    leader_ = &leader({0, 0, 0}, [&](PlayerController3D& p) {
      Object& trigger = scene().create_object("HeadTrigger", &p.object());
      trigger.set_local_position({0, 0.3f, 0.45f});
      Object& spawn = scene().create_object("SpawnBlock", &p.object());
      spawn.set_local_position({0, 0, 0.3f});
      p.TriggerObjectBlock = &trigger;
      p.InstObjectBlock = &spawn;
      p.DigTimeZone1 = 0.8f;
      p.DigTimeZone2 = 1.2f;
      Object& drill = scene().create_object("PowerDrill", &p.object());
      drill.set_active(false);
      p.PowerDrillObject = {&drill};
      Object& magnet = scene().create_object("PowerMagnet", &p.object());
      magnet.add_component<platform::Collider>([](platform::Collider& c) {
        // A radius of 3 round the leader takes in the cube placed at x = 2 in the magnet test and
        // leaves out the one at x = 8.
        c.set_sphere({0, 0, 0}, 3);
        c.set_trigger(true);
      });
      magnet.add_component<platform::Rigidbody>([](platform::Rigidbody& b) { b.is_kinematic = true; });
      magnet.add_component<burrow::BoosterMagnetTrigger>();
      // The drill and the magnet start switched off, because the tests read their active state as
      // the sign that a booster is running.
      magnet.set_active(false);
      p.PowerMagnetObject = &magnet;
    });
    seconds(0.5);  // the dig point has taken its diameter
  }

  platform::UiRect& rect(const std::string& name, Vec2 at) {
    auto& r = scene().create_object(name).add_component<platform::UiRect>();
    r.anchored_position = at;
    return r;
  }
  platform::UiText& text(const std::string& name) {
    return scene().create_object(name).add_component<platform::UiText>();
  }
  Vec2 at(const std::string& name) {
    return scene().find(name)->get_component<platform::UiRect>()->anchored_position;
  }
  std::string shows(const std::string& name) {
    return scene().find(name)->get_component<platform::UiText>()->text;
  }

  // The dig tuning as the drill booster reads it.
  struct Dig {
    float diameter, radius;
    int rate;
    Vec3 trigger, spawn;
    float zone1, zone2;
    // The defaulted comparison covers each member, and the plain floats must match exactly, so a
    // tuning put back by arithmetic with a rounding error would fail.
    friend bool operator==(const Dig&, const Dig&) = default;
  };
  Dig dig() const {
    // The radius follows from the diameter, 2.4 giving 1.2, so it is read as well to catch a swap
    // that changes only one of the two.
    return {clipper_->diameter, clipper_->radius, blocks_->createBlockRate,
            leader_->TriggerObjectBlock->local_position(), leader_->InstObjectBlock->local_position(),
            leader_->DigTimeZone1, leader_->DigTimeZone2};
  }
  // A stand offering `power` that the booster will use up.
  PowerDrillObject& offered(int power) {
    auto& stand = scene().create_object("Stand").add_component<PowerDrillObject>(
        [&](PowerDrillObject& s) { s.PowerIndex = power; });
    // The stand is handed over directly, since it has no collider that the leader could step into.
    booster_->PDO = &stand;
    return stand;
  }

  burrow::AntClipper* clipper_ = nullptr;
  burrow::BlockManager* blocks_ = nullptr;
  Booster* booster_ = nullptr;
  PlayerController3D* leader_ = nullptr;
};

TEST_F(Boosters, TheDrillSwapsTheDigTuningForItsTimeAndPutsItBackExactly) {
  const Dig before = dig();
  // The values are those of BoosterValue from the fixture, with the radius worked out as half the
  // diameter.
  const Dig boosted{2.4f, 1.2f, 2, {0, 0.3f, 0.9f}, {0, 0, 0.8f}, 0.05f, 0.06f};
  booster_->StartPower();
  EXPECT_EQ(dig(), boosted);
  EXPECT_TRUE(booster_->isPowerDrillOn);
  EXPECT_TRUE(leader_->PowerDrillObject[0]->active_self()) << "the drill shows on the head";
  seconds(9.9);
  EXPECT_EQ(dig(), boosted);
  seconds(0.2);
  EXPECT_FALSE(booster_->isPowerDrillOn);
  EXPECT_EQ(dig(), before);
  EXPECT_FALSE(leader_->PowerDrillObject[0]->active_self());
}

TEST_F(Boosters, ADrillTakenAgainWhileItRunsStillPutsTheFirstTuningBack) {
  const Dig before = dig();
  booster_->StartPower();
  seconds(4);
  // The second start finds the boosted tuning in place. If it saved that as the tuning to return
  // to, the dig would stay boosted for good.
  booster_->StartPower();
  seconds(9.5);
  // This is 13.5 s after the first start, which alone would have ended at 10 s; the second runs
  // out at 14 s.
  EXPECT_TRUE(booster_->isPowerDrillOn) << "the restart set the timer anew";
  seconds(1);
  EXPECT_EQ(dig(), before);
}

// A second start while a booster runs sets its time anew; it ends once, from the second start.
TEST_F(Boosters, EachBoosterTakenAgainRunsOnFromTheSecondStart) {
  struct Case {
    void (Booster::*start)();
    bool Booster::*on;
  };
  const Case cases[] = {{&Booster::StartPower, &Booster::isPowerDrillOn},
                        {&Booster::StartMagnetPower, &Booster::isMagnetOn},
                        {&Booster::StartBoxTrippletPower, &Booster::isTrippletOn},
                        {&Booster::StartAntAddPower, &Booster::isAntAddOn}};
  // Taken once, before the first row, so a trace left behind by one booster also fails the rows
  // after it.
  const Dig before = dig();
  for (const Case& c : cases) {
    (booster_->*c.start)();
    seconds(5);
    (booster_->*c.start)();
    // The check at 14.9 s from the first start finds the booster still on, and 0.2 s later it has
    // ended, 10 s after the second start.
    seconds(9.9);
    EXPECT_TRUE(booster_->*c.on);
    seconds(0.2);
    EXPECT_FALSE(booster_->*c.on);
    EXPECT_EQ(dig(), before);
    EXPECT_EQ(leader_->allAnt.size(), 3u);
    EXPECT_EQ(leader_->StackHeight(), 2);
    EXPECT_FALSE(leader_->PowerMagnetObject->active_self());
    EXPECT_FALSE(leader_->PowerDrillObject[0]->active_self());
    // The effects end at once but the panels take time to slide out, so their positions are read a
    // second later.
    seconds(1);
    EXPECT_EQ(at("DrillTimer"), Vec2(150, -500));
    EXPECT_EQ(at("AntTimer"), Vec2(150, -1100));
  }
}

TEST_F(Boosters, TakingABoosterUsesItsStandAndClosesItsPopUp) {
  struct Case {
    int power;
    void (Booster::*start)();
    const char* popUp;
    const char* line;  // logged when it starts ("" for none)
  };
  const Case cases[] = {{0, &Booster::StartPower, "DrillPopUp", ""},
                        {1, &Booster::StartMagnetPower, "MagnetPopUp", "StartMagnetPower"},
                        {2, &Booster::StartBoxTrippletPower, "BoxPopUp", "StartBoxTrippletPower"},
                        {3, &Booster::StartAntAddPower, "AntPopUp", "StartntAddPower"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.popUp);
    PowerDrillObject& stand = offered(c.power);
    // The reference reads as empty once the stand has been destroyed, so it can be tested
    // afterwards without touching the dead object.
    const platform::Ref<Object> gone(&stand.object());
    // The cast ties the two numberings together: the power index of a stand is also the number of
    // its pop-up panel, from 0 for the drill to 3 for the ants.
    ui_->ExecutePanel(static_cast<burrow::Panel>(c.power), true);
    // 31 frames are just over half a second, enough for a pop-up to slide all the way in or out.
    frames(31);
    ASSERT_EQ(at(c.popUp), Vec2(0, 340));
    log_.clear();
    (booster_->*c.start)();
    // The stand is marked as used within the call, but its removal is only checked after the
    // frames below.
    EXPECT_TRUE(stand.isUsed);
    EXPECT_FALSE(ui_->isPowerPopUp);
    if (*c.line) {
      EXPECT_TRUE(logged(c.line));
    }
    frames(31);
    EXPECT_FALSE(gone);
    EXPECT_EQ(at(c.popUp), Vec2(0, -600));
  }
}

TEST_F(Boosters, TheSharedCountdownShowsOnItsPanelAndEndsEveryBoosterTogether) {
  booster_->BoosterBoxTripplettime = 15;
  booster_->StartBoxTrippletPower();
  frames(1);
  EXPECT_EQ(shows("BoxTime"), "0:15");
  EXPECT_EQ(shows("DrillTime"), "0:15") << "every timer text shows the one countdown";
  frames(30);
  EXPECT_EQ(at("BoxTimer"), Vec2(-150, -900));
  EXPECT_EQ(at("MagnetTimer"), Vec2(150, -700)) << "only the running booster's panel is in";
  seconds(12);  // 3 s before the box ends, the magnet starts
  // The magnet starts at about 12.5 s and sets the shared countdown to 10, so both boosters now
  // end at about 22.5 s.
  booster_->StartMagnetPower();
  EXPECT_TRUE(logged("IEStartMagnetPower"));
  seconds(9.9);
  // At about 22.4 s the box has outlasted its own 15 s by more than 7 s.
  EXPECT_TRUE(booster_->isTrippletOn) << "the box runs on to the magnet's end";
  EXPECT_TRUE(booster_->isMagnetOn);
  seconds(0.2);
  EXPECT_FALSE(booster_->isTrippletOn);
  EXPECT_FALSE(booster_->isMagnetOn);
  EXPECT_EQ(shows("BoxTime"), "0:00");
  EXPECT_EQ(shows("MagnetTime"), "0:00");
  seconds(1);
  EXPECT_EQ(at("BoxTimer"), Vec2(150, -900));
  EXPECT_EQ(at("MagnetTimer"), Vec2(150, -700));
  const float stopped = booster_->countDownTimer;
  // The countdown stops a little below 0, not exactly at it, while the text still shows 0:00.
  EXPECT_LT(stopped, 0);
  seconds(1);
  EXPECT_EQ(booster_->countDownTimer, stopped) << "below 0 the countdown stands still";
}

TEST_F(Boosters, ABoosterOfNoTimeStartsAndEndsInOneCall) {
  booster_->BoosterMagnettime = 0;
  booster_->StartMagnetPower();
  EXPECT_FALSE(booster_->isMagnetOn);
  EXPECT_FALSE(leader_->PowerMagnetObject->active_self());
  // With both flags off afterwards, this line is the only sign that the booster did start.
  EXPECT_TRUE(logged("IEStartMagnetPower"));
}

TEST_F(Boosters, TheExtraAntsJoinAtOnceAndLeaveTogetherOnce) {
  ASSERT_EQ(leader_->allAnt.size(), 3u);
  booster_->StartAntAddPower();
  EXPECT_EQ(leader_->allAnt.size(), 8u);
  EXPECT_TRUE(booster_->isAntAddOn);
  seconds(5);
  // The ants are lent once but the time is set anew. Five more here would give 13, and taking five
  // away twice would leave too few.
  booster_->StartAntAddPower();  // a second stand while it runs lends no more
  EXPECT_EQ(leader_->allAnt.size(), 8u);
  seconds(10.2);
  EXPECT_FALSE(booster_->isAntAddOn);
  EXPECT_EQ(leader_->allAnt.size(), 3u);
}

// What the capacity, the stack height, the gauge, the dig and the magnet read while each booster
// runs, and once it has ended.
TEST_F(Boosters, ReadingsUnderEachBooster) {
  struct Case {
    void (Booster::*start)();
    int capacity, height, gauge;
    float diameter;
    bool magnet;
  };
  // Four extra figures follow from 3 ants with 2 cubes each. The five added ants make the capacity
  // 8 × 2 = 16. The triple box raises the stack height to 2 × 3 = 6 and the gauge to 6 × 3 = 18,
  // while Capacity() itself stays at 6.
  const Case cases[] = {{&Booster::StartPower, 6, 2, 6, 2.4f, false},
                        {&Booster::StartMagnetPower, 6, 2, 6, 1.2f, true},
                        {&Booster::StartBoxTrippletPower, 6, 6, 18, 1.2f, false},
                        {&Booster::StartAntAddPower, 16, 2, 6, 1.2f, false}};
  const auto gauge = [&] {
    // The text is refreshed on request, and the limit is the number after the slash.
    ui_->UpdateStackUIFill();
    const std::string t = shows("StackText");
    return std::stoi(t.substr(t.find('/') + 1));
  };
  for (const Case& c : cases) {
    (booster_->*c.start)();
    frames(1);
    EXPECT_EQ(leader_->Capacity(), c.capacity);
    EXPECT_EQ(leader_->StackHeight(), c.height);
    EXPECT_EQ(gauge(), c.gauge);
    EXPECT_FLOAT_EQ(clipper_->diameter, c.diameter);
    EXPECT_EQ(leader_->PowerMagnetObject->active_self(), c.magnet);
    // Each booster must be over before the next row starts, or its effect would mix into that
    // row's readings.
    seconds(10.2);
    EXPECT_EQ(leader_->Capacity(), 6);
    EXPECT_EQ(leader_->StackHeight(), 2);
    EXPECT_EQ(gauge(), 6);
    EXPECT_FLOAT_EQ(clipper_->diameter, 1.2f);
    EXPECT_FALSE(leader_->PowerMagnetObject->active_self());
  }
}

TEST_F(Boosters, TheMagnetTakesTheCubesItsVolumeMeets) {
  Object& near = cube({2, 0, 0});
  near.add_component<platform::Rigidbody>([](platform::Rigidbody& b) { b.is_kinematic = true; });
  near.add_component<platform::Collider>([](platform::Collider& c) { c.set_trigger(true); });
  Object& far = cube({8, 0, 0});
  far.add_component<platform::Rigidbody>([](platform::Rigidbody& b) { b.is_kinematic = true; });
  far.add_component<platform::Collider>([](platform::Collider& c) { c.set_trigger(true); });
  const platform::Ref<Object> n(&near), f(&far);
  // A cube becomes pickable just after 0.4 s; started earlier, the magnet would meet cubes that
  // cannot be taken yet.
  seconds(0.5);  // pickable
  booster_->StartMagnetPower();
  // Volumes meet in physics ticks, so the test steps those and not frames.
  ticks(3);
  EXPECT_FALSE(n) << "pulled onto the trail";
  EXPECT_TRUE(f);
  EXPECT_EQ(leader_->BagObjects.size(), 1u);
}

TEST_F(Boosters, TheTripleBoxLetsAntsStackHigherAndAFullBagIsFullAgainAtItsEnd) {
  // The flag is set by hand on an empty bag, so its clearing comes from the booster and not from a
  // count of cubes.
  leader_->isBagFull = true;
  booster_->StartBoxTrippletPower();
  EXPECT_FALSE(leader_->isBagFull) << "a full bag takes more at once";
  // 7 cubes on a trail of 3 ants with 2 each.
  for (int i = 0; i < 7; ++i) {
    Object& copy = scene().create_object("Copy");
    // Seven cubes fit under the tripled limit of 18 but exceed the normal 6, so the bag has to
    // count as full the moment the box ends.
    leader_->BagObjects.emplace_back(&copy);
  }
  seconds(10.2);
  EXPECT_TRUE(leader_->isBagFull);
  EXPECT_TRUE(leader_->FullTextAnim->is_in_state("BagFullText"));
}

// The stand: up with its pop-up when the leader steps on, down when it steps off or walks away.
class Stands : public Boosters {
 protected:
  Stands() {
    // This sphere is what the stand's volume meets. It reaches 0.3 ahead of the leader, which
    // decides how close a test has to walk.
    leader_->object().add_component<platform::Collider>(
        [](platform::Collider& c) { c.set_sphere({0, 0.3f, 0}, 0.3f); });
    leader_->object().add_component<platform::Rigidbody>(
        [](platform::Rigidbody& b) { b.is_kinematic = true; });
  }
  // A stand at z = 4 whose volume spans z 3.25 to 4.75 and `width` across.
  PowerDrillObject& stand(int power, float width = 1.5f) {
    Object& o = scene().create_object("Stand");
    o.set_position({0, 0, 4});
    o.add_component<platform::Collider>([&](platform::Collider& c) {
      c.set_box({0, 0, 0}, {width, 4, 1.5f});
      c.set_trigger(true);
    });
    return o.add_component<PowerDrillObject>([&](PowerDrillObject& d) {
      d.PowerIndex = power;
      // The stand rises from 0 to 0.6, and the tests read its height as proof that it moved.
      d.StartY = 0;
      d.EndY = 0.6f;
    });
  }
  void walk_to(Vec3 p) {
    leader_->object().set_position(p);
    // The leader is placed, not moved step by step, and the ticks let the physics notice that it
    // has entered or left a volume.
    ticks(2);
  }
};

TEST_F(Stands, StepOnRaisesItWithItsPopUpAndStepOffLowersIt) {
  PowerDrillObject& s = stand(1);
  frames(1);
  // At z = 3 the sphere reaches 3.3 and touches the volume that begins at 3.25, while the leader's
  // own position is still outside it.
  walk_to({0, 0, 3.0f});
  EXPECT_TRUE(s.isPopUpOn);
  EXPECT_EQ(booster_->PDO.get(), &s);
  EXPECT_TRUE(ui_->isPowerPopUp);
  frames(31);
  EXPECT_NEAR(s.object().position().y, 0.6f, 1e-5f);
  EXPECT_EQ(at("MagnetPopUp"), Vec2(0, 340));
  EXPECT_EQ(at("DrillPopUp"), Vec2(0, -600));
  walk_to({0, 0, 1});
  EXPECT_FALSE(s.isPopUpOn);
  EXPECT_FALSE(ui_->isPowerPopUp);
  frames(31);
  EXPECT_NEAR(s.object().position().y, 0, 1e-5f);
  EXPECT_EQ(at("MagnetPopUp"), Vec2(0, -600));
}

TEST_F(Stands, WalkingFiveUnitsAwayClosesItWithoutLeavingItsVolume) {
  // A width of 12 reaches to x = 6, so the leader can get more than 5 units away without leaving
  // the volume. The distance alone has to close the stand.
  PowerDrillObject& s = stand(0, 12);
  frames(1);
  walk_to({0, 0, 3.0f});
  ASSERT_TRUE(s.isPopUpOn);
  frames(31);  // raised to 0.6
  walk_to({4, 0, 3.0f});  // 4.2 away
  EXPECT_TRUE(s.isPopUpOn);
  // With the stand raised to 0.6, the distance is the root of 5.1² + 1² + 0.6², about 5.2.
  walk_to({5.1f, 0, 3.0f});  // 5.2 away, still in its volume
  EXPECT_FALSE(s.isPopUpOn);
  EXPECT_FALSE(ui_->isPowerPopUp);
}

TEST_F(Stands, AStandStaysDownWhileAnotherPowerRunsOnlyWhenOneAtATimeIsSet) {
  for (const bool one_at_a_time : {false, true}) {
    SCOPED_TRACE(one_at_a_time);
    booster_->atATimeOneBooster = one_at_a_time;
    PowerDrillObject& s = stand(3);
    frames(1);
    booster_->StartPower();
    walk_to({0, 0, 3.0f});
    EXPECT_EQ(s.isPopUpOn, !one_at_a_time);
    // The leader walks off and the drill runs out before the stand is destroyed, so the next round
    // begins with no booster running and just one stand.
    walk_to({0, 0, -6});
    seconds(10.5);
    scene().destroy(s.object());
  }
}

TEST_F(Stands, AUsedStandTheKeyAndABadIndexOrMissingPopUp) {
  PowerDrillObject& used = stand(2);
  // A used stand must ignore the leader even though it is still in the scene.
  used.isUsed = true;
  frames(1);
  walk_to({0, 0, 3.0f});
  EXPECT_FALSE(used.isPopUpOn);
  walk_to({0, 0, -6});
  scene().destroy(used.object());

  PowerDrillObject& key = stand(PowerDrillObject::kKey);
  frames(1);
  walk_to({0, 0, 3.0f});
  frames(31);
  EXPECT_EQ(at("KeyPopUp"), Vec2(0, 340));
  // The key has no timer or effect here; removing it marks the stand as used, closes the pop-up
  // and takes the stand out of the scene.
  booster_->RemoveKeyObject();
  EXPECT_TRUE(key.isUsed);
  EXPECT_FALSE(ui_->isPowerPopUp);
  frames(31);
  EXPECT_EQ(at("KeyPopUp"), Vec2(0, -600));
  EXPECT_TRUE(scene().find_objects_of_type<PowerDrillObject>().empty());

  // The pop-up is taken away before the stand exists, because the missing panel is reported in the
  // stand's first frame and not when the leader steps on.
  ui_->PowerPopUpAntAddObject = nullptr;
  PowerDrillObject& bare = stand(3);
  frames(1);
  EXPECT_TRUE(logged("PowerDrillObject Stand: power 3 has no pop-up on the UiManager; stepping on "
                     "the stand only raises it"));
  walk_to({0, 0, 3.0f});
  EXPECT_TRUE(bare.isPopUpOn) << "it rises all the same";
}

TEST_F(Stands, ALeaderAlreadyInsideTheStandIsNotAStepOn) {
  PowerDrillObject& s = stand(0);
  frames(1);
  // At z = 4 the leader's position itself lies within 3.25 to 4.75, unlike the z = 3 used
  // elsewhere, where only its sphere touches. The stand logs this and stays down.
  walk_to({0, 0, 4});
  EXPECT_FALSE(s.isPopUpOn);
  EXPECT_TRUE(logged("point is inside collider"));
}

}  // namespace
