/*
 * Turns characters into bevelled pixels on a Picture. DrawLetter walks the pixels of each font
 * cell, ClassifyPixel decides from the neighbouring cells whether a pixel is cut away, lit, dark
 * or plain, and the LetterStyle supplies the colour. The string functions only place letters side
 * by side; LetteringWidth has to use the same step as DrawLettering, or centred text drifts.
 */
#include "lettering.h"

#include <algorithm>

#include "block_font.h"

namespace gfx {

namespace {

enum class Edge { kNone, kLight, kDark, kOutside };

// Where one pixel of a font cell falls: outside the letter, on a bevel edge or inside.
Edge ClassifyPixel(char ch, int col, int row, int px, int py, const LetterStyle& style) {
  if (!BlockGlyphCell(ch, col, row)) return Edge::kOutside;
  const int sx = style.scale_x, sy = style.scale_y;
  // A side is open when the next cell is empty, so touching cells merge with no bevel between
  // them. At the glyph's border this asks for column or row -1 and kBlockGlyphSize, which
  // BlockGlyphCell has to accept.
  const bool open_top = !BlockGlyphCell(ch, col, row - 1);
  const bool open_left = !BlockGlyphCell(ch, col - 1, row);
  const bool open_bottom = !BlockGlyphCell(ch, col, row + 1);
  const bool open_right = !BlockGlyphCell(ch, col + 1, row);
  if (style.chamfer) {
    // Distance in cell units from each corner along both axes; a corner is cut where
    // both its sides are open.
    const double fx = (px + 0.5) / sx, fy = (py + 0.5) / sy, edge = 1.2 / std::min(sx, sy);
    // Each sum is 0 at its own corner and grows away from it: below 0.5 is cut, and the next band,
    // edge wide, is bevel. At scale 4 x 5 edge is 0.3, so at an open top left corner pixel (1, 0)
    // has tl 0.475 and is cut, while (2, 0) has 0.725 and is light.
    const double tl = fx + fy, tr = 1 - fx + fy, bl = fx + 1 - fy, br = 2 - fx - fy;
    if ((open_top && open_left && tl < 0.5) || (open_top && open_right && tr < 0.5) ||
        (open_bottom && open_left && bl < 0.5) || (open_bottom && open_right && br < 0.5))
      return Edge::kOutside;
    if ((open_bottom && open_left && bl < 0.5 + edge) ||
        (open_bottom && open_right && br < 0.5 + edge) ||
        (open_top && open_right && tr < 0.5 + edge))
      return Edge::kDark;
    if (open_top && open_left && tl < 0.5 + edge) return Edge::kLight;
  }
  // Dark is tested first, so a pixel on both a dark and a light side comes out dark.
  if ((open_bottom && py == sy - 1) || (open_right && px == sx - 1)) return Edge::kDark;
  if ((open_top && py == 0) || (open_left && px == 0)) return Edge::kLight;
  return Edge::kNone;
}

}  // namespace

void DrawLetter(Picture& picture, int x, int y, char ch, const LetterStyle& style) {
  const int sx = style.scale_x, sy = style.scale_y, n = kBlockGlyphSize;
  // The letter's whole shadow goes down before its face, or a later cell's shadow could cover an
  // earlier cell's face.
  for (int pass = style.shadow >= 0 ? 0 : 1; pass < 2; ++pass)
    for (int row = 0; row < n; ++row)
      for (int col = 0; col < n; ++col)
        for (int py = 0; py < sy; ++py)
          for (int px = 0; px < sx; ++px) {
            const Edge edge = ClassifyPixel(ch, col, row, px, py, style);
            if (edge == Edge::kOutside) continue;
            const int letter_row = row * sy + py;
            if (pass == 0) {
              picture.Set(x + col * sx + px + style.shadow_dx, y + letter_row + style.shadow_dy,
                          style.shadow);
              continue;
            }
            // Rows past the end of body reuse its last colour, so body needs at least one entry.
            int colour = style.body[static_cast<std::size_t>(
                std::min<int>(letter_row, static_cast<int>(style.body.size()) - 1))];
            if (edge == Edge::kDark && style.dark >= 0) colour = style.dark;
            if (edge == Edge::kLight && style.light >= 0) colour = style.light;
            picture.Set(x + col * sx + px, y + letter_row, colour);
          }
}

void DrawLettering(Picture& picture, int x, int y, const std::string& text,
                   const LetterStyle& style) {
  for (char ch : text) {
    DrawLetter(picture, x, y, ch, style);
    x += style.pitch * style.scale_x;
  }
}

int LetteringWidth(const std::string& text, const LetterStyle& style) {
  if (text.empty()) return 0;
  // The last letter counts its glyph, not a full pitch; the shadow is left out.
  return (static_cast<int>(text.size()) - 1) * style.pitch * style.scale_x +
         kBlockGlyphSize * style.scale_x;
}

void DrawCentredLettering(Picture& picture, int left, int width, int y, const std::string& text,
                          const LetterStyle& style) {
  DrawLettering(picture, left + (width - LetteringWidth(text, style)) / 2, y, text, style);
}

LetterStyle LogoStyle(int scale_x, int scale_y, std::vector<int> body, int light, int dark,
                      int shadow) {
  LetterStyle style;
  style.scale_x = scale_x;
  style.scale_y = scale_y;
  style.body = std::move(body);
  style.light = light;
  style.dark = dark;
  style.shadow = shadow;
  style.shadow_dx = 3;
  style.shadow_dy = 3;
  style.chamfer = true;
  return style;
}

LetterStyle FlatStyle(int scale, int body, int shadow) {
  LetterStyle style;
  style.scale_x = scale;
  style.scale_y = scale;
  // One entry serves every row through the clamp in DrawLetter.
  style.body = {body};
  style.shadow = shadow;
  return style;
}

}  // namespace gfx
