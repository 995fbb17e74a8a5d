#include "lettering.h"

#include <algorithm>

#include "block_font.h"

namespace gfx {

void DrawLetter(Picture& picture, int x, int y, char ch, const LetterStyle& style) {
  const int sx = style.scale_x, sy = style.scale_y, n = kBlockGlyphSize;
  if (style.shadow >= 0)
    for (int row = 0; row < n; ++row)
      for (int col = 0; col < n; ++col)
        if (BlockGlyphCell(ch, col, row))
          picture.Fill(x + col * sx + style.shadow_dx, y + row * sy + style.shadow_dy, sx, sy, style.shadow);
  for (int row = 0; row < n; ++row)
    for (int col = 0; col < n; ++col) {
      if (!BlockGlyphCell(ch, col, row)) continue;
      const bool open_top = !BlockGlyphCell(ch, col, row - 1);
      const bool open_left = !BlockGlyphCell(ch, col - 1, row);
      const bool open_bottom = !BlockGlyphCell(ch, col, row + 1);
      const bool open_right = !BlockGlyphCell(ch, col + 1, row);
      for (int py = 0; py < sy; ++py)
        for (int px = 0; px < sx; ++px) {
          const int letter_row = row * sy + py;
          int colour = style.body[static_cast<std::size_t>(
              std::min<int>(letter_row, static_cast<int>(style.body.size()) - 1))];
          if (style.dark >= 0 && ((open_bottom && py == sy - 1) || (open_right && px == sx - 1)))
            colour = style.dark;
          else if (style.light >= 0 && ((open_top && py == 0) || (open_left && px == 0)))
            colour = style.light;
          picture.Set(x + col * sx + px, y + letter_row, colour);
        }
    }
}

void DrawLettering(Picture& picture, int x, int y, const std::string& text, const LetterStyle& style) {
  for (char ch : text) {
    DrawLetter(picture, x, y, ch, style);
    x += style.pitch * style.scale_x;
  }
}

int LetteringWidth(const std::string& text, const LetterStyle& style) {
  if (text.empty()) return 0;
  return (static_cast<int>(text.size()) - 1) * style.pitch * style.scale_x + kBlockGlyphSize * style.scale_x;
}

}  // namespace gfx
