#pragma once
// How the game makes a sound: play_sound("Sale"). The names are the clips of
// game_sound_recipes() (platform/audio/synth.cpp). Does nothing in a scene without Sounds.

#include <string_view>

namespace platform {

void play_sound(std::string_view name);
// The mute switch, kept by the caller (the game keeps it in the player's save).
void set_sound_muted(bool muted);

}  // namespace platform
