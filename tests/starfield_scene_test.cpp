/*
 * Checks the starfield from its parts up to the whole scene: path tables, colour by depth,
 * creation of the stars, one star's update, then a full run. Each test starts from unchained mode
 * and a zero random seed, and reads results back from video planes, CRTC and DAC. The stars, eye
 * position, seed and active page are globals shared with the scene code, so tests set those they
 * depend on.
 */
#include "scenes/starfield_scene.h"

#include <utility>

#include "pc/dac.h"
#include "support/machine_fixture.h"
#include "vga/pixels.h"
#include "vga/random.h"

class StarfieldTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    InitUnchainedMode();
    ReadPalette(StartupPalette);
    RandomSeed = 0;
  }
  // `end` is exclusive. The offset is 32 bits wide because a 16-bit counter would wrap before
  // reaching 65536 and the loop would not end.
  bool VideoMemoryIsZero(std::uint32_t end = 65536) const {
    for (int plane = 0; plane < 4; ++plane) {
      for (std::uint32_t offset = 0; offset < end; ++offset) {
        if (machine.Memory().Plane(plane, static_cast<std::uint16_t>(offset)) != 0) return false;
      }
    }
    return true;
  }
};

TEST_F(StarfieldTest, EllipsePathTables) {
  BuildStarPaths();
  // Entries are rounded, not cut: 160 * sin(1 degree) is 2.79 and is stored as 3.
  const std::pair<int, int> x[] = {{0, 0},    {1, 3},   {2, 6},     {3, 8},
                                   {90, 160}, {180, 0}, {270, -160}};
  const std::pair<int, int> y[] = {{0, 100}, {60, 50}, {90, 0}, {180, -100}};
  for (const auto& [i, v] : x) EXPECT_EQ(StarPathX[i], v) << i;
  for (const auto& [i, v] : y) EXPECT_EQ(StarPathY[i], v) << i;
}

TEST_F(StarfieldTest, StarColourByDepth) {
  // The cases fit base + floor((531 - z) / 32): z = 499 gives 175 + 1, z = 532 gives 175 - 1.
  const std::pair<int, int> cases175[] = {{-11, 191}, {-12, 191}, {0, 191},  {499, 176},
                                          {500, 175}, {531, 175}, {532, 174}};
  for (const auto& [z, c] : cases175) {
    EXPECT_EQ(StarColour(175, static_cast<std::int16_t>(z)), c) << z;
  }
  EXPECT_EQ(StarColour(47, -13), 64);
  EXPECT_EQ(StarColour(47, 286), 54);
}

TEST_F(StarfieldTest, UnseededStarsAndTheSlideOfPageOne) {
  // Something on page 1 for the slide to move.
  ActivePage = 1;
  for (std::int16_t x = 0; x < 320; ++x) PutPixel(x, 0, 7);
  InitStarfield();
  ASSERT_EQ(Stars.size(), 512u);
  EXPECT_EQ(Stars[0].x, -159);
  EXPECT_EQ(Stars[0].y, 44);
  EXPECT_EQ(Stars[0].z, 16);
  EXPECT_EQ(Stars[0].colour, 63);
  for (const Star& s : Stars) {
    ASSERT_TRUE(s.x >= -159 && s.x <= 160 && s.y >= -99 && s.y <= 100);
    ASSERT_TRUE(s.z >= -13 && s.z <= 286 && s.colour >= 54 && s.colour <= 64);
  }
  // The last slide step showed line 0 of page 0; the page itself is shown afterwards.
  EXPECT_EQ(machine.BiosReadWord(0x4E), 0);
  EXPECT_EQ(machine.CrtcRegs().StartAddress(), 0);
  EXPECT_EQ(ActivePage, 0);
  // Swapping with a temporary empties the global and also frees its storage, which clear() need
  // not do.
  std::vector<Star>().swap(Stars);
}

TEST_F(StarfieldTest, ProjectionRespawnAndTheEye) {
  ActivePage = 0;
  StarEyeX = 37;
  StarEyeY = -80;
  // At z = 0 the eye does not matter.
  Star star{10, -20, 0, 99};
  // With the centre at (159, 100), the star lands on column 159 + 10 and row 100 - 20.
  UpdateStar(star);
  EXPECT_EQ(PagePixel(0, 169, 80), 99);
  EXPECT_EQ(star.z, 0);
  // Created on the left edge: fails the test, respawns, and is drawn at column 0 in 191.
  const std::uint32_t seed = RandomSeed;
  Star edge{-159, 0, 0, 60};
  UpdateStar(edge);
  // A changed seed shows that the respawn drew random numbers.
  EXPECT_NE(RandomSeed, seed);
  EXPECT_EQ(PagePixel(0, 0, 100), 191);
  EXPECT_EQ(edge.colour, 191);
  EXPECT_TRUE(edge.z <= 0 && edge.z >= -12);
  // At the eye: stored as 499 before projecting.
  StarEyeX = 0;
  StarEyeY = 0;
  Star at_eye{0, 0, 500, 175};
  UpdateStar(at_eye);
  EXPECT_EQ(at_eye.z, 499);
  EXPECT_EQ(PagePixel(0, 159, 100), 175);
}

TEST_F(StarfieldTest, PointsFarOffThePageAreDropped) {
  ActivePage = 1;
  StarEyeX = -160;
  StarEyeY = 100;
  for (const Star start : {Star{100, 50, 499, 176}, Star{-150, -90, 499, 176},
                           Star{5, 90, 498, 176}, Star{0, 0, 501, 175}}) {
    Star star = start;
    UpdateStar(star);
    EXPECT_LE(star.z, 0);  // respawned
  }
  // All pages are searched, since an unclipped point could land on another row or page. Unlike the
  // edge star above, these respawn without being drawn in the same call.
  EXPECT_TRUE(VideoMemoryIsZero());
}

TEST_F(StarfieldTest, SceneLeavesPageOneShownMemoryClearAndTheStartupPalette) {
  // Overwrites the whole DAC, so the startup colours found at the end must have been put back by
  // the scene.
  for (int c = 0; c < 256; ++c) SetColor(static_cast<std::uint8_t>(c), 1, 2, 3);  // landscape's
  machine.Keyboard().Push({'a', 0x1E});
  machine.Keyboard().Push({'b', 0x30});
  const int frames_before = sink.frames;
  StarfieldScene();
  // Slide, 961 star frames, fade out, fade in.
  EXPECT_NEAR(sink.frames - frames_before, 200 + 961 + 64 + 64, 2);
  EXPECT_EQ(ActivePage, 1);
  // Page 1 starts at 200 rows * 80 bytes per plane.
  EXPECT_EQ(machine.CrtcRegs().StartAddress(), 16000);
  EXPECT_TRUE(VideoMemoryIsZero(65535));
  for (int c = 0; c < 256; ++c) {
    const pc::DacEntry& e = machine.DacState().Entries()[c];
    ASSERT_EQ((PaletteEntry{e[0], e[1], e[2]}), StartupPalette[c]) << c;
  }
  // Map mask with all four planes enabled for writing.
  EXPECT_EQ(machine.Seq().regs[2], 0x0F);
  EXPECT_TRUE(Stars.empty());
  // One key swallowed, the other still waiting.
  ASSERT_TRUE(machine.KeyPressed());
  EXPECT_EQ(machine.ReadKey(), 'b');
  EXPECT_FALSE(machine.KeyPressed());
}
