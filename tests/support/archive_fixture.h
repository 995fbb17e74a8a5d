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

  Palette Dac() const {
    Palette pal{};
    for (std::size_t i = 0; i < 256; ++i) {
      const auto& e = machine.DacState().Entries()[i];
      pal[i] = {e[0], e[1], e[2]};
    }
    return pal;
  }
};
