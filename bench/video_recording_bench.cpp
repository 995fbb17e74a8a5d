// Recording with --video, each preset, as a multiple of real time: the first 60 seconds of the
// demo with sound, through the whole path a user takes (the probe, the picture streamed to
// ffmpeg, the sound joined at the end). ffmpeg's encoders use every core: on a loaded machine
// the figure falls with the cores it gets.
//
//   ./build/release/bench/video_recording_bench --benchmark_filter=Share
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "host/host_main.h"
#include "music/music_player.h"
#include "shell/program_entry.h"

namespace {

void Record(benchmark::State& state, const char* preset, const char* extension) {
  const std::string seconds = std::to_string(state.range(0));
  const std::string video = (std::filesystem::temp_directory_path() /
                             ("quorbel_bench_" + std::to_string(getpid()) + extension))
                                .string();
  const char* const argv[] = {"quorbel",       "--sound",        "yes",        "--video",
                              video.c_str(),   "--video-preset", preset,       "--duration",
                              seconds.c_str(), "--time-of-day",  "12:00:00.00"};
  // The program finds its archive in the current directory.
  const std::string archive = QUORBEL_ARCHIVE_PATH;
  if (chdir(archive.substr(0, archive.rfind('/')).c_str()) != 0) state.SkipWithError("no archive");
  for (auto _ : state) {
    MusicPlayer = MusicPlayerState{};
    if (host::RunHost(11, argv, RunQuorbel) != 0) state.SkipWithError("the recording failed");
  }
  std::filesystem::remove(video);
  state.counters["times_real_time"] = benchmark::Counter(
      static_cast<double>(state.range(0)) * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate);
}

void BM_ShareVideo(benchmark::State& state) { Record(state, "share", ".mp4"); }
void BM_ArchiveVideo(benchmark::State& state) { Record(state, "archive", ".mkv"); }

BENCHMARK(BM_ShareVideo)->Arg(60)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_ArchiveVideo)->Arg(60)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

}  // namespace
