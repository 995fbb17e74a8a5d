/*
 * Planar images are grabbed from a page and drawn back, with each pixel compared against a
 * formula. An image stores its columns by phase: columns 0, 4, 8 and so on for every row, then
 * those starting at 1, 2 and 3. The tests also fix the VGA register values that each routine
 * leaves behind, since later drawing depends on them.
 */
#include "vga/planar_image.h"

#include <algorithm>
#include <utility>

#include "support/machine_fixture.h"
#include "vga/pixels.h"

namespace {

// A recognisable non-zero value for every pixel of a page.
std::uint8_t Pattern(int page, int x, int y) {
  // The result runs from 1 to 255. For page 2, x 5, y 7 it is 1 + (35 + 91 + 62) % 255 = 189.
  return static_cast<std::uint8_t>(1 + (x * 7 + y * 13 + page * 31) % 255);
}

}  // namespace

class PlanarImageTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    InitUnchainedMode();
  }

  // The planes are filled directly in memory, so the expected picture doesn't rely on the drawing
  // code. A page takes 200 rows of 80 bytes, 16000 in all: pixel (45, 41) of page 1 is in plane 1
  // at 16000 + 3280 + 11 = 19291.
  void FillPage(std::int16_t page) {
    for (int plane = 0; plane < 4; ++plane) {
      for (int y = 0; y < 200; ++y) {
        for (int x = plane; x < 320; x += 4) {
          machine.Memory().SetPlane(plane,
                                    static_cast<std::uint16_t>(page * 16000 + y * 80 + x / 4),
                                    Pattern(page, x, y));
        }
      }
    }
  }

  // An image whose pixel (u, v) is 1 + (u + 3 v) % 250, never 0 unless `zero_column` matches.
  static PlanarImage MakeImage(int width, int height, int zero_column = -1) {
    PlanarImage image;
    image.width = static_cast<std::uint16_t>(width);
    image.height = static_cast<std::uint16_t>(height);
    // The pixels are stored phase by phase, the order the drawing code reads. At width 9, phase 0
    // has three bytes a row and the others two, so the total is still width times height.
    for (int phase = 0; phase < 4; ++phase) {
      for (int v = 0; v < height; ++v) {
        for (int u = phase; u < width; u += 4) {
          image.data.push_back(u == zero_column ? 0 : ImagePixel(u, v));
        }
      }
    }
    return image;
  }
  static std::uint8_t ImagePixel(int u, int v) {
    return static_cast<std::uint8_t>(1 + (u + 3 * v) % 250);
  }
};

TEST_F(PlanarImageTest, GrabbedBytesAreInPhaseOrder) {
  FillPage(2);
  PlanarImage image;
  GrabImage(2, 5, 7, 6, 2, image);
  ASSERT_EQ(image.data.size(), 12u);
  // At width 6, phases 0 and 1 have two columns and phases 2 and 3 have one, so two rows give 4 +
  // 4 + 2 + 2 = 12 bytes.
  const int columns[] = {0, 4, 0, 4, 1, 5, 1, 5, 2, 2, 3, 3};
  const int rows[] = {0, 0, 1, 1, 0, 0, 1, 1, 0, 1, 0, 1};
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(image.data[i], Pattern(2, 5 + columns[i], 7 + rows[i])) << i;
  }
  EXPECT_EQ(machine.Gc().regs[4], (5 + 3) % 4);  // the last pixel read: column 3, row 1
}

TEST_F(PlanarImageTest, FastGrabGivesTheSameBytesForEveryPhaseAndWidth) {
  FillPage(1);
  // Four neighbouring starts put column 0 in each plane once. Widths 0 to 9 cover an empty image,
  // images with empty phases and every remainder by four.
  for (int x = 100; x < 104; ++x) {
    for (int width = 0; width < 10; ++width) {
      PlanarImage slow, fast;
      GrabImage(1, static_cast<std::int16_t>(x), 3, static_cast<std::uint16_t>(width), 5, slow);
      GrabImageFast(1, static_cast<std::int16_t>(x), 3, static_cast<std::uint16_t>(width), 5, fast);
      EXPECT_EQ(slow.data, fast.data) << "x " << x << " width " << width;
      EXPECT_EQ(fast.width, width);
      EXPECT_EQ(fast.height, 5);
      // The three registers are expected even at width 0. Mode 0x41 selects write mode 1, which
      // copies the latches and ignores the byte written by the processor, so normal drawing
      // afterwards needs the mode set again.
      EXPECT_EQ(machine.Seq().regs[2], 0x0F);
      EXPECT_EQ(machine.Gc().regs[5], 0x41);
      EXPECT_EQ(machine.Gc().regs[4], (x + 3) % 4);
    }
  }
}

