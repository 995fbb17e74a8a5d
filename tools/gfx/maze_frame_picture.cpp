// The frame around the maze's 264 x 157 view window (columns 28..291, rows 9..165): a
// gunmetal console with the demo's name on its lower panel.
#include "lettering.h"
#include "pictures.h"

namespace gfx {

Picture MazeFramePicture() {
  Picture picture("maze_frame");
  picture.table = MazeColours();
  picture.Fill(0, 0, 320, 200, 150);
  // Raised outer rim and a sunken lip around the window.
  picture.Fill(0, 0, 320, 2, 180);
  picture.Fill(0, 0, 2, 200, 172);
  picture.Fill(0, 198, 320, 2, 132);
  picture.Fill(318, 0, 2, 200, 136);
  picture.Fill(25, 6, 270, 3, 134);
  picture.Fill(25, 6, 3, 163, 138);
  picture.Fill(25, 166, 270, 3, 176);
  picture.Fill(292, 6, 3, 163, 170);
  // The window itself: the ceiling and the floor the renderer paints there each frame.
  picture.Fill(28, 9, 264, 78, 60);
  picture.Fill(28, 87, 264, 79, 23);
  LetterStyle style;
  style.scale_x = 3;
  style.scale_y = 3;
  style.body = {230, 230, 230, 236, 236, 236, 242, 242, 242, 248, 248, 248, 252, 252, 252,
                246, 246, 246, 238, 238, 238};
  style.shadow = 132;
  DrawLettering(picture, (320 - LetteringWidth("QUORBEL", style)) / 2, 174, "QUORBEL", style);
  return picture;
}

}  // namespace gfx
