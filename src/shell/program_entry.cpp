#include "shell/program_entry.h"

#include "math3d/projection.h"
#include "math3d/sin_cos_tables.h"
#include "music/music_player.h"
#include "pc/ports.h"
#include "shell/load_time_state.h"
#include "shell/scene_sequence.h"

bool SoundEnabled = false;

namespace {

void SetTextMode() {
  pc::TheMachine().BiosSetMode(0x03);
  pc::TheMachine().ClearScreen();
}

// Upper-case form of a key, letters a-z only.
std::uint8_t UpperCase(std::uint8_t key) {
  return (key >= 'a' && key <= 'z') ? static_cast<std::uint8_t>(key - 'a' + 'A') : key;
}

}  // namespace

void AskForSound() {
  SoundEnabled = false;
  pc::TheMachine().WriteText("Soundblaster? [y/n]");
  std::uint8_t answer;
  do {
    answer = UpperCase(pc::ReadKey());
    // A function or cursor key: its scan code is the second half of the key, never an answer.
    if (answer == 0) pc::ReadKey();
  } while (answer != 'Y' && answer != 'N');
  if (answer == 'N') return;
  SoundEnabled = true;
  MusicInit(0);
  MusicSetModule(TuneModule);
  MusicStart();
  pc::Delay(1000);
}

void StartUp() {
  SetTextMode();
  AskForSound();
  InitUnchainedMode();
  ReadPalette(StartupPalette);
}

void ShutDown() {
  if (SoundEnabled) {
    MusicFade();
    pc::Delay(8000);
    MusicDone(0);
  }
  SetTextMode();
}

int RunQuorbel() {
  RestoreLoadTimeState();
  InitDisplayLibrary();
  BuildSinCosTables();
  InitCamera();
  StartUp();
  RunScenes();
  ShutDown();
  return 0;
}
