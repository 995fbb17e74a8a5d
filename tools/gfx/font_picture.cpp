// The 10 x 10 font sheet: letters in row 0, digits and signs in row 11. Its table is the
// standard VGA palette, so the glyphs look the same whether the sheet's own table is loaded
// (title text) or the start-up palette is (greeting scroller).
#include "font_layout.h"
#include "lettering.h"
#include "pc/default_palette.h"
#include "pictures.h"

namespace gfx {

Picture FontPicture() {
  Picture picture("font");
  const pc::DacTable& vga = pc::DefaultVgaPalette();
  for (int i = 0; i < 256; ++i)
    picture.table[static_cast<std::size_t>(i)] = {vga[static_cast<std::size_t>(i)][0],
                                                  vga[static_cast<std::size_t>(i)][1],
                                                  vga[static_cast<std::size_t>(i)][2]};
  // Yellow to red down the glyph (VGA entries 44..40), a dark red drop shadow (entry 4).
  LetterStyle style;
  style.body = {44, 44, 43, 42, 42, 41, 40};
  style.shadow = 4;
  for (const FontCell& cell : FontCells())
    DrawLetter(picture, cell.x + 1, cell.y + 1, cell.ch, style);
  return picture;
}

}  // namespace gfx
