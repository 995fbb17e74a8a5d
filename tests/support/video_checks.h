#pragma once
// Checks on the machine's video memory shared by the scene suites.
#include <gtest/gtest.h>

#include "pc/machine.h"

// All four pages of all four planes hold colour 0.
inline void ExpectPagesClear(const pc::Machine& machine) {
  for (int plane = 0; plane < 4; ++plane) {
    for (int offset = 0; offset < 64000; ++offset) {
      ASSERT_EQ(machine.Memory().Plane(plane, static_cast<std::uint16_t>(offset)), 0)
          << "plane " << plane << " offset " << offset;
    }
  }
}
