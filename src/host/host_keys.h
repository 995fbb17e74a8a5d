#pragma once
// The keys that belong to the window, never to the demo.
#include <SDL_keyboard.h>

namespace host {

enum class HostKey {
  kNone,  // the demo's key
  kFullscreen,
  kPause,        // P, Space, Pause
  kStep,         // . (while paused)
  kFastForward,  // Tab, held
  kNextScene,    // Page Down
  kPreviousScene,
  kRestart,        // Home
  kScreenshot,     // F12: 1600 x 1200
  kRawScreenshot,  // Shift+F12: the frame as it is
  kQuit,           // Escape
};

HostKey HostKeyOf(SDL_Keycode sym, Uint16 mod);

}  // namespace host
