// The title picture: a sunset sky in fine steps over a dark sea, and the chrome "QUORBEL"
// logo standing on the horizon. Its top left and top right stay plain sky, because the two
// fragments slide in over them.
#include "lettering.h"
#include "pictures.h"

namespace gfx {

// Shared by the title, the fragments and the morph target:
//   0 black; 1..47 the sky from night blue to the glow at the horizon; 48..63 the sea;
//   64..95 the logo's gold; 96..127 magenta for the second logo (next to the gold, so the
//   morph from one logo to the other runs through neighbouring colours); 128..159 steel
//   blue; 160..191 greys; 192..223 the planet; 224..255 cold white-blue highlights.
ColourTable TitleColours() {
  ColourTable t{};
  Ramp(t, 1, 16, {2, 0, 12}, {20, 4, 30});
  Ramp(t, 17, 16, {20, 4, 30}, {50, 14, 26});
  Ramp(t, 33, 15, {50, 14, 26}, {63, 44, 16});
  Ramp(t, 48, 16, {2, 4, 14}, {16, 8, 28});
  Ramp(t, 64, 12, {12, 6, 0}, {50, 34, 6});
  Ramp(t, 76, 12, {50, 34, 6}, {63, 60, 36});
  Ramp(t, 88, 8, {63, 60, 36}, {63, 63, 63});
  Ramp(t, 96, 32, {10, 0, 14}, {63, 30, 60});
  Ramp(t, 128, 32, {2, 6, 16}, {40, 52, 63});
  Ramp(t, 160, 32, {4, 4, 6}, {60, 60, 63});
  Ramp(t, 192, 16, {8, 2, 4}, {44, 14, 10});
  Ramp(t, 208, 16, {44, 14, 10}, {63, 50, 30});
  Ramp(t, 224, 32, {20, 30, 50}, {63, 63, 63});
  return t;
}

Picture TitlePicture() {
  Picture picture("title");
  picture.table = TitleColours();
  // Sky: every colour of the ramp over rows 0..139, one step each three rows, with stars in
  // the dark top bands.
  for (int y = 0; y < 140; ++y) picture.Fill(0, y, 320, 1, 1 + y * 47 / 140);
  int twinkle = 0;
  for (const Point& star : Scatter(36, 320, 60, 3))
    picture.Set(star.x, star.y, twinkle++ % 3 == 0 ? 95 : 90);
  // Sea: bands that widen toward the viewer, as a perspective floor would.
  for (int y = 140, band = 0; y < 200; ++band) {
    const int rows = 2 + band;
    picture.Fill(0, y, 320, rows, 63 - band * 3 / 2);
    // The glow's reflection: a column of glints, a few dashes on each band's top row.
    for (int dash = 0; dash < 3; ++dash) {
      const int width = 4 + (band * 7 + dash * 5) % 14, x = 96 + (band * 53 + dash * 41) % 112;
      picture.Fill(x, y, width, 1, 46 - band / 2 - dash);
    }
    y += rows;
  }
  // Gold, darkening in steps of three rows.
  std::vector<int> gold;
  for (int i = 0; i < 42; ++i) gold.push_back(95 - (i / 3) * 2);
  DrawCentredLettering(picture, 0, 320, 112, "QUORBEL", LogoStyle(5, 6, gold, 95, 66, 0));
  return picture;
}

}  // namespace gfx
