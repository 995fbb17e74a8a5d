/*
 * Sorts a key press into one of the window's commands, or kNone when it is the demo's.
 */
#include "host/host_keys.h"

#include "host/key_translation.h"

namespace host {

HostKey HostKeyOf(SDL_Keycode sym, Uint16 mod) {
  // Comes first because it weighs modifiers too: Enter with Alt is the window's, while plain Enter
  // falls through to kNone.
  if (IsFullscreenToggle(sym, mod)) return HostKey::kFullscreen;
  switch (sym) {
    case SDLK_p:
    case SDLK_SPACE:
    case SDLK_PAUSE:
      return HostKey::kPause;
    case SDLK_PERIOD:
      return HostKey::kStep;
    case SDLK_TAB:
      return HostKey::kFastForward;
    case SDLK_PAGEDOWN:
      return HostKey::kNextScene;
    case SDLK_PAGEUP:
      return HostKey::kPreviousScene;
    case SDLK_HOME:
      return HostKey::kRestart;
    case SDLK_F12:
      return (mod & KMOD_SHIFT) != 0 ? HostKey::kRawScreenshot : HostKey::kScreenshot;
    case SDLK_ESCAPE:
      return HostKey::kQuit;
    default:
      return HostKey::kNone;
  }
}

}  // namespace host
