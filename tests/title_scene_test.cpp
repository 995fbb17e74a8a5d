#include "scenes/title_scene.h"

#include <vector>

#include "support/machine_fixture.h"

namespace {

std::vector<int> MorphPath(int from, int to) {
  std::vector<int> path{from};
  while (path.back() != to && path.size() < 40) {
    path.push_back(
        MorphStep(static_cast<std::uint8_t>(path.back()), static_cast<std::uint8_t>(to)));
  }
  return path;
}

}  // namespace

TEST(TitleMorph, StepsAsSignedBytes) {
  // 200 is -56: toward 10 it rises past 255 and through 0.
  EXPECT_EQ(MorphPath(200, 10),
            (std::vector<int>{200, 209, 217, 224, 230, 235, 239, 243, 246, 249, 252,
                              254, 0,   2,   4,   5,   6,   7,   8,   9,   10}));
  const std::vector<int> down = MorphPath(200, 150);
  EXPECT_EQ((std::vector<int>(down.begin(), down.begin() + 4)),
            (std::vector<int>{200, 193, 187, 182}));
  EXPECT_EQ(down.back(), 150);
  // From 100 toward 200 it counts down through 0.
  EXPECT_EQ(MorphPath(100, 200)[1], 100 - (156 / 8 + 1));
}

TEST(TitleMorph, EveryPairArrivesWithin30StepsWithoutOvershoot) {
  for (int from = 0; from < 256; ++from) {
    for (int to = 0; to < 256; ++to) {
      const std::vector<int> path = MorphPath(from, to);
      ASSERT_EQ(path.back(), to) << from << " -> " << to;
      ASSERT_LE(path.size(), 31u) << from << " -> " << to;
      for (const int v : path) {
        const int s = static_cast<std::int8_t>(v), a = static_cast<std::int8_t>(from),
                  b = static_cast<std::int8_t>(to);
        ASSERT_TRUE((s >= a && s <= b) || (s <= a && s >= b)) << from << " -> " << to;
      }
    }
  }
}

class TitleMorphPage : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    InitUnchainedMode();
    for (int plane = 0; plane < 4; ++plane) {
      for (int i = 0; i < 16000; ++i) {
        machine.Memory().SetPlane(plane, static_cast<std::uint16_t>(16000 + i),
                                  static_cast<std::uint8_t>(i * 7 + plane));
        machine.Memory().SetPlane(plane, static_cast<std::uint16_t>(48000 + i),
                                  static_cast<std::uint8_t>(i * 13 + plane * 101));
      }
    }
  }
};

TEST_F(TitleMorphPage, PageOneBecomesPageThreeInThirtySixFrames) {
  machine.Keyboard().Push({'x', 0x2D});
  machine.Keyboard().Push({'y', 0x15});
  ActivePage = 5;  // anything but 0 means page 1
  const int before = sink.frames;
  TitleMorph();
  EXPECT_NEAR(sink.frames - before, 36, 1);
  for (int plane = 0; plane < 4; ++plane) {
    for (int i = 0; i < 16000; ++i) {
      ASSERT_EQ(machine.Memory().Plane(plane, static_cast<std::uint16_t>(16000 + i)),
                machine.Memory().Plane(plane, static_cast<std::uint16_t>(48000 + i)));
      ASSERT_EQ(machine.Memory().Plane(plane, static_cast<std::uint16_t>(i)),
                0);  // page 0 untouched
    }
  }
  EXPECT_EQ(machine.Gc().regs[4], 3);
  EXPECT_EQ(machine.Seq().regs[2], 0x08);
  EXPECT_EQ(machine.ReadKey(), 'y');  // one key swallowed
}
