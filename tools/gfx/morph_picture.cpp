// The morph target: the title's sky turned to night, the logo reborn in magenta on a steel
// floor, the group's name beneath it.
#include "lettering.h"
#include "pictures.h"

namespace gfx {

Picture MorphTargetPicture() {
  Picture picture("morph");
  picture.table = TitleColours();
  for (int y = 0; y < 130; ++y) picture.Fill(0, y, 320, 1, 1 + y * 15 / 130);
  for (int y = 130; y < 200; ++y) picture.Fill(0, y, 320, 1, 128 + (y - 130) * 20 / 70);
  LetterStyle logo;
  logo.scale_x = 5;
  logo.scale_y = 5;
  for (int i = 0; i < 35; ++i) logo.body.push_back(223 - i * 24 / 35);
  logo.light = 255;
  logo.dark = 194;
  logo.shadow = 0;
  logo.shadow_dx = 3;
  logo.shadow_dy = 3;
  DrawLettering(picture, (320 - LetteringWidth("QUORBEL", logo)) / 2, 100, "QUORBEL", logo);
  LetterStyle name;
  name.scale_x = 2;
  name.scale_y = 2;
  name.body = std::vector<int>(14, 240);
  name.shadow = 0;
  const char* group = "THE VELMORAN GROUP";
  DrawLettering(picture, (320 - LetteringWidth(group, name)) / 2, 150, group, name);
  return picture;
}

}  // namespace gfx
