#pragma once
// A fruit rock buried in the level. A loop capture around it hits it: each hit takes one health,
// shows the next stage's look and frees that stage's cubes; a booster stand hidden in it comes up
// on the first hit. With no health left the rock is gone (and its fruit cabin may drop another).

#include <vector>

#include "platform/math/math.hpp"
#include "platform/physics/collider.hpp"
#include "platform/scene/behaviour.hpp"
#include "platform/scene/object.hpp"
#include "platform/scene/ref.hpp"

namespace burrow {

class CabinUnlockRecruiter;

class RockItem final : public platform::Behaviour {
 public:
  static constexpr float kHitPause = 0.2f;  // [s] between two hits of one capture

  platform::Ref<platform::Object> DestroyItemObject;  // booster stand the first hit reveals
  platform::Vec3 ObjectOffset{0, 0, 0};              // from the rock to the revealed stand
  platform::Ref<platform::Object> instPos;           // the rock's cube spawn point
  platform::Ref<platform::Object> MainObject;        // the whole rock, before any hit
  int Health = 1;                                    // hits left
  // The look at each health h (index h), and the cubes freed when health drops to h.
  std::vector<platform::Ref<platform::Object>> ObjectWithHealth;
  std::vector<platform::Ref<platform::Object>> CubeObjectWithHealth;
  platform::Ref<platform::Collider> MC;         // the solid shape, re-made for every stage
  platform::Ref<CabinUnlockRecruiter> itemOrigin;  // the fruit cabin that dropped it, if any

  // One capture's hits: trunc(AntDamageCount) of them, all at once when they finish the rock.
  platform::Sequence SetUpItem();

 protected:
  void start() override;
  void on_collision_enter(const platform::Collision& collision) override;
  void on_trigger_enter(platform::Collider& other) override;

 private:
  void Hit();
  void SwapStage();
  // The stage's meshes as the rock's solid shape, in the rock's own space: the hull through the
  // stage's farthest vertex in each of 64 fixed directions. Within a few centimetres of the hull
  // through all of them, so freed cubes still roll off it, and a contact with it costs a
  // sixteenth: a stage has over a thousand vertices.
  void ShapeCollider(const platform::Object& stage);
  // The rock is gone: its cabin gets the slot back.
  void Remove();
  [[nodiscard]] platform::Object* Stage(const std::vector<platform::Ref<platform::Object>>& list,
                                        int h) const;
};

}  // namespace burrow
