/*
 * Checks how key presses from SDL become PC keystrokes or commands for the window. One table
 * drives TranslateKey, which turns a scancode, a key symbol and modifiers into an optional
 * pc::KeyStroke; another drives HostKeyOf, which needs only the symbol and modifiers. The two
 * overlap: Tab is both the stroke 9, 0x0F and kFastForward. The last test passes strokes through a
 * KeyQueue and closes it halfway.
 */
#include "host/host_keys.h"

#include <SDL_keyboard.h>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "host/key_queue.h"
#include "host/key_translation.h"

namespace {

// One press and the stroke it must give. scancode is the key's position and sym what the layout
// puts there, so they can differ. An empty expected means the key gives no stroke.
struct KeyCase {
  const char* what;
  SDL_Scancode scancode;
  SDL_Keycode sym;
  Uint16 mod;
  std::optional<pc::KeyStroke> expected;
};

// Takes plain ints so rows can mix characters and numbers; the casts make the narrowing explicit,
// as braces require.
pc::KeyStroke K(int ascii, int scan) {
  return {static_cast<std::uint8_t>(ascii), static_cast<std::uint8_t>(scan)};
}

}  // namespace

// The ASCII half follows sym and the modifiers; Caps Lock and Shift together cancel out for a
// letter. Function keys have ASCII 0, so a modifier shows in the scan half instead: F1 is 0x3B,
// but 0x54 with Shift, 0x5E with Ctrl and 0x68 with Alt. Num Lock changes only the ASCII half of
// keypad 8, with scan 0x48 both times.
TEST(HostKeys, TranslationTable) {
  const std::vector<KeyCase> cases = {
      {"y", SDL_SCANCODE_Y, SDLK_y, KMOD_NONE, K('y', 0x15)},
      {"Y with shift", SDL_SCANCODE_Y, SDLK_y, KMOD_LSHIFT, K('Y', 0x15)},
      {"Y with caps lock", SDL_SCANCODE_Y, SDLK_y, KMOD_CAPS, K('Y', 0x15)},
      {"y with caps lock and shift", SDL_SCANCODE_Y, SDLK_y, KMOD_CAPS | KMOD_RSHIFT, K('y', 0x15)},
      {"n", SDL_SCANCODE_N, SDLK_n, KMOD_NONE, K('n', 0x31)},
      // A German layout: the key labelled Z sits where the US Y is.
      {"z on a QWERTZ layout", SDL_SCANCODE_Y, SDLK_z, KMOD_NONE, K('z', 0x15)},
      {"1", SDL_SCANCODE_1, SDLK_1, KMOD_NONE, K('1', 0x02)},
      {"0", SDL_SCANCODE_0, SDLK_0, KMOD_NONE, K('0', 0x0B)},
      {"!", SDL_SCANCODE_1, SDLK_1, KMOD_LSHIFT, K('!', 0x02)},
      {"space", SDL_SCANCODE_SPACE, SDLK_SPACE, KMOD_NONE, K(' ', 0x39)},
      {"comma", SDL_SCANCODE_COMMA, SDLK_COMMA, KMOD_NONE, K(',', 0x33)},
      {"?", SDL_SCANCODE_SLASH, SDLK_SLASH, KMOD_LSHIFT, K('?', 0x35)},
      {"Esc", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_NONE, K(27, 0x01)},
      {"Enter", SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_NONE, K(13, 0x1C)},
      {"keypad Enter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_NONE, K(13, 0x1C)},
      {"Backspace", SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KMOD_NONE, K(8, 0x0E)},
      {"Tab", SDL_SCANCODE_TAB, SDLK_TAB, KMOD_NONE, K(9, 0x0F)},
      {"Ctrl+C", SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL, K(3, 0x2E)},
      {"Alt+X", SDL_SCANCODE_X, SDLK_x, KMOD_LALT, K(0, 0x2D)},
      {"F1", SDL_SCANCODE_F1, SDLK_F1, KMOD_NONE, K(0, 0x3B)},
      {"F10", SDL_SCANCODE_F10, SDLK_F10, KMOD_NONE, K(0, 0x44)},
      {"Shift+F1", SDL_SCANCODE_F1, SDLK_F1, KMOD_LSHIFT, K(0, 0x54)},
      {"Ctrl+F1", SDL_SCANCODE_F1, SDLK_F1, KMOD_LCTRL, K(0, 0x5E)},
      {"Alt+F1", SDL_SCANCODE_F1, SDLK_F1, KMOD_LALT, K(0, 0x68)},
      {"Up", SDL_SCANCODE_UP, SDLK_UP, KMOD_NONE, K(0, 0x48)},
      {"Down", SDL_SCANCODE_DOWN, SDLK_DOWN, KMOD_NONE, K(0, 0x50)},
      {"Left", SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_NONE, K(0, 0x4B)},
      {"Right", SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_NONE, K(0, 0x4D)},
      {"Home", SDL_SCANCODE_HOME, SDLK_HOME, KMOD_NONE, K(0, 0x47)},
      {"Page Down", SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, KMOD_NONE, K(0, 0x51)},
      {"Delete", SDL_SCANCODE_DELETE, SDLK_DELETE, KMOD_NONE, K(0, 0x53)},
      {"keypad 8 with Num Lock", SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NUM, K('8', 0x48)},
      {"keypad 8 without Num Lock", SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NONE, K(0, 0x48)},
      {"keypad 0 with Num Lock", SDL_SCANCODE_KP_0, SDLK_KP_0, KMOD_NUM, K('0', 0x52)},
      {"keypad *", SDL_SCANCODE_KP_MULTIPLY, SDLK_KP_MULTIPLY, KMOD_NONE, K('*', 0x37)},
      {"keypad 5 without Num Lock", SDL_SCANCODE_KP_5, SDLK_KP_5, KMOD_NONE, std::nullopt},
      {"Shift alone", SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT, std::nullopt},
      {"F12", SDL_SCANCODE_F12, SDLK_F12, KMOD_NONE, std::nullopt},
      {"a non-ASCII key", SDL_SCANCODE_SEMICOLON, 0xF6, KMOD_NONE, std::nullopt},
  };
  for (const KeyCase& c : cases) {
    const auto got = host::TranslateKey(c.scancode, c.sym, c.mod);
    // Must precede the field checks: once both sides agree on having a value, a filled got means
    // c.expected can be dereferenced too. A disagreement ends the test, leaving later rows
    // untried.
    ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.what;
    if (!got) continue;
    EXPECT_EQ(got->ascii, c.expected->ascii) << c.what;
    EXPECT_EQ(got->scan, c.expected->scan) << c.what;
  }
}

// No scancode is passed, so these commands go by the layout's symbol. Modifiers can decide: Return
// is kNone alone but kFullscreen with Alt, and Shift turns F12 into kRawScreenshot.
TEST(HostKeys, TheWindowsOwnKeys) {
  using host::HostKey;
  const struct {
    SDL_Keycode sym;
    Uint16 mod;
    HostKey expected;
  } cases[] = {
      {SDLK_F11, KMOD_NONE, HostKey::kFullscreen},
      {SDLK_RETURN, KMOD_LALT, HostKey::kFullscreen},
      {SDLK_KP_ENTER, KMOD_RALT, HostKey::kFullscreen},
      {SDLK_RETURN, KMOD_NONE, HostKey::kNone},
      {SDLK_y, KMOD_LALT, HostKey::kNone},
      {SDLK_y, KMOD_NONE, HostKey::kNone},
      {SDLK_n, KMOD_NONE, HostKey::kNone},
      {SDLK_p, KMOD_NONE, HostKey::kPause},
      {SDLK_p, KMOD_CAPS, HostKey::kPause},
      {SDLK_SPACE, KMOD_NONE, HostKey::kPause},
      {SDLK_PAUSE, KMOD_NONE, HostKey::kPause},
      {SDLK_PERIOD, KMOD_NONE, HostKey::kStep},
      {SDLK_TAB, KMOD_NONE, HostKey::kFastForward},
      {SDLK_PAGEDOWN, KMOD_NONE, HostKey::kNextScene},
      {SDLK_PAGEUP, KMOD_NONE, HostKey::kPreviousScene},
      {SDLK_HOME, KMOD_NONE, HostKey::kRestart},
      {SDLK_F12, KMOD_NONE, HostKey::kScreenshot},
      {SDLK_F12, KMOD_RSHIFT, HostKey::kRawScreenshot},
      {SDLK_ESCAPE, KMOD_NONE, HostKey::kQuit},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(host::HostKeyOf(c.sym, c.mod), c.expected) << SDL_GetKeyName(c.sym) << " " << c.mod;
  }
}

// Closing ends intake, not delivery: the two strokes queued before Close still come out, oldest
// first.
TEST(HostKeys, QueueHandsKeysOverInOrderAndEndsWhenClosed) {
  host::KeyQueue queue;
  queue.Push(K('y', 0x15));
  queue.Push(K(0, 0x48));
  queue.Close();
  queue.Push(K('n', 0x31));  // after closing: dropped
  pc::KeyStroke key;
  // Still true after Close because two strokes are waiting; a reader that stopped at closing would
  // lose them.
  EXPECT_TRUE(queue.MoreKeysPossible());
  ASSERT_TRUE(queue.PollKey(key));
  EXPECT_EQ(key.ascii, 'y');
  ASSERT_TRUE(queue.PollKey(key));
  EXPECT_EQ(key.scan, 0x48);
  EXPECT_FALSE(queue.PollKey(key));
  // Now the queue is both closed and empty, so a reader can stop asking.
  EXPECT_FALSE(queue.MoreKeysPossible());
}
