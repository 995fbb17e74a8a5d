// The eleven archive pictures decoded by LoadGif (file to video memory and DAC) against
// giflib's decoder reading the same images from the same file; compare the two times.
#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include <array>
#include <cstdio>
#include <filesystem>

#include "pc/data_file.h"
#include "pc/machine.h"
#include "pc/ports.h"
#include "vga/archive_layout.h"
#include "vga/display.h"
#include "vga/load_gif.h"

namespace {

// The display calls and LoadGif take no machine argument and work on the attached one, so
// attaching comes first. The setup stays outside the timed loop.
void LoadGifArchive(benchmark::State& state) {
  pc::Machine machine;
  pc::AttachMachine(&machine);
  pc::SetExecutableDirectory(std::filesystem::path(QUORBEL_ARCHIVE_PATH).parent_path().string());
  InitDisplayLibrary();
  InitUnchainedMode();
  for (auto _ : state) {
    for (const std::uint32_t offset : ArchivePictureOffsets) {
      SelectAllPlanes();
      LoadGif(GraphicsArchive, offset, 0);
    }
  }
  benchmark::DoNotOptimize(machine.Memory().Plane(0, 0));
  // The attached pointer refers to a local, so it is cleared before the machine goes out of scope.
  pc::AttachMachine(nullptr);
}
BENCHMARK(LoadGifArchive)->Unit(benchmark::kMillisecond);

// Read callback for giflib: UserData is the FILE* given to DGifOpen, already positioned at the
// picture, and a short count tells giflib that the data ran out.
int ReadFromFile(GifFileType* gif, GifByteType* data, int n) {
  return static_cast<int>(
      std::fread(data, 1, static_cast<std::size_t>(n), static_cast<std::FILE*>(gif->UserData)));
}

void GiflibArchive(benchmark::State& state) {
  for (auto _ : state) {
    for (const std::uint32_t offset : ArchivePictureOffsets) {
      std::FILE* file = std::fopen(QUORBEL_ARCHIVE_PATH, "rb");
      std::fseek(file, static_cast<long>(offset), SEEK_SET);
      int error = 0;
      GifFileType* gif = DGifOpen(file, ReadFromFile, &error);
      DGifSlurp(gif);
      benchmark::DoNotOptimize(gif->SavedImages[0].RasterBits[0]);
      // A handle from DGifOpen does not own the stream behind its callback, so the file still
      // needs its own fclose.
      DGifCloseFile(gif, &error);
      std::fclose(file);
    }
  }
}
BENCHMARK(GiflibArchive)->Unit(benchmark::kMillisecond);

}  // namespace
