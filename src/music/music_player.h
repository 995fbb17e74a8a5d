#pragma once
// The music kit as the shell uses it: one player object and five calls. The player itself
// is the machine's FM music device; these calls post it commands stamped with the machine's
// clock and keep the flags the shell sees.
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

// The tune, stored in the program image and played in place; the tune compiler writes it.
inline constexpr std::size_t kTuneModuleBytes = 8499;
extern const std::uint8_t TuneModule[kTuneModuleBytes];
