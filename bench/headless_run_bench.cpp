// The whole demo run headless, answering N: frames per wall-clock second, and how many times
// faster than the real machine's 70.086 frames per second that is.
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
  void SubmitFrame(const pc::Frame&) override { ++frames; }
  long frames = 0;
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
    CountingSink sink;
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
BENCHMARK(BM_HeadlessRun)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
