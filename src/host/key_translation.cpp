#include "host/key_translation.h"

#include <cstdint>

namespace host {
namespace {

// PC scan code (set 1) of the key at this position; 0 for keys without one.
std::uint8_t ScanCodeOf(SDL_Scancode code) {
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) {
    return static_cast<std::uint8_t>(0x02 + (code - SDL_SCANCODE_1));
  }
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F10) {
    return static_cast<std::uint8_t>(0x3B + (code - SDL_SCANCODE_F1));
  }
  switch (code) {
    case SDL_SCANCODE_ESCAPE: return 0x01;
    case SDL_SCANCODE_0: return 0x0B;
    case SDL_SCANCODE_MINUS: return 0x0C;
    case SDL_SCANCODE_EQUALS: return 0x0D;
    case SDL_SCANCODE_BACKSPACE: return 0x0E;
    case SDL_SCANCODE_TAB: return 0x0F;
    case SDL_SCANCODE_Q: return 0x10;
    case SDL_SCANCODE_W: return 0x11;
    case SDL_SCANCODE_E: return 0x12;
    case SDL_SCANCODE_R: return 0x13;
    case SDL_SCANCODE_T: return 0x14;
    case SDL_SCANCODE_Y: return 0x15;
    case SDL_SCANCODE_U: return 0x16;
    case SDL_SCANCODE_I: return 0x17;
    case SDL_SCANCODE_O: return 0x18;
    case SDL_SCANCODE_P: return 0x19;
    case SDL_SCANCODE_LEFTBRACKET: return 0x1A;
    case SDL_SCANCODE_RIGHTBRACKET: return 0x1B;
    case SDL_SCANCODE_RETURN: return 0x1C;
    case SDL_SCANCODE_A: return 0x1E;
    case SDL_SCANCODE_S: return 0x1F;
    case SDL_SCANCODE_D: return 0x20;
    case SDL_SCANCODE_F: return 0x21;
    case SDL_SCANCODE_G: return 0x22;
    case SDL_SCANCODE_H: return 0x23;
    case SDL_SCANCODE_J: return 0x24;
    case SDL_SCANCODE_K: return 0x25;
    case SDL_SCANCODE_L: return 0x26;
    case SDL_SCANCODE_SEMICOLON: return 0x27;
    case SDL_SCANCODE_APOSTROPHE: return 0x28;
    case SDL_SCANCODE_GRAVE: return 0x29;
    case SDL_SCANCODE_BACKSLASH: return 0x2B;
    case SDL_SCANCODE_NONUSBACKSLASH: return 0x56;
    case SDL_SCANCODE_Z: return 0x2C;
    case SDL_SCANCODE_X: return 0x2D;
    case SDL_SCANCODE_C: return 0x2E;
    case SDL_SCANCODE_V: return 0x2F;
    case SDL_SCANCODE_B: return 0x30;
    case SDL_SCANCODE_N: return 0x31;
    case SDL_SCANCODE_M: return 0x32;
    case SDL_SCANCODE_COMMA: return 0x33;
    case SDL_SCANCODE_PERIOD: return 0x34;
    case SDL_SCANCODE_SLASH: return 0x35;
    case SDL_SCANCODE_KP_MULTIPLY: return 0x37;
    case SDL_SCANCODE_SPACE: return 0x39;
    case SDL_SCANCODE_HOME: case SDL_SCANCODE_KP_7: return 0x47;
    case SDL_SCANCODE_UP: case SDL_SCANCODE_KP_8: return 0x48;
    case SDL_SCANCODE_PAGEUP: case SDL_SCANCODE_KP_9: return 0x49;
    case SDL_SCANCODE_KP_MINUS: return 0x4A;
    case SDL_SCANCODE_LEFT: case SDL_SCANCODE_KP_4: return 0x4B;
    case SDL_SCANCODE_KP_5: return 0x4C;
    case SDL_SCANCODE_RIGHT: case SDL_SCANCODE_KP_6: return 0x4D;
    case SDL_SCANCODE_KP_PLUS: return 0x4E;
    case SDL_SCANCODE_END: case SDL_SCANCODE_KP_1: return 0x4F;
    case SDL_SCANCODE_DOWN: case SDL_SCANCODE_KP_2: return 0x50;
    case SDL_SCANCODE_PAGEDOWN: case SDL_SCANCODE_KP_3: return 0x51;
    case SDL_SCANCODE_INSERT: case SDL_SCANCODE_KP_0: return 0x52;
    case SDL_SCANCODE_DELETE: case SDL_SCANCODE_KP_PERIOD: return 0x53;
    // The BIOS reports the grey keypad keys with the scan codes of the keys they copy.
    case SDL_SCANCODE_KP_ENTER: return 0x1C;
    case SDL_SCANCODE_KP_DIVIDE: return 0x35;
    default: return 0;
  }
}

