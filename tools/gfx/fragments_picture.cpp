// The two fragments that slide into the title: a ringed planet (left rectangle, 150 x 95 at
// (6, 100)) and a "ZORVA PARTY" plaque (right rectangle, 133 x 64 at (160, 100)). Colour 0 is
// transparent in them and surrounds both shapes.
#include <algorithm>
#include <cmath>

#include "lettering.h"
#include "pictures.h"

namespace gfx {

namespace {

void DrawPlanet(Picture& picture, int left, int top) {
  const int cx = left + 75, cy = top + 47, r = 36;
  // Lit from the top left in flat crescents: each band is one colour of the planet ramp.
  for (int y = -r; y <= r; ++y)
    for (int x = -r; x <= r; ++x) {
      if (!InRoundDisc(x, y, r)) continue;
      const double d = std::sqrt(double((x + 14) * (x + 14) + (y + 14) * (y + 14)));
      const int band = static_cast<int>(d / 6.0);
      picture.Set(cx + x, cy + y, std::max(193, 220 - band * 2));
    }
  // The ring, an ellipse in front of the lower half and behind the upper half.
  for (int x = -72; x <= 72; ++x)
    for (int y = -20; y <= 20; ++y) {
      const double e = (x * x) / (72.0 * 72.0) + (y * y) / (14.0 * 14.0);
      const double inner = (x * x) / (52.0 * 52.0) + (y * y) / (8.0 * 8.0);
      if (e > 1.0 || inner < 1.0) continue;
      const bool behind = y < 0 && InRoundDisc(x, y + 4, r);
      if (behind) continue;
      picture.Set(cx + x, cy + y + 4, e > 0.75 ? 150 : 156);
    }
}

void DrawPlaque(Picture& picture, int left, int top) {
  const int w = 133, h = 64;
  picture.Fill(left + 2, top + 2, w - 4, h - 4, 134);
  picture.Fill(left + 2, top + 2, w - 4, 2, 158);
  picture.Fill(left + 2, top + 2, 2, h - 4, 152);
  picture.Fill(left + 2, top + h - 4, w - 4, 2, 130);
  picture.Fill(left + w - 4, top + 2, 2, h - 4, 131);
  LetterStyle big;
  big.scale_x = 3;
  big.scale_y = 4;
  for (int i = 0; i < 28; ++i) big.body.push_back(94 - i / 2);
  big.light = 95;
  big.dark = 68;
  big.shadow = 129;
  big.chamfer = true;
  DrawCentredLettering(picture, left, w, top + 8, "ZORVA", big);
  DrawCentredLettering(picture, left, w, top + 42, "PARTY", FlatStyle(2, 230, 129));
}

}  // namespace

Picture FragmentsPicture() {
  Picture picture("fragments");
  picture.table = TitleColours();
  DrawPlanet(picture, 6, 100);
  DrawPlaque(picture, 160, 100);
  return picture;
}

}  // namespace gfx
