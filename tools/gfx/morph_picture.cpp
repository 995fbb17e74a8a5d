// The morph target: the title's sunset turned to a starry night, the sea to a glowing grid
// floor, and the logo, in the same place, recast in magenta with the group's name below.
#include <algorithm>
#include <cstdlib>

#include "lettering.h"
#include "pictures.h"

namespace gfx {

namespace {

constexpr int kHorizon = 140;

// Horizontal lines closer together toward the horizon, rays from its middle.
void DrawGridFloor(Picture& picture) {
  // The floor takes the title sea's colours, so the morph only darkens it a little.
  for (int y = kHorizon; y < 200; ++y) picture.Fill(0, y, 320, 1, 52 + (y - kHorizon) / 10);
  for (int z = 1; z < 12; ++z)
    picture.Fill(0, kHorizon + 60 * z / 12 + z * z / 3, 320, 1, 150 + z / 2);
  // Each ray row spans from where the ray enters the row to where it leaves, so shallow
  // rays stay unbroken.
  for (int ray = -9; ray <= 9; ++ray)
    for (int y = kHorizon + 6; y < 200; ++y) {
      const int x0 = 160 + ray * 20 * (y - kHorizon) / 30,
                x1 = 160 + ray * 20 * (y + 1 - kHorizon) / 30;
      picture.Fill(std::min(x0, x1), y, std::abs(x1 - x0) + 1, 1, 154);
    }
}

}  // namespace

Picture MorphTargetPicture() {
  Picture picture("morph");
  picture.table = TitleColours();
  for (int y = 0; y < kHorizon; ++y) picture.Fill(0, y, 320, 1, 1 + (y / 8) * 15 / 17);
  int twinkle = 0;
  for (const Point& star : Scatter(70, 320, 124, 7))
    picture.Set(star.x, star.y, 232 + (twinkle++ % 4) * 7);
  picture.Fill(0, kHorizon - 1, 320, 1, 158);
  DrawGridFloor(picture);
  // Same size and place as the title's logo, so the morph recolours the letters in place.
  std::vector<int> magenta;
  for (int i = 0; i < 42; ++i) magenta.push_back(127 - (i / 3) * 2);
  DrawCentredLettering(picture, 0, 320, 112, "QUORBEL", LogoStyle(5, 6, magenta, 255, 98, 0));
  DrawCentredLettering(picture, 0, 320, 170, "THE VELMORAN GROUP", FlatStyle(2, 246, 0));
  return picture;
}

}  // namespace gfx
