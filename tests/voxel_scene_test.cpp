#include "scenes/voxel_scene.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <map>
#include <string>

#include "support/gif_stream.h"
#include "support/machine_fixture.h"
#include "support/scripted_keys.h"
#include "support/temp_dir.h"
#include "vga/archive_layout.h"

namespace {

class VoxelSceneTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    InitUnchainedMode();
  }
  void SetHeight(int u, int v, std::uint8_t h) {
    machine.Memory().SetPlane(u % 4, static_cast<std::uint16_t>(32000 + 80 * v + u / 4), h);
  }
  void FillHeights(std::uint8_t h) {
    for (int v = 0; v < 200; ++v) {
      for (int u = 0; u < 320; ++u) SetHeight(u, v, h);
    }
  }
  // Byte-column k of row y in page 1, after checking that its four pixels agree.
  std::uint8_t Byte(int k, int y) {
    const std::uint8_t first = PagePixel(1, 4 * k, y);
    for (int p = 1; p < 4; ++p) EXPECT_EQ(PagePixel(1, 4 * k + p, y), first) << k << "," << y;
    return first;
  }
  void Render(VoxelCamera camera) {
    ActivePage = 1;
    ClearActivePage();
    RenderVoxelFrame(camera);
  }
};

TEST_F(VoxelSceneTest, FlatLandIsOneByteAtEveryBaseRow) {
  FillHeights(192);
  Render({10, -15});
  for (int y = 0; y < 200; ++y) {
    for (int k = 0; k < 80; ++k) {
      ASSERT_EQ(Byte(k, y), (y >= 50 && y <= 177) ? 192 : 0) << k << "," << y;
    }
  }
}

TEST_F(VoxelSceneTest, RunsRiseFromTheirBaseRowWithTheRamp) {
  FillHeights(192);
  // Row 177 with x = 10 samples picture row 162: byte-column 0 column 5, byte-column 79
  // column 44. Row 50 samples row 35, byte-column k column 10 + k.
  SetHeight(5, 162, 255);
  SetHeight(44, 162, 200);
  SetHeight(13, 35, 210);
  Render({10, -15});
  for (int t = 0; t < 64; ++t) EXPECT_EQ(Byte(0, 177 - t), 192 + t);
  EXPECT_EQ(Byte(0, 113), 192);  // the far row's own run, not covered
  for (int t = 0; t <= 8; ++t) EXPECT_EQ(Byte(79, 177 - t), 192 + t);
  EXPECT_EQ(Byte(79, 168), 192);
  for (int t = 0; t <= 18; ++t) EXPECT_EQ(Byte(3, 50 - t), 192 + t);
  EXPECT_EQ(Byte(3, 31), 0);
  EXPECT_EQ(Byte(2, 49), 0);
}

TEST_F(VoxelSceneTest, RunsStopAtRowZeroAndLowValuesDrawNothing) {
  FillHeights(192);
  SetHeight(10, 35, 255);  // row 50, byte-column 0: 64 bytes would reach row -13
  SetHeight(10, 36,
            100);  // row 51, byte-column 1 (column 1408 / 129 = 10): below the valid heights
  Render({10, -15});
  for (int y = 0; y <= 50; ++y) EXPECT_EQ(Byte(0, y), 192 + 50 - y);
  EXPECT_EQ(Byte(1, 51), 0);
  // Nothing spilled into the bottom of page 0 above page 1.
  for (int offset = 0; offset < 16000; ++offset) {
    ASSERT_EQ(machine.Memory().Plane(0, static_cast<std::uint16_t>(offset)), 0);
  }
}

// A height picture for the whole flight: rolling ramps, every value 192..255.
giftest::Image HeightPicture() {
  giftest::Image image;
  image.global = giftest::RampTable(5);
  image.global[0] = image.global[1] = image.global[2] = 0;  // the sky and the empty screen
  for (int v = 0; v < 200; ++v) {
    for (int u = 0; u < 320; ++u) {
      image.pixels.push_back(static_cast<std::uint8_t>(192 + (u * 3 + v * 5 + (u * v) / 64) % 64));
    }
  }
  return image;
}

class KeepFrames : public pc::FrameSink {
 public:
  void SubmitFrame(const pc::Frame& frame) override { frames.push_back(frame.pixels); }
  std::vector<std::vector<std::uint32_t>> frames;
};

TEST_F(VoxelSceneTest, FlightFollowsItsCameraPathAndHoldsTheLastFrame) {
  TempDir temp;
  const std::string directory = temp.path().string();
  const giftest::Bytes gif = giftest::EncodeWithGiflib(HeightPicture());
  giftest::Bytes archive(kHeightPicture, 0);
  archive.insert(archive.end(), gif.begin(), gif.end());
  giftest::WriteFile(directory + "/quorbel.gfx", archive);
  char previous[4096];
  ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
  ASSERT_EQ(chdir(directory.c_str()), 0);

  KeepFrames kept;
  ScriptedKeys keys{{'a', 0x1E}, {'b', 0x30}};
  machine.SetFrameSink(&kept);
  machine.SetKeySource(&keys);
  WaitRetrace();
  const std::size_t before = kept.frames.size();
  const pc::Dots start = machine.Now();
  VoxelScene();
  const pc::Dots took = machine.Now() - start;
  EXPECT_EQ(chdir(previous), 0);

  // 567 frames and a second's hold.
  EXPECT_GE(took, 567 * pc::kFrameDots + 1000 * pc::kDotsPerMs);
  EXPECT_LT(took, 568 * pc::kFrameDots + 1000 * pc::kDotsPerMs);
  EXPECT_EQ(ActivePage, 1);
  EXPECT_EQ(machine.CrtcRegs().StartAddress(), 16000);
  EXPECT_EQ(machine.Seq().MapMask(), 0x0F);
  // Of the two keys typed during the flight one is taken at the end.
  EXPECT_EQ(machine.ReadKey(), 'b');

  // Frame n of the flight is the n-th frame scanned out after the scene began (its page is latched
  // at the retrace that ends its wait).
  auto shown = [&](int n) { return kept.frames.at(before + static_cast<std::size_t>(n)); };
  const std::map<int, VoxelCamera> path = {
      {1, {10, -15}},    {2, {10, -8}},   {171, {179, -50}}, {172, {180, -50}}, {202, {180, -21}},
      {233, {180, -49}}, {294, {180, 9}}, {295, {180, 10}},  {296, {180, -5}},  {445, {31, -43}},
      {446, {30, -43}},  {507, {30, 17}}, {508, {30, 17}},   {567, {30, -42}}};
  machine.SetFrameSink(&sink);
  for (const auto& [n, camera] : path) {
    SCOPED_TRACE("frame " + std::to_string(n));
    Render(camera);
    ShowPage(1);
    WaitRetrace();
    WaitRetrace();
    ASSERT_TRUE(shown(n) == sink.last.pixels);
    if (n != 508) {
      ASSERT_FALSE(shown(n) == shown(n == 1 ? 2 : n - 1));
    }
  }
  EXPECT_TRUE(shown(508) == shown(507));  // phase 7 starts where phase 6 ended
  // The last frame stays until the scene ends; rows 178..199 are never drawn.
  for (std::size_t f = before + 567; f < kept.frames.size(); ++f) {
    ASSERT_TRUE(kept.frames[f] == shown(567)) << f;
  }
  for (int n = 1; n <= 567; n += 7) {
    const auto& frame = shown(n);
    for (std::size_t p = 178 * 2 * 320; p < frame.size(); ++p) {
      ASSERT_EQ(frame[p], 0u) << "frame " << n;
    }
  }
}

}  // namespace