// The character a shifted key gives on the US layout, which the BIOS keyboard tables assume.
char ShiftedUs(char c) {
  constexpr char kPlain[] = "1234567890-=[];'`\\,./";
  constexpr char kShifted[] = "!@#$%^&*()_+{}:\"~|<>?";
  for (int i = 0; kPlain[i] != '\0'; ++i) {
    if (kPlain[i] == c) return kShifted[i];
  }
  return c;
}

pc::KeyStroke Extended(std::uint8_t scan) { return {0, scan}; }

}  // namespace

bool IsFullscreenToggle(SDL_Keycode sym, Uint16 mod) {
  if (sym == SDLK_F11) return true;
  return (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (mod & KMOD_ALT) != 0;
}

std::optional<pc::KeyStroke> TranslateKey(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod) {
  const bool shift = (mod & KMOD_SHIFT) != 0;
  const bool ctrl = (mod & KMOD_CTRL) != 0;
  const bool alt = (mod & KMOD_ALT) != 0;
  const std::uint8_t scan = ScanCodeOf(scancode);

  // Function keys: shifted, control and alt variants have their own codes.
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F10) {
    const int offset = alt ? 0x2D : ctrl ? 0x23 : shift ? 0x19 : 0;
    return Extended(static_cast<std::uint8_t>(scan + offset));
  }

  // Keypad: digits and the point with Num Lock on, cursor keys with it off.
  if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_PERIOD) {
    const bool digits = ((mod & KMOD_NUM) != 0) != shift;
    if (!digits) return scancode == SDL_SCANCODE_KP_5 ? std::nullopt
                                                      : std::optional<pc::KeyStroke>(Extended(scan));
    if (scancode == SDL_SCANCODE_KP_PERIOD) return pc::KeyStroke{'.', scan};
    if (scancode == SDL_SCANCODE_KP_0) return pc::KeyStroke{'0', scan};
    return pc::KeyStroke{static_cast<std::uint8_t>('1' + (scancode - SDL_SCANCODE_KP_1)), scan};
  }

  switch (scancode) {
    case SDL_SCANCODE_ESCAPE: return pc::KeyStroke{27, scan};
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return pc::KeyStroke{static_cast<std::uint8_t>(ctrl ? 10 : 13), scan};
    case SDL_SCANCODE_BACKSPACE: return pc::KeyStroke{static_cast<std::uint8_t>(ctrl ? 127 : 8), scan};
    case SDL_SCANCODE_TAB: return shift ? Extended(scan) : pc::KeyStroke{9, scan};
    case SDL_SCANCODE_KP_DIVIDE: return pc::KeyStroke{'/', scan};
    case SDL_SCANCODE_KP_MULTIPLY: return pc::KeyStroke{'*', scan};
    case SDL_SCANCODE_KP_MINUS: return pc::KeyStroke{'-', scan};
    case SDL_SCANCODE_KP_PLUS: return pc::KeyStroke{'+', scan};
    case SDL_SCANCODE_HOME:
    case SDL_SCANCODE_UP:
    case SDL_SCANCODE_PAGEUP:
    case SDL_SCANCODE_LEFT:
    case SDL_SCANCODE_RIGHT:
    case SDL_SCANCODE_END:
    case SDL_SCANCODE_DOWN:
    case SDL_SCANCODE_PAGEDOWN:
    case SDL_SCANCODE_INSERT:
    case SDL_SCANCODE_DELETE: return Extended(scan);
    default: break;
  }

  // Characters: the layout names the key (sym), the position gives the scan code.
  if (sym < 32 || sym > 126) return std::nullopt;
  const char c = static_cast<char>(sym);
  if (c >= 'a' && c <= 'z') {
    if (alt) return Extended(scan);
    if (ctrl) return pc::KeyStroke{static_cast<std::uint8_t>(c - 'a' + 1), scan};
    const bool upper = shift != ((mod & KMOD_CAPS) != 0);
    return pc::KeyStroke{static_cast<std::uint8_t>(upper ? c - 'a' + 'A' : c), scan};
  }
  if (alt || ctrl) return std::nullopt;  // combinations the BIOS has no code for here
  return pc::KeyStroke{static_cast<std::uint8_t>(shift ? ShiftedUs(c) : c), scan};
}

}  // namespace host
