#include "scenes/maze_renderer.h"

#include "support/maze_fixture.h"
#include "support/video_checks.h"

namespace {

struct Box {
  int left = 1000, right = -1, top = 1000, bottom = -1;
  bool empty() const { return right < 0; }
};

class MazeRendererTest : public MazeTest {
 protected:
  void SetUp() override {
    MazeTest::SetUp();
    ActivePage = 1;
  }

  void SetSide(int col, int row, int side, std::uint8_t value) {
    world->map[MazeSideIndex(col, row, side)] = value;
  }

  // Where page 1 holds `colour` (any non-zero value when colour is 0).
  Box Extent(int colour) const {
    Box box;
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 320; ++x) {
        const int p = PagePixel(1, x, y);
        if (colour == 0 ? p != 0 : p == colour) {
          box.left = std::min(box.left, x);
          box.right = std::max(box.right, x);
          box.top = std::min(box.top, y);
          box.bottom = std::max(box.bottom, y);
        }
      }
    }
    return box;
  }
};

TEST_F(MazeRendererTest, TrigTablesCoverEveryWholeDegree) {
  EXPECT_DOUBLE_EQ(world->sinTable[180 + 90], 1.0);
  EXPECT_DOUBLE_EQ(world->cosTable[180 + 0], 1.0);
  EXPECT_NEAR(world->sinTable[180 - 30], -0.5, 1e-15);
  EXPECT_NEAR(world->cosTable[0], -1.0, 1e-15);
  EXPECT_NEAR(world->cosTable[360], -1.0, 1e-15);
}

TEST_F(MazeRendererTest, BackgroundFillsOnlyTheViewWindowOfTheActivePage) {
  DrawMazeBackground();
  EXPECT_EQ(machine.Seq().MapMask(), 0x0F);
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      int want = 0;
      if (x >= 28 && x <= 291 && y >= 9 && y <= 165) want = y <= 86 ? 60 : 23;
      ASSERT_EQ(PagePixel(1, x, y), want) << x << "," << y;
      ASSERT_EQ(PagePixel(0, x, y), 0) << x << "," << y;
    }
  }
}

// The walk's first view: camera (760, 30) looking along +y.
TEST_F(MazeRendererTest, FarWallOfTheFirstViewSpansColumns146To171) {
  SetSide(9, 10, 0, 1);
  DrawMazeCell(9, 10);
  const Box box = Extent(10);
  EXPECT_EQ(box.left, 146);
  EXPECT_EQ(box.right, 171);
  EXPECT_EQ(box.top, 87);  // y 86..111, one screen row lower
  EXPECT_EQ(box.bottom, 112);
}

TEST_F(MazeRendererTest, NearWallOfTheFirstViewMapsItsTextureAffinely) {
  // Texel (u, v) = 1 + u + 80 * (v / 40): column and upper or lower half both visible.
  MazeTexture& t3 = world->textures[2];
  for (int u = 0; u < 80; ++u) {
    for (int v = 0; v < 80; ++v)
      t3[static_cast<std::size_t>(80 * u + v)] = static_cast<std::uint8_t>(1 + u + 80 * (v / 40));
  }
  SetSide(9, 3, 0, 3);
  DrawMazeCell(9, 3);
  const Box box = Extent(0);
  EXPECT_EQ(box.left, 120);
  EXPECT_EQ(box.right, 197);
  EXPECT_EQ(box.top, 61);  // y 60..137
  EXPECT_EQ(box.bottom, 138);
  for (int x : {120, 121, 150, 158, 197}) {
    const int u = 80 * (x - 120) / 78;
    for (int y : {60, 98, 99, 137}) {
      const int v = 80 * (y - 60) / 78;
      EXPECT_EQ(PagePixel(1, x, y + 1), 1 + u + 80 * (v / 40)) << x << "," << y;
    }
  }
}

