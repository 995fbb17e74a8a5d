/*
 * Keeps the text cells and the cursor, and turns them into pixels one scan line at a time. Write
 * stores characters at the cursor and leaves line ends to NewLine, which scrolls at the bottom;
 * RenderScanLine only reads that state.
 */
#include "pc/text_screen.h"

#include <algorithm>

#include "pc/dac.h"
#include "pc/default_palette.h"
#include "pc/text_font.h"

namespace pc {

void TextScreen::Clear() {
  cells_.fill(Cell{' ', attribute_});
  cursor_column_ = 0;
  cursor_row_ = 0;
}

void TextScreen::NewLine() {
  cursor_column_ = 0;
  if (++cursor_row_ < kRows) return;
  cursor_row_ = kRows - 1;
  // The ranges overlap, which a forward copy allows because the destination starts first.
  std::copy(cells_.begin() + kColumns, cells_.end(), cells_.begin());
  std::fill(cells_.end() - kColumns, cells_.end(), Cell{' ', attribute_});
}

void TextScreen::Write(std::string_view text) {
  for (const char c : text) {
    if (c == '\r') {
      cursor_column_ = 0;
    } else if (c == '\n') {
      NewLine();
    } else {
      cells_[cursor_row_ * kColumns + cursor_column_] = {static_cast<std::uint8_t>(c), attribute_};
      // Wraps as soon as column 79 is filled, so the cursor always indexes a real cell.
      if (++cursor_column_ == kColumns) NewLine();
    }
  }
}

void TextScreen::RenderScanLine(int line, bool cursor_visible, std::uint32_t* out) const {
  // The sixteen text colours are the first sixteen entries of the standard palette.
  const DacTable& colours = DefaultVgaPalette();
  const int row = line / kCellHeight;
  const int glyph_row = line % kCellHeight;
  for (int column = 0; column < kColumns; ++column) {
    const Cell& cell = At(column, row);
    std::uint8_t bits = TextFontGlyph(cell.character)[glyph_row];
    // Underline cursor on the cell's last two scan lines, as the BIOS sets it for mode 3.
    if (cursor_visible && row == cursor_row_ && column == cursor_column_ && glyph_row >= 14) {
      bits = 0xFF;
    }
    const std::uint32_t fg = DisplayRgb(colours[cell.attribute & 0x0F]);
    // Attribute 0x1F gives colour 15 on colour 1; bit 7 is ignored.
    const std::uint32_t bg = DisplayRgb(colours[(cell.attribute >> 4) & 0x07]);
    for (int dot = 0; dot < kCellWidth; ++dot) {
      out[column * kCellWidth + dot] = (bits & (0x80 >> dot)) ? fg : bg;
    }
  }
}

}  // namespace pc
