// The built-in player's way out of a fenced fruit area and back in, on the game's own level 2,
// whose pear area stands open beside the field.

#include <gtest/gtest.h>

#include <cmath>

#include "core/progress_keys.hpp"
#include "economy/cabin_unlock_recruiter.hpp"
#include "levels/level_details.hpp"
#include "player/autopilot.hpp"
#include "player/autopilot_route.hpp"
#include "player/player_controller.hpp"
#include "presentation/ui_manager.hpp"
#include "support/game_scene.hpp"

namespace {

using namespace burrow;
using platform::Vec3;

class AutopilotRoute : public burrow_test::GameSceneTest {
 protected:
  AutopilotRoute() {
    keys::isTutorialDone.set(1);
    keys::CurrentLevelIndex.set(2);
    keys::IsOpenArea("L2Pear").set(3);
    load();
    if (HasFatalFailure()) return;
    frames(2);
    UiManager::Instance->TapToPlay();
    frames(30);
    for (CabinUnlockRecruiter* c : scene().find_objects_of_type<CabinUnlockRecruiter>())
      if (c->CabinNamePP == "L2Pear") area_ = &c->object();
  }
  // In the area's own frame: the fence stands 4 out from its middle, the pad 6.6 in front.
  [[nodiscard]] Vec3 at(float x, float z) const { return area_->transform_point({x, 0, z}); }
  [[nodiscard]] bool inside(Vec3 world) const {
    const Vec3 p = area_->inverse_transform_point(world);
    return std::abs(p.x) < 4 && std::abs(p.z) < 4;
  }
  static void expect_near(Vec3 got, Vec3 want, const char* what) {
    EXPECT_LT(glm::distance(Vec3(got.x, 0, got.z), Vec3(want.x, 0, want.z)), 0.05f)
        << what << ": (" << got.x << ", " << got.z << "), not (" << want.x << ", " << want.z
        << ")";
  }

  platform::Object* area_ = nullptr;
};

TEST_F(AutopilotRoute, AWayBetweenInsideAndOutsideAnAreaGoesThroughItsGate) {
  ASSERT_NE(area_, nullptr);
  const Vec3 pad = area_->find_child("AreaPad")->position();
  const Vec3 inner = at(0, 2.4f);
  const Vec3 behind = at(0, -12);  // outside, beyond the back fence
  const Vec3 corner = at(-2.5f, -2.5f);
  struct Case {
    const char* what;
    Vec3 from, to, want;
  };
  const Case cases[] = {
      {"out, from a back corner: first to the gate's inner side", corner, behind, inner},
      {"out, at the gate: on to the pad", at(0.3f, 3), behind, pad},
      {"in, from behind the area: first round to the pad", behind, corner, pad},
      {"in, at the pad: through the gate", pad, corner, inner},
      {"both inside: straight", corner, at(2, 1), at(2, 1)},
      {"both outside: straight", behind, pad, pad},
  };
  for (const Case& c : cases) expect_near(RouteAroundFences(c.from, c.to), c.want, c.what);
}

TEST_F(AutopilotRoute, TheBuiltInPlayerDigsItsWayOutOfAnAreaItLoopedARockIn) {
  ASSERT_NE(area_, nullptr);
  Autopilot& pilot = scene().create_object("Autopilot").add_component<Autopilot>();
  pilot.SetErrands({});  // digging only: every dig point lies in the field, outside the fence
  platform::Object& leader = PlayerController3D::Instance->object();
  // From each corner of the area, with whatever dig point the player has in mind by then.
  for (const Vec3 corner : {at(-2.5f, -2.5f), at(-2.5f, 2.5f), at(2.5f, -2.5f), at(2.5f, 2.5f)}) {
    leader.set_position(corner);
    frames(1);
    ASSERT_TRUE(inside(leader.position()));
    const double start = scene().clock().time;
    while (inside(leader.position()) && scene().clock().time < start + 30) frames(1);
    EXPECT_LT(scene().clock().time - start, 6)
        << "from (" << corner.x << ", " << corner.z << "): a walk of a few metres to the gate";
  }
}

}  // namespace
