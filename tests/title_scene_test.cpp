#include "scenes/title_scene.h"

#include <filesystem>
#include <fstream>
#include <vector>

#include "support/machine_fixture.h"
#include "support/start_recorder.h"
#include "vga/archive_layout.h"
#include "vga/font.h"

namespace {

std::vector<int> MorphPath(int from, int to) {
  std::vector<int> path{from};
  while (path.back() != to && path.size() < 40) {
    path.push_back(
        MorphStep(static_cast<std::uint8_t>(path.back()), static_cast<std::uint8_t>(to)));
  }
  return path;
}

}  // namespace

TEST(TitleMorph, StepsAsSignedBytes) {
  // 200 is -56: toward 10 it rises past 255 and through 0.
  EXPECT_EQ(MorphPath(200, 10),
            (std::vector<int>{200, 209, 217, 224, 230, 235, 239, 243, 246, 249, 252,
                              254, 0,   2,   4,   5,   6,   7,   8,   9,   10}));
  const std::vector<int> down = MorphPath(200, 150);
  EXPECT_EQ((std::vector<int>(down.begin(), down.begin() + 4)),
            (std::vector<int>{200, 193, 187, 182}));
  EXPECT_EQ(down.back(), 150);
  // From 100 toward 200 it counts down through 0.
  EXPECT_EQ(MorphPath(100, 200)[1], 100 - (156 / 8 + 1));
}

TEST(TitleMorph, EveryPairArrivesWithin30StepsWithoutOvershoot) {
  for (int from = 0; from < 256; ++from) {
    for (int to = 0; to < 256; ++to) {
      const std::vector<int> path = MorphPath(from, to);
      ASSERT_EQ(path.back(), to) << from << " -> " << to;
      ASSERT_LE(path.size(), 31u) << from << " -> " << to;
      for (const int v : path) {
        const int s = static_cast<std::int8_t>(v), a = static_cast<std::int8_t>(from),
                  b = static_cast<std::int8_t>(to);
        ASSERT_TRUE((s >= a && s <= b) || (s <= a && s >= b)) << from << " -> " << to;
      }
    }
  }
}

class TitleMorphPage : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    InitUnchainedMode();
    for (int plane = 0; plane < 4; ++plane) {
      for (int i = 0; i < 16000; ++i) {
        machine.Memory().SetPlane(plane, static_cast<std::uint16_t>(16000 + i),
                                  static_cast<std::uint8_t>(i * 7 + plane));
        machine.Memory().SetPlane(plane, static_cast<std::uint16_t>(48000 + i),
                                  static_cast<std::uint8_t>(i * 13 + plane * 101));
      }
    }
  }
};

TEST_F(TitleMorphPage, PageOneBecomesPageThreeInThirtySixFrames) {
  machine.Keyboard().Push({'x', 0x2D});
  machine.Keyboard().Push({'y', 0x15});
  ActivePage = 5;  // anything but 0 means page 1
  const int before = sink.frames;
  TitleMorph();
  EXPECT_NEAR(sink.frames - before, 36, 1);
  for (int plane = 0; plane < 4; ++plane) {
    for (int i = 0; i < 16000; ++i) {
      ASSERT_EQ(machine.Memory().Plane(plane, static_cast<std::uint16_t>(16000 + i)),
                machine.Memory().Plane(plane, static_cast<std::uint16_t>(48000 + i)));
      ASSERT_EQ(machine.Memory().Plane(plane, static_cast<std::uint16_t>(i)),
                0);  // page 0 untouched
    }
  }
  EXPECT_EQ(machine.Gc().regs[4], 3);
  EXPECT_EQ(machine.Seq().regs[2], 0x08);
  EXPECT_EQ(machine.ReadKey(), 'y');  // one key swallowed
}

