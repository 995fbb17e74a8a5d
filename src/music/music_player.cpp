#include "music/music_player.h"

#include "pc/ports.h"

MusicPlayerState MusicPlayer;

// The module bytes arrive with the tune compiler; until then an empty module.
const std::uint8_t TuneModule[1] = {0};

void MusicInit(std::uint16_t) {
  MusicPlayer = MusicPlayerState{};
  pc::Delay(30);
}

void MusicSetModule(const std::uint8_t* module) {
  if (MusicPlayer.playing || MusicPlayer.fading) MusicDone(0);
  MusicPlayer.playing = false;
  MusicPlayer.fading = false;
  MusicPlayer.owns_module = false;
  MusicPlayer.module = module;
}

void MusicStart() {
  if (MusicPlayer.playing || MusicPlayer.module == nullptr) return;
  MusicPlayer.playing = true;
}

void MusicFade() {
  if (!MusicPlayer.playing) return;
  MusicPlayer.fading = true;
  MusicPlayer.playing = false;
}

void MusicDone(std::uint16_t) {
  if (!MusicPlayer.playing && !MusicPlayer.fading) return;
  MusicPlayer.playing = false;
  MusicPlayer.fading = false;
}
