#pragma once
// A machine in the unchained mode whose data files come from the archive the build made, so
// scenes can load their pictures by name as the program does.
#include <string>

#include "pc/data_file.h"
#include "support/machine_fixture.h"

class ArchiveTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    const std::string archive = QUORBEL_ARCHIVE_PATH;
    pc::SetExecutableDirectory(archive.substr(0, archive.rfind('/')));
    InitUnchainedMode();
  }
  void TearDown() override {
    pc::SetExecutableDirectory("");
    MachineTest::TearDown();
  }

  bool VideoMemoryIsZero(std::uint32_t end) const {
    for (int plane = 0; plane < 4; ++plane) {
      for (std::uint32_t offset = 0; offset < end; ++offset) {
        if (machine.Memory().Plane(plane, static_cast<std::uint16_t>(offset)) != 0) return false;
      }
    }
    return true;
  }

  Palette Dac() const {
    Palette pal{};
    for (std::size_t i = 0; i < 256; ++i) {
      const auto& e = machine.DacState().Entries()[i];
      pal[i] = {e[0], e[1], e[2]};
    }
    return pal;
  }
};
