/*
 * Checks the recipes for the game's sounds by turning them into samples and measuring the result.
 * The first test holds the whole recipe list to common limits on length, peak and quiet ends; the
 * second builds a recipe by hand and checks the timing and pitch of its one note.
 */
#include "platform/audio/synth.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

using namespace platform;

namespace {

float Peak(const std::vector<float>& s) {
  float p = 0;
  for (float x : s) p = std::max(p, std::abs(x));
  return p;
}

TEST(SoundRecipes, EveryEventHasAShortCleanClipAtItsPeakAndTheMusicLoops) {
  const std::vector<SoundRecipe> recipes = game_sound_recipes();
  std::set<std::string> names;
  for (const SoundRecipe& r : recipes) {
    SCOPED_TRACE(r.name);
    EXPECT_TRUE(names.insert(r.name).second) << "names are unique";
    const std::vector<float> s = synthesize(r);
    const double seconds = static_cast<double>(s.size()) / kAudioRate;
    if (r.loop) {
      EXPECT_GT(seconds, 4.0);
      EXPECT_LT(seconds, 30.0);
      // The last sample is followed by the first when the music repeats, so a jump between them
      // would be heard.
      EXPECT_LT(std::abs(s.back() - s.front()), 0.02f) << "the loop joins without a click";
    } else {
      EXPECT_GT(seconds, 0.02);
      EXPECT_LT(seconds, 1.0) << "an effect is short";
    }
    EXPECT_NEAR(Peak(s), r.peak, 1e-4f) << "scaled to its peak, so nothing clips";
    EXPECT_LE(Peak(s), 1.0f);
    EXPECT_LT(std::abs(s.front()), 0.02f) << "starts from silence";
    EXPECT_LT(std::abs(s.back()), 0.02f) << "ends in silence";
    EXPECT_EQ(s, synthesize(r)) << "the same recipe gives the same samples";
  }
  for (const char* name : {"Dig", "PickUp", "Sale", "Purchase", "BagFull", "Egg", "Hatch", "Hit",
                           "SpiderDeath", "Click", "Music"})
    EXPECT_TRUE(names.contains(name)) << name;
}

TEST(SoundRecipes, ANoteSoundsForItsLengthAtItsPitchAndNoLonger) {
  SoundRecipe r{"A", {{Wave::Sine, 0.1f, 0.2f, 441, 441, 0.01f, 0.02f, 1}}, 0.5f, 0.5f, false};
  const std::vector<float> s = synthesize(r, 44100);
  // Half a second at 44100 samples a second is 22050, and the clip has one sample more.
  ASSERT_EQ(s.size(), 22051u);
  // Takes a time range in seconds, start included and end left out, and gives the largest absolute
  // sample in it.
  auto loudest = [&](double from, double to) {
    float p = 0;
    for (auto i = static_cast<std::size_t>(from * 44100); i < static_cast<std::size_t>(to * 44100); ++i)
      p = std::max(p, std::abs(s[i]));
    return p;
  };
  EXPECT_EQ(loudest(0, 0.1), 0.0f) << "silent before its start";
  EXPECT_NEAR(loudest(0.15, 0.25), 0.5f, 0.01f);
  EXPECT_EQ(loudest(0.31, 0.5), 0.0f) << "silent after its end";
  // 441 Hz: a rising zero crossing every 100 samples.
  int crossings = 0;
  // Samples 6615 to 11025 are 0.15 s to 0.25 s, well inside the note. That is 4410 samples, or
  // 44.1 periods of 100, so the count can differ by one with the phase at the edges.
  for (std::size_t i = 6615; i < 11025; ++i) crossings += s[i - 1] < 0 && s[i] >= 0;
  EXPECT_NEAR(crossings, 44, 1);
}

}  // namespace
