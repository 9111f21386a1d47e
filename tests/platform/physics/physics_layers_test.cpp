/*
 * Checks how a layer table read from scene JSON decides which layers pair. load_table() wraps a
 * fragment of fields in one object named Layers, load() wraps that in a scene document, and
 * Resources builds it from the types in the fixture's registry. Tests then ask world.layers()
 * about pairs directly, or step physics and read a contact log. A layer number out of range costs
 * one entry and a log line, while a value of the wrong kind fails the whole load.
 */
#include "platform/physics/physics_layers.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "physics_fixture.hpp"
#include "platform/data/resources.hpp"
#include "platform/data/type_registry.hpp"

using namespace platform;

namespace {

// A physics scene that reads scene files with the engine's own types.
class PhysicsLayersTest : public burrow_test::PhysicsTest {
 protected:
  // The registry is filled before any load because scene text names its component types by string,
  // such as "PhysicsLayers".
  PhysicsLayersTest() {
    register_engine_types(registry_);
    registry_.install();
    resources_ = &scene().add_system<Resources>(scene(), registry_, std::filesystem::path());
  }
  void TearDown() override { PhysicsTest::TearDown(); }

  LoadResult load(const std::string& objects) {
    return resources_->load_text(R"({"objects": [)" + objects + "]}", "layers.json");
  }
  // The text before fields ends in a comma, so fields must hold at least one JSON member; an empty
  // string would leave a trailing comma and broken JSON.
  LoadResult load_table(const std::string& fields) {
    return load(R"({"name": "Layers", "components": [{"type": "PhysicsLayers", )" + fields + "}]}");
  }
  [[nodiscard]] std::vector<std::string> error_texts() const {
    std::vector<std::string> out;
    for (const LogLine& l : log_)
      if (l.level == LogLevel::Error) out.push_back(l.text);
    return out;
  }

