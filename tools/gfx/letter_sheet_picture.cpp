// The credits scroller's big letters: A..Z, each in a 29 x 35 block whose top-left corner
// comes from the scroller's glyph table.
#include "letter_sheet_layout.h"
#include "lettering.h"
#include "pictures.h"

namespace gfx {

LetterStyle BigLetterStyle() {
  LetterStyle style;
  style.scale_x = 4;
  style.scale_y = 5;
  style.body = std::vector<int>(35, 84);
  style.light = 126;
  style.chamfer = true;
  return style;
}

Picture LetterSheetPicture() {
  Picture picture("letter_sheet");
  picture.table = CreditsColours();
  const LetterStyle style = BigLetterStyle();
  for (int i = 0; i < 26; ++i) {
    const LetterCorner corner = BigLetterCorner(i);
    DrawLetter(picture, corner.x, corner.y, static_cast<char>('A' + i), style);
  }
  return picture;
}

}  // namespace gfx
