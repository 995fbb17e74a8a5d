#pragma once
// Where the credits scroller cuts each big letter (29 x 35 pixels) out of the letter sheet.
#include "lettering.h"

namespace gfx {

constexpr int kBigLetterWidth = 29;
constexpr int kBigLetterHeight = 35;

struct LetterCorner {
  int x, y;
};

LetterCorner BigLetterCorner(int letter);  // 0 = A .. 25 = Z
LetterStyle BigLetterStyle();

}  // namespace gfx
