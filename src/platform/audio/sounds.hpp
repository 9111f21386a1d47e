#pragma once
// The game's sounds: every clip of game_sound_recipes(), a small mixer of voices, the music loop
// and the mute switch. A scene system (scene.add_system<Sounds>()); the game plays through
// play_sound() in sound.hpp. Headless runs keep it without a device: plays are counted and mixed
// by nobody, and the clips are never synthesised (a few hundredths of a second a run). The
// windowed program opens the device, which synthesises them first.

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/synth.hpp"
#include "platform/scene/scene.hpp"

namespace platform {

class AudioDevice;

struct SoundClip {
  std::string name;
  std::vector<float> samples;  // mono at kAudioRate, each within −1..1
  bool loop = false;
};

// Every clip of game_sound_recipes(), synthesised on first use and kept for the run (a few
// hundredths of a second of work that every scene would otherwise repeat).
[[nodiscard]] const std::vector<SoundClip>& game_clips();

class Sounds final : public FrameSystem {
 public:
  static constexpr std::size_t kVoices = 12;  // effects at once; the oldest makes room
  static constexpr float kMusicVolume = 0.6f;

  Sounds();
  Sounds(const Sounds&) = delete;
  Sounds& operator=(const Sounds&) = delete;
  ~Sounds() override;

  // Opens the default output and starts the music. Empty when it plays; else the reason, and
  // the game stays silent.
  [[nodiscard]] std::string open_device();
  void close_device();
  [[nodiscard]] bool has_device() const noexcept { return device_ != nullptr; }

  // Starts the clip by name (an unknown name is a programming mistake: logged once, skipped).
  // Nothing starts while muted, though the play is still counted.
  void play(std::string_view name);
  void set_muted(bool muted);
  [[nodiscard]] bool muted() const;

  // The clip itself, synthesised if it was not yet.
  [[nodiscard]] const SoundClip* clip(std::string_view name) const;
  [[nodiscard]] const std::vector<SoundClip>& clips() const { return game_clips(); }
  [[nodiscard]] bool music_playing() const noexcept { return music_.clip != kNoClip; }
  // How often `name` was asked for since the start (tests, --stats).
  [[nodiscard]] std::int64_t plays(std::string_view name) const noexcept;

  // Mixes the next `frames` mono samples into `out` (overwritten): the device's callback, and
  // what tests listen to.
  void mix(float* out, std::size_t frames);

 private:
  static constexpr std::size_t kNoClip = static_cast<std::size_t>(-1);
  struct Voice {
    std::size_t clip = kNoClip;  // its index in game_clips()
    std::size_t position = 0;
    std::uint64_t started = 0;  // for taking the oldest
  };
  // Its place in game_clips(), or kNoClip.
  [[nodiscard]] std::size_t index_of(std::string_view name) const noexcept;

  const std::vector<std::string>& names_;  // of the clips, known before they are made
  std::vector<std::int64_t> plays_;
  bool unknown_logged_ = false;  // one line is enough to find the caller
  mutable std::mutex mutex_;     // the device's thread mixes while the game thread plays
  std::array<Voice, kVoices> voices_{};
  Voice music_;
  std::uint64_t started_ = 0;
  bool muted_ = false;
  std::unique_ptr<AudioDevice> device_;
};

}  // namespace platform
