#include <vector>

#include "scenes/credits_glyphs.h"
#include "scenes/credits_scene.h"
#include "scenes/credits_scroll.h"
#include "scenes/credits_text.h"
#include "support/archive_fixture.h"
#include "vga/latch_copy_block.h"
#include "vga/pixels.h"

namespace {

// Every pixel of the stand-in font picture tells where it came from.
std::uint8_t FontPixel(int x, int y) {
  return static_cast<std::uint8_t>((x * 7 + y * 13) % 251 + 1);
}

class Credits : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    InitUnchainedMode();
  }

  // The stand-in font on page 1, cut, then laid out in a cleared page 3.
  void BuildGlyphSheet() {
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 320; ++x) {
        PutPixelOnPage(1, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                       FontPixel(x, y));
      }
    }
    std::vector<CreditsLetter> letters(CreditsLetterCount);
    CutCreditsGlyphs(letters, 1);
    LayOutCreditsGlyphs(letters);
  }

  std::uint8_t Byte(int plane, int offset) const {
    return machine.Memory().Plane(plane, static_cast<std::uint16_t>(offset));
  }
};

TEST_F(Credits, TextIsTheLengthTheScrollerLoopsOver) {
  EXPECT_EQ(CreditsText.size(), 240u);
  EXPECT_EQ(CreditsText.front(), ' ');
  EXPECT_NE(CreditsText.find("THE VELMORAN GROUP"), std::string_view::npos);
  EXPECT_NE(CreditsText.find("ZORVA PARTY"), std::string_view::npos);
}

TEST_F(Credits, LatchCopyMovesAllFourPlanesRowByRow) {
  for (int plane = 0; plane < 4; ++plane) {
    for (int i = 0; i < 400; ++i) {
      machine.Memory().SetPlane(plane, static_cast<std::uint16_t>(48000 + i),
                                static_cast<std::uint8_t>(plane * 50 + i % 50));
    }
  }
  LatchCopyBlock(1000, 48002, 3, 4);
  EXPECT_EQ(machine.Gc().regs[5], 0x41);
  for (int plane = 0; plane < 4; ++plane) {
    for (int row = 0; row < 5; ++row) {
      for (int i = -1; i < 4; ++i) {
        const int got = Byte(plane, 1000 + 80 * row + i);
        const bool copied = row < 4 && i >= 0 && i < 3;
        EXPECT_EQ(got, copied ? plane * 50 + (80 * row + 2 + i) % 50 : 0)
            << plane << " " << row << " " << i;
      }
    }
  }
}

TEST_F(Credits, GlyphSheetHoldsSevenLettersARowOnByteBoundaries) {
  BuildGlyphSheet();
  struct Cell {
    char letter;
    std::uint16_t offset;
  };
  for (const Cell c : {Cell{'A', 0}, Cell{'B', 10}, Cell{'G', 60}, Cell{'H', 2800}, Cell{'O', 5600},
                       Cell{'V', 8400}, Cell{'Z', 8440}}) {
    EXPECT_EQ(CreditsGlyphOffset[static_cast<std::size_t>(c.letter - 'A')], c.offset) << c.letter;
  }
  EXPECT_EQ(CreditsBlankOffset, 8450);
  // H's block starts at (224, 16) in the font, Z's at (227, 88); all 29 columns are kept.
  for (int j = 0; j < 35; ++j) {
    for (int k = 0; k < 29; ++k) {
      ASSERT_EQ(PagePixel(3, 0 + k, 35 + j), FontPixel(224 + k, 16 + j)) << k << "," << j;
      ASSERT_EQ(PagePixel(3, 160 + k, 105 + j), FontPixel(227 + k, 88 + j)) << k << "," << j;
      ASSERT_EQ(PagePixel(3, 200 + k, 105 + j), 0);
    }
    ASSERT_EQ(PagePixel(3, 29, 35 + j), 0);  // the gap between cells
  }
}

