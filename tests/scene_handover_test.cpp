// The hand-overs between the title, starfield, greetings and rings scenes: each finds video
// memory, the DAC, ActivePage, the display start and the scan line as the previous one left.

#include <algorithm>
#include <filesystem>
#include <functional>

#include "pc/dac.h"
#include "scenes/greetings_scene.h"
#include "scenes/rings_scene.h"
#include "scenes/starfield_scene.h"
#include "scenes/title_scene.h"
#include "scenes/voxel_scene.h"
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

// Hands every completed frame to a test's callback.
class CallbackSink : public pc::FrameSink {
 public:
  void SubmitFrame(const pc::Frame& frame) override {
    if (on_frame) on_frame(frame);
  }
  std::function<void(const pc::Frame&)> on_frame;
};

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

// The real scenes one after the other, from the title over the archive to the rings.
class RealSceneChain : public SceneHandover {
 protected:
  void SetUp() override {
    SceneHandover::SetUp();
    for (PlanarImage& glyph : FontGlyphs) glyph = PlanarImage{};
    previous_directory_ = std::filesystem::current_path();
    std::filesystem::current_path(std::filesystem::path(QUORBEL_ARCHIVE_PATH).parent_path());
    machine.SetFrameSink(&frames);
  }
  void TearDown() override {
    std::filesystem::current_path(previous_directory_);
    SceneHandover::TearDown();
  }
  std::filesystem::path previous_directory_;
  CallbackSink frames;
};

TEST_F(RealSceneChain, TitleVoxelStarfieldGreetingsRings) {
  TitleScene();
  VoxelScene();
  ASSERT_EQ(ActivePage, 1);
  ASSERT_EQ(machine.CrtcRegs().StartAddress(), 16000);

  // The starfield's slide: with the display at row 100 of page 0, the bottom half of the
  // screen is the top half of the landscape's last frame on page 1.
  bool slide_checked = false;
  frames.on_frame = [&](const pc::Frame& frame) {
    if (slide_checked || machine.DisplayedStart() != 100 * 80) return;
    slide_checked = true;
    const pc::DacTable& dac = machine.DacState().Entries();
    for (int row = 0; row < 200; ++row) {
      for (int x = 0; x < 320; ++x) {
        const std::uint8_t index = row < 100 ? 0 : PagePixel(1, x, row - 100);
        ASSERT_EQ(frame.pixels[static_cast<std::size_t>(2 * row) * 320 + x],
                  pc::DisplayRgb(dac[index]))
            << x << "," << row;
      }
    }
  };
  StarfieldScene();
  EXPECT_TRUE(slide_checked);
  EXPECT_TRUE(DacIs(machine, StartupPalette));
  EXPECT_EQ(NonZeroBytes(65535), 0u);

  // The greeting's message is drawn with the glyphs the title loaded: colours other than
  // black and the particles' grey ramp (entries 16..31) appear on the screen.
  int frames_with_glyphs = 0;
  int frame_count = 0;
  frames.on_frame = [&](const pc::Frame& frame) {
    if (++frame_count % 10 != 0) return;
    const pc::DacTable& dac = machine.DacState().Entries();
    std::vector<std::uint32_t> plain{pc::DisplayRgb(dac[0])};
    for (int i = 16; i < 32; ++i) plain.push_back(pc::DisplayRgb(dac[i]));
    for (const std::uint32_t p : frame.pixels) {
      if (std::find(plain.begin(), plain.end(), p) == plain.end()) {
        ++frames_with_glyphs;
        return;
      }
    }
  };
  GreetingsScene();
  EXPECT_GT(frames_with_glyphs, 100);  // of 138 sampled
  frames.on_frame = nullptr;
  EXPECT_EQ(ActivePage, 0);
  EXPECT_EQ(NonZeroBytes(65535), 0u);

  RingsScene();
  EXPECT_EQ(LineBytes(), 80);
  EXPECT_EQ(NonZeroBytes(), 0u);
  EXPECT_TRUE(DacIs(machine, StartupPalette));
}