 private:
  TypeRegistry registry_;
  Resources* resources_ = nullptr;
};

TEST_F(PhysicsLayersTest, SceneFileSetsTheTableBothWaysWithIgnoreWinningOverOnlyRows) {
  const LoadResult r = load_table(
      R"("ignore": [[7, 8], [7, 11], [10, 10]], "only": [{"layer": 11, "with": [10, 7]}])");
  ASSERT_TRUE(r.ok()) << r.error_text();
  struct Case {
    int a, b;
    bool pairs;
  };
  // Traced for layer 11: its only row closes it to all layers but 10 and 7, then the ignore pair
  // [7, 11] takes 7 away, which leaves 10 as its one partner.
  const Case cases[] = {
      {7, 8, false},  {8, 7, false},   // an ignore pair, both directions
      {10, 10, false},                 // a layer kept from itself
      {11, 10, true}, {10, 11, true},  // an only row's partner
      {11, 7, false},                  // named by the row, but ignore wins
      {11, 0, false}, {11, 9, false}, {11, 11, false}, {9, 11, false},  // the row closes the rest
      {0, 0, true},   {9, 7, true},   {8, 9, true},                     // untouched layers
  };
  for (const Case& c : cases)
    EXPECT_EQ(world.layers().collides(c.a, c.b), c.pairs) << c.a << " with " << c.b;
  EXPECT_TRUE(error_texts().empty());
}

// The trail-ant plan: an ant volume meets the leader's forwarding volume and nothing else, so
// the soil it stands in and the ground it walks on cost no contacts.
TEST_F(PhysicsLayersTest, LayerKeptToOnePartnerHearsOnlyThatPartner) {
  const LoadResult r = load_table(R"("only": [{"layer": 11, "with": [10]}])");
  ASSERT_TRUE(r.ok()) << r.error_text();
  Object& ant = object("ant", {0, 0, 0});
  ant.layer = 11;
  sphere(ant, 0.3f, true);
  body(ant, true);
  burrow_test::ContactLog& heard = log(ant);
  Object& soil = object("soil", {0, 0, 0});
  soil.layer = 7;
  box(soil, {2, 2, 2});
  Object& ground = object("ground", {0, -0.2f, 0});
  box(ground, {4, 0.5f, 4});
  // Centres 0.2 apart with radii that add up to 0.6 make the spheres overlap, as the other ant's
  // does on the far side, so the layers alone decide who is heard.
  Object& head = object("head", {0.2f, 0, 0});
  head.layer = 10;
  sphere(head, 0.3f, true);
  body(head, true);
  Object& other_ant = object("other ant", {-0.2f, 0, 0});
  other_ant.layer = 11;
  sphere(other_ant, 0.3f, true);
  body(other_ant, true);
  ticks(2);
  // Both counts being 1 means the single enter came from the head; one from the soil, the ground
  // or the other ant would raise the total.
  EXPECT_EQ(heard.count("enter"), 1);
  EXPECT_EQ(heard.count("enter", "head"), 1);
}

TEST_F(PhysicsLayersTest, WakingStartsFreshAndDestroyingLeavesEverythingPairing) {
  // Set by hand before the load, so the test can tell a table that starts fresh from one that adds
  // to what was there.
  world.layers().ignore(3, 4);  // left over from whatever ran before
  ASSERT_TRUE(load_table(R"("ignore": [[5, 6]])").ok());
  EXPECT_TRUE(world.layers().collides(3, 4)) << "the file's table replaces the old one";
  EXPECT_FALSE(world.layers().collides(5, 6));

  Object* holder = scene().find("Layers");
  ASSERT_NE(holder, nullptr);
  scene().destroy(*holder);
  // A step runs before the check, so the test does not depend on destroy() taking effect at once.
  ticks(1);
  EXPECT_TRUE(world.layers().collides(5, 6)) << "a scene without a table pairs everything";
}

TEST_F(PhysicsLayersTest, BadEntriesAreSkippedWithALineEachAndTheRestApplies) {
  const LoadResult r = load_table(
      R"("ignore": [[7], [7, 40], [1, 2, 3], [3, 4]], "only": [{"layer": 32, "with": [1]}, {"layer": 5, "with": [6, -1]}])");
  ASSERT_TRUE(r.ok()) << "layer numbers are checked when the table wakes: " << r.error_text();
  EXPECT_FALSE(world.layers().collides(3, 4));
  // The row for layer 5 loses its bad partner -1 but still stands: 6 pairs with it and 7 is closed
  // out.
  EXPECT_TRUE(world.layers().collides(5, 6));
  EXPECT_FALSE(world.layers().collides(5, 7));
  // Order counts in this comparison: the lines about only come before those about ignore, although
  // the JSON lists ignore first. Indexes start at zero within each list.
  const std::vector<std::string> want = {
      "PhysicsLayers on 'Layers': only[0]: layer 32 is not one of 0 to 31; skipped",
      "PhysicsLayers on 'Layers': only[1].with: layer -1 is not one of 0 to 31; skipped",
      "PhysicsLayers on 'Layers': ignore[0]: expected two layers from 0 to 31, got [7]; skipped",
      "PhysicsLayers on 'Layers': ignore[1]: expected two layers from 0 to 31, got [7, 40]; "
      "skipped",
      "PhysicsLayers on 'Layers': ignore[2]: expected two layers from 0 to 31, got [1, 2, 3]; "
      "skipped",
  };
  EXPECT_EQ(error_texts(), want);
}

TEST_F(PhysicsLayersTest, WrongKindsOfValueAreLoaderErrorsAtTheirPlace) {
  // Two separate mistakes, a string where a layer number belongs and a misspelt field, must both
  // be reported by the one load.
  const LoadResult r = load_table(R"("ignore": [[7, "soil"]], "only": [{"layer": 11, "width": [10]}])");
  ASSERT_FALSE(r.ok());
  const std::string text = r.error_text();
  EXPECT_NE(text.find("Layers: PhysicsLayers.ignore[0][1]: "), std::string::npos) << text;
  EXPECT_NE(text.find("Layers: PhysicsLayers.only[0].width: unknown field of LayerPartners"),
            std::string::npos)
      << text;
  EXPECT_TRUE(world.layers().collides(7, 11)) << "a file with mistakes makes nothing";
}

}  // namespace
