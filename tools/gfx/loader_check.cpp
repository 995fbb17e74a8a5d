#include "loader_check.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "pc/machine.h"
#include "pc/ports.h"
#include "vga/display.h"
#include "vga/load_gif.h"

namespace gfx {
namespace {

namespace fs = std::filesystem;

// A directory of its own, current while it lives: the demo looks for its data files in the
// current directory first.
class CurrentScratchDirectory {
 public:
  CurrentScratchDirectory() : previous_(fs::current_path()) {
    std::string pattern = (fs::temp_directory_path() / "quorbel-gfx-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return;
    path_ = pattern;
    fs::current_path(path_);
  }
  ~CurrentScratchDirectory() {
    std::error_code ignored;
    fs::current_path(previous_, ignored);
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  CurrentScratchDirectory(const CurrentScratchDirectory&) = delete;
  CurrentScratchDirectory& operator=(const CurrentScratchDirectory&) = delete;
  bool ok() const { return !path_.empty(); }

 private:
  fs::path previous_;
  fs::path path_;
};

// What differs between the picture and what the loader left in page 0 and the DAC.
std::string Difference(const pc::Machine& machine, const Picture& picture) {
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const int k = y * picture.width + x;
      const int loaded = machine.Memory().Plane(k % 4, static_cast<std::uint16_t>(k / 4));
      if (loaded != picture.At(x, y)) {
        return "the loader puts colour " + std::to_string(loaded) + " at (" + std::to_string(x) +
               ", " + std::to_string(y) + "), where the picture has " +
               std::to_string(picture.At(x, y));
      }
    }
  }
  for (std::size_t i = 0; i < picture.table.size(); ++i) {
    const pc::DacEntry& e = machine.DacState().Entries()[i];
    const Rgb& want = picture.table[i];
    if (Rgb{e[0], e[1], e[2]} != want) {
      return "the loader sets DAC entry " + std::to_string(i) + " to (" + std::to_string(e[0]) +
             ", " + std::to_string(e[1]) + ", " + std::to_string(e[2]) + "), not (" +
             std::to_string(want.r) + ", " + std::to_string(want.g) + ", " +
             std::to_string(want.b) + ")";
    }
  }
  return {};
}

}  // namespace

std::vector<std::string> CheckWithLoader(const Bytes& archive,
                                         const std::vector<ArchiveSlot>& slots) {
  CurrentScratchDirectory scratch;
  if (!scratch.ok()) return {"cannot make a directory to check the archive in"};
  std::ofstream(std::string(GraphicsArchive), std::ios::binary)
      .write(reinterpret_cast<const char*>(archive.data()),
             static_cast<std::streamsize>(archive.size()));

  std::vector<std::string> problems;
  pc::Machine machine;
  pc::AttachMachine(&machine);
  InitDisplayLibrary();
  InitUnchainedMode();
  for (const ArchiveSlot& slot : slots) {
    const std::string where = slot.picture->name + " at " + std::to_string(slot.offset) + ": ";
    try {
      LoadGif(GraphicsArchive, slot.offset, 0);
    } catch (const pc::DemoFailure& failure) {
      problems.push_back(where + failure.what());
      InitUnchainedMode();  // a failure leaves the machine in text mode
      continue;
    }
    const std::string difference = Difference(machine, *slot.picture);
    if (!difference.empty()) problems.push_back(where + difference);
  }
  pc::AttachMachine(nullptr);
  return problems;
}

}  // namespace gfx
