#pragma once
// SDL key presses as the BIOS keyboard service reports them: characters as ASCII with the key's
// scan code, function and cursor keys as ASCII 0 with the scan code.
#include <SDL_keyboard.h>

#include <optional>

#include "pc/frame.h"

namespace host {

// Nothing for keys the BIOS does not report (modifiers alone, F11/F12, keys outside the
// 101-key layout).
std::optional<pc::KeyStroke> TranslateKey(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod);

// Alt+Enter and F11 belong to the window, never to the demo.
bool IsFullscreenToggle(SDL_Keycode sym, Uint16 mod);

}  // namespace host
