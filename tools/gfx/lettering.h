#pragma once
// Bevelled block lettering: every cell of the block font becomes a scale_x x scale_y block,
// lit from the top left, with an optional drop shadow.
#include <string>
#include <vector>

#include "picture.h"

namespace gfx {

struct LetterStyle {
  int scale_x = 1, scale_y = 1;
  int pitch = 8;              // horizontal advance per character, in font cells
  std::vector<int> body;      // body colour by pixel row of the letter, top to bottom
  int light = -1, dark = -1;  // bevel edges facing the light and away from it; -1: none
  int shadow = -1;            // drop shadow colour; -1: none
  int shadow_dx = 1, shadow_dy = 1;
  bool chamfer = false;  // cut the outer corners of the blocks at 45 degrees
};

void DrawLetter(Picture& picture, int x, int y, char ch, const LetterStyle& style);
void DrawLettering(Picture& picture, int x, int y, const std::string& text,
                   const LetterStyle& style);
int LetteringWidth(const std::string& text, const LetterStyle& style);
// Centres the text in the columns [left, left + width).
void DrawCentredLettering(Picture& picture, int left, int width, int y, const std::string& text,
                          const LetterStyle& style);

// The house logo: chamfered blocks with bevel edges and a drop shadow three pixels away.
LetterStyle LogoStyle(int scale_x, int scale_y, std::vector<int> body, int light, int dark,
                      int shadow);
// Lettering in one colour with a one-pixel drop shadow.
LetterStyle FlatStyle(int scale, int body, int shadow);

}  // namespace gfx
