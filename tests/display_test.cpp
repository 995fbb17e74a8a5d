/*
 * Runs the display routines against the emulated VGA and checks what they leave in its registers,
 * planes and DAC, and what reaches the screen. Time is the machine's own dot clock, so waits and
 * fades are measured in dots or in frames handed to the sink. The fixture sets the unchained mode
 * before each test, which gives pages of 16000 bytes per plane.
 */
#include "vga/display.h"

#include <gtest/gtest.h>

#include "pc/default_palette.h"
#include "support/machine_fixture.h"

namespace {

class Display : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    InitUnchainedMode();
  }
  // Takes a plain function pointer, so a lambda passed here cannot capture local variables.
  int FramesDuring(void (*action)()) {
    const int before = sink.frames;
    action();
    return sink.frames - before;
  }
  Palette Dac() {
    Palette p;
    ReadPalette(p);
    return p;
  }
};

TEST_F(Display, InitUnchainedModeLeavesTheStateLaterCodeRelieson) {
  EXPECT_FALSE(machine.Seq().Chain4());
  EXPECT_EQ(machine.Seq().MapMask(), 0x0F);
  // Bit 6 selects 256-colour shifting; the zero bits below it leave read mode 0 and write mode 0.
  EXPECT_EQ(machine.Gc().regs[5], 0x40);
  EXPECT_EQ(machine.Gc().ReadMapSelect(), 0);
  EXPECT_FALSE(machine.CrtcRegs().DoubleWordAddressing());
  EXPECT_TRUE(machine.CrtcRegs().ByteAddressing());
  EXPECT_EQ(machine.CrtcRegs().StartAddress(), 0);
  Palette dac = Dac();
  for (int i = 0; i < 256; ++i) {
    const pc::DacEntry& d = pc::DefaultVgaPalette()[i];
    EXPECT_EQ(dac[i], (PaletteEntry{d[0], d[1], d[2]})) << i;
  }
}

TEST_F(Display, ClearActivePageTreatsEveryValueButOneAsPageZero) {
  for (int page = 0; page < 4; ++page) {
    for (int p = 0; p < 4; ++p) {
      for (int q = 0; q < 4; ++q)
        machine.Memory().SetPlane(q, static_cast<std::uint16_t>(p * 16000 + 5), 7);
    }
    ActivePage = static_cast<std::int16_t>(page);
    ClearActivePage();
    // Pages 0, 2 and 3 all clear page 0. The seeded offset 5 is pixel 20 of the top row, since 20
    // / 4 = 5.
    const int cleared = page == 1 ? 1 : 0;
    for (int p = 0; p < 4; ++p) EXPECT_EQ(PagePixel(p, 20, 0), p == cleared ? 0 : 7) << page;
  }
}

TEST_F(Display, CopyPageMovesAllPlanesAndOntoItselfChangesNothing) {
  // Steps of 7 pass through all four planes, and row 199 is the last of the page, so a copy that
  // stops short shows.
  for (int x = 0; x < 320; x += 7)
    machine.Memory().SetPlane(x % 4, static_cast<std::uint16_t>(3 * 16000 + 199 * 80 + x / 4),
                              static_cast<std::uint8_t>(x));
  CopyPage(3, 1);
  CopyPage(1, 1);
  for (int x = 0; x < 320; x += 7) EXPECT_EQ(PagePixel(1, x, 199), static_cast<std::uint8_t>(x));
  EXPECT_EQ(machine.Gc().WriteMode(), 0);
}

TEST_F(Display, WaitRetraceDuringARetraceWaitsForTheNextOne) {
  WaitRetrace();
  const pc::Dots first = machine.Now();
  EXPECT_TRUE(pc::InVerticalRetrace(first));
  // This call starts inside a retrace, so it has to sit that one out and take a whole frame.
  WaitRetrace();
  EXPECT_NEAR(static_cast<double>(machine.Now() - first), static_cast<double>(pc::kFrameDots), 30);
}

TEST_F(Display, FadesTakeSixtyFourRetracesAndEndExactly) {
  Palette target{};
  for (int i = 0; i < 256; ++i) target[i] = {static_cast<std::uint8_t>(i % 64), 63, 0};
  EXPECT_EQ(FramesDuring([] { FadeIn(Palette{}); }), 64);
  EXPECT_EQ(Dac(), Palette{});
  FadeIn(target);
  EXPECT_EQ(Dac(), target);
  EXPECT_EQ(FramesDuring([] { FadeOut(Palette{}); }), 64);
  FadeOut(target);
  EXPECT_EQ(Dac(), Palette{});
}

TEST_F(Display, DisplayStartBetweenPagesShowsTheLowerPartAboveTheNextPage) {
  SetColor(1, 63, 0, 0);
  SetColor(2, 0, 63, 0);
  machine.Memory().SetPlane(0, 16000 + 20 * 80, 1);  // page 1, line 20
  machine.Memory().SetPlane(0, 32000 + 19 * 80, 2);  // page 2, line 19
  SetDisplayStart(17600);
  EXPECT_EQ(machine.BiosReadWord(0x4E), 17600);
  // The first wait ends the frame in progress; the second ends one drawn wholly after the new
  // start was set.
  WaitRetrace();
  WaitRetrace();
  EXPECT_EQ(sink.last.pixels[0], 0xFF0000u);                // screen row 0
  EXPECT_EQ(sink.last.pixels[(2 * 199) * 320], 0x00FF00u);  // screen row 199
}

TEST_F(Display, SetColorInRetraceTakesEffectAtTheNextBlanking) {
  machine.AdvanceTo(10 * pc::kFrameDots + 50 * pc::kLineDots + 100);
  SetColorInRetrace(0, 0, 0, 63);
  EXPECT_TRUE(pc::DisplayDisabled(machine.Now()));
  EXPECT_EQ(pc::BeamAt(machine.Now()).line, 50u);
  machine.AdvanceTo(11 * pc::kFrameDots);
  EXPECT_EQ(sink.last.pixels[50 * 320], 0x000000u);
  EXPECT_EQ(sink.last.pixels[51 * 320], 0x0000FFu);
}

}  // namespace
