// The closing picture: a moonlit night over layered hills, the chrome logo and the group's
// name in the sky, and the scroll band (rows 150..184, entry 0) between two bright rails,
// with "CREDITS" waiting in it to be pushed out by the scroller's text.
#include <cmath>

#include "letter_sheet_layout.h"
#include "lettering.h"
#include "pictures.h"

namespace gfx {

namespace {

constexpr int kBandTop = 150, kBandBottom = 184;

void DrawMoon(Picture& picture, int cx, int cy, int radius) {
  for (int y = -radius; y <= radius; ++y)
    for (int x = -radius; x <= radius; ++x) {
      if (!InRoundDisc(x, y, radius)) continue;
      // Lit from the left: brighter bands toward the lit limb, and a few dark craters.
      int colour = 236 + static_cast<int>(std::hypot(x + radius * 0.4, y + radius * 0.3)) * 14 /
                             (2 * radius);
      colour = 256 - (colour - 236) - 6;
      for (const auto& crater : {std::pair{-6, -5}, std::pair{7, 4}, std::pair{-2, 9}})
        if (std::hypot(x - crater.first, y - crater.second) < 3.5) colour -= 6;
      picture.Set(cx + x, cy + y, colour);
    }
}

// A ridge line from a few sines; everything below it down to the band is that layer.
void DrawHills(Picture& picture, int base, int amplitude, double phase, int colour) {
  for (int x = 0; x < 320; ++x) {
    const double s = std::sin(x / 37.0 + phase) + 0.5 * std::sin(x / 13.0 + 2 * phase);
    const int top = base - static_cast<int>(amplitude * (s + 1.5) / 3.0);
    picture.Fill(x, top, 1, kBandTop - top, colour);
  }
}

}  // namespace

Picture CreditsPicture() {
  Picture picture("credits");
  picture.table = CreditsColours();
  for (int y = 0; y < kBandTop; ++y) picture.Fill(0, y, 320, 1, 1 + (y / 6) * 2);
  int twinkle = 0;
  for (const Point& star : Scatter(48, 320, 100, 11))
    picture.Set(star.x, star.y, 250 + twinkle++ % 5);
  DrawMoon(picture, 262, 34, 20);
  DrawHills(picture, 132, 30, 0.0, 134);
  DrawHills(picture, 146, 22, 2.1, 140);

  // Chrome: sky-bright above the middle, a dark horizon line, ground-lit below.
  std::vector<int> chrome;
  for (int i = 0; i < 35; ++i) chrome.push_back(i < 17 ? 254 - i : 214 + (i - 17));
  DrawCentredLettering(picture, 0, 320, 60, "QUORBEL", LogoStyle(5, 5, chrome, 255, 196, 1));
  LetterStyle name = FlatStyle(2, 88, 1);
  name.light = 124;
  DrawCentredLettering(picture, 0, 320, 104, "THE VELMORAN GROUP", name);

  // Rails above and below the band, lit on top.
  const int rails[] = {kBandTop - 3, kBandBottom + 1};
  for (int top : rails) {
    picture.Fill(0, top, 320, 1, 126);
    picture.Fill(0, top + 1, 320, 1, 114);
    picture.Fill(0, top + 2, 320, 1, 100);
  }
  picture.Fill(0, kBandTop, 320, kBandBottom - kBandTop + 1, 0);
  for (int y = kBandBottom + 4; y < 200; ++y)
    picture.Fill(0, y, 320, 1, 128 + (y - kBandBottom) / 3);
  const LetterStyle big = BigLetterStyle();
  const char* word = "CREDITS";
  for (int i = 0; word[i] != '\0'; ++i) DrawLetter(picture, 62 + 28 * i, kBandTop, word[i], big);
  return picture;
}

}  // namespace gfx
