/*
 * Checks three small followers of input or of the player: a mover dragged within a lane, a chain
 * of links lined up beside the player, and a camera point that sits on the player. Positions are
 * set or input is sent first, and the frame after it applies them.
 */
#include <gtest/gtest.h>

#include "core/game_manager.hpp"
#include "player/cam_controller.hpp"
#include "player/drag_spline_mover.hpp"
#include "player/snake_manager.hpp"
#include "support/scene_fixture.hpp"

using namespace burrow;
using platform::Object;
using platform::Vec2;
using platform::Vec3;

namespace {

class SmallMovers : public burrow_test::SceneTest {
 protected:
  GameManager& game() {
    if (!game_) game_ = &scene().create_object("GameManager").add_component<GameManager>();
    return *game_;
  }
  GameManager* game_ = nullptr;
};

TEST_F(SmallMovers, TheDragMoverTakesOnlyRealDragsWhilePlayingAndStaysInItsLane) {
  GameManager& gm = game();
  auto& mover = scene().create_object("Mover").add_component<PlayerMovementDragSpline>(
      [](PlayerMovementDragSpline& m) {
        // At 60 frames a second, 60 × 1/60 = 1, so a single frame covers the full distance and the
        // test needs no settling time.
        m.MovementLerpSpeed = 60;  // the whole way in one frame
        m.currentSensitivity = 2;
      });
  mover.PlayerMoveInput({5, 0});
  EXPECT_EQ(mover.targetvector, Vec3(0, 0, 0)) << "not playing yet";
  gm.currentGameState = GameStat::PLAYING;
  // The length of (0.1, 0.1) is about 0.14, under the limit of 0.2, so the target stays put. The
  // next drag is long enough and is scaled by the sensitivity: (1.5, 0.5) × 2 = (3, 1).
  mover.PlayerMoveInput({0.1f, 0.1f});
  EXPECT_EQ(mover.targetvector, Vec3(0, 0, 0)) << "shorter than 0.2";
  mover.PlayerMoveInput({1.5f, 0.5f});
  EXPECT_EQ(mover.targetvector, Vec3(3, 1, 0));
  frames(1);
  EXPECT_NEAR(mover.object().local_position().x, 3, 1e-4f);
  // The drag asks for 10 × 2 = 20 units, well past the lane's end, so the position is held at 7.
  mover.PlayerMoveInput({10, 0});
  frames(1);
  EXPECT_FLOAT_EQ(mover.object().local_position().x, 7) << "the lane ends at 7";
  EXPECT_FLOAT_EQ(mover.object().local_position().z, 0);
}

TEST_F(SmallMovers, TheChainLinesUpBesideThePlayerAndTheCameraPointSitsOnIt) {
  Object& player = scene().create_object("Player");
  player.set_position({1, 0, 2});
  Object& link = scene().create_template("Link");
  scene().create_object("Chain").add_component<SnakeManager>([&](SnakeManager& s) {
    s.player = &player;
    s.snakePart = &link;
    s.startLength = 3;
  });
  Object& follow = scene().create_object("CamFollow");
  follow.add_component<CamController>([&](CamController& c) { c.player = &player; });
  frames(1);
  player.set_position({4, 0, 5});
  frames(1);
  const auto* chain = scene().find_object_of_type<SnakeManager>();
  // A startLength of 3 gives four entries, and entry i from 1 on stands 1.2 × i beside the player:
  // x = 5.2, 6.4 and 7.6 for a player at 4.
  ASSERT_EQ(chain->snakeList.size(), 4u);
  for (std::size_t i = 1; i < 4; ++i)
    EXPECT_LT(glm::distance(chain->snakeList[i]->position(),
                            Vec3(4 + 1.2f * static_cast<float>(i), 0, 5)),
              1e-5f)
        << i;
  EXPECT_EQ(follow.position(), Vec3(4, 0, 5));
}

}  // namespace
