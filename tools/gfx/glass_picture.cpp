// The glass pyramid's backdrop. Its pixels use entries 0..63 only; each further quarter of
// the table repeats them through deeper and deeper glass (+64, +128, +192).
#include "lettering.h"
#include "pictures.h"

namespace gfx {

namespace {

ColourTable GlassColours() {
  ColourTable t{};
  Ramp(t, 0, 32, {0, 0, 8}, {24, 8, 40});     // dusk sky
  Ramp(t, 32, 16, {40, 20, 8}, {63, 50, 20});  // sand
  Ramp(t, 48, 16, {20, 20, 24}, {63, 63, 63}); // stone and letters
  // Each layer of glass pulls a colour a further 30 % toward deep sea green.
  const Rgb glass{0, 22, 26};
  for (int depth = 1; depth < 4; ++depth)
    for (int i = 0; i < 64; ++i)
      t[static_cast<std::size_t>(64 * depth + i)] = Mix(t[static_cast<std::size_t>(i)], glass, depth * 3, 10);
  return t;
}

}  // namespace

Picture GlassBackgroundPicture() {
  Picture picture("glass");
  picture.table = GlassColours();
  for (int y = 0; y < 130; ++y) picture.Fill(0, y, 320, 1, y * 31 / 130);
  for (int y = 130; y < 200; ++y) picture.Fill(0, y, 320, 1, 32 + (y - 130) * 15 / 70);
  LetterStyle style;
  style.scale_x = 4;
  style.scale_y = 4;
  style.body = std::vector<int>(28, 56);
  style.light = 63;
  style.dark = 50;
  style.shadow = 0;
  style.shadow_dx = 2;
  style.shadow_dy = 2;
  DrawLettering(picture, (320 - LetteringWidth("QUORBEL", style)) / 2, 12, "QUORBEL", style);
  return picture;
}

}  // namespace gfx
