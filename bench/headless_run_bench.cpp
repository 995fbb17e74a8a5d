// The whole demo run headless, answering N: frames per wall-clock second, and how many times
// faster than the real machine's 70.086 frames per second that is, without and with scan-out.
#include <benchmark/benchmark.h>

#include <string>

#include "pc/beam.h"
#include "pc/data_file.h"
#include "pc/machine.h"
#include "pc/ports.h"
#include "shell/program_entry.h"

namespace {

class CountingSink : public pc::FrameSink {
 public:
  explicit CountingSink(bool wants_pixels) : wants_pixels_(wants_pixels) {}
  void SubmitFrame(const pc::Frame&) override { ++frames; }
  bool WantsPixels(std::uint64_t) const override { return wants_pixels_; }
  long frames = 0;

 private:
  bool wants_pixels_;
};

class AnswerNo : public pc::KeySource {
 public:
  bool PollKey(pc::KeyStroke& key) override {
    if (given_) return false;
    given_ = true;
    key = {'n', 0x31};
    return true;
  }
  bool MoreKeysPossible() const override { return !given_; }

 private:
  bool given_ = false;
};

void BM_HeadlessRun(benchmark::State& state) {
  const std::string archive = QUORBEL_ARCHIVE_PATH;
  pc::SetExecutableDirectory(archive.substr(0, archive.rfind('/')));
  long frames = 0;
  for (auto _ : state) {
    pc::Machine machine;
    CountingSink sink(state.range(0) != 0);
    AnswerNo keys;
    machine.SetFrameSink(&sink);
    machine.SetKeySource(&keys);
    pc::AttachMachine(&machine);
    benchmark::DoNotOptimize(RunQuorbel());
    pc::AttachMachine(nullptr);
    frames += sink.frames;
  }
  state.counters["frames_per_second"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  state.counters["times_real_time"] = benchmark::Counter(
      static_cast<double>(frames) / pc::kFramesPerSecond, benchmark::Counter::kIsRate);
}
// pixels:0 is a plain headless run (nothing looks at the frames); pixels:1 scans every frame,
// as a frame dump or a recording does.
BENCHMARK(BM_HeadlessRun)
    ->ArgName("pixels")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace
