// A frame dump's cost per frame: WritePng on frames from a whole run of the demo (one in
// sixty, every scene), against a plain libpng RGB writer at libpng's default settings on the
// same frames. Each iteration writes one frame; the time per iteration is the time per frame.
#include <benchmark/benchmark.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "demo_run.h"
#include "host/png_writer.h"

namespace {

class KeepEverySixtieth : public pc::FrameSink {
 public:
  void SubmitFrame(const pc::Frame& frame) override {
    if (frame.number % 60 == 0) frames.push_back(frame);
  }
  bool WantsPixels(std::uint64_t number) const override { return number % 60 == 0; }
  std::vector<pc::Frame> frames;
};

const std::vector<pc::Frame>& DemoFrames() {
  static const std::vector<pc::Frame> frames = [] {
    KeepEverySixtieth sink;
    bench::RunDemo(sink);
    return sink.frames;
  }();
  return frames;
}

std::string OutputPath() {
  return (std::filesystem::temp_directory_path() / "quorbel-png-bench.png").string();
}

void WritePngFrames(benchmark::State& state) {
  const std::vector<pc::Frame>& frames = DemoFrames();
  const std::string path = OutputPath();
  std::size_t next = 0, bytes = 0;
  for (auto _ : state) {
    if (!host::WritePng(path, frames[next])) state.SkipWithError("cannot write");
    bytes += std::filesystem::file_size(path);
    next = (next + 1) % frames.size();
  }
  state.counters["bytes_per_frame"] =
      static_cast<double>(bytes) / static_cast<double>(state.iterations());
  std::filesystem::remove(path);
}
BENCHMARK(WritePngFrames)->Unit(benchmark::kMillisecond);

// The peer: 8-bit RGB through libpng with its own filter and compression choices.
void PlainLibpngRgb(benchmark::State& state) {
  const std::vector<pc::Frame>& frames = DemoFrames();
  const std::string path = OutputPath();
  std::vector<png_byte> row;
  std::size_t next = 0, bytes = 0;
  for (auto _ : state) {
    const pc::Frame& frame = frames[next];
    std::FILE* file = std::fopen(path.c_str(), "wb");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(frame.width),
                 static_cast<png_uint_32>(frame.height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    row.resize(static_cast<std::size_t>(frame.width) * 3);
    for (int y = 0; y < frame.height; ++y) {
      const std::uint32_t* src = &frame.pixels[static_cast<std::size_t>(y) * frame.width];
      for (int x = 0; x < frame.width; ++x) {
        row[3 * x] = static_cast<png_byte>(src[x] >> 16);
        row[3 * x + 1] = static_cast<png_byte>(src[x] >> 8);
        row[3 * x + 2] = static_cast<png_byte>(src[x]);
      }
      png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    bytes += std::filesystem::file_size(path);
    next = (next + 1) % frames.size();
  }
  state.counters["bytes_per_frame"] =
      static_cast<double>(bytes) / static_cast<double>(state.iterations());
  std::filesystem::remove(path);
}
BENCHMARK(PlainLibpngRgb)->Unit(benchmark::kMillisecond);

}  // namespace
