/*
 * Checks the sound mixer by pulling samples from it directly, with no audio device. Every call to
 * mix moves playback on, so the order and length of the Mix calls decide which part of the music
 * and effects a test sees. Plays are counted separately from what is heard.
 */
#include "platform/audio/sounds.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/sound.hpp"
#include "support/scene_fixture.hpp"

using namespace platform;

namespace {

class SoundMixer : public burrow_test::SceneTest {
 protected:
  SoundMixer() : sounds_(scene().add_system<Sounds>()) {}
  std::vector<float> Mix(std::size_t frames) {
    // The buffer starts at 99 so that a mix which added to it, or left part of it unwritten, would
    // fail the checks on Peak.
    std::vector<float> out(frames, 99.0f);
    sounds_.mix(out.data(), frames);
    return out;
  }
  static float Peak(const std::vector<float>& s) {
    float p = 0;
    for (float x : s) p = std::max(p, std::abs(x));
    return p;
  }
  Sounds& sounds_;
};

TEST_F(SoundMixer, AnEffectPlaysOnceOverTheMusicAndNoDeviceIsOpened) {
  EXPECT_FALSE(sounds_.has_device()) << "only the window opens one";
  EXPECT_TRUE(sounds_.music_playing());
  const std::vector<float> music = Mix(4410);
  EXPECT_GT(Peak(music), 0.01f);
  play_sound("Sale");
  EXPECT_EQ(sounds_.plays("Sale"), 1);
  const SoundClip& sale = *sounds_.clip("Sale");
  const std::vector<float> with = Mix(sale.samples.size());
  // The mixer plays the clip sample for sample on top of the music.
  Sounds plain;
  // A second mixer with no effects renders the same stretch of music in one call. The first Mix
  // took 4410 samples, so sample i of the mix with the effect lines up with base[4410 + i].
  std::vector<float> base(4410 + sale.samples.size() + 4410);
  plain.mix(base.data(), base.size());
  for (std::size_t i = 0; i < sale.samples.size(); i += 97)
    ASSERT_NEAR(with[i], base[4410 + i] + sale.samples[i], 1e-5f) << i;
  const std::vector<float> after = Mix(4410);
  for (std::size_t i = 0; i < after.size(); i += 97)
    ASSERT_NEAR(after[i], base[4410 + sale.samples.size() + i], 1e-6f) << "music alone again";
}

TEST_F(SoundMixer, MutedIsSilenceButPlaysAreStillCounted) {
  play_sound("Dig");
  sounds_.set_muted(true);
  // The first Dig is already playing when the mute comes and this one starts under it; both count,
  // which makes 2.
  play_sound("Dig");
  EXPECT_EQ(sounds_.plays("Dig"), 2);
  EXPECT_EQ(Peak(Mix(8000)), 0.0f) << "neither the effect already playing nor the music";
  sounds_.set_muted(false);
  EXPECT_GT(Peak(Mix(8000)), 0.0f);
}

TEST_F(SoundMixer, ManyLoudEffectsAtOnceStayInsideFullScale) {
  for (int i = 0; i < 30; ++i) sounds_.play(i % 2 ? "Hit" : "SpiderDeath");
  const std::vector<float> out = Mix(20000);
  EXPECT_LE(Peak(out), 1.0f);
  // The lower bound matters as much as the upper: thirty effects have to be held within 1.0 and
  // still come out loud.
  EXPECT_GT(Peak(out), 0.8f);
}

TEST_F(SoundMixer, AnUnknownNameIsLoggedOnceAndPlaysNothing) {
  sounds_.set_muted(true);  // nothing but the effect could sound
  sounds_.play("Trumpet");
  sounds_.play("Trumpet");
  const std::vector<std::string> lines = log_texts();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "no sound named \"Trumpet\""), 1);
  EXPECT_EQ(sounds_.plays("Trumpet"), 0);
}

}  // namespace
