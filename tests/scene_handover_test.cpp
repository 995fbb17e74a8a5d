// The hand-overs between the title, starfield, greetings and rings scenes: each finds video
// memory, the DAC, ActivePage, the display start and the scan line as the previous one left.

#include "pc/dac.h"
#include "scenes/greetings_scene.h"
#include "scenes/rings_scene.h"
#include "scenes/starfield_scene.h"
#include "support/machine_fixture.h"
#include "vga/font.h"

namespace {

bool DacIs(const pc::Machine& machine, const Palette& palette) {
  for (int i = 0; i < 256; ++i) {
    const pc::DacEntry& e = machine.DacState().Entries()[i];
    if (!(PaletteEntry{e[0], e[1], e[2]} == palette[i])) return false;
  }
  return true;
}

}  // namespace

class SceneHandover : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    InitUnchainedMode();
    ReadPalette(StartupPalette);
    for (int c = 'A'; c <= 'Z'; ++c) {
      PlanarImage& g = FontGlyphs[static_cast<std::size_t>(c)];
      g.width = g.height = 10;
      g.data.assign(100, 31);
    }
  }
  void TearDown() override {
    for (PlanarImage& glyph : FontGlyphs) glyph = PlanarImage{};
    MachineTest::TearDown();
  }
  std::uint32_t NonZeroBytes(std::uint32_t end = 65536) const {
    std::uint32_t count = 0;
    for (int plane = 0; plane < 4; ++plane) {
      for (std::uint32_t offset = 0; offset < end; ++offset) {
        count += machine.Memory().Plane(plane, static_cast<std::uint16_t>(offset)) != 0;
      }
    }
    return count;
  }
  std::uint16_t LineBytes() const {
    return static_cast<std::uint16_t>(2 * machine.CrtcRegs().Offset());
  }
};

TEST_F(SceneHandover, LandscapeToStarfieldToGreetingsToRings) {
  // What the landscape leaves: its last frame on page 1, shown, and its own palette.
  Palette landscape;
  for (int i = 0; i < 256; ++i) {
    landscape[i] = {static_cast<std::uint8_t>(i % 64), static_cast<std::uint8_t>(63 - i % 64), 9};
  }
  SetPalette(landscape);
  FillVideo(16000, 16000, 44);
  ActivePage = 1;
  ShowPage(1);
  WaitRetrace();

  StarfieldScene();
  EXPECT_EQ(ActivePage, 1);
  EXPECT_EQ(machine.CrtcRegs().StartAddress(), 16000);
  EXPECT_EQ(NonZeroBytes(65535), 0u);
  EXPECT_TRUE(DacIs(machine, StartupPalette));
  EXPECT_EQ(LineBytes(), 80);
  EXPECT_EQ(machine.Gc().regs[5], 0x40);

  // The greetings draw with the start-up palette from ActivePage 1: frame 1 goes to page 1.
  GreetingsScene();
  EXPECT_EQ(ActivePage, 0);
  EXPECT_EQ(machine.CrtcRegs().StartAddress(), 0);
  EXPECT_EQ(machine.Seq().regs[2], 0x0F);
  EXPECT_EQ(NonZeroBytes(65535), 0u);
  EXPECT_TRUE(DacIs(machine, StartupPalette));
  EXPECT_EQ(LineBytes(), 80);

  RingsScene();
  EXPECT_EQ(ActivePage, 0);  // untouched
  EXPECT_EQ(machine.CrtcRegs().StartAddress(), 0);
  EXPECT_EQ(machine.DisplayedStart(), 0);
  EXPECT_EQ(NonZeroBytes(), 0u);
  EXPECT_TRUE(DacIs(machine, StartupPalette));  // the mode's default palette
  EXPECT_EQ(LineBytes(), 80);
  EXPECT_EQ(machine.Seq().regs[2], 0x0F);
  EXPECT_EQ(machine.Gc().regs[5], 0x40);
  EXPECT_EQ(machine.Gc().regs[4], 0);
}
