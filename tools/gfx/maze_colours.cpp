#include "pictures.h"

namespace gfx {

// One table for the wall textures and the frame around the view window:
//   0 black (also the next scene's background); 1..22 brick; 23 the floor; 24..40 stone;
//   41..59 wood; 60 the ceiling; 61..90 blue steel; 91..127 brass; 128..191 the frame's
//   gunmetal; 192..255 the frame's lettering glow.
ColourTable MazeColours() {
  ColourTable t{};
  Ramp(t, 1, 22, {10, 2, 1}, {58, 26, 16});
  t[23] = {18, 14, 10};
  Ramp(t, 24, 17, {8, 8, 9}, {50, 50, 48});
  Ramp(t, 41, 19, {10, 5, 1}, {52, 36, 18});
  t[60] = {10, 12, 18};
  Ramp(t, 61, 30, {2, 6, 12}, {40, 52, 63});
  Ramp(t, 91, 37, {12, 8, 0}, {63, 58, 30});
  Ramp(t, 128, 64, {4, 5, 7}, {52, 56, 60});
  Ramp(t, 192, 32, {10, 0, 0}, {63, 30, 8});
  Ramp(t, 224, 32, {63, 30, 8}, {63, 63, 40});
  return t;
}

}  // namespace gfx
