/*
 * Checks the text font both as a table of glyphs and on screen, where text written in mode 3 must
 * come out dot for dot in the frame the sink received last.
 */
#include "pc/text_font.h"

#include <gtest/gtest.h>

#include <set>

#include "support/machine_fixture.h"

TEST(TextFont, EveryPrintableCharacterHasItsOwnVisibleGlyph) {
  std::set<pc::TextGlyph> seen;
  for (int code = 33; code <= 126; ++code) {
    const pc::TextGlyph& glyph = pc::TextFontGlyph(static_cast<std::uint8_t>(code));
    int lit = 0;
    for (const std::uint8_t row : glyph) lit += __builtin_popcount(row);
    EXPECT_GT(lit, 0) << "character " << code;
    // insert gives false when an equal glyph is already in the set, so the failure names the later
    // code.
    EXPECT_TRUE(seen.insert(glyph).second) << "character " << code << " repeats another glyph";
  }
  EXPECT_EQ(pc::TextFontGlyph(' '), pc::TextGlyph{});
}

TEST_F(MachineTest, TextModeFrameShowsTheGlyphDots) {
  machine.BiosSetMode(3);
  machine.WriteText("Soundblaster? [y/n]");
  machine.AdvanceBy(pc::kFrameDots);
  ASSERT_EQ(sink.last.width, 640);
  // Cell 0 holds 'S': every dot of the frame's first 16 lines matches the glyph bits, light grey
  // on black.
  const pc::TextGlyph& s = pc::TextFontGlyph('S');
  for (int line = 0; line < 16; ++line) {
    for (int dot = 0; dot < 8; ++dot) {
      // Bit 7 is the leftmost dot: dot 0 tests 0x80, dot 7 tests 0x01.
      const bool lit = (s[line] & (0x80 >> dot)) != 0;
      EXPECT_EQ(sink.last.pixels[line * 640 + dot], lit ? 0xAAAAAAu : 0u) << line << "," << dot;
    }
  }
}
