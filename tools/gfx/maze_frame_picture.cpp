// The frame around the maze's 264 x 157 view window (columns 28..291, rows 9..165): a
// gunmetal console, rounded side pillars, a sunken lip around the window and the demo's
// name glowing on the lower panel.
#include "lettering.h"
#include "pictures.h"

namespace gfx {

namespace {

constexpr int kLeft = 28, kTop = 9, kRight = 291, kBottom = 165;

// A pillar lit from the left: one colour per column, so every row repeats the last.
void DrawPillar(Picture& picture, int x0, int width) {
  for (int x = 0; x < width; ++x) {
    const int centre = width / 3, d = x - centre;
    const int colour = 176 - d * d * 40 / (width * width) - (x > centre ? (x - centre) : 0);
    picture.Fill(x0 + x, 0, 1, 200, colour);
  }
}

void DrawRivet(Picture& picture, int x, int y) {
  picture.Fill(x, y, 3, 3, 160);
  picture.Set(x, y, 186);
  picture.Set(x + 2, y + 2, 136);
}

}  // namespace

Picture MazeFramePicture() {
  Picture picture("maze_frame");
  picture.table = MazeColours();
  DrawPillar(picture, 0, kLeft - 3);
  DrawPillar(picture, kRight + 4, 320 - kRight - 4);
  // The top rail and the lower panel between the pillars.
  for (int y = 0; y < kTop - 3; ++y) picture.Fill(kLeft - 3, y, kRight - kLeft + 7, 1, 166 - y * 3);
  picture.Fill(kLeft - 3, kBottom + 4, kRight - kLeft + 7, 200 - kBottom - 4, 150);
  picture.Fill(kLeft - 3, kBottom + 4, kRight - kLeft + 7, 1, 180);
  picture.Fill(kLeft - 3, 198, kRight - kLeft + 7, 2, 134);
  // The sunken lip: shaded above and left, lit below and right.
  picture.Fill(kLeft - 3, kTop - 3, kRight - kLeft + 7, 3, 136);
  picture.Fill(kLeft - 3, kTop - 3, 3, kBottom - kTop + 7, 138);
  picture.Fill(kLeft - 3, kBottom + 1, kRight - kLeft + 7, 3, 178);
  picture.Fill(kRight + 1, kTop - 3, 3, kBottom - kTop + 7, 172);
  // The window itself: the ceiling and the floor the renderer paints there each frame.
  picture.Fill(kLeft, kTop, kRight - kLeft + 1, 78, 60);
  picture.Fill(kLeft, kTop + 78, kRight - kLeft + 1, kBottom - kTop - 77, 23);
  for (int x : {34, 278}) DrawRivet(picture, x, 175);
  for (int x : {34, 278}) DrawRivet(picture, x, 190);
  LetterStyle style;
  style.scale_x = 3;
  style.scale_y = 3;
  style.body = {252, 252, 252, 246, 246, 246, 240, 240, 240, 234, 234,
                234, 226, 226, 226, 218, 218, 218, 208, 208, 208};
  style.light = 254;
  style.dark = 200;
  style.shadow = 132;
  style.chamfer = true;
  DrawCentredLettering(picture, 0, 320, 174, "QUORBEL", style);
  return picture;
}

}  // namespace gfx
