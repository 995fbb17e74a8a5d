/*
 * Checks the generator's arithmetic: a call steps the 32-bit seed to seed * 134775813 + 1 and
 * returns its high word modulo the range.
 */
#include "vga/random.h"

#include "support/machine_fixture.h"

class RandomTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    RandomSeed = 0;
  }
};

TEST_F(RandomTest, UnseededSequenceStartsFromZero) {
  // Seeds after one, two, three steps from 0: 1, 134775814, ...
  EXPECT_EQ(Random(320), (1u >> 16) % 320);
  EXPECT_EQ(RandomSeed, 1u);
  EXPECT_EQ(Random(200), (134775814u >> 16) % 200);
  EXPECT_EQ(RandomSeed, 134775814u);
  // Unsigned arithmetic wraps modulo 2^32 here, just as the seed does.
  const std::uint32_t third = 134775814u * 134775813u + 1u;
  EXPECT_EQ(Random(300), (third >> 16) % 300);
}

TEST_F(RandomTest, ZeroRangeStillStepsTheState) {
  EXPECT_EQ(Random(0), 0);
  EXPECT_EQ(RandomSeed, 1u);
}

TEST_F(RandomTest, RandomizeReadsTheTimeOfDayAtVirtualTime) {
  // 13:45:07.89 at power-on, then 2.5 seconds of virtual time.
  machine.SetTimeOfDayBase(((13 * 60 + 45) * 60 + 7) * 100 + 89);
  machine.AdvanceBy(pc::kDotClockHz * 5 / 2);
  Randomize();
  // 07.89 + 2.5 = 10.39 seconds: second and hundredth form the high word, hour and minute the low
  // one.
  EXPECT_EQ(RandomSeed, (((10u << 8) | 39u) << 16) | ((13u << 8) | 45u));
}
