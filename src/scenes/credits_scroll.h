#pragma once
// The credits band: rows 150..184 of the display pages, scrolled 4 pixels a frame with latch
// copies, the text fed in one 4-pixel letter column per frame from the glyph sheet in page 3.
#include <cstdint>

// 1-based index into CreditsText of the character being fed, and its next column (0..6).
extern std::int16_t CreditsTextPos;
extern std::int16_t CreditsSlice;
// The page that holds the band as last shown.
extern std::int16_t CreditsSourcePage;

// The shown band, one byte to the left, into page ActivePage.
void ScrollCreditsBand();
// The next letter column into the band's rightmost byte of page ActivePage.
void FeedCreditsColumn();
// One scrolling frame: scroll, feed, show, wait for the retrace, flip.
void CreditsFrame();
