/*
 * Cuts the glyphs out of the font picture on page 3 into FontGlyphs, indexed by character code,
 * and draws text from that table. Cutting needs the picture in place, so LoadFont does it straight
 * after loading; drawing afterwards takes its glyphs from the table alone.
 */
#include "vga/font.h"

#include "vga/archive_layout.h"
#include "vga/load_gif.h"

std::array<PlanarImage, 256> FontGlyphs;

namespace {

constexpr std::uint16_t kPage3 = 48000;
constexpr std::uint16_t kGlyphSize = 10;

void CutGlyph(int code, int x, int y) {
  GrabImageFast(3, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), kGlyphSize,
                kGlyphSize, FontGlyphs[static_cast<std::size_t>(code)]);
}

}  // namespace

void CutFontGlyphs() {
  for (int code = 'A'; code <= 'Z'; ++code) CutGlyph(code, 10 * (code - 'A'), 0);
  for (int code = '1'; code <= '9'; ++code) CutGlyph(code, 10 * (code - '1'), 11);
  // The rest of row 11; 28 and 29 are control codes and t, k are glyphs of their own, not
  // the lower-case letters.
  constexpr int kRowTwo[] = {'0', '!', '.', ',', ':', 28, 29, '<', '>', '#', '(', '"', 't', 'k'};
  // The digits 1 to 9 fill columns 0 to 89 of this row, so the rest start at 90 and the fourteenth
  // lands at 220.
  int x = 90;
  for (const int code : kRowTwo) {
    CutGlyph(code, x, 11);
    x += 10;
  }
}

void LoadFont() {
  LoadGif(GraphicsArchive, kFontPicture, kPage3);
  CutFontGlyphs();
}

void DrawGlyph(std::int16_t page, std::int16_t x, std::int16_t y, char ch) {
  // Where char is signed, codes from 128 up are negative; the cast keeps the index within 0 to
  // 255.
  DrawImage(page, x, y, FontGlyphs[static_cast<unsigned char>(ch)]);
}

void DrawText(std::int16_t page, std::int16_t x, std::int16_t y, std::string_view text) {
  for (std::size_t i = 1; i <= text.size(); ++i) {
    const char ch = text[i - 1];
    if (ch != ' ') DrawGlyph(page, static_cast<std::int16_t>(x + 10 * i), y, ch);
  }
}
