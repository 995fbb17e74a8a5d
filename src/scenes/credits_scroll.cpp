/*
 * Scrolls by copying the band from the page shown last into the hidden page, one byte further
 * left, then filling the freed right-hand byte from the letter sheet. The text position and slice
 * carry over from frame to frame.
 */
#include "scenes/credits_scroll.h"

#include "pc/ports.h"
#include "scenes/credits_glyphs.h"
#include "scenes/credits_text.h"
#include "vga/display.h"
#include "vga/latch_copy_block.h"

std::int16_t CreditsTextPos = 1;
std::int16_t CreditsSlice = 0;
std::int16_t CreditsSourcePage = 0;

namespace {

constexpr std::uint16_t kBandOffset = 150 * 80;  // top-left byte of the band within a page
constexpr std::uint16_t kBandRows = 35;
constexpr std::uint16_t kGlyphSheet = 3 * PageBytes;
// Each character shows columns 0..27 of its cell; column 28 is the gap to the next cell.
constexpr std::int16_t kSlicesPerCharacter = 7;

}  // namespace

void ScrollCreditsBand() {
  // The source starts at byte 1 of the row, so only 79 bytes can be copied before the next row
  // begins.
  LatchCopyBlock(static_cast<std::uint16_t>(ActivePage * PageBytes + kBandOffset),
                 static_cast<std::uint16_t>(CreditsSourcePage * PageBytes + kBandOffset + 1), 79,
                 kBandRows);
}

void FeedCreditsColumn() {
  const char ch = CreditsText[static_cast<std::size_t>(CreditsTextPos - 1)];
  // The blank needs no slice, as its columns are all alike. For 'C' at slice 2 the source is 20 +
  // 2 = 22.
  const std::uint16_t source =
      ch == ' ' ? CreditsBlankOffset
                : static_cast<std::uint16_t>(
                      CreditsGlyphOffset[static_cast<std::size_t>(ch - 'A')] + CreditsSlice);
  LatchCopyBlock(static_cast<std::uint16_t>(ActivePage * PageBytes + kBandOffset + 79),
                 static_cast<std::uint16_t>(kGlyphSheet + source), 1, kBandRows);
  // A space also takes seven frames, so the 240 characters last 1680 frames and then start again
  // within the scene's 2000.
  if (++CreditsSlice == kSlicesPerCharacter) {
    CreditsSlice = 0;
    if (++CreditsTextPos > static_cast<std::int16_t>(CreditsTextLength)) CreditsTextPos = 1;
  }
}

void CreditsFrame() {
  ScrollCreditsBand();
  FeedCreditsColumn();
  // Must come before the flip, while ActivePage still names the page just drawn.
  CreditsSourcePage = ActivePage;
  ShowPage(ActivePage);
  {
    [[maybe_unused]] const pc::InterruptGuard interrupts_off;
    WaitRetrace();
  }
  FlipActivePage();
}
