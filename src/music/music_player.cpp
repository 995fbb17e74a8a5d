#include "music/music_player.h"

#include "music/hsc_layout.h"
#include "pc/music_port.h"
#include "pc/ports.h"

MusicPlayerState MusicPlayer;

namespace {

// With no device attached the run is silent and the calls only keep their flags.
void Post(pc::MusicCommand::Kind kind, const std::uint8_t* module = nullptr) {
  pc::MusicCommand command;
  command.kind = kind;
  command.module = module;
  command.module_bytes = module != nullptr ? HscModuleBytes(module) : 0;
  command.time = pc::TheMachine().Now();
  pc::PostMusicCommand(command);
}

}  // namespace

void MusicInit(std::uint16_t) {
  MusicPlayer = MusicPlayerState{};
  // The probe resets the chip; what it finds is not looked at.
  Post(pc::MusicCommand::Kind::kStop);
  pc::Delay(30);
}

void MusicSetModule(const std::uint8_t* module) {
  if (MusicPlayer.playing || MusicPlayer.fading) MusicDone(0);
  MusicPlayer.playing = false;
  MusicPlayer.fading = false;
  MusicPlayer.owns_module = false;  // nothing to release: the module is never the player's
  MusicPlayer.module = module;
}

void MusicStart() {
  if (MusicPlayer.playing || MusicPlayer.module == nullptr) return;
  Post(pc::MusicCommand::Kind::kPlay, MusicPlayer.module);
  MusicPlayer.playing = true;
}

void MusicFade() {
  if (!MusicPlayer.playing) return;
  Post(pc::MusicCommand::Kind::kFade);
  MusicPlayer.fading = true;
  MusicPlayer.playing = false;
}

void MusicDone(std::uint16_t) {
  if (!MusicPlayer.playing && !MusicPlayer.fading) return;
  Post(pc::MusicCommand::Kind::kStop);
  MusicPlayer.playing = false;
  MusicPlayer.fading = false;
}
