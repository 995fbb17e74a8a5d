/*
 * Builds the letter sheet, holds a still picture on screen for eight seconds, then runs the
 * scroller over it and fades out. The letters pass through main memory because page 3 both
 * receives the font picture and later holds the finished cells.
 */
#include "scenes/credits_scene.h"

#include <vector>

#include "pc/ports.h"
#include "scenes/credits_glyphs.h"
#include "scenes/credits_scroll.h"
#include "vga/archive_layout.h"
#include "vga/display.h"
#include "vga/load_gif.h"

namespace {

constexpr std::uint32_t kStillMs = 8000;
constexpr int kScrollFrames = 2000;

}  // namespace

void CreditsScene() {
  LoadGif(GraphicsArchive, kLetterSheetPicture, 3 * PageBytes);
  ShowPage(ActivePage);
  FlipActivePage();
  CopyPage(3, ActivePage);  // the font goes to the hidden page only

  {
    std::vector<CreditsLetter> letters(CreditsLetterCount);
    CutCreditsGlyphs(letters, ActivePage);
    ClearActivePage();
    CopyPage(ActivePage, 3);
    LayOutCreditsGlyphs(letters);
  }

  // Both display pages black.
  ShowPage(ActivePage);
  ClearActivePage();
  ShowPage(ActivePage);
  FlipActivePage();
  ClearActivePage();
  ShowPage(ActivePage);
  FlipActivePage();

  LoadGif(GraphicsArchive, kCreditsPicture, 0);
  // Both pages need the picture, since the scrolling frames alternate between them and redraw only
  // the band.
  LoadGif(GraphicsArchive, kCreditsPicture, PageBytes);
  Palette saved{};
  ReadPalette(saved);
  // The first frame draws into ActivePage, so it must take its band from the other page.
  CreditsSourcePage = static_cast<std::int16_t>(1 - ActivePage);
  pc::Delay(kStillMs);

  for (int frame = 0; frame < kScrollFrames; ++frame) CreditsFrame();

  FadeOut(saved);
}
