/*
 * Single pixels are written and read on all four pages of the unchained mode, where neighbouring
 * pixels lie in different planes. Besides the colour, the tests check the plane left selected in
 * the VGA registers. For x = 157 the map mask is 1 << 1 = 2.
 */
#include "vga/pixels.h"

#include <initializer_list>

#include "support/machine_fixture.h"

using I16s = std::initializer_list<std::int16_t>;

class PixelsTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    InitUnchainedMode();
  }
};

TEST_F(PixelsTest, PutPixelWritesOnePlaneOfTheActivePage) {
  for (std::int16_t page : I16s{0, 1, 2, 3}) {
    ActivePage = page;
    for (std::int16_t x : I16s{0, 1, 2, 3, 157, 319}) {
      PutPixel(x, 199, static_cast<std::uint8_t>(x + page + 1));
      EXPECT_EQ(PagePixel(page, x, 199), static_cast<std::uint8_t>(x + page + 1));
      EXPECT_EQ(machine.Seq().regs[2], 1 << (x % 4));
    }
  }
  // Neighbours in the other planes of the same byte are untouched.
  ActivePage = 0;
  PutPixel(41, 7, 9);
  EXPECT_EQ(PagePixel(0, 40, 7), 0);
  EXPECT_EQ(PagePixel(0, 42, 7), 0);
}

TEST_F(PixelsTest, GetPixelReadsAnyPageAndLeavesItsPlaneSelected) {
  for (std::int16_t page : I16s{0, 1, 2, 3}) {
    ActivePage = page;
    PutPixel(318, 100, static_cast<std::uint8_t>(200 + page));
  }
  // The reads ignore the active page and use their argument. Column 318 is in plane 318 % 4 = 2,
  // the read map expected below.
  ActivePage = 0;
  for (std::int16_t page : I16s{0, 1, 2, 3}) {
    EXPECT_EQ(GetPixel(318, 100, page), 200 + page);
    EXPECT_EQ(machine.Gc().regs[4], 2);
  }
}
