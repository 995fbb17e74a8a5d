#pragma once
// Text mode 3: 80 x 25 cells of character and attribute, with a cursor, as the BIOS and a
// console library keep them.
#include <array>
#include <cstdint>
#include <string_view>

namespace pc {

class TextScreen {
 public:
  static constexpr int kColumns = 80;
  static constexpr int kRows = 25;
  static constexpr int kCellWidth = 8;
  static constexpr int kCellHeight = 16;

  struct Cell {
    std::uint8_t character = ' ';
    std::uint8_t attribute = 0x07;
  };

  void Clear();
  // Writes at the cursor and moves it on; CR, LF and line wrap as a console does, scrolling
  // up at the bottom.
  void Write(std::string_view text);
  const Cell& At(int column, int row) const { return cells_[row * kColumns + column]; }
  int CursorColumn() const { return cursor_column_; }
  int CursorRow() const { return cursor_row_; }

  // One scan line (0..399) of the 640-dot-wide text picture, as 0xRRGGBB.
  void RenderScanLine(int line, bool cursor_visible, std::uint32_t* out) const;

 private:
  void NewLine();
  std::array<Cell, kColumns * kRows> cells_{};
  int cursor_column_ = 0;
  int cursor_row_ = 0;
  std::uint8_t attribute_ = 0x07;
};

}  // namespace pc
