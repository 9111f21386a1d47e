#pragma once
// A small synthesiser: a sound is a list of notes (an oscillator gliding from one pitch to
// another under an attack / release envelope, optionally through a low-pass), mixed into mono
// float samples and scaled so its loudest sample sits at the recipe's peak. The same recipe
// always gives the same samples: noise comes from a generator of its own, never the game's.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

inline constexpr int kAudioRate = 44100;  // [Hz] every clip and the output device

enum class Wave : std::uint8_t { Sine, Triangle, Square, Saw, Noise };

struct Note {
  Wave wave = Wave::Sine;
  float start = 0;        // [s] from the clip's start
  float seconds = 0.1f;   // [s] length, release included
  float from_hz = 440;    // pitch at the note's start (noise: the low-pass cut-off)
  float to_hz = 440;      // pitch at its end, glided exponentially
  float attack = 0.005f;  // [s] rise to full volume
  float release = 0.05f;  // [s] fall to silence at the end
  float volume = 1;       // [0..1] against the other notes
};

struct SoundRecipe {
  std::string name;  // what the game plays it by ("Dig", "Music", ...)
  std::vector<Note> notes;
  float seconds = 0;  // [s] the clip's length; 0: up to the last note's end
  float peak = 0.7f;  // (0..1] the loudest sample after scaling
  bool loop = false;  // played round and round (music)
};

// The recipe's samples at `rate`. Never louder than `peak`, silent at both ends.
[[nodiscard]] std::vector<float> synthesize(const SoundRecipe& recipe, int rate = kAudioRate);

// Every sound of the game: the effects and the music loop.
[[nodiscard]] std::vector<SoundRecipe> game_sound_recipes();

}  // namespace platform
