/*
 * Drives an egg's hatching by moving trigger bodies in and out of it and then letting scene time
 * pass. SetUp lays one egg under a row object and gives the leader a soldier template; the tests
 * then bring in tagged bodies made by walker. Results are read from outside: objects tagged
 * "Soldier", exact log lines, and whether the reference egg_ still resolves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "colony/eggpop.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "player/leader_fixture.hpp"

using namespace burrow;
using platform::Object;
using platform::Ref;
using platform::Vec3;

namespace {

// An egg lying at (4, 0.2, 6) in a row, and bodies that walk into it.
class EggHatching : public burrow_test::LeaderTest {
 protected:
  void SetUp() override {
    power(1, 0, 6, 10);
    // The template carries the "Soldier" tag as well, yet the tests count hatched copies only, so
    // they rely on the tag search leaving templates out.
    soldier_ = &scene().create_template("Soldier");
    soldier_->tag = "Soldier";
    // The leader stands far from the egg, so that only the walkers can set it off.
    leader({-20, 0, -20}, [&](PlayerController3D& p) {
      p.CubeSellBag = &scene().create_object("CubeSellBag");
      p.SoldierAnt = soldier_;
    });
    row_ = &scene().create_object("EggRow");
    egg_ = Ref<Object>(&scene().create_object("Egg", row_));
    egg_->set_position({4, 0.2f, 6});
    egg_->add_component<Eggpop>();
    egg_->add_component<platform::Collider>([](platform::Collider& c) {
      c.set_sphere({0, 0, 0}, 0.3f);
      c.set_trigger(true);
    });
    egg_->add_component<platform::Animator>();
  }

  Object& walker(const std::string& tag) {
    Object& o = scene().create_object("Walker");
    o.tag = tag;
    o.set_position({-10, 0, -10});
    o.add_component<platform::Collider>([](platform::Collider& c) {
      c.set_sphere({0, 0, 0}, 0.5f);
      c.set_trigger(true);
    });
    o.add_component<platform::Rigidbody>([](platform::Rigidbody& b) {
      b.is_kinematic = true;
      b.use_gravity = false;
    });
    return o;
  }
  void into_egg(Object& o) { o.set_position({4, 0.2f, 6}); }
  void away(Object& o) { o.set_position({-10, 0, -10}); }

  [[nodiscard]] std::vector<Object*> soldiers() { return scene().find_all_with_tag("Soldier"); }
  // Counts whole lines equal to the text, so a longer line that merely contains it is not counted.
  [[nodiscard]] long lines(const std::string& text) const {
    const std::vector<std::string> all = log_texts();
    return std::count(all.begin(), all.end(), text);
  }

  Object* soldier_ = nullptr;
  Object* row_ = nullptr;
  Ref<Object> egg_;
};

TEST_F(EggHatching, TheCollectingVolumeHatchesASoldierOnceThoughItComesBack) {
  Object& leader_sensor = walker("CashCollect");
  into_egg(leader_sensor);
  ticks(2);
  EXPECT_EQ(lines("Hatch"), 1);
  EXPECT_EQ(egg_->get_component<platform::Animator>()->current_state(), "Hatch");
  away(leader_sensor);
  ticks(5);
  into_egg(leader_sensor);
  ticks(5);
  EXPECT_EQ(lines("Hatch"), 2) << "every entry says so";
  seconds(1.1);
  const std::vector<Object*> born = soldiers();
  ASSERT_EQ(born.size(), 1u) << "one body, one soldier";
  // The soldier appears half a metre above the egg: 0.2 + 0.5 = 0.7.
  const Vec3 at = born[0]->position();
  EXPECT_NEAR(at.x, 4, 1e-4f);
  EXPECT_NEAR(at.y, 0.7f, 1e-4f);
  EXPECT_NEAR(at.z, 6, 1e-4f);
  EXPECT_NEAR(born[0]->local_scale().x, 1.325f, 1e-5f);
  // A quaternion and its negative describe the same rotation, so the absolute value of the dot
  // product is compared with 1.
  EXPECT_NEAR(std::abs(glm::dot(born[0]->rotation(), platform::quat_from_euler({0, 180, 0}))), 1,
              1e-5f);
  EXPECT_EQ(born[0]->tag, "Soldier");
  ASSERT_TRUE(egg_) << "the empty egg lingers";
  seconds(0.6);
  EXPECT_FALSE(egg_);
  EXPECT_NE(row_->name, "") << "the row stays";
  EXPECT_EQ(row_->child_count(), 0u);
}

TEST_F(EggHatching, TwoCollectingBodiesHatchTwoSoldiers) {
  Object& first = walker("CashCollect");
  Object& second = walker("CashCollect");
  into_egg(first);
  ticks(3);
  // The second body enters while the first is still inside, which shows that hatching is counted
  // per body and not per egg.
  into_egg(second);
  seconds(1.2);
  EXPECT_EQ(soldiers().size(), 2u);
}

TEST_F(EggHatching, OtherBodiesNeverHatchIt) {
  // All five bodies are left inside the egg together, so one wait covers every tag.
  for (const char* tag : {"Player", "Ant", "AiUpgrade", "Untagged", "Item"}) into_egg(walker(tag));
  seconds(2);
  EXPECT_EQ(lines("Hatch"), 0);
  EXPECT_TRUE(soldiers().empty());
  EXPECT_TRUE(egg_);
}

TEST_F(EggHatching, WithoutASoldierTemplateTheEggStillGoes) {
  PlayerController3D::Instance->SoldierAnt = nullptr;
  into_egg(walker("CashCollect"));
  seconds(2);
  EXPECT_TRUE(soldiers().empty());
  EXPECT_EQ(lines("The leader has no SoldierAnt template: the egg hatches no soldier"), 1);
  EXPECT_FALSE(egg_);
}

}  // namespace
