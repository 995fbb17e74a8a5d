#pragma once
// The music kit as the shell uses it: one player object and five calls.
#include <cstddef>
#include <cstdint>

struct MusicPlayerState {
  bool playing = false;
  bool fading = false;
  const std::uint8_t* module = nullptr;  // the module to play, never owned here
  bool owns_module = false;
};

extern MusicPlayerState MusicPlayer;

void MusicInit(std::uint16_t unused);
void MusicSetModule(const std::uint8_t* module);
void MusicStart();
void MusicFade();
void MusicDone(std::uint16_t unused);

// The tune, stored in the program image and played in place.
extern const std::uint8_t TuneModule[];
