#include "player/autopilot.hpp"

#include "core/game_manager.hpp"
#include "core/score_manager.hpp"
#include "core/tag_handler.hpp"
#include "economy/cabin_recruiter.hpp"
#include "economy/map_cabin.hpp"
#include "economy/power_settings.hpp"
#include "economy/upgrade_offers.hpp"
#include "platform/input/input.hpp"
#include "platform/random/random.hpp"
#include "platform/scene/scene.hpp"
#include "platform/time/clock.hpp"
#include "player/autopilot_route.hpp"
#include "player/player_controller.hpp"
#include "presentation/ui_manager.hpp"
#include "soil/destructible_terrain.hpp"

namespace burrow {

using platform::Vec3;

void Autopilot::update() {
  GameManager* gm = GameManager::Instance.get();
  UiManager* ui = UiManager::Instance.get();
  const PlayerController3D* leader = PlayerController3D::Instance.get();
  if (gm && ui && gm->currentGameState == GameStat::START) {
    // A fresh level (or a reloaded one): start it, and start over with digging.
    ui->TapToPlay();
    phase_ = Phase::Dig;
    has_target_ = false;
  }
  if (!leader) return;
  // Walked into the map cabin on the way somewhere (not to travel): close the map, as a player
  // would, or the leader stands there for good.
  if (ui && ui->isMapUp && phase_ != Phase::Travel) ui->OnPressedCloseMap();
  // With the goal met, the next carried load can wait: the level is done.
  if (ui && ui->LevelGoalMet() && MapCabin::Instance && !leader->isSelling &&
      (phase_ == Phase::Dig || phase_ == Phase::Leave))
    phase_ = Phase::Travel;

  platform::Scene& scene = *platform::Scene::current();
  const bool full = leader->Capacity() > 0 &&
                    static_cast<int>(leader->BagObjects.size()) >= leader->Capacity();
  switch (phase_) {
    case Phase::Dig: {
      if (platform::game_time() >= sell_rest_until_ && (full || LoadBuysAnUpgrade(*leader))) {
        phase_ = Phase::Sell;
        sell_age_ = 0;
        break;
      }
      if (StartErrand()) break;
      target_age_ += platform::frame_time();
      const Vec3 at = leader->object().position();
      const float d = glm::distance(Vec3(at.x, 0, at.z), Vec3(target_.x, 0, target_.z));
      if (!has_target_ || d < kArrived || target_age_ > kGiveUp) PickDigPoint();
      Steer(target_, true);
      break;
    }
    case Phase::Sell: {
      const platform::Object* place = scene.find_with_tag(TagHandler::SellCabinTag);
      if (!place || leader->isSelling) {
        phase_ = Phase::Unload;
        break;
      }
      // The load went elsewhere on the way (the queen takes fruit), or the leader stands in the
      // sell place with cubes that came after its sale: the place opens only to a leader that
      // walks in, so walk off for a while and come back.
      sell_age_ += platform::frame_time();
      const Vec3 at = leader->object().position();
      const Vec3 to = place->position();
      const bool there = glm::distance(Vec3(at.x, 0, at.z), Vec3(to.x, 0, to.z)) < kArrived;
      if (leader->BagObjects.empty() || sell_age_ > kSellGiveUp ||
          (there && sell_age_ > kSellWait)) {
        phase_ = Phase::Dig;
        has_target_ = false;
        if (!leader->BagObjects.empty()) sell_rest_until_ = platform::game_time() + kSellRest;
        break;
      }
      Steer(place->position(), true);
      break;
    }
    case Phase::Unload:
      Steer({}, false);
      if (!leader->isSelling) {
        ++sales_;
        const bool shop = CabinRecruiter::Instance && UpgradeShopHasAffordable();
        phase_ = shop ? Phase::Shop : Phase::Dig;
        has_target_ = false;
      }
      break;
    case Phase::Shop: {
      const CabinRecruiter* cabin = CabinRecruiter::Instance.get();
      if (!cabin || (ui && ui->isShopOn)) {
        BuyWhatIsAffordable();
        phase_ = Phase::Leave;
        break;
      }
      Steer(cabin->object().position(), true);
      break;
    }
    case Phase::Travel:
      Travel();
      break;
    case Phase::Errand:
      RunErrand();
      break;
    case Phase::Leave:
      // Back towards the field until the shop has closed behind the leader.
      if (!has_target_) PickDigPoint();
      Steer(target_, true);
      if (!ui || !ui->isShopOn) phase_ = Phase::Dig;
      break;
  }
}

void Autopilot::SetErrands(std::span<const AutopilotErrand> errands) {
  errands_ = errands;
  rest_until_.clear();
  if (phase_ == Phase::Errand) phase_ = Phase::Dig;
}

const AutopilotErrand* Autopilot::errand() const noexcept {
  return phase_ == Phase::Errand && errand_ < errands_.size() ? &errands_[errand_] : nullptr;
}

bool Autopilot::StartErrand() {
  rest_until_.resize(errands_.size(), 0);
  const double now = platform::game_time();
  for (std::size_t i = 0; i < errands_.size(); ++i) {
    if (now < rest_until_[i] || !errands_[i].where()) continue;
    phase_ = Phase::Errand;
    errand_ = i;
    errand_age_ = 0;
    return true;
  }
  return false;
}

void Autopilot::RunErrand() {
  const AutopilotErrand& e = errands_[errand_];
  const std::optional<Vec3> to = e.where();
  errand_age_ += platform::frame_time();
  if (!to || errand_age_ > kErrandGiveUp) {
    // Done, or stuck: back to digging; a stuck errand rests so digging gets its turn.
    const float rest = to ? kErrandRest : e.restWhenDone;
    if (rest > 0) rest_until_[errand_] = platform::game_time() + rest;
    phase_ = Phase::Dig;
    has_target_ = false;
    return;
  }
  const Vec3 at = PlayerController3D::Instance->object().position();
  const bool there = glm::distance(Vec3(at.x, 0, at.z), Vec3(to->x, 0, to->z)) < kArrived;
  Steer(*to, !there);
  if (there && e.at) e.at();
}

void Autopilot::Travel() {
  UiManager* ui = UiManager::Instance.get();
  const MapCabin* cabin = MapCabin::Instance.get();
  const GameManager* gm = GameManager::Instance.get();
  if (!ui || !cabin) {
    phase_ = Phase::Dig;
    return;
  }
  if (gm && gm->currentGameState == GameStat::COMPLETED) {
    Steer({}, false);
    if (!ui->isPressed) {
      ++travels_;
      ui->OnPressedNextLevelButton();
    }
    return;
  }
  Steer(cabin->object().position(), true);
}

void Autopilot::PickDigPoint() {
  has_target_ = true;
  target_age_ = 0;
  const DestructibleTerrain* terrain = DestructibleTerrain::Instance.get();
  if (!terrain) {
    target_ = PlayerController3D::Instance->object().position() + Vec3(0, 0, 5);
    return;
  }
  // The field lies from the terrain's position along world x and z.
  const Vec3 origin = terrain->object().position();
  const float w = static_cast<float>(terrain->width);
  const float h = static_cast<float>(terrain->height);
  const float m = std::min(kFieldMargin, std::min(w, h) * 0.25f);
  // The first of a few random points that still holds soil: a dug-out stretch yields nothing,
  // so walking there only makes the trip to the sell place longer.
  for (int i = 0; i < kDigCandidates; ++i) {
    const Vec3 p{origin.x + platform::Random::range(m, w - m), 0,
                 origin.z + platform::Random::range(m, h - m)};
    const bool soil = terrain->HasSoilAt({p.x, p.z});
    if (i == 0 || soil) target_ = p;
    if (soil) break;
  }
}

bool Autopilot::LoadBuysAnUpgrade(const PlayerController3D& leader) {
  const std::optional<float> cheapest = CheapestUpgradeOnOffer();
  const float wallet = WalletCoins();
  return cheapest && wallet < *cheapest && !leader.BagObjects.empty() &&
         wallet + leader.LoadValue() >= *cheapest;
}

void Autopilot::BuyWhatIsAffordable() {
  PowerSettings* power = PowerSettings::Instance.get();
  if (!power) return;
  power->OnPressAntUpdateIncrease();
  power->OnPressAntSpeedIncrease();
  power->OnPressAntRecruiterIncrease();
}

void Autopilot::Steer(Vec3 towards, bool go) {
  platform::Scene& scene = *platform::Scene::current();
  platform::Input* input = scene.system<platform::Input>();
  const PlayerController3D* leader = PlayerController3D::Instance.get();
  if (!input || !leader) return;
  platform::Vec2 stick{0, 0};
  if (go) {
    const Vec3 at = leader->object().position();
    towards = RouteAroundFences(at, towards);
    const platform::Vec2 d{towards.x - at.x, towards.z - at.z};
    if (glm::length(d) > 1e-3f) stick = glm::normalize(d);
    // A straight line into a fence or a rock gets nowhere: without progress for a while, walk
    // along the obstacle for a moment, to the other side each time.
    const double now = platform::game_time();
    if (glm::distance(platform::Vec2(at.x, at.z), stuck_at_) > kStuckDistance) {
      stuck_at_ = {at.x, at.z};
      stuck_since_ = now;
    } else if (now - stuck_since_ > kStuckTime) {
      sidestep_until_ = now + kSidestepTime;
      stuck_since_ = sidestep_until_;
      sidestep_ = -sidestep_;
    }
    if (now < sidestep_until_) stick = sidestep_ * platform::Vec2(-stick.y, stick.x);
  }
  input->script().stick(scene.clock().time, stick);
}

}  // namespace burrow
