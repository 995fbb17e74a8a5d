#include "pictures.h"

namespace gfx {

// One table for the credits picture and the big-letter sheet seen through it:
//   0 the scroll band's night blue; 1..63 the sky; 64..95 the letters' gold; 96..127 their
//   bevel; 128..191 hills; 192..255 the title lettering.
ColourTable CreditsColours() {
  ColourTable t{};
  t[0] = {2, 2, 10};
  Ramp(t, 1, 63, {0, 0, 6}, {36, 16, 40});
  Ramp(t, 64, 32, {40, 16, 0}, {63, 56, 16});
  Ramp(t, 96, 32, {20, 6, 0}, {63, 63, 50});
  Ramp(t, 128, 64, {2, 6, 4}, {20, 36, 24});
  Ramp(t, 192, 64, {10, 20, 40}, {56, 63, 63});
  return t;
}

}  // namespace gfx
