#pragma once
// Where the demo's music calls go: the music devices the host attached (none: the run is
// silent). Every attached device gets every command, so a recording and a second recording
// beside it hear the same music. Attach and detach while the demo's thread is not running.
#include "pc/fm_music_device.h"

namespace pc {

inline constexpr int kMaxMusicDevices = 3;  // a WAV, a video and an OPL capture at once

// False when all places are taken.
bool AttachMusicDevice(FmMusicDevice* device);
void DetachMusicDevice(FmMusicDevice* device);
int AttachedMusicDevices();
// From the demo's thread; never waits.
void PostMusicCommand(const MusicCommand& command);

}  // namespace pc
