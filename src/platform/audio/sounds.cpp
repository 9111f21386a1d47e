/*
 * Counts every play of a known sound and mixes the active voices and the looping music into one
 * mono stream. The game thread fills voices through play(), and mix() drains them, on the device's
 * thread when one is open; the mutex guards the voices, the music position and the mute flag
 * between them. Names, clips and play counts share one index, which holds because names and clips
 * are both built from the recipe list in its order.
 */
#include "platform/audio/sounds.hpp"

#include <algorithm>

#include "platform/audio/audio_device.hpp"
#include "platform/audio/sound.hpp"
#include "platform/log/log.hpp"

namespace platform {

namespace {

const std::vector<std::string>& clip_names() {
  // Taking only the names lets play() check and count a sound without synthesising anything.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const SoundRecipe& r : game_sound_recipes()) out.push_back(r.name);
    return out;
  }();
  return names;
}

}  // namespace

const std::vector<SoundClip>& game_clips() {
  static const std::vector<SoundClip> clips = [] {
    std::vector<SoundClip> out;
    for (const SoundRecipe& r : game_sound_recipes())
      out.push_back({r.name, synthesize(r), r.loop});
    return out;
  }();
  return clips;
}

Sounds::Sounds() : names_(clip_names()) {
  plays_.assign(names_.size(), 0);
  music_.clip = index_of("Music");
}

Sounds::~Sounds() { close_device(); }

std::string Sounds::open_device() {
  if (device_) return {};
  (void)game_clips();  // made here, not on the device's thread as it starts mixing
  std::string error;
  device_ = AudioDevice::open(*this, &error);
  return device_ ? std::string() : error;
}

void Sounds::close_device() { device_.reset(); }  // stops the callback before the voices go

std::size_t Sounds::index_of(std::string_view name) const noexcept {
  for (std::size_t i = 0; i < names_.size(); ++i)
    if (names_[i] == name) return i;
  return kNoClip;
}

const SoundClip* Sounds::clip(std::string_view name) const {
  const std::size_t i = index_of(name);
  // Index kNoClip is the largest size_t, so this one range check also rejects unknown names.
  return i < names_.size() ? &game_clips()[i] : nullptr;
}

std::int64_t Sounds::plays(std::string_view name) const noexcept {
  const std::size_t i = index_of(name);
  return i < plays_.size() ? plays_[i] : 0;
}

void Sounds::play(std::string_view name) {
  const std::size_t i = index_of(name);
  if (i >= names_.size()) {
    if (!unknown_logged_) log_error("no sound named \"" + std::string(name) + "\"");
    unknown_logged_ = true;
    return;
  }
  // Counted before the mute check, so a muted play still shows in plays().
  ++plays_[i];
  std::lock_guard lock(mutex_);
  if (muted_) return;
  // The first free voice wins. With all of them busy, the one with the lowest start number is
  // replaced, which cuts off the effect that began longest ago.
  Voice* slot = &voices_[0];
  for (Voice& v : voices_) {
    if (v.clip == kNoClip) {
      slot = &v;
      break;
    }
    if (v.started < slot->started) slot = &v;
  }
  *slot = {i, 0, ++started_};
}

void Sounds::set_muted(bool muted) {
  std::lock_guard lock(mutex_);
  muted_ = muted;
  // Muting drops the running effects for good, while the music keeps its position and resumes from
  // there on unmuting.
  if (muted)
    for (Voice& v : voices_) v.clip = kNoClip;
}

bool Sounds::muted() const {
  std::lock_guard lock(mutex_);
  return muted_;
}

void Sounds::mix(float* out, std::size_t frames) {
  // The buffer is cleared before the mute check, so a muted mix still hands out silence rather
  // than stale samples.
  std::fill(out, out + frames, 0.0f);
  std::lock_guard lock(mutex_);
  if (muted_) return;
  const std::vector<SoundClip>& clips = game_clips();  // made already when a device mixes
  for (Voice& v : voices_) {
    if (v.clip == kNoClip) continue;
    const std::vector<float>& s = clips[v.clip].samples;
    // An effect may end inside this buffer: with 300 samples left and 1024 frames asked for, 300
    // are added and the voice is freed.
    const std::size_t n = std::min(frames, s.size() - v.position);
    for (std::size_t i = 0; i < n; ++i) out[i] += s[v.position + i];
    v.position += n;
    if (v.position >= s.size()) v.clip = kNoClip;
  }
  if (music_.clip != kNoClip && !clips[music_.clip].samples.empty()) {
    const std::vector<float>& s = clips[music_.clip].samples;
    for (std::size_t i = 0; i < frames; ++i) {
      // The position wraps sample by sample, so the loop's end and start can meet in the middle of
      // a buffer.
      out[i] += s[music_.position] * kMusicVolume;
      if (++music_.position >= s.size()) music_.position = 0;
    }
  }
  // Several loud effects at once would clip: a soft knee keeps the sum inside −1..1.
  for (std::size_t i = 0; i < frames; ++i) {
    const float x = out[i];
    const float a = std::abs(x);
    // Levels up to 0.8 pass unchanged. A sum of 1.2 becomes 0.8 + 0.2 × tanh(2), about 0.99, and
    // copysign restores the sign.
    if (a > 0.8f) out[i] = std::copysign(0.8f + 0.2f * std::tanh((a - 0.8f) / 0.2f), x);
  }
}

void play_sound(std::string_view name) {
  if (Scene* scene = Scene::current())
    if (Sounds* sounds = scene->system<Sounds>()) sounds->play(name);
}

void set_sound_muted(bool muted) {
  if (Scene* scene = Scene::current())
    if (Sounds* sounds = scene->system<Sounds>()) sounds->set_muted(muted);
}

}  // namespace platform
