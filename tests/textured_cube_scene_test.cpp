#include "scenes/textured_cube_scene.h"

#include <gtest/gtest.h>

#include <string>

#include "math3d/projection.h"
#include "pc/data_file.h"
#include "scenes/textured_cube_mesh.h"
#include "support/box_sink.h"
#include "support/machine_fixture.h"
#include "support/video_checks.h"
#include "vga/texture_triangle.h"

namespace {

// Every texel non-zero and most neighbours different, so a pixel names the texel it came from.
CubeTexture NumberedTexture() {
  CubeTexture texture;
  for (int i = 0; i < 4096; ++i) texture[i] = static_cast<std::uint8_t>(i % 251 + 1);
  return texture;
}

class Texturing : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    InitUnchainedMode();
    InitCamera();
  }
  // The columns of row y that hold anything.
  std::vector<int> Filled(int y) const {
    std::vector<int> columns;
    for (int x = 0; x < 320; ++x) {
      if (PagePixel(0, x, y) != 0) columns.push_back(x);
    }
    return columns;
  }
  const CubeTexture texture = NumberedTexture();
};

// Face 2 of the first drawing: corners P1..P4 = (184, 151), (114, 151), (114, 81), (184, 81).
TEST_F(Texturing, FaceTwoOfTheFirstDrawing) {
  TexturedCubeMesh cube;
  NewTexturedCubeMesh(cube);
  const std::array<bool, 6> visible = FindVisibleCubeFaces(cube);
  EXPECT_EQ(visible, (std::array<bool, 6>{false, true, false, true, true, false}));
  const ScreenQuad square = {{{184, 151}, {114, 151}, {114, 81}, {184, 81}}};
  ASSERT_EQ(cube.FaceQuads[1], square);

  TextureQuad(texture, square);
  // The horizontal edges add nothing and every other edge leaves out its last row.
  EXPECT_EQ(Filled(81), (std::vector<int>{114, 184}));
  EXPECT_EQ(Filled(151), (std::vector<int>{114, 184}));
  EXPECT_EQ(Filled(82).size(), 71u);  // 114..184: both triangles' spans
  EXPECT_EQ(Filled(82).front(), 114);
  // Column 115 of row 82 lies on the diagonal and is drawn twice: the second triangle's
  // texel (u 62, v 0) wins over the first's (u 63, v 1).
  EXPECT_EQ(PagePixel(0, 115, 82), texture[62]);
  EXPECT_NE(texture[62], texture[1 * 64 + 63]);
  EXPECT_EQ(PagePixel(0, 184, 81), texture[0]);      // P4: the square's top-left
  EXPECT_EQ(PagePixel(0, 114, 151), texture[4095]);  // P2: its bottom-right
}

TEST_F(Texturing, CollinearTriangleDrawsNothing) {
  TextureTriangle({100, 20}, {120, 40}, {140, 60}, false, texture);
  TextureTriangle({100, 20}, {100, 40}, {100, 60}, true, texture);
  for (int y = 0; y < 200; ++y) EXPECT_TRUE(Filled(y).empty()) << y;
}

// A sliver gives positions far outside the square. An index still inside the texture is read
// as it stands (a neighbouring row's texel); one outside reads the square's nearest texel.
TEST_F(Texturing, TexelIndicesOutsideTheTextureAreClamped) {
  TextureTriangle({100, 20}, {102, 180}, {101, 30}, false, texture);
  EXPECT_EQ(PagePixel(0, 102, 109), texture[4001]);  // u = -31, v = 63
  EXPECT_EQ(PagePixel(0, 100, 22), texture[63]);     // u = 63, v = -1: index -1
  EXPECT_EQ(PagePixel(0, 101, 21), texture[4032]);   // u = -4, v = 71: index 4540
  TextureTriangle({100, 20}, {102, 180}, {101, 30}, true, texture);
  EXPECT_EQ(PagePixel(0, 100, 22), texture[63 * 64]);  // u = 0, v = 64: index 4096
}

TEST_F(Texturing, SceneFadesInAndOutAndLeavesEverythingBlack) {
  const std::string path = QUORBEL_ARCHIVE_PATH;
  pc::SetExecutableDirectory(path.substr(0, path.rfind('/')));
  machine.Keyboard().Push({'a', 0x1E});
  machine.Keyboard().Push({'b', 0x30});
  // Everything not black belongs to the cube.
  BoxSink box([](const pc::Frame& frame, int line, int x) {
    return frame.pixels[static_cast<std::size_t>(line * frame.width + x)] != 0;
  });
  machine.SetFrameSink(&box);
  TexturedCubeScene();
  pc::SetExecutableDirectory("");
  // 64 fade-in retraces, 380 frames, 64 fade-out retraces.
  EXPECT_NEAR(box.frames, 64 + 380 + 64, 1);
  box.ExpectWithin(88, 226, 32, 174);
  EXPECT_EQ(ActivePage, 1);
  EXPECT_EQ(machine.CrtcRegs().StartAddress(), 0);
  EXPECT_TRUE(machine.KeyPressed());  // one waiting key taken, the other left
  Palette dac;
  ReadPalette(dac);
  for (const PaletteEntry& e : dac) EXPECT_EQ(e, (PaletteEntry{0, 0, 0}));
  ExpectPagesClear(machine);
}

}  // namespace
