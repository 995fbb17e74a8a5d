#include <gtest/gtest.h>

#include "support/machine_fixture.h"
#include "vga/fill_quad.h"
#include "vga/span_table.h"

namespace {

class FillQuadTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    InitUnchainedMode();
  }
  // Pixels of page p holding colour c.
  int CountColour(int page, std::uint8_t colour) const {
    int n = 0;
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 320; ++x) n += PagePixel(page, x, y) == colour;
    }
    return n;
  }
  void ExpectRectangle(int page, std::uint8_t colour, int x0, int x1, int y0, int y1) {
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 320; ++x) {
        const bool inside = x >= x0 && x <= x1 && y >= y0 && y <= y1;
        ASSERT_EQ(PagePixel(page, x, y), inside ? colour : 0) << x << "," << y;
      }
    }
  }
};

TEST_F(FillQuadTest, RectangleLeavesRightColumnAndEndRowsEmpty) {
  ActivePage = 1;
  FillQuad({{{20, 10}, {60, 10}, {60, 50}, {20, 50}}}, 7);
  ExpectRectangle(1, 7, 20, 59, 11, 49);
  EXPECT_EQ(CountColour(0, 7), 0);
}

TEST_F(FillQuadTest, EveryWidthAndPhaseFillsExactlyItsPixels) {
  for (int left = 100; left < 104; ++left) {
    for (int width = 1; width <= 9; ++width) {
      ActivePage = 0;
      ClearActivePage();
      const auto l = static_cast<std::int16_t>(left);
      const auto r = static_cast<std::int16_t>(left + width);
      FillQuad({{{l, 30}, {r, 30}, {r, 33}, {l, 33}}}, 9);
      ExpectRectangle(0, 9, left, left + width - 1, 31, 32);
    }
  }
}

TEST_F(FillQuadTest, ZeroMeansUnsetSoAnEdgeAtXZeroIsReplaced) {
  // The left edge at x = 0 is scanned first, then overwritten by the later x = 40.
  FillQuad({{{0, 50}, {0, 10}, {40, 10}, {40, 50}}}, 5);
  EXPECT_EQ(CountColour(0, 5), 0);
  // Scanned the other way round, the x = 0 edge comes last and the span survives.
  FillQuad({{{0, 10}, {40, 10}, {40, 50}, {0, 50}}}, 6);
  ExpectRectangle(0, 6, 0, 39, 11, 49);
}

TEST_F(FillQuadTest, DegenerateQuadsFillNothing) {
  FillQuad({{{10, 20}, {50, 20}, {90, 20}, {30, 20}}}, 3);
  FillQuad({{{70, 20}, {70, 90}, {70, 40}, {70, 10}}}, 3);
  EXPECT_EQ(CountColour(0, 3), 0);
}

TEST_F(FillQuadTest, SlantedEdgesTruncateTowardZero) {
  // A triangle-like quad: row y of edge (100,10)->(110,20) is at 100 + (y - 10).
  FillQuad({{{100, 10}, {110, 20}, {100, 30}, {100, 30}}}, 4);
  for (int y = 11; y < 20; ++y) {
    EXPECT_EQ(PagePixel(0, 100, y), 4) << y;
    EXPECT_EQ(PagePixel(0, 100 + (y - 10) - 1, y), 4) << y;
    EXPECT_EQ(PagePixel(0, 100 + (y - 10), y), 0) << y;
  }
  // Rows 20..29 come from the edge (110,20)->(100,30): row 25 ends before 105.
  EXPECT_EQ(PagePixel(0, 104, 25), 4);
  EXPECT_EQ(PagePixel(0, 105, 25), 0);
}

TEST_F(FillQuadTest, LeavesTheMapMaskAtTheLastPartsPlane) {
  FillQuad({{{21, 10}, {30, 10}, {30, 12}, {21, 12}}}, 1);
  // Last row 11, parts k = 0..3 start at columns 21..24: the last part is plane 0.
  EXPECT_EQ(machine.Seq().regs[2], 0x01);
}

TEST(SpanTable, ScanEdgeSkipsRowsOffTheTable) {
  SpanTable table;
  ScanEdge(10, -5, 10, 3, table);
  ScanEdge(20, 198, 20, 260, table);
  for (int y = 0; y < 3; ++y) EXPECT_EQ(table.Left(y), 10);
  EXPECT_EQ(table.Right(3), 0);
  EXPECT_EQ(table.Left(199), 20);
}

}  // namespace
