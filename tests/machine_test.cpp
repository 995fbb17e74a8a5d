#include <gtest/gtest.h>

#include "pc/machine.h"

TEST(Machine, Boots) {
  pc::Machine machine;
  EXPECT_EQ(machine.Mode(), pc::VideoMode::kText3);
}
