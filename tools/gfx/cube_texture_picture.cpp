// The textured cube's six faces, 64 x 64 squares in the top two rows of the picture, on
// black (entry 0).
#include "lettering.h"
#include "pictures.h"

namespace gfx {

namespace {

ColourTable CubeColours() {
  ColourTable t{};
  Ramp(t, 1, 31, {4, 2, 0}, {63, 52, 20});    // gold
  Ramp(t, 32, 32, {0, 4, 12}, {36, 54, 63});  // ice blue
  Ramp(t, 64, 32, {10, 0, 2}, {63, 24, 16});  // red
  Ramp(t, 96, 32, {0, 8, 2}, {30, 63, 26});   // green
  Ramp(t, 128, 32, {4, 4, 6}, {62, 62, 63});  // grey
  Ramp(t, 160, 32, {8, 0, 12}, {56, 28, 63}); // violet
  return t;
}

// A bevelled tile filling a square: a raised rim, a flat face and a letter on it.
void DrawFace(Picture& picture, int x0, int y0, int ramp, char ch) {
  picture.Fill(x0, y0, 64, 64, ramp + 12);
  for (int i = 0; i < 4; ++i) {
    picture.Fill(x0 + i, y0 + i, 64 - 2 * i, 1, ramp + 28 - i);
    picture.Fill(x0 + i, y0 + i, 1, 64 - 2 * i, ramp + 24 - i);
    picture.Fill(x0 + i, y0 + 63 - i, 64 - 2 * i, 1, ramp + 2 + i);
    picture.Fill(x0 + 63 - i, y0 + i, 1, 64 - 2 * i, ramp + 4 + i);
  }
  LetterStyle style;
  style.scale_x = 6;
  style.scale_y = 6;
  style.body = std::vector<int>(42, ramp + 20);
  style.light = ramp + 30;
  style.dark = ramp + 6;
  style.shadow = ramp + 4;
  style.shadow_dx = 2;
  style.shadow_dy = 2;
  DrawLetter(picture, x0 + 11, y0 + 11, ch, style);
}

}  // namespace

Picture CubeTexturePicture() {
  Picture picture("cube");
  picture.table = CubeColours();
  DrawFace(picture, 0, 0, 1, 'Q');
  DrawFace(picture, 64, 0, 32, 'U');
  DrawFace(picture, 192, 0, 64, 'O');
  DrawFace(picture, 128, 0, 96, 'R');
  DrawFace(picture, 0, 64, 128, 'B');
  DrawFace(picture, 64, 64, 160, 'E');
  return picture;
}

}  // namespace gfx