TEST_F(MazeRendererTest, NearerCellOverdrawsExceptThroughTransparentTexels) {
  SetSide(9, 10, 0, 1);
  SetSide(9, 3, 0, 3);
  // Texture 3 is see-through in its columns 30..49, which cover screen columns 150..168.
  for (int u = 30; u < 50; ++u) {
    for (int v = 0; v < 80; ++v) world->textures[2][static_cast<std::size_t>(80 * u + v)] = 0;
  }
  DrawMazeCell(9, 10);
  DrawMazeCell(9, 3);
  EXPECT_EQ(PagePixel(1, 146, 100), 30);
  EXPECT_EQ(PagePixel(1, 160, 100), 10);
  EXPECT_EQ(PagePixel(1, 160, 80), 0);
  EXPECT_EQ(PagePixel(1, 171, 100), 30);
}

struct SilentCase {
  const char* what;
  int col, row, side;
  std::uint8_t value;
  std::int16_t camera_x, camera_y, angle;
};

class MazeSilentSideTest : public MazeRendererTest,
                           public ::testing::WithParamInterface<SilentCase> {};

TEST_P(MazeSilentSideTest, DrawsNothing) {
  const SilentCase& c = GetParam();
  world->cameraX = c.camera_x;
  world->cameraY = c.camera_y;
  world->cameraAngle = c.angle;
  SetSide(c.col, c.row, c.side, c.value);
  DrawMazeCell(c.col, c.row);
  ExpectPagesClear(machine);
}

INSTANTIATE_TEST_SUITE_P(
    Sides, MazeSilentSideTest,
    ::testing::Values(SilentCase{"open side", 9, 3, 0, 0, 760, 30, 0},
                      SilentCase{"value five", 9, 3, 0, 5, 760, 30, 0},
                      SilentCase{"value 255", 9, 3, 0, 255, 760, 30, 0},
                      // The camera is outside the line y = 240 of cell (9, 3)'s side 2.
                      SilentCase{"facing away", 9, 3, 2, 1, 760, 30, 0},
                      // Faces the camera but projects to columns -513 and -99.
                      SilentCase{"off screen", 8, 1, 3, 1, 760, 30, 0},
                      // Looking back along -y: the wall is 200 units behind, so h < 0.
                      SilentCase{"behind the camera", 9, 3, 0, 1, 760, 120, 180},
                      // The end (720, 240) is in the eye's plane, depth exactly 0; the other
                      // end projects to column 89.
                      SilentCase{"end at depth zero", 9, 3, 3, 1, 740, 240, 0}),
    [](const ::testing::TestParamInfo<SilentCase>& param_info) {
      std::string name = param_info.param.what;
      for (char& ch : name)
        if (ch == ' ') ch = '_';
      return name;
    });

TEST_F(MazeRendererTest, SpanIsClippedToTheViewWindow) {
  DrawWallSpan(0, 320, -50, 250, -50, 2);
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      const bool inside = x >= 28 && x <= 291 && y >= 9 && y <= 165;
      ASSERT_EQ(PagePixel(1, x, y), inside ? 20 : 0) << x << "," << y;
    }
  }
}

TEST_F(MazeRendererTest, SlopeKeepsItsHighBitsBeyondSixteen) {
  // |H| * 128 = 65536: a 16-bit slope would be 0 and the wall would not grow.
  DrawWallSpan(100, 228, 50, 150, 50 - 512, 4);
  // Column 110: off = 10 * 512 / 128 = 40, so y runs 10..189, clipped at 164.
  EXPECT_EQ(PagePixel(1, 110, 10), 0);
  EXPECT_EQ(PagePixel(1, 110, 11), 40);
  EXPECT_EQ(PagePixel(1, 110, 165), 40);
  EXPECT_EQ(PagePixel(1, 100, 50), 0);
  EXPECT_EQ(PagePixel(1, 100, 51), 40);
  EXPECT_EQ(PagePixel(1, 228, 100), 0);
}

TEST_F(MazeRendererTest, WallGrazingTheEyeIsClippedToTheWindow) {
  // The near end is one unit ahead: h = 11200, columns from -121 to 156.
  world->cameraX = 721;
  world->cameraY = 239;
  SetSide(9, 3, 3, 1);
  DrawMazeCell(9, 3);
  const Box box = Extent(10);
  EXPECT_EQ(box.left, 28);
  EXPECT_EQ(box.right, 155);
  EXPECT_EQ(box.top, 9);
  EXPECT_EQ(box.bottom, 165);
  EXPECT_EQ(Extent(0).right, 155);
}

}  // namespace
