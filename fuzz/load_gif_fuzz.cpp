// libFuzzer target for the picture loader: each input is an archive holding one image at offset
// 0. Every input must either load or end the run with DemoFailure, never touch memory outside a
// buffer (the build adds AddressSanitizer and UndefinedBehaviorSanitizer).
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "pc/data_file.h"
#include "pc/machine.h"
#include "pc/ports.h"
#include "vga/display.h"
#include "vga/load_gif.h"

namespace {

constexpr const char* kName = "fuzz.gfx";  // names are cut to 14 characters

const std::string& Directory() {
  static const std::string directory = [] {
    char pattern[] = "/tmp/loadgif_fuzz_XXXXXX";
    return std::string(mkdtemp(pattern) ? pattern : "/tmp");
  }();
  return directory;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static pc::Machine machine;
  static const bool ready = [] {
    pc::AttachMachine(&machine);
    pc::SetExecutableDirectory(Directory());
    InitDisplayLibrary();
    return true;
  }();
  (void)ready;
  const std::string path = Directory() + "/" + kName;
  if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
    std::fwrite(data, 1, size, file);
    std::fclose(file);
  }
  // Back to the graphics mode after an input that ended in text mode.
  if (machine.Mode() != pc::VideoMode::kGraphics13) InitUnchainedMode();
  try {
    LoadGif(kName, 0, 0);
  } catch (const pc::DemoFailure&) {
  }
  return 0;
}
