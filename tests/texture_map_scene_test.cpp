/*
 * Runs the whole scene and checks the frame count, registers, memory and palette it leaves, then
 * checks separately how textures are cut from a picture on page 2.
 */
#include "scenes/texture_map_scene.h"

#include "support/archive_fixture.h"
#include "support/maze_fixture.h"
#include "support/video_checks.h"
#include "vga/archive_layout.h"
#include "vga/load_gif.h"
#include "vga/pixels.h"

namespace {

class TextureMapSceneTest : public ArchiveTest {};

TEST_F(TextureMapSceneTest, RunsTheWalkAndLeavesBlankMemoryWithTheFramePalette) {
  ActivePage = 1;
  TextureMapScene();
  // 963 frames of the walk and 64 of the fade, one retrace each.
  EXPECT_EQ(sink.frames, 963 + 64);
  EXPECT_EQ(ActivePage, 1);
  EXPECT_EQ(machine.CrtcRegs().StartAddress(), 0);
  ExpectPagesClear(machine);
  EXPECT_EQ(Maze, nullptr);
  // Copied before LoadGif, so the scene's palette can be compared with the picture's.
  const Palette left = Dac();
  LoadGif(GraphicsArchive, kMazeFramePicture, 0);
  EXPECT_EQ(left, Dac());
  EXPECT_NE(left[60], left[23]);  // ceiling and floor
}

class CutTexturesTest : public MazeTest {};

TEST_F(CutTexturesTest, TexturesComeColumnByColumnFromTheirCornersOfPage2) {
  // Values stay within 1 to 250, never 0; a step right adds 3 and a step down 5, so swapped axes
  // show.
  const auto source = [](int x, int y) {
    return static_cast<std::uint8_t>((3 * x + 5 * y) % 250 + 1);
  };
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      PutPixelOnPage(2, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), source(x, y));
    }
  }
  CutMazeTextures();
  const int corners[4][2] = {{0, 0}, {81, 0}, {162, 0}, {0, 81}};
  for (int t = 0; t < 4; ++t) {
    for (int u = 0; u < 80; ++u) {
      for (int v = 0; v < 80; ++v) {
        // u picks the column and v the row in it: entry 83 of texture 1 is u 1, v 3, picture pixel
        // (82, 3), value 12.
        ASSERT_EQ(
            world->textures[static_cast<std::size_t>(t)][static_cast<std::size_t>(80 * u + v)],
            source(corners[t][0] + u, corners[t][1] + v))
            << t << " " << u << " " << v;
      }
    }
  }
}

}  // namespace
