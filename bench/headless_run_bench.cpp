// The whole demo run headless, answering N: frames per wall-clock second, and how many times
// faster than the real machine's 70.086 frames per second that is, without and with scan-out.
#include <benchmark/benchmark.h>

#include "demo_run.h"
#include "pc/beam.h"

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

void BM_HeadlessRun(benchmark::State& state) {
  long frames = 0;
  for (auto _ : state) {
    CountingSink sink(state.range(0) != 0);
    benchmark::DoNotOptimize(bench::RunDemo(sink));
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
