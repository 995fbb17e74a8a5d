#include "scenes/title_scene.h"

#include <cstdlib>

#include "pc/ports.h"
#include "vga/archive_layout.h"
#include "vga/display.h"
#include "vga/font.h"
#include "vga/load_gif.h"

PlanarImage TitleLeftImage;
PlanarImage TitleRightImage;

namespace {

constexpr std::uint16_t kPageOffset[] = {0, 16000, 32000, 48000};
constexpr int kMorphPasses = 36;
constexpr int kLineBytes = 80;

// Text lines on pages 0 and 1 move up through the screen, one surface line per frame.
void ScrollText() {
  for (int line = 0; line <= 220; ++line) {
    SetDisplayStart(static_cast<std::uint16_t>(line * kLineBytes));
    [[maybe_unused]] const pc::InterruptGuard interrupts_off;
    WaitRetrace();
  }
}

void LoadPictures() {
  LoadGif(GraphicsArchive, kTitlePicture, kPageOffset[0]);
  LoadGif(GraphicsArchive, kFragmentsPicture, kPageOffset[3]);
  LoadGif(GraphicsArchive, kTitlePicture, kPageOffset[1]);
  GrabImage(3, 6, 100, 150, 95, TitleLeftImage);
  GrabImage(3, 160, 100, 133, 64, TitleRightImage);
  LoadGif(GraphicsArchive, kTitlePicture, kPageOffset[3]);
}

// One frame of a slide: the background from page 3 and the fragment at x.
void SlideFrame(const PlanarImage& image, int x, int y) {
  FlipActivePage();
  CopyPage(3, ActivePage);
  DrawImage(ActivePage, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), image);
  ShowPage(ActivePage);
  WaitRetrace();
}

// Each group of four pixels takes the colour of its plane-3 pixel: the read returns plane 3
// (the read map select left by the morph) and the write stores it in all four planes.
void BlockingSweep() {
  for (int line = 200; line >= 1; --line) {
    SelectAllPlanes();
    const auto start = static_cast<std::uint16_t>(kPageOffset[1] + kLineBytes * line);
    for (int b = 0; b < kLineBytes; ++b) {
      const auto offset = static_cast<std::uint16_t>(start + b);
      pc::WriteVideo(offset, pc::ReadVideo(offset));
    }
    WaitRetrace();
  }
}

}  // namespace

std::uint8_t MorphStep(std::uint8_t pixel, std::uint8_t target) {
  const int p = static_cast<std::int8_t>(pixel);
  const int t = static_cast<std::int8_t>(target);
  const int step = std::abs(p - t) / 8 + 1;
  if (p < t) return static_cast<std::uint8_t>(p + step);
  if (p > t) return static_cast<std::uint8_t>(p - step);
  return pixel;
}

void TitleMorph() {
  const std::uint16_t page = ActivePage == 0 ? kPageOffset[0] : kPageOffset[1];
  for (int pass = 0; pass < kMorphPasses; ++pass) {
    WaitRetrace();
    for (int plane = 0; plane < 4; ++plane) {
      SetMapMask(static_cast<std::uint8_t>(1u << plane));
      SetReadMap(static_cast<std::uint8_t>(plane));
      for (std::uint16_t i = 0; i < PageBytes; ++i) {
        const auto at = static_cast<std::uint16_t>(page + i);
        const std::uint8_t target = pc::ReadVideo(static_cast<std::uint16_t>(kPageOffset[3] + i));
        pc::WriteVideo(at, MorphStep(pc::ReadVideo(at), target));
      }
    }
  }
  pc::DiscardWaitingKey();
}

void TitleScene() {
  LoadFont();
  ActivePage = 0;
  ShowPage(2);  // empty
  DrawText(0, 15, 160, "THE VELMORAN GROUP PRESENTS");
  DrawText(0, 15, 180, "   A CONTRIBUTION TO THE");
  DrawText(1, 15, 0, "  ZORVA PARTY 1995 CALLED");
  ScrollText();

  ShowPage(2);
  LoadPictures();
  Palette title_palette;
  ReadPalette(title_palette);
  SetPalette(Palette{});  // all black
  ActivePage = 0;
  ShowPage(0);
  FadeIn(title_palette);

  for (int i = 0; i <= 38; ++i) SlideFrame(TitleLeftImage, 4 * i - 155, 5);
  CopyPage(ActivePage, 3);  // the title picture with the left fragment
  for (int i = 33; i >= 0; --i) SlideFrame(TitleRightImage, 4 * i + 160, 10);

  pc::Delay(8000);
  // Its colour table replaces the title palette at once, page 1 still shown.
  LoadGif(GraphicsArchive, kMorphTargetPicture, kPageOffset[3]);
  DrawImage(3, -3, 5, TitleLeftImage);
  DrawImage(3, 160, 10, TitleRightImage);
  TitleMorph();

  BlockingSweep();
  pc::Delay(2000);
  ActivePage = 2;
  ClearActivePage();  // clears page 0
  ActivePage = 1;
  for (int i = 199; i >= 0; --i) {
    SetDisplayStart(static_cast<std::uint16_t>(i * kLineBytes));
    WaitRetrace();
  }
  pc::DiscardWaitingKey();
  FreeImage(TitleLeftImage);
  FreeImage(TitleRightImage);
}
