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
  for (int y = kHorizon; y < 200; ++y) picture.Fill(0, y, 320, 1, 128 + (y - kHorizon) / 6);
  for (int z = 1; z < 12; ++z) picture.Fill(0, kHorizon + 60 * z / 12 + z * z / 3, 320, 1, 150 + z / 2);
  // Each ray row spans from where the ray enters the row to where it leaves, so shallow
  // rays stay unbroken.
  for (int ray = -9; ray <= 9; ++ray)
    for (int y = kHorizon + 6; y < 200; ++y) {
      const int x0 = 160 + ray * 20 * (y - kHorizon) / 30, x1 = 160 + ray * 20 * (y + 1 - kHorizon) / 30;
      picture.Fill(std::min(x0, x1), y, std::abs(x1 - x0) + 1, 1, 154);
    }
}

}  // namespace

Picture MorphTargetPicture() {
  Picture picture("morph");
  picture.table = TitleColours();
  for (int y = 0; y < kHorizon; ++y) picture.Fill(0, y, 320, 1, 1 + (y / 8) * 15 / 17);
  int twinkle = 0;
  for (const Point& star : Scatter(70, 320, 124, 7)) picture.Set(star.x, star.y, 232 + (twinkle++ % 4) * 7);
  picture.Fill(0, kHorizon - 1, 320, 1, 158);
  DrawGridFloor(picture);
  LetterStyle logo;
  logo.scale_x = 5;
  logo.scale_y = 6;
  for (int i = 0; i < 42; ++i) logo.body.push_back(223 - (i / 3) * 2);
  logo.light = 255;
  logo.dark = 194;
  logo.shadow = 0;
  logo.shadow_dx = 3;
  logo.shadow_dy = 3;
  logo.chamfer = true;
  DrawLettering(picture, (320 - LetteringWidth("QUORBEL", logo)) / 2, 112, "QUORBEL", logo);
  LetterStyle name;
  name.scale_x = 2;
  name.scale_y = 2;
  name.body = std::vector<int>(14, 246);
  name.shadow = 0;
  const char* group = "THE VELMORAN GROUP";
  DrawLettering(picture, (320 - LetteringWidth(group, name)) / 2, 170, group, name);
  return picture;
}

}  // namespace gfx
