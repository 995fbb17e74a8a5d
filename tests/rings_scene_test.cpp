/*
 * Checks the rings effect from its integer root up to the pixels shown. DrawRings fills a 640 by
 * 400 virtual screen once, and the motion comes from moving the display start: a phase gives two
 * window positions, and each position becomes a start address. The tests work out addresses and
 * pixels from these helpers and compare them with the frames the machine completes. BuildOrbitSine
 * is called before window positions are asked for.
 */
#include "scenes/rings_scene.h"

#include <cstdlib>
#include <utility>
#include <vector>

#include "pc/dac.h"
#include "support/machine_fixture.h"
#include "support/start_recorder.h"
#include "support/video_checks.h"

class RingsTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    InitUnchainedMode();
  }
  // Virtual-screen pixel: 160-byte rows.
  std::uint8_t VirtualPixel(int x, int y) const {
    // In unchained mode the low two bits of x pick the plane and x / 4 the byte. The last pixel is
    // at 160 * 399 + 159 = 63999, so the cast loses nothing.
    return machine.Memory().Plane(x & 3, static_cast<std::uint16_t>(160 * y + x / 4));
  }
};

// Just below a square the result can be one above the whole root: 8 gives 3 and 3599 gives 60, yet
// 3 gives 1. An exact library root would not match these values.
TEST(RingSqrt, FollowsItsOwnStopRule) {
  const std::pair<std::uint32_t, std::uint16_t> cases[] = {
      {1, 1},    {2, 1},    {3, 1},     {8, 3},      {9, 3},       {48, 7},
      {399, 20}, {400, 20}, {3599, 60}, {9999, 100}, {12099, 110}, {29000, 170}};
  for (const auto& [n, root] : cases) EXPECT_EQ(RingSqrt(n), root) << n;
}

TEST_F(RingsTest, RingsAlongTheCentreLineAndAtTheCentre) {
  DrawRings();
  // Inclusive distances from the centre, which lies between columns 319 and 320 and rows 199 and
  // 200. The last band is cut off by the screen edge.
  const std::pair<int, int> drawn[] = {{0, 22},    {45, 67},   {90, 111},  {135, 156},
                                       {179, 201}, {224, 245}, {269, 290}, {314, 319}};
  std::vector<bool> expected(320, false);
  for (const auto& [from, to] : drawn) {
    for (int i = from; i <= to; ++i) expected[i] = true;
  }
  for (int i = 0; i < 320; ++i) {
    const std::uint8_t colour = expected[i] ? 8 : 0;
    // All four mirror points of (i, 0).
    EXPECT_EQ(VirtualPixel(319 - i, 199), colour) << i;
    EXPECT_EQ(VirtualPixel(320 + i, 199), colour) << i;
    EXPECT_EQ(VirtualPixel(319 - i, 200), colour) << i;
    EXPECT_EQ(VirtualPixel(320 + i, 200), colour) << i;
  }
  for (const auto& [i, j] : {std::pair{1, 1}, std::pair{0, 2}, std::pair{2, 0}}) {
    EXPECT_EQ(VirtualPixel(320 + i, 200 + j), 8);
  }
}

TEST_F(RingsTest, WindowPositionsOfTheFirstFramesAndTheirPeriod) {
  BuildOrbitSine();
  const RingWindow first = RingWindowAt(0);
  EXPECT_EQ(first.x1, 8);
  EXPECT_EQ(first.y1, 34);
  EXPECT_EQ(first.x2, 8);
  EXPECT_EQ(first.y2, 36);
  // One step of x is a byte, or four pixels, and one step of y is two rows: (100 + 2 * 34) * 160 +
  // 40 + 8 = 26928.
  EXPECT_EQ(RingStartAddress(first.x1, first.y1), 26928);
  EXPECT_EQ(RingStartAddress(first.x2, first.y2), 27568);
  EXPECT_EQ(RingStartAddress(0, 0), 100 * 160 + 40);
  // Every phase keeps the window inside the virtual screen and the two positions close.
  for (int p = 0; p < 8192; p += 128) {
    const RingWindow w = RingWindowAt(static_cast<std::uint16_t>(p));
    // At the limits the left edge is 4 * 30 + 160 = 280 and the top edge 2 * 36 + 100 = 172, so
    // the window ends at column 599 and row 371.
    for (const int x : {w.x1, w.x2}) EXPECT_TRUE(x >= -20 && x <= 30) << p;
    for (const int y : {w.y1, w.y2}) EXPECT_TRUE(y >= -20 && y <= 36) << p;
    EXPECT_LE(std::abs(w.x2 - w.x1), 2);
    EXPECT_LE(std::abs(w.y2 - w.y1), 2);
  }
}

