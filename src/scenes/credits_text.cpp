#include "scenes/credits_text.h"

namespace {

// The scroller has a glyph for A..Z and a blank; nothing else may appear.
constexpr bool OnlyCapitalsAndSpaces(std::string_view text) {
  for (char c : text) {
    if (c != ' ' && (c < 'A' || c > 'Z')) return false;
  }
  return true;
}

// Starts (and, since the text loops, ends) with blanks so the lines do not run together.
constexpr std::string_view kCreditsText =
    " QUORBEL   A DEMO BY THE VELMORAN GROUP   CODE BY THE VELMOR"
    "AN CODERS   GRAPHICS BY THE PIXEL WORKSHOP   MUSIC BY THE FM"
    " QUARTET   FIRST SHOWN AT ZORVA PARTY   GREETINGS TO EVERY G"
    "ROUP AT ZORVA PARTY AND TO YOU WHO WATCHED   SEE YOU SOON   ";

static_assert(kCreditsText.size() == CreditsTextLength);
static_assert(kCreditsText.front() == ' ');
static_assert(OnlyCapitalsAndSpaces(kCreditsText));

}  // namespace

const std::string_view CreditsText = kCreditsText;
