/*
 * Checks which rumble each HapticManager event sends, with and without the stored switch. The
 * fixture replaces the platform's rumble sink with one that records into played_. AllEvents()
 * fires the seven events in a fixed order, so a test can compare the whole recording with one
 * expected list.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/haptics/rumble.hpp"
#include "presentation/haptic_manager.hpp"
#include "support/scene_fixture.hpp"

using namespace burrow;
using platform::HapticPreset;
using platform::Rumble;

namespace {

class Haptics : public burrow_test::SceneTest {
 protected:
  Haptics() {
    platform::set_rumble_sink([this](const Rumble& r) { played_.push_back(r); });
    haptics_ = &scene().create_object("HapticManager").add_component<HapticManager>();
  }
  // The sink holds a captured this and is installed through a free function, not on the scene. It
  // is emptied here so that no later rumble writes into a destroyed played_.
  ~Haptics() override { platform::set_rumble_sink({}); }

  // Every event once, in a fixed order.
  void AllEvents() {
    haptics_->LightHapticCalled();
    haptics_->MediumHapticCalled();
    haptics_->HeavyHapticCalled();
    haptics_->NotificationSucessHaptic();
    haptics_->DigHaptic();
    haptics_->ItemSoldHaptic();
    haptics_->ItemUpgrade();
  }

  HapticManager* haptics_ = nullptr;
  std::vector<Rumble> played_;
};

TEST_F(Haptics, OnAFirstRunEveryEventPlaysItsPattern) {
  AllEvents();
  // The list follows the call order in AllEvents(): the three strengths, success, the dig pulse,
  // the sale pulse, then the upgrade.
  const std::vector<Rumble> want = {
      platform::preset_rumble(HapticPreset::Light), platform::preset_rumble(HapticPreset::Medium),
      platform::preset_rumble(HapticPreset::Heavy), platform::preset_rumble(HapticPreset::Success),
      platform::pulse_rumble(0.77f, 0.24f),         platform::pulse_rumble(0.2f, 0.2f),
      platform::preset_rumble(HapticPreset::Rigid)};
  EXPECT_EQ(played_, want);
  EXPECT_TRUE(logged("haptic Rigid"));
}

TEST_F(Haptics, TheSwitchSilencesThePresetsButNotTheDigTheEggOrTheUpgrade) {
  // A stored 1 means muted, whatever the key's name suggests. Light, Medium, Heavy and Success
  // drop out, and three of the seven events remain.
  store().set_int("isHapticOn", 1);
  AllEvents();
  const std::vector<Rumble> want = {platform::pulse_rumble(0.77f, 0.24f),
                                    platform::pulse_rumble(0.2f, 0.2f),
                                    platform::preset_rumble(HapticPreset::Rigid)};
  EXPECT_EQ(played_, want);
}

}  // namespace
