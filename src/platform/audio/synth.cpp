/*
 * Turns recipes into samples and holds the recipes of the game's sounds. synthesize() sizes a
 * buffer, has add_note() add each note on top of what is there, and then scales the whole mix to
 * the recipe's peak. Volumes within a recipe are therefore only relative to each other. Noise is
 * seeded from a note's place in the list, so reordering notes changes how the noise sounds.
 */
#include "platform/audio/synth.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// xorshift32: noise that is the same on every run and touches no shared generator.
struct Noise {
  // The state must not be zero: xorshift maps zero to itself and the noise would be constant.
  std::uint32_t state = 0x9E3779B9u;
  float next() noexcept {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // Dividing by 2^31 spreads the 32-bit state over 0..2, and the subtraction centres it on zero.
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
  }
};

// The phase is a fraction of one cycle, 0..1. The triangle starts at its top: phase 0 gives 1,
// 0.25 gives 0 and 0.5 gives −1.
float oscillator(Wave wave, float phase, Noise& noise) {
  switch (wave) {
    case Wave::Sine: return std::sin(kTwoPi * phase);
    case Wave::Triangle: return 4.0f * std::abs(phase - 0.5f) - 1.0f;
    case Wave::Square: return phase < 0.5f ? 0.8f : -0.8f;  // a square is loud: taken down
    case Wave::Saw: return 2.0f * phase - 1.0f;
    case Wave::Noise: return noise.next();
  }
  return 0;
}

// Adds one note to the buffer without clearing it, so overlapping notes sum. Samples beyond the
// buffer's end are dropped, which cuts a note that outlasts a fixed recipe length.
void add_note(const Note& note, int rate, std::uint32_t seed, std::vector<float>& out) {
  const auto first =
      static_cast<std::size_t>(std::max(0.0f, note.start) * static_cast<float>(rate));
  const auto count =
      static_cast<std::size_t>(std::max(0.0f, note.seconds) * static_cast<float>(rate));
  // Setting the lowest bit rules out a zero state whatever the seed.
  Noise noise{seed | 1u};
  float phase = 0, low = 0;
  // The 1 Hz floor keeps the ratio below finite and positive even for a pitch of zero.
  const float from = std::max(1.0f, note.from_hz), to = std::max(1.0f, note.to_hz);
  for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(rate);
    // Runs from 0 on the first sample to exactly 1 on the last; a one-sample note stays at 0 and
    // avoids dividing by zero.
    const float u = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
    // Equal times give equal musical intervals: a glide from 140 to 60 Hz passes about 92 Hz
    // halfway, not 100.
    const float hz = from * std::pow(to / from, u);
    float v = oscillator(note.wave, phase, noise);
    if (note.wave == Wave::Noise) {
      // One-pole low-pass: the "pitch" of noise is where it stops being bright.
      const float a = 1.0f - std::exp(-kTwoPi * hz / static_cast<float>(rate));
      low += a * (v - low);
      v = low;
    }
    // The phase is accumulated step by step rather than computed from the time, so the wave stays
    // continuous while the pitch glides.
    phase += hz / static_cast<float>(rate);
    // Wrapping keeps the phase in the 0..1 range that oscillator() expects.
    phase -= std::floor(phase);
    const float rise = note.attack > 0 ? std::min(1.0f, t / note.attack) : 1.0f;
    const float left = note.seconds - t;
    // The fall is squared when applied, so halfway through the release the gain is a quarter, not
    // a half.
    const float fall = note.release > 0 ? std::clamp(left / note.release, 0.0f, 1.0f) : 1.0f;
    out[first + i] += v * rise * fall * fall * note.volume;
  }
}

}  // namespace

std::vector<float> synthesize(const SoundRecipe& recipe, int rate) {
  float seconds = recipe.seconds;
  if (seconds <= 0)
    for (const Note& n : recipe.notes) seconds = std::max(seconds, n.start + n.seconds);
  // The extra sample keeps the buffer from being empty, even for a recipe without notes.
  std::vector<float> out(static_cast<std::size_t>(seconds * static_cast<float>(rate)) + 1, 0.0f);
  std::uint32_t seed = 0x2545F491u;
  for (const Note& n : recipe.notes) {
    // Each note gets its own seed; two noise notes with the same seed would repeat the same raw
    // samples.
    seed = seed * 1664525u + 1013904223u;
    add_note(n, rate, seed, out);
  }
  float loudest = 0;
  for (float s : out) loudest = std::max(loudest, std::abs(s));
  // A silent mix has no peak to scale by and is returned as zeros.
  if (loudest > 0) {
    const float scale = std::clamp(recipe.peak, 0.0f, 1.0f) / loudest;
    for (float& s : out) s *= scale;
  }
  return out;
}

