#pragma once
// Where each character's 10 x 10 cell lies in the font sheet.
#include <vector>

namespace gfx {

struct FontCell {
  char ch;
  int x, y;
};

const std::vector<FontCell>& FontCells();

}  // namespace gfx
