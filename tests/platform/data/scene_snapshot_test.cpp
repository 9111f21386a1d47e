/*
 * Pins the exact text that scene_snapshot writes for a small scene: the extra pairs passed by the
 * caller first, then one line per object, with a parent ahead of its children. The whole string is
 * compared, so a change in key order, spacing or number format fails the test.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/data/scene_snapshot.hpp"
#include "platform/scene/object.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_text.hpp"
#include "platform/ui/world_text.hpp"
#include "support/scene_fixture.hpp"

namespace {

using Snapshot = burrow_test::SceneTest;

TEST_F(Snapshot, OneLinePerLiveObjectWithItsTextFillAndFlag) {
  platform::Object& hud = scene().create_object("Hud");
  platform::Object& count = scene().create_object("Count", &hud);
  count.add_component<platform::UiText>().text = "1.2k";
  platform::Object& bar = scene().create_object("Bar", &hud);
  bar.add_component<platform::UiImage>([](platform::UiImage& i) { i.sprite = "Pill"; })
      .set_fill_amount(0.25f);
  // Switching the bar off must not drop it from the list; it is written with active false.
  bar.set_active(false);
  platform::Object& sign = scene().create_object("Sign");
  sign.set_position({1, 2, 3});
  sign.add_component<platform::WorldText>().text = "SHOP";
  // A template is left out of the snapshot, so "Hidden" must not appear below.
  scene().create_template("Hidden");

  // The quotes inside the value check that it is escaped for JSON.
  const std::string out = platform::scene_snapshot(scene(), {{"screen", "Start \"1\""}});
  EXPECT_EQ(out,
            "{\n"
            "  \"screen\": \"Start \\\"1\\\"\",\n"
            "  \"objects\": [\n"
            "    {\"path\":\"Hud\",\"position\":[0.0,0.0,0.0],\"active\":true},\n"
            "    {\"path\":\"Hud/Count\",\"position\":[0.0,0.0,0.0],\"active\":true,\"text\":\"1.2k\"},\n"
            "    {\"path\":\"Hud/Bar\",\"position\":[0.0,0.0,0.0],\"active\":false,\"sprite\":\"Pill\",\"fill\":0.25},\n"
            "    {\"path\":\"Sign\",\"position\":[1.0,2.0,3.0],\"active\":true,\"worldText\":\"SHOP\"}\n"
            "  ]\n"
            "}\n");
}

}  // namespace
