/*
 * Looks up where each letter's block starts on the sheet.
 */
#include "letter_sheet_layout.h"

#include <array>

namespace gfx {

LetterCorner BigLetterCorner(int letter) {
  // The steps vary, so no single pitch could replace the list: A to B is 31 pixels, C to D is 32.
  static constexpr std::array<LetterCorner, 26> kCorners = {{
      {3, 15}, {34, 15}, {65, 15}, {97, 15}, {128, 15}, {160, 15}, {192, 15}, {224, 16}, {256, 15},
      {3, 51}, {34, 52}, {65, 51}, {97, 51}, {129, 51}, {161, 51}, {193, 51}, {225, 51}, {257, 51},
      {3, 88}, {34, 88}, {65, 89}, {97, 91}, {130, 88}, {163, 89}, {194, 89}, {227, 88},
  }};
  return kCorners[static_cast<std::size_t>(letter)];
}

}  // namespace gfx
