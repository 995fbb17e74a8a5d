// Seconds of music rendered per second of wall-clock time ("x_realtime"): the music device
// as the audio callback drives it, against a plain AdPlug loop over the same emulator.
#include <adplug/hsc.h>
#include <adplug/nemuopl.h>
#include <benchmark/benchmark.h>
#include <binstr.h>

#include <vector>

#include "music/hsc_layout.h"
#include "music/music_player.h"
#include "pc/fm_music_device.h"

namespace {

constexpr int kSeconds = 10;
constexpr std::size_t kBlock = 1024;  // the audio callback's block

void MusicDevice(benchmark::State& state) {
  for (auto _ : state) {
    pc::FmMusicDevice device;
    pc::MusicCommand play;
    play.kind = pc::MusicCommand::Kind::kPlay;
    play.module = TuneModule;
    play.module_bytes = HscModuleBytes(TuneModule);
    device.Post(play);
    std::vector<std::int16_t> out(kBlock);
    for (std::size_t done = 0; done < std::size_t{kSeconds} * pc::FmMusicDevice::kSampleRate;
         done += kBlock) {
      device.Render(out.data(), kBlock);
      benchmark::DoNotOptimize(out.data());
    }
  }
  state.counters["x_realtime"] = benchmark::Counter(
      double{kSeconds} * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(MusicDevice)->Unit(benchmark::kMillisecond);

// The peer: AdPlug's player and the emulator alone, one tick at a time.
void PlainAdplugLoop(benchmark::State& state) {
  struct Provider : CFileProvider {
    binistream* open(std::string) const override {
      return new binisstream(const_cast<std::uint8_t*>(TuneModule), sizeof(TuneModule));
    }
    void close(binistream* f) const override { delete f; }
  } provider;
  for (auto _ : state) {
    CNemuopl opl(pc::FmMusicDevice::kSampleRate);
    ChscPlayer player(&opl);
    player.load("tune.hsc", provider);
    std::vector<short> out(2 * 2731);
    const int ticks = static_cast<int>(kSeconds * 18.2065);
    for (int t = 0; t < ticks; ++t) {
      player.update();
      opl.update(out.data(), 2731);
      benchmark::DoNotOptimize(out.data());
    }
  }
  state.counters["x_realtime"] = benchmark::Counter(
      double{kSeconds} * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(PlainAdplugLoop)->Unit(benchmark::kMillisecond);

}  // namespace