namespace {

// The 6-bit colour table of the archive picture at `offset`.
Palette ArchivePalette(std::uint32_t offset) {
  std::ifstream file(QUORBEL_ARCHIVE_PATH, std::ios::binary);
  file.seekg(offset + 13);
  Palette pal;
  for (PaletteEntry& e : pal) {
    char rgb[3];
    file.read(rgb, 3);
    e = {static_cast<std::uint8_t>(static_cast<std::uint8_t>(rgb[0]) >> 2),
         static_cast<std::uint8_t>(static_cast<std::uint8_t>(rgb[1]) >> 2),
         static_cast<std::uint8_t>(static_cast<std::uint8_t>(rgb[2]) >> 2)};
  }
  return pal;
}

}  // namespace

// The scene with the real archive, from what the logo leaves (all memory zero, write mode 0).
class TitleSceneRun : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    previous_directory_ = std::filesystem::current_path();
    std::filesystem::current_path(std::filesystem::path(QUORBEL_ARCHIVE_PATH).parent_path());
    InitUnchainedMode();
  }
  void TearDown() override {
    for (PlanarImage& glyph : FontGlyphs) glyph = PlanarImage{};
    std::filesystem::current_path(previous_directory_);
    MachineTest::TearDown();
  }
  std::filesystem::path previous_directory_;
};

TEST_F(TitleSceneRun, PhasesAndWhatItLeaves) {
  StartRecorder recorder(machine);
  machine.SetFrameSink(&recorder);
  machine.Keyboard().Push({'a', 0x1E});
  machine.Keyboard().Push({'b', 0x30});
  machine.Keyboard().Push({'c', 0x2E});
  TitleScene();

  // Text scroll: one surface line per frame from line 0 to 220 (frames before it, while the
  // font loads, show the empty page 2).
  const std::vector<std::uint16_t>& s = recorder.starts;
  std::size_t first = 0;
  while (first < s.size() && s[first] != 80) ++first;
  ASSERT_GT(first, 0u);
  --first;
  for (std::size_t f = 0; f < first; ++f) ASSERT_TRUE(s[f] == 0 || s[f] == 32000) << f;
  ASSERT_GT(s.size(), first + 1400);
  for (std::size_t f = 0; f <= 220; ++f) ASSERT_EQ(s[first + f], f * 80) << f;
  // Then page 0 through the fade-in and alternating pages 1, 0, ... through both slides.
  const std::size_t slides = first + 221 + 64;
  for (std::size_t f = first + 221; f < slides; ++f) ASSERT_EQ(s[f], 0) << f;
  for (std::size_t i = 0; i < 39 + 34; ++i) ASSERT_EQ(s[slides + i], i % 2 == 0 ? 16000 : 0) << i;
  // The scroll-out: the last line of page 0 above page 1, one line down per frame.
  const std::size_t out = s.size() - 199;
  for (std::size_t i = 0; i < 199; ++i) ASSERT_EQ(s[out + i], (199 - i) * 80) << i;
  EXPECT_EQ(machine.CrtcRegs().StartAddress(), 0);

  EXPECT_EQ(ActivePage, 1);
  EXPECT_EQ(machine.Seq().regs[2], 0x0F);
  EXPECT_EQ(machine.Gc().regs[5], 0x40);
  EXPECT_EQ(machine.Gc().regs[4], 3);
  const Palette target = ArchivePalette(kMorphTargetPicture);
  for (int i = 0; i < 256; ++i) {
    const pc::DacEntry& e = machine.DacState().Entries()[i];
    ASSERT_EQ((PaletteEntry{e[0], e[1], e[2]}), target[i]) << i;
  }
  // Page 0 cleared; page 1 the blocked target (line 0 not blocked); the fragments on page 3.
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      ASSERT_EQ(PagePixel(0, x, y), 0);
      const int source_x = y == 0 ? x : (x | 3);
      ASSERT_EQ(PagePixel(1, x, y), PagePixel(3, source_x, y)) << x << "," << y;
    }
  }
  int glyphs = 0;
  for (const PlanarImage& g : FontGlyphs) glyphs += !g.data.empty();
  EXPECT_EQ(glyphs, 49);
  EXPECT_TRUE(TitleLeftImage.data.empty());
  EXPECT_TRUE(TitleRightImage.data.empty());
  // One key after the morph, one at the end; the third waits for later.
  EXPECT_EQ(machine.ReadKey(), 'c');
}
