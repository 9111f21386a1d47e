#pragma once
// The sound card behind Sounds: SDL's audio output at kAudioRate, mono float, pulling from
// Sounds::mix on SDL's audio thread. Internal to platform/audio.

#include <memory>
#include <string>

namespace platform {

class Sounds;

class AudioDevice {
 public:
  // Null with `error` set when there is no output (no sound card, no server, a dummy driver).
  static std::unique_ptr<AudioDevice> open(Sounds& sounds, std::string* error);
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;
  ~AudioDevice();

 private:
  AudioDevice() = default;
  unsigned id_ = 0;
};

}  // namespace platform
