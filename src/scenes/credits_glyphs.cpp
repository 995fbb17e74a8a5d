/*
 * Gets the big letters from the font picture into latch-copy cells in two passes: one reads each
 * letter into memory, the other writes them to page 3 and notes where they landed. The passes are
 * separate because the caller wipes the picture between them. The scroller reads the noted
 * offsets, so both must run before the first scrolling frame.
 */
#include "scenes/credits_glyphs.h"

#include "vga/pixels.h"

std::array<std::uint16_t, CreditsLetterCount> CreditsGlyphOffset{};
std::uint16_t CreditsBlankOffset = 0;

namespace {

struct GlyphCorner {
  std::int16_t x, y;
};
// Top-left corner of A..Z in the font picture.
constexpr GlyphCorner kCreditsGlyphSource[CreditsLetterCount] = {
    {3, 15}, {34, 15}, {65, 15}, {97, 15}, {128, 15}, {160, 15}, {192, 15}, {224, 16}, {256, 15},
    {3, 51}, {34, 52}, {65, 51}, {97, 51}, {129, 51}, {161, 51}, {193, 51}, {225, 51}, {257, 51},
    {3, 88}, {34, 88}, {65, 89}, {97, 91}, {130, 88}, {163, 89}, {194, 89}, {227, 88},
};

constexpr std::int16_t kCellPitch = 40;  // a multiple of 4: every cell starts on a byte
constexpr std::int16_t kLastCellX = 279;

std::size_t LetterByte(int k, int j) {
  return static_cast<std::size_t>(CreditsGlyphHeight * k + j);
}

}  // namespace

// The vector must already hold 26 elements, since the loop indexes it without growing it.
void CutCreditsGlyphs(std::vector<CreditsLetter>& letters, std::int16_t page) {
  for (std::size_t i = 0; i < CreditsLetterCount; ++i) {
    const GlyphCorner corner = kCreditsGlyphSource[i];
    GrabColumns(page, corner.x, corner.y, CreditsGlyphWidth, CreditsGlyphHeight, letters[i].data());
  }
}

void LayOutCreditsGlyphs(const std::vector<CreditsLetter>& letters) {
  std::int16_t x = 0;
  std::int16_t y = 0;
  const auto put_cell = [&](const CreditsLetter* letter) {
    for (int k = 0; k < CreditsGlyphWidth; ++k) {
      for (int j = 0; j < CreditsGlyphHeight; ++j) {
        PutPixelOnPage(3, static_cast<std::int16_t>(x + k), static_cast<std::int16_t>(y + j),
                       letter ? (*letter)[LetterByte(k, j)] : 0);
      }
    }
    // A row is 80 bytes and a byte address covers 4 pixels: the cell at (40, 35) gives 80 * 35 +
    // 10 = 2810.
    return static_cast<std::uint16_t>(80 * y + x / 4);
  };
  for (std::size_t i = 0; i < CreditsLetterCount; ++i) {
    CreditsGlyphOffset[i] = put_cell(&letters[i]);
    x = static_cast<std::int16_t>(x + kCellPitch);
    // The seventh cell sits at x = 240, and the step to 280 wraps. The 26 letters end at (160,
    // 105), so the blank goes to (200, 105), offset 8450.
    if (x > kLastCellX) {
      x = 0;
      y = static_cast<std::int16_t>(y + CreditsGlyphHeight);
    }
  }
  CreditsBlankOffset = put_cell(nullptr);
}
