#include "scenes/cube_scene.h"

#include <gtest/gtest.h>

#include "math3d/projection.h"
#include "math3d/sin_cos_tables.h"
#include "pc/dac.h"
#include "scenes/cube_raster_colours.h"
#include "support/machine_fixture.h"
#include "support/video_checks.h"
#include "vga/pixels.h"

namespace {

TEST(CubeRasterRule, TellingValues) {
  struct Case {
    int line, phase;
    PaletteEntry e1, e2, e3;
  };
  const Case cases[] = {
      {2, 2, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},           // d = 0: black
      {17, 2, {13, 15, 2}, {15, 2, 13}, {2, 13, 15}},    // d = 15
      {18, 2, {17, 1, 16}, {1, 16, 17}, {16, 17, 1}},    // d = 16 folds to 17
      {1, 2, {29, 47, 18}, {47, 18, 29}, {18, 29, 47}},  // d = -1, b = 255
      {392, 62, {21, 7, 18}, {7, 18, 21}, {18, 21, 7}},  // last line: d = -297, b = 215
      {330, 0, {21, 7, 18}, {7, 18, 21}, {18, 21, 7}},
  };
  for (const Case& c : cases) {
    const auto e = CubeRasterEntries(CubeRasterValue(c.line, static_cast<std::int16_t>(c.phase)));
    EXPECT_EQ(e[0], c.e1) << "line " << c.line << " phase " << c.phase;
    EXPECT_EQ(e[1], c.e2) << "line " << c.line << " phase " << c.phase;
    EXPECT_EQ(e[2], c.e3) << "line " << c.line << " phase " << c.phase;
  }
  EXPECT_EQ(CubeRasterValue(17, 2), 15);
  EXPECT_EQ(CubeRasterValue(18, 2), 17);
  EXPECT_EQ(CubeRasterValue(19, 2), 16);
}

std::uint32_t Rgb(const PaletteEntry& e) {
  return (std::uint32_t{pc::Expand6To8(e.r)} << 16) | (std::uint32_t{pc::Expand6To8(e.g)} << 8) |
         pc::Expand6To8(e.b);
}

class CubeRaster : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    InitUnchainedMode();
    // Stripes of colours 1, 2, 3 down the whole of page 0, on screen.
    ActivePage = 0;
    for (std::int16_t y = 0; y < 200; ++y) {
      for (std::int16_t x = 0; x < 30; ++x) PutPixel(x, y, static_cast<std::uint8_t>(1 + x / 10));
    }
    ShowPage(0);
  }
  std::uint32_t Shown(const pc::Frame& frame, int scan_line, int entry) const {
    return frame.pixels[static_cast<std::size_t>(scan_line * frame.width + 10 * (entry - 1))];
  }
};

// Each scan line of the frame shown during the call carries the colours the rule gives for its
// own line number; below the last line written, that line's colours stay.
TEST_F(CubeRaster, EveryScanLineGetsItsOwnBand) {
  for (std::int16_t phase : {std::int16_t{2}, std::int16_t{30}, std::int16_t{62}}) {
    CubeRasterColours(phase);
    WaitRetrace();  // finishes the frame the bands were written into
    const pc::Frame& frame = sink.last;
    ASSERT_EQ(frame.height, 400);
    const int last = phase + 330;
    for (int s = 1; s < 400; ++s) {
      const auto e = CubeRasterEntries(CubeRasterValue(s <= last ? s : last, phase));
      for (int entry = 1; entry <= 3; ++entry) {
        ASSERT_EQ(Shown(frame, s, entry), Rgb(e[entry - 1]))
            << "phase " << phase << " scan line " << s << " entry " << entry;
      }
    }
    // Scan line 0 is drawn before the first write: it keeps the previous call's last colours
    // (the default palette before the first call).
    if (phase != 2) {
      EXPECT_EQ(Shown(frame, 0, 1), Rgb(CubeRasterEntries(-297)[0]));
    }
  }
}

// A slide-out step runs past the frame's 400 scan lines: line 400 is written after the frame's
// last scan line and shows on the next frame's scan line 0, line 401 on scan line 1, ...
TEST_F(CubeRaster, LongPhaseSpillsIntoTheNextFrame) {
  const std::int16_t phase = 4 * 12 + 32;  // lines up to 410
  CubeRasterColours(phase);
  const pc::Frame first = sink.last;
  WaitRetrace();
  const pc::Frame& second = sink.last;
  EXPECT_EQ(Shown(first, 399, 1), Rgb(CubeRasterEntries(CubeRasterValue(399, phase))[0]));
  for (int line = 400; line <= 410; ++line) {
    EXPECT_EQ(Shown(second, line - 400, 1), Rgb(CubeRasterEntries(CubeRasterValue(line, phase))[0]))
        << line;
  }
  EXPECT_EQ(Shown(second, 200, 2), Rgb(CubeRasterEntries(-297)[1]));
}

TEST_F(CubeRaster, SceneSlidesOutAndLeavesTheStartAndColoursBehind) {
  BuildSinCosTables();
  InitCamera();
  ActivePage = 0;
  machine.Keyboard().Push({'q', 0x10});
  const int before = sink.frames;
  CubeScene();
  // 510 frames, then ten one-frame slide steps and 91 two-frame ones.
  EXPECT_NEAR(sink.frames - before, 510 + 10 + 2 * 91, 2);
  EXPECT_EQ(machine.CrtcRegs().StartAddress(), 49536);
  EXPECT_FALSE(machine.KeyPressed());
  Palette dac;
  ReadPalette(dac);
  const auto last = CubeRasterEntries(-297);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(dac[1 + i], last[i]);
  ExpectPagesClear(machine);
  EXPECT_EQ(ActivePage, 0);  // 510 flips
}

}  // namespace
