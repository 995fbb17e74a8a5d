/*
 * The sine table behind the plasma is checked entry by entry, then one frame, then the whole scene
 * with the state it leaves behind. The table is a global that must be sized and built before
 * DrawPlasmaFrame is called alone, whereas PlasmaScene is run without that preparation.
 */
#include "scenes/plasma_scene.h"

#include <gtest/gtest.h>

#include "scenes/plasma_palette.h"
#include "support/machine_fixture.h"

namespace {

TEST(PlasmaSineTable, TellingEntries) {
  PlasmaSine.assign(65526, 0);
  BuildPlasmaSine();
  // Entry i is 80 times the sine of i degrees, cut towards zero: index 4 gives 5.58 and so 5.
  // Where the product should be exactly 40, the last bits of the floating-point result decide
  // between 39 and 40.
  struct Case {
    int index, value;
  } cases[] = {{0, 0},     {1, 1},     {2, 2},      {4, 5},      {90, 80},   {180, 0},
               {270, -80},  {360, 0},   {2099, -69}, {65430, -80}, {65520, 0},
               // where the product is exactly 40: the values the scene has always shown
               {30, 40},    {150, 40},  {210, -39},  {330, -40},  {390, 39},  {1950, 39},
               {2010, -40}, {2190, 40}, {2370, -40}, {65190, 40}};
  for (const Case& c : cases) EXPECT_EQ(PlasmaSine[c.index], c.value) << c.index;
  // Past the entries the scene reads, one period over and over.
  for (int i = 2100; i + 360 < 65526; ++i) ASSERT_EQ(PlasmaSine[i], PlasmaSine[i + 360]) << i;
}

class Plasma : public MachineTest {};

TEST_F(Plasma, FirstFrameFirstByteAndEvenColoursOnly) {
  InitUnchainedMode();
  PlasmaSine.assign(65526, 0);
  BuildPlasmaSine();
  PlasmaTime = 1;
  ActivePage = 1;
  DrawPlasmaFrame();
  EXPECT_EQ(PagePixel(1, 0, 0), 136);
  EXPECT_EQ(PagePixel(1, 3, 0), 136);  // one byte paints four pixels
  for (int y = 0; y < 200; ++y) {
    // Four neighbouring pixels share one byte, so every fourth column is enough.
    for (int x = 0; x < 320; x += 4) EXPECT_EQ(PagePixel(1, x, y) & 1, 0);
  }
}

TEST_F(Plasma, SceneRunsAThousandFramesAndLeavesMemoryClear) {
  InitUnchainedMode();
  PlasmaScene();
  EXPECT_GE(sink.frames, 1000);
  EXPECT_LE(sink.frames, 1001);
  EXPECT_EQ(PlasmaTime, 1001);
  EXPECT_EQ(ActivePage, 0);
  EXPECT_EQ(machine.Seq().MapMask(), 0x0F);
  Palette dac;
  ReadPalette(dac);
  EXPECT_EQ(dac, PlasmaPalette);
  for (int p = 0; p < 4; ++p) {
    for (int a = 0; a < 65535; ++a)
      ASSERT_EQ(machine.Memory().Plane(p, static_cast<std::uint16_t>(a)), 0);
  }
}

}  // namespace