namespace {

// Equal-tempered pitch of a MIDI note number (69 = A4 = 440 Hz).
float midi(int n) { return 440.0f * std::pow(2.0f, static_cast<float>(n - 69) / 12.0f); }

// A steady pitch: both ends of the glide are the same frequency, with a 4 ms attack against a
// click at the start.
Note tone(Wave w, float start, float seconds, float hz, float volume = 1, float release = 0.05f) {
  return {w, start, seconds, hz, hz, 0.004f, release, volume};
}

// The release takes 70% of the length, so a 0.1 s glide is already fading after 0.03 s.
Note glide(Wave w, float start, float seconds, float from, float to, float volume = 1) {
  return {w, start, seconds, from, to, 0.003f, seconds * 0.7f, volume};
}

SoundRecipe music() {
  // Four bars at 112 beats a minute in C major pentatonic: a soft triangle bass on the beat,
  // a sine tune on the off-beats; every note ends inside the loop, so it joins without a click.
  SoundRecipe r{"Music", {}, 0, 0.22f, true};
  // One beat is about 0.536 s, so the sixteen beats last about 8.57 s. The length is set
  // explicitly because the last note ends before the bar does.
  const float beat = 60.0f / 112.0f;
  r.seconds = beat * 16;
  const int bass[4] = {48, 45, 41, 43};  // C A F G
  const int tune[16] = {72, 76, 79, 76, 72, 76, 81, 79, 77, 72, 74, 77, 79, 74, 71, 74};
  for (int bar = 0; bar < 4; ++bar)
    for (int b = 0; b < 4; ++b) {
      const float t = beat * static_cast<float>(bar * 4 + b);
      // The bass stops at 0.9 of its beat and the tune at 0.95, so the last notes die out just
      // before the loop restarts.
      r.notes.push_back(tone(Wave::Triangle, t, beat * 0.9f, midi(bass[bar]), 0.8f, 0.3f));
      r.notes.push_back(
          tone(Wave::Sine, t + beat * 0.5f, beat * 0.45f, midi(tune[bar * 4 + b]), 0.45f, 0.2f));
    }
  return r;
}

}  // namespace

// After each note list come the length, the peak and the loop flag. A length of 0 lets
// synthesize() end the clip with its last note. Names have to be unique, because the lookup in
// Sounds stops at the first match.
std::vector<SoundRecipe> game_sound_recipes() {
  using W = Wave;
  std::vector<SoundRecipe> r;
  r.push_back(
      {"Dig",
       {glide(W::Noise, 0.00f, 0.06f, 2400, 700), glide(W::Noise, 0.05f, 0.05f, 1800, 500),
        glide(W::Noise, 0.10f, 0.07f, 2000, 400), glide(W::Sine, 0.0f, 0.09f, 140, 60, 0.8f)},
       0,
       0.45f,
       false});
  r.push_back(
      {"PickUp",
       {glide(W::Sine, 0, 0.09f, 480, 1150), glide(W::Triangle, 0.02f, 0.06f, 900, 1600, 0.3f)},
       0,
       0.5f,
       false});
  // Two rising notes, each doubled by a quieter sine 12 semitones, one octave, higher.
  r.push_back(
      {"Sale",
       {tone(W::Triangle, 0, 0.09f, midi(88), 1, 0.06f), tone(W::Sine, 0, 0.09f, midi(100), 0.3f),
        tone(W::Triangle, 0.07f, 0.28f, midi(93), 1, 0.22f),
        tone(W::Sine, 0.07f, 0.28f, midi(105), 0.3f, 0.22f)},
       0,
       0.45f,
       false});
  // A rising C major chord (72, 76, 79, 84) whose notes overlap by 0.03 s; the top one is held
  // longer.
  r.push_back(
      {"Purchase",
       {tone(W::Triangle, 0.00f, 0.10f, midi(72)), tone(W::Triangle, 0.07f, 0.10f, midi(76)),
        tone(W::Triangle, 0.14f, 0.10f, midi(79)),
        tone(W::Triangle, 0.21f, 0.35f, midi(84), 1, 0.3f),
        tone(W::Sine, 0.21f, 0.35f, midi(96), 0.25f, 0.3f)},
       0,
       0.55f,
       false});
  // Two falling square steps over a low sine that spans both.
  r.push_back({"BagFull",
               {glide(W::Square, 0, 0.12f, 233, 220, 0.6f),
                glide(W::Square, 0.15f, 0.2f, 185, 165, 0.6f), glide(W::Sine, 0, 0.35f, 117, 82)},
               0,
               0.4f,
               false});
  r.push_back({"Egg",
               {glide(W::Sine, 0, 0.16f, 320, 170), glide(W::Noise, 0, 0.03f, 1500, 600, 0.4f)},
               0,
               0.5f,
               false});
  r.push_back(
      {"Hatch",
       {glide(W::Noise, 0, 0.05f, 4000, 1500), glide(W::Sine, 0.05f, 0.09f, 800, 1400, 0.7f),
        glide(W::Sine, 0.15f, 0.11f, 900, 1700, 0.7f)},
       0,
       0.5f,
       false});
  r.push_back({"Hit",
               {glide(W::Sine, 0, 0.14f, 170, 55), glide(W::Noise, 0, 0.07f, 2500, 400, 0.7f)},
               0,
               0.6f,
               false});
  r.push_back({"SpiderDeath",
               {glide(W::Saw, 0, 0.65f, 420, 70, 0.5f),
                glide(W::Noise, 0.1f, 0.5f, 1200, 150, 0.6f), glide(W::Sine, 0, 0.65f, 210, 50)},
               0,
               0.55f,
               false});
  r.push_back({"Click",
               {glide(W::Sine, 0, 0.035f, 1300, 900), glide(W::Noise, 0, 0.012f, 5000, 3000, 0.3f)},
               0,
               0.35f,
               false});
  // The only looping recipe, and the one the Sounds constructor looks up by name.
  r.push_back(music());
  return r;
}

}  // namespace platform
