/*
 * Opens SDL's default output and connects its callback to Sounds::mix, so the device pulls samples
 * whenever it needs them. The Sounds passed in must outlive the device, since SDL keeps its raw
 * pointer.
 */
#include "platform/audio/audio_device.hpp"

#include <SDL.h>

#include "platform/audio/sounds.hpp"

namespace platform {
namespace {

// The stream is counted in bytes; with one float channel, 4096 bytes are 1024 frames.
void fill(void* user, Uint8* stream, int bytes) {
  static_cast<Sounds*>(user)->mix(reinterpret_cast<float*>(stream),
                                  static_cast<std::size_t>(bytes) / sizeof(float));
}

}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::open(Sounds& sounds, std::string* error) {
  if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  // Asking first keeps a machine without any output from opening one (and the sound library
  // from printing its own complaint beside ours).
  if (SDL_GetNumAudioDevices(0) == 0) {
    if (error)
      *error = std::string("no output device (driver ") + SDL_GetCurrentAudioDriver() + ")";
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  SDL_AudioSpec want{};
  want.freq = kAudioRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 1024;
  want.callback = fill;
  want.userdata = &sounds;
  // Allowing no changes (the last 0) makes SDL convert to the hardware's format, so the callback
  // can rely on mono float.
  const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (id == 0) {
    if (error) *error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<AudioDevice> device(new AudioDevice);
  device->id_ = id;
  // SDL opens devices paused; the callback starts running here.
  SDL_PauseAudioDevice(id, 0);
  return device;
}

AudioDevice::~AudioDevice() {
  SDL_CloseAudioDevice(id_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace platform