TEST_F(Credits, ScrollFeedsOneLetterColumnPerFrameAndLoopsAfter1680) {
  BuildGlyphSheet();
  // The picture's own band, so that a blank column shows as zeros.
  for (int page = 0; page < 2; ++page) {
    for (int plane = 0; plane < 4; ++plane) {
      for (int i = 12000; i < 12000 + 35 * 80; ++i) {
        machine.Memory().SetPlane(plane, static_cast<std::uint16_t>(page * 16000 + i), 0xEE);
      }
    }
  }
  ActivePage = 0;
  CreditsSourcePage = 1;
  CreditsTextPos = 1;
  CreditsSlice = 0;
  ASSERT_EQ(CreditsText[1], 'Q');
  const int q_cell = CreditsGlyphOffset['Q' - 'A'];

  // The band's byte column `column` on `page` holds page 3's column at `sheet` on every row.
  const auto band_column_is = [&](int page, int column, int sheet) {
    for (int plane = 0; plane < 4; ++plane) {
      for (int row = 0; row < 35; ++row) {
        if (Byte(plane, page * 16000 + 12000 + 80 * row + column) !=
            Byte(plane, 48000 + sheet + 80 * row)) {
          return false;
        }
      }
    }
    return true;
  };

  struct Fed {
    int frame, pos, slice;
  };
  const Fed expected[] = {{1, 1, 0}, {7, 1, 6}, {8, 2, 0}, {9, 2, 1}, {1681, 1, 0}};
  std::size_t next = 0;
  for (int frame = 1; frame <= 1681; ++frame) {
    const int page = ActivePage;
    if (next < std::size(expected) && expected[next].frame == frame) {
      EXPECT_EQ(CreditsTextPos, expected[next].pos) << "frame " << frame;
      EXPECT_EQ(CreditsSlice, expected[next].slice) << "frame " << frame;
      ++next;
    }
    CreditsFrame();
    EXPECT_EQ(CreditsSourcePage, page);
    EXPECT_EQ(ActivePage, 1 - page);
    if (frame == 1) {
      EXPECT_TRUE(band_column_is(page, 79, CreditsBlankOffset));
      EXPECT_EQ(Byte(0, page * 16000 + 12000 + 78), 0xEE);  // the picture moves left
      EXPECT_EQ(Byte(0, page * 16000 + 12000 + 80 + 78), 0xEE);
    }
    if (frame == 8) {
      EXPECT_TRUE(band_column_is(page, 79, q_cell));
    }
    if (frame == 9) {
      EXPECT_TRUE(band_column_is(page, 79, q_cell + 1));
      EXPECT_TRUE(band_column_is(page, 78, q_cell));
    }
  }
  EXPECT_EQ(sink.frames, 1681);
  EXPECT_EQ(CreditsSlice, 1);
  // Only the band moves: page 1 holds the font around its band, page 0 keeps zeros there.
  EXPECT_EQ(Byte(2, 12000 - 80 + 40), 0);
  EXPECT_EQ(Byte(2, 12000 + 35 * 80 + 40), 0);
}

class CreditsSceneTest : public ArchiveTest {};

TEST_F(CreditsSceneTest, StillThenTwoThousandScrollingFramesThenBlack) {
  CreditsTextPos = 1;
  CreditsSlice = 0;
  ActivePage = 1;
  CreditsScene();
  // 8 seconds of still picture (560 frames and a bit), 2000 scrolling frames, 64 of fading.
  EXPECT_GE(sink.frames, 560 + 2000 + 64);
  EXPECT_LE(sink.frames, 561 + 2000 + 64);
  // 2000 frames = 285 characters and 5 columns: through the text once, then 45 more.
  EXPECT_EQ(CreditsTextPos, 46);
  EXPECT_EQ(CreditsSlice, 5);
  EXPECT_EQ(Dac(), Palette{});
  int inked = 0;  // the last frame stays in memory
  for (int x = 0; x < 320; ++x) inked += PagePixel(1 - ActivePage, x, 160) != 0;
  EXPECT_GT(inked, 0);
  // Page 3 holds the glyph sheet: A's cell is not empty, the blank cell is.
  bool a_has_ink = false;
  for (int j = 0; j < 35; ++j) {
    for (int k = 0; k < 29; ++k) {
      a_has_ink = a_has_ink || PagePixel(3, k, j) != 0;
      ASSERT_EQ(PagePixel(3, 200 + k, 105 + j), 0);
    }
  }
  EXPECT_TRUE(a_has_ink);
}

}  // namespace
