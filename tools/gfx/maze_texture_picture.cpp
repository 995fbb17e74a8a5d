// The maze's four 80 x 80 wall textures at (0, 0), (81, 0), (162, 0) and (0, 81). Entry 0
// would be see-through on a wall, so the textures keep clear of it.
#include <algorithm>

#include "pictures.h"

namespace gfx {

namespace {

// Bricks in courses of 10 rows, every other course shifted by half a brick; each brick lit
// from the top left, a few with a chipped corner.
void DrawBricks(Picture& picture, int x0, int y0) {
  picture.Fill(x0, y0, 80, 80, 28);  // mortar
  for (int course = 0; course < 8; ++course) {
    picture.Fill(x0, y0 + course * 10 + 9, 80, 1, 26);
    const int shift = course % 2 == 0 ? 0 : -10;
    for (int b = 0; b < 5; ++b) {
      const int bx = shift + b * 20, by = course * 10;
      const int left = std::max(bx, 0), right = std::min(bx + 19, 80);
      const int body = 13 + (course * 3 + b * 7) % 5;
      picture.Fill(x0 + left, y0 + by, right - left, 9, body);
      picture.Fill(x0 + left, y0 + by, right - left, 1, body + 5);
      if (bx >= 0) picture.Fill(x0 + bx, y0 + by, 1, 9, body + 3);
      picture.Fill(x0 + left, y0 + by + 8, right - left, 1, body - 7);
      if (bx + 19 <= 80) picture.Fill(x0 + bx + 18, y0 + by + 1, 1, 8, body - 5);
      if ((course * 5 + b * 3) % 7 == 0 && bx >= 0) {
        picture.Fill(x0 + bx, y0 + by + 6, 2, 3, 28);
        picture.Set(x0 + bx + 2, y0 + by + 7, 27);
      }
    }
  }
}

// Big bevelled stone blocks, two per row, offset in alternate rows, two of them cracked.
void DrawStones(Picture& picture, int x0, int y0) {
  picture.Fill(x0, y0, 80, 80, 25);
  for (int row = 0; row < 4; ++row)
    for (int b = -1; b < 2; ++b) {
      const int bx = b * 40 + (row % 2) * 20, by = row * 20;
      for (int y = 1; y < 19; ++y)
        for (int x = 1; x < 39; ++x) {
          int colour = 33 + (row + b + 2) % 3;
          if (y <= 2 || x <= 2) colour = 39;
          if (y >= 17 || x >= 37) colour = 28;
          const int px = bx + x;
          if (px >= 0 && px < 80) picture.Set(x0 + px, y0 + by + y, colour);
        }
    }
  for (const Point& start : {Point{8, 24}, Point{50, 64}})
    for (int t = 0; t < 12; ++t) {
      const int x = start.x + t + (t % 4 == 3 ? 1 : 0), y = start.y + t / 2 + (t % 3 == 0);
      picture.Set(x0 + x, y0 + y, 27);
      picture.Set(x0 + x, y0 + y + 1, 38);
    }
}

// A wooden door: planks with dark seams, two studded brass bands and a ring knocker.
void DrawDoor(Picture& picture, int x0, int y0) {
  for (int x = 0; x < 80; ++x)
    picture.Fill(x0 + x, y0, 1, 80, x % 10 == 0 ? 42 : 46 + (x / 10) % 2 * 3 + (x % 10 == 1));
  for (int band_y : {10, 64}) {
    picture.Fill(x0, y0 + band_y, 80, 6, 112);
    picture.Fill(x0, y0 + band_y, 80, 1, 124);
    picture.Fill(x0, y0 + band_y + 5, 80, 1, 100);
    for (int stud = 0; stud < 8; ++stud) {
      picture.Fill(x0 + 4 + stud * 10, y0 + band_y + 2, 2, 2, 96);
      picture.Set(x0 + 4 + stud * 10, y0 + band_y + 2, 126);
    }
  }
  // The knocker hangs from a plate in the middle of the door.
  picture.Fill(x0 + 35, y0 + 30, 10, 8, 104);
  picture.Fill(x0 + 35, y0 + 30, 10, 1, 122);
  for (int y = -12; y <= 12; ++y)
    for (int x = -12; x <= 12; ++x) {
      const int d = x * x + y * y;
      if (d < 64 || d > 121) continue;
      picture.Set(x0 + 40 + x, y0 + 46 + y, x + y < -6 ? 124 : (x + y > 6 ? 98 : 112));
    }
}

// A steel panel with rivets and a ventilation grille.
void DrawPanel(Picture& picture, int x0, int y0) {
  picture.Fill(x0, y0, 80, 80, 74);
  picture.Fill(x0, y0, 80, 2, 88);
  picture.Fill(x0, y0, 2, 80, 84);
  picture.Fill(x0, y0 + 78, 80, 2, 64);
  picture.Fill(x0 + 78, y0, 2, 80, 66);
  for (int slot = 0; slot < 6; ++slot) {
    picture.Fill(x0 + 16, y0 + 20 + slot * 7, 48, 4, 63);
    picture.Fill(x0 + 16, y0 + 24 + slot * 7, 48, 1, 86);
  }
  for (int r = 0; r < 4; ++r) {
    const int rx = r % 2 == 0 ? 6 : 72, ry = r < 2 ? 6 : 72;
    picture.Fill(x0 + rx, y0 + ry, 3, 3, 82);
    picture.Set(x0 + rx, y0 + ry, 90);
  }
}

}  // namespace

Picture MazeTexturePicture() {
  Picture picture("maze_textures");
  picture.table = MazeColours();
  DrawBricks(picture, 0, 0);
  DrawStones(picture, 81, 0);
  DrawDoor(picture, 162, 0);
  DrawPanel(picture, 0, 81);
  return picture;
}

}  // namespace gfx
