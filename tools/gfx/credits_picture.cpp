// The closing picture: a night sky over dark hills, the scroll band (rows 150..184, entry 0)
// across it, and "CREDITS" waiting in the band to be pushed out by the scroller's text.
#include "letter_sheet_layout.h"
#include "lettering.h"
#include "pictures.h"

namespace gfx {

Picture CreditsPicture() {
  Picture picture("credits");
  picture.table = CreditsColours();
  for (int y = 0; y < 150; ++y) picture.Fill(0, y, 320, 1, 1 + y * 40 / 150);
  for (int y = 185; y < 200; ++y) picture.Fill(0, y, 320, 1, 140 + (y - 185));
  picture.Fill(0, 148, 320, 2, 126);
  picture.Fill(0, 185, 320, 2, 104);
  picture.Fill(0, 150, 320, 35, 0);
  LetterStyle title;
  title.scale_x = 5;
  title.scale_y = 6;
  for (int i = 0; i < 42; ++i) title.body.push_back(250 - i);
  title.light = 255;
  title.dark = 196;
  title.shadow = 1;
  title.shadow_dx = 3;
  title.shadow_dy = 3;
  DrawLettering(picture, (320 - LetteringWidth("QUORBEL", title)) / 2, 40, "QUORBEL", title);
  const LetterStyle big = BigLetterStyle();
  const char* word = "CREDITS";
  for (int i = 0; word[i] != '\0'; ++i) DrawLetter(picture, 60 + 28 * i, 150, word[i], big);
  return picture;
}

}  // namespace gfx
