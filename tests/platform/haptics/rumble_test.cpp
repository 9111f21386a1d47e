#include <gtest/gtest.h>

#include "platform/haptics/rumble.hpp"

using platform::HapticPreset;
using platform::Rumble;

namespace {

TEST(Rumble, PulsesSplitTheirStrengthByFrequencyAndStayInRange) {
  const Rumble dig = platform::pulse_rumble(0.77f, 0.24f);
  EXPECT_NEAR(dig.low + dig.high, 0.77f, 1e-6f);
  EXPECT_GT(dig.low, dig.high);  // a low frequency leans on the heavy motor
  const Rumble wild = platform::pulse_rumble(3, -1);
  EXPECT_EQ(wild, (Rumble{1, 0, wild.milliseconds}));
  for (HapticPreset p : {HapticPreset::Light, HapticPreset::Medium, HapticPreset::Heavy,
                         HapticPreset::Rigid, HapticPreset::Success})
    EXPECT_GT(platform::preset_rumble(p).milliseconds, 0);
  // Headless: SDL is not started, no pad plays it.
  EXPECT_EQ(platform::play_rumble(dig), 0);
}

}  // namespace