TEST_F(RingsTest, SceneShowsTwoWindowsPerFrameOnA160ByteLineAndRestoresTheMode) {
  StartRecorder recorder(machine);
  machine.SetFrameSink(&recorder);
  BuildOrbitSine();
  std::vector<std::uint16_t> expected;  // one start address per retrace
  std::uint16_t p = 0;
  for (int frame = 0; frame < 500; ++frame) {
    const RingWindow w = RingWindowAt(p);
    expected.push_back(RingStartAddress(w.x1, w.y1));
    expected.push_back(RingStartAddress(w.x2, w.y2));
    // Steps of 128 through 8192 phases repeat after 64 frames, which is 128 addresses.
    p = static_cast<std::uint16_t>((p + 128) & 8191);
  }
  EXPECT_EQ(expected[128], expected[0]);  // frame 65 repeats frame 1

  RingsScene();

  // Find the first frame shown from a ring window; from there every frame follows the
  // addresses written on successive retraces. An address written after retrace n is latched at
  // retrace n + 1, so frames from the first 998 complete before the mode is reset.
  std::size_t first = 0;
  while (first < recorder.starts.size() && recorder.starts[first] == 0) ++first;
  // A start of 0 cannot be a ring window, as the lowest address in the tested range is 60 * 160 +
  // 20 = 9620.
  ASSERT_EQ(recorder.starts.size() - first, 998u);
  for (std::size_t i = 0; i < 998; ++i) {
    ASSERT_EQ(recorder.starts[first + i], expected[i]) << "frame " << first + i;
  }
  EXPECT_EQ(machine.CrtcRegs().Offset(), 40);
  EXPECT_EQ(machine.DisplayedStart(), 0);
  ExpectPlanesClear(machine, 65536);
}

TEST_F(RingsTest, FramePixelsComeFromTheWindowOfThe640By400Screen) {
  StartRecorder recorder(machine);
  machine.SetFrameSink(&recorder);
  // The line length must match the 160-byte rows that DrawRings writes, or the picture would
  // shear.
  SetCrtcOffset(80);
  SetColorInRetrace(8, 21, 21, 21);
  DrawRings();
  BuildOrbitSine();
  const RingWindow w = RingWindowAt(5 * 128);
  SetCrtcStart(RingStartAddress(w.x1, w.y1));
  WaitRetrace();
  // The first wait puts the new start address into effect and the second completes the frame that
  // shows it, so the frame to keep is chosen between them.
  recorder.keep_frame = recorder.starts.size() + 1;
  WaitRetrace();
  ASSERT_EQ(recorder.starts.back(), RingStartAddress(w.x1, w.y1));
  const std::uint32_t grey = (pc::Expand6To8(21) * 0x010101u);
  const int corner_x = 4 * w.x1 + 160, corner_y = 2 * w.y1 + 100;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      const std::uint32_t want = VirtualPixel(corner_x + x, corner_y + y) == 8 ? grey : 0;
      ASSERT_EQ(recorder.kept.pixels[static_cast<std::size_t>(2 * y) * 320 + x], want)
          << x << "," << y;
      // Each of the 200 rows fills two lines of the 400-line frame, so both must match.
      ASSERT_EQ(recorder.kept.pixels[static_cast<std::size_t>(2 * y + 1) * 320 + x], want);
    }
  }
}
