#pragma once
// Checks on the machine's video memory shared by the scene suites.
#include <gtest/gtest.h>

#include <cstdint>

#include "pc/machine.h"

// Offsets 0 to end - 1 of all four planes hold colour 0; names the first that does not.
inline void ExpectPlanesClear(const pc::Machine& machine, std::uint32_t end) {
  for (int plane = 0; plane < 4; ++plane) {
    for (std::uint32_t offset = 0; offset < end; ++offset) {
      const std::uint8_t value = machine.Memory().Plane(plane, static_cast<std::uint16_t>(offset));
      if (value != 0) {
        ADD_FAILURE() << "plane " << plane << " offset " << offset << " holds " << int{value};
        return;
      }
    }
  }
}

// All four pages of all four planes hold colour 0.
inline void ExpectPagesClear(const pc::Machine& machine) { ExpectPlanesClear(machine, 64000); }