TEST_F(PlanarImageTest, DrawImageClipsAtBothEdges) {
  struct Case {
    int x, width;
    int first_column, last_column;  // image columns expected on the screen
  };
  // At x = -3 columns 0 to 2 fall off the left. At x = 292 the last visible column is 319 - 292 =
  // 27. The last two cases leave a single column, one at each edge.
  for (const Case c : {Case{-3, 150, 3, 149}, Case{292, 133, 0, 27}, Case{0, 7, 0, 6},
                       Case{-149, 150, 149, 149}, Case{319, 5, 0, 0}}) {
    // The zeros expected around the image need a blank page, so the mode is set anew for each
    // case.
    InitUnchainedMode();
    const PlanarImage image = MakeImage(c.width, 4);
    DrawImage(1, static_cast<std::int16_t>(c.x), -2, image);
    for (int sx = 0; sx < 320; ++sx) {
      const int u = sx - c.x;
      const bool inside = u >= c.first_column && u <= c.last_column;
      for (int sy = 0; sy < 3; ++sy) {
        // The image starts at y = -2 and is four rows high, so its rows 2 and 3 land on screen
        // rows 0 and 1.
        ASSERT_EQ(PagePixel(1, sx, sy), inside && sy < 2 ? ImagePixel(u, sy + 2) : 0)
            << "x " << c.x << " screen " << sx << "," << sy;
      }
    }
    EXPECT_EQ(machine.Gc().regs[5], 0x40);
    // The mask belongs to phase 3 even if none of its columns show: x = 319 gives 322 & 3 = 2 and
    // mask 4. Using & rather than % also gives a valid plane for negative x.
    EXPECT_EQ(machine.Seq().regs[2], 1 << ((c.x + 3) & 3));
  }
  // The bottom edge.
  InitUnchainedMode();
  DrawImage(0, 10, 197, MakeImage(4, 10));
  EXPECT_EQ(PagePixel(0, 10, 199), ImagePixel(0, 2));
  // Page 1 follows page 0 directly in memory, so a row drawn past 199 would appear here.
  EXPECT_EQ(PagePixel(1, 10, 0), 0);
}

TEST_F(PlanarImageTest, ColourZeroIsTransparent) {
  FillPage(0);
  DrawImage(0, 40, 40, MakeImage(9, 3, 5));
  EXPECT_EQ(PagePixel(0, 45, 41), Pattern(0, 45, 41));
  EXPECT_EQ(PagePixel(0, 44, 41), ImagePixel(4, 1));
  PlanarImage blank = MakeImage(9, 3);
  std::fill(blank.data.begin(), blank.data.end(), 0);
  DrawImage(0, 100, 100, blank);
  for (int x = 100; x < 109; ++x) EXPECT_EQ(PagePixel(0, x, 101), Pattern(0, x, 101));
}

TEST_F(PlanarImageTest, AnImageWhollyOffTheScreenTouchesNoRegister) {
  const PlanarImage image = MakeImage(10, 10);
  // These values differ from the 0x0F and 0x40 that drawing code commonly sets, so an early
  // register write would be noticed.
  SetMapMask(0x05);
  SetGraphicsMode(0x41);
  // Each position is the first one fully outside its edge: at x = -10 a 10 pixel wide image ends
  // at -1.
  for (const auto& [x, y] :
       {std::pair{320, 0}, std::pair{-10, 0}, std::pair{0, 200}, std::pair{0, -10}}) {
    DrawImage(0, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), image);
    EXPECT_EQ(machine.Seq().regs[2], 0x05);
    EXPECT_EQ(machine.Gc().regs[5], 0x41);
  }
}

TEST_F(PlanarImageTest, FreeImageKeepsTheSizeAndCanBeRepeated) {
  FillPage(0);
  PlanarImage image;
  GrabImage(0, 0, 0, 8, 8, image);
  FreeImage(image);
  EXPECT_TRUE(image.data.empty());
  // The size outlives the data, so DrawImage can't take a non-zero width as a sign that there are
  // pixels to read.
  EXPECT_EQ(image.width, 8);
  FreeImage(image);
  EXPECT_TRUE(image.data.empty());
  InitUnchainedMode();
  DrawImage(0, 0, 0, image);  // no data: nothing drawn
  EXPECT_EQ(PagePixel(0, 1, 1), 0);
}
