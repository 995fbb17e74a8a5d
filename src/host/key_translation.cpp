/*
 * Translates SDL key events into the character and scan code a PC BIOS would report. TranslateKey
 * takes the scan code from the key's position, then tries function keys, the keypad, keys with
 * fixed characters and finally printable characters, where the layout's symbol decides. The order
 * matters, because each stage returns for the keys it knows and leaves the rest to the next.
 */
#include "host/key_translation.h"

#include <array>
#include <cstdint>

namespace host {
namespace {

struct ScanCode {
  SDL_Scancode key;
  std::uint8_t scan;
};

// PC scan codes (set 1) of the keys by position. The BIOS reports the grey keypad keys with the
// scan codes of the keys they copy, and the keypad's digits with those of the cursor keys.
// clang-format off
constexpr std::array<ScanCode, 77> kScanCodes = {{
    {SDL_SCANCODE_ESCAPE, 0x01}, {SDL_SCANCODE_1, 0x02}, {SDL_SCANCODE_2, 0x03},
    {SDL_SCANCODE_3, 0x04}, {SDL_SCANCODE_4, 0x05}, {SDL_SCANCODE_5, 0x06},
    {SDL_SCANCODE_6, 0x07}, {SDL_SCANCODE_7, 0x08}, {SDL_SCANCODE_8, 0x09},
    {SDL_SCANCODE_9, 0x0A}, {SDL_SCANCODE_0, 0x0B}, {SDL_SCANCODE_MINUS, 0x0C},
    {SDL_SCANCODE_EQUALS, 0x0D}, {SDL_SCANCODE_BACKSPACE, 0x0E}, {SDL_SCANCODE_TAB, 0x0F},
    {SDL_SCANCODE_Q, 0x10}, {SDL_SCANCODE_W, 0x11}, {SDL_SCANCODE_E, 0x12},
    {SDL_SCANCODE_R, 0x13}, {SDL_SCANCODE_T, 0x14}, {SDL_SCANCODE_Y, 0x15},
    {SDL_SCANCODE_U, 0x16}, {SDL_SCANCODE_I, 0x17}, {SDL_SCANCODE_O, 0x18},
    {SDL_SCANCODE_P, 0x19}, {SDL_SCANCODE_LEFTBRACKET, 0x1A}, {SDL_SCANCODE_RIGHTBRACKET, 0x1B},
    {SDL_SCANCODE_RETURN, 0x1C}, {SDL_SCANCODE_A, 0x1E}, {SDL_SCANCODE_S, 0x1F},
    {SDL_SCANCODE_D, 0x20}, {SDL_SCANCODE_F, 0x21}, {SDL_SCANCODE_G, 0x22},
    {SDL_SCANCODE_H, 0x23}, {SDL_SCANCODE_J, 0x24}, {SDL_SCANCODE_K, 0x25},
    {SDL_SCANCODE_L, 0x26}, {SDL_SCANCODE_SEMICOLON, 0x27}, {SDL_SCANCODE_APOSTROPHE, 0x28},
    {SDL_SCANCODE_GRAVE, 0x29}, {SDL_SCANCODE_BACKSLASH, 0x2B}, {SDL_SCANCODE_Z, 0x2C},
    {SDL_SCANCODE_X, 0x2D}, {SDL_SCANCODE_C, 0x2E}, {SDL_SCANCODE_V, 0x2F},
    {SDL_SCANCODE_B, 0x30}, {SDL_SCANCODE_N, 0x31}, {SDL_SCANCODE_M, 0x32},
    {SDL_SCANCODE_COMMA, 0x33}, {SDL_SCANCODE_PERIOD, 0x34}, {SDL_SCANCODE_SLASH, 0x35},
    {SDL_SCANCODE_KP_MULTIPLY, 0x37}, {SDL_SCANCODE_SPACE, 0x39},
    {SDL_SCANCODE_NONUSBACKSLASH, 0x56},
    {SDL_SCANCODE_HOME, 0x47}, {SDL_SCANCODE_UP, 0x48}, {SDL_SCANCODE_PAGEUP, 0x49},
    {SDL_SCANCODE_KP_MINUS, 0x4A}, {SDL_SCANCODE_LEFT, 0x4B}, {SDL_SCANCODE_KP_5, 0x4C},
    {SDL_SCANCODE_RIGHT, 0x4D}, {SDL_SCANCODE_KP_PLUS, 0x4E}, {SDL_SCANCODE_END, 0x4F},
    {SDL_SCANCODE_DOWN, 0x50}, {SDL_SCANCODE_PAGEDOWN, 0x51}, {SDL_SCANCODE_INSERT, 0x52},
    {SDL_SCANCODE_DELETE, 0x53},
    {SDL_SCANCODE_KP_7, 0x47}, {SDL_SCANCODE_KP_8, 0x48}, {SDL_SCANCODE_KP_9, 0x49},
    {SDL_SCANCODE_KP_4, 0x4B}, {SDL_SCANCODE_KP_6, 0x4D}, {SDL_SCANCODE_KP_1, 0x4F},
    {SDL_SCANCODE_KP_2, 0x50}, {SDL_SCANCODE_KP_3, 0x51}, {SDL_SCANCODE_KP_0, 0x52},
    {SDL_SCANCODE_KP_PERIOD, 0x53},
}};
// clang-format on
static_assert(kScanCodes[0].scan == 0x01 && kScanCodes[20].key == SDL_SCANCODE_Y &&
              kScanCodes[20].scan == 0x15);

// Gives 0 for a key it does not know. F1 to F10 are consecutive in both numberings, so F10 is 0x3B
// + 9 = 0x44. Keypad Enter and divide take the codes of the main Enter and slash keys.
std::uint8_t ScanCodeOf(SDL_Scancode code) {
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F10) {
    return static_cast<std::uint8_t>(0x3B + (code - SDL_SCANCODE_F1));
  }
  if (code == SDL_SCANCODE_KP_ENTER) return 0x1C;
  if (code == SDL_SCANCODE_KP_DIVIDE) return 0x35;
  for (const ScanCode& entry : kScanCodes) {
    if (entry.key == code) return entry.scan;
  }
  return 0;
}

// The character a shifted key gives on the US layout, which the BIOS keyboard tables assume.
char ShiftedUs(char c) {
  // The two strings run in parallel: the character at an index in kPlain becomes the one at the
  // same index in kShifted, so ';' gives ':'. An edit to one needs the same edit in the other.
  // Characters not listed, such as the space, come back unchanged.
  constexpr char kPlain[] = "1234567890-=[];'`\\,./";
  constexpr char kShifted[] = "!@#$%^&*()_+{}:\"~|<>?";
  for (int i = 0; kPlain[i] != '\0'; ++i) {
    if (kPlain[i] == c) return kShifted[i];
  }
  return c;
}

// Character 0 tells the reader that the key is known by its scan code alone.
pc::KeyStroke Extended(std::uint8_t scan) { return {0, scan}; }

}  // namespace

bool IsFullscreenToggle(SDL_Keycode sym, Uint16 mod) {
  if (sym == SDLK_F11) return true;
  return (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (mod & KMOD_ALT) != 0;
}

// Returns nothing for a key or combination that yields no keystroke, such as a symbol outside
// printable ASCII that no earlier stage has handled.
std::optional<pc::KeyStroke> TranslateKey(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod) {
  const bool shift = (mod & KMOD_SHIFT) != 0;
  const bool ctrl = (mod & KMOD_CTRL) != 0;
  const bool alt = (mod & KMOD_ALT) != 0;
  const std::uint8_t scan = ScanCodeOf(scancode);

  // Function keys: shifted, control and alt variants have their own codes.
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F10) {
    // With several modifiers held, Alt wins over Ctrl and Ctrl over Shift. F1 (0x3B) gives 0x54
    // with Shift, 0x5E with Ctrl and 0x68 with Alt.
    const int offset = alt ? 0x2D : ctrl ? 0x23 : shift ? 0x19 : 0;
    return Extended(static_cast<std::uint8_t>(scan + offset));
  }

  // Keypad: digits and the point with Num Lock on, cursor keys with it off.
  if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_PERIOD) {
    // Shift reverses Num Lock: with both on, or both off, the keypad acts as cursor keys.
    const bool digits = ((mod & KMOD_NUM) != 0) != shift;
    if (!digits) {
      if (scancode == SDL_SCANCODE_KP_5) return std::nullopt;  // no cursor key of its own
      return Extended(scan);
    }
    if (scancode == SDL_SCANCODE_KP_PERIOD) return pc::KeyStroke{'.', scan};
    if (scancode == SDL_SCANCODE_KP_0) return pc::KeyStroke{'0', scan};
    // SDL numbers the keypad 1 to 9 and then 0, so 7 is '1' + 6, while 0 needs its own test above.
    return pc::KeyStroke{static_cast<std::uint8_t>('1' + (scancode - SDL_SCANCODE_KP_1)), scan};
  }

  // These keys are chosen by position, so the layout's symbol plays no part. Modifiers matter here
  // only for Enter, Backspace and Tab.
  switch (scancode) {
    case SDL_SCANCODE_ESCAPE:
      return pc::KeyStroke{27, scan};
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      return pc::KeyStroke{static_cast<std::uint8_t>(ctrl ? 10 : 13), scan};
    case SDL_SCANCODE_BACKSPACE:
      return pc::KeyStroke{static_cast<std::uint8_t>(ctrl ? 127 : 8), scan};
    case SDL_SCANCODE_TAB:
      return shift ? Extended(scan) : pc::KeyStroke{9, scan};
    case SDL_SCANCODE_KP_DIVIDE:
      return pc::KeyStroke{'/', scan};
    case SDL_SCANCODE_KP_MULTIPLY:
      return pc::KeyStroke{'*', scan};
    case SDL_SCANCODE_KP_MINUS:
      return pc::KeyStroke{'-', scan};
    case SDL_SCANCODE_KP_PLUS:
      return pc::KeyStroke{'+', scan};
    case SDL_SCANCODE_HOME:
    case SDL_SCANCODE_UP:
    case SDL_SCANCODE_PAGEUP:
    case SDL_SCANCODE_LEFT:
    case SDL_SCANCODE_RIGHT:
    case SDL_SCANCODE_END:
    case SDL_SCANCODE_DOWN:
    case SDL_SCANCODE_PAGEDOWN:
    case SDL_SCANCODE_INSERT:
    case SDL_SCANCODE_DELETE:
      // The table gives these keys the same scan codes as the keypad's cursor functions, so the
      // two cannot be told apart afterwards.
      return Extended(scan);
    default:
      break;
  }

  // Characters: the layout names the key (sym), the position gives the scan code.
  if (sym < 32 || sym > 126) return std::nullopt;
  // The range check above keeps sym within 32 to 126, so the cast loses nothing.
  const char c = static_cast<char>(sym);
  if (c >= 'a' && c <= 'z') {
    // Tested before Ctrl, so a letter with both held is reported as its Alt form.
    if (alt) return Extended(scan);
    // Ctrl with a letter gives its place in the alphabet: Ctrl+C is 3.
    if (ctrl) return pc::KeyStroke{static_cast<std::uint8_t>(c - 'a' + 1), scan};
    // Shift and Caps Lock cancel each other out, so a letter is upper case when exactly one is on.
    const bool upper = shift != ((mod & KMOD_CAPS) != 0);
    return pc::KeyStroke{static_cast<std::uint8_t>(upper ? c - 'a' + 'A' : c), scan};
  }
  if (alt || ctrl) return std::nullopt;  // combinations the BIOS has no code for here
  // Caps Lock has no effect on digits and punctuation; only Shift changes them.
  return pc::KeyStroke{static_cast<std::uint8_t>(shift ? ShiftedUs(c) : c), scan};
}

}  // namespace host
