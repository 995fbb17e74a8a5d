// Starting at a scene: the real program runs through the scenes before it without output, and
// output begins with the frame and the sample a full run has there.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/demo_thread.h"
#include "host/scene_start.h"
#include "host/wav_recorder.h"
#include "pc/data_file.h"
#include "pc/ports.h"
#include "shell/program_entry.h"
#include "shell/scene_sequence.h"
#include "support/scripted_keys.h"

namespace fs = std::filesystem;

namespace {

std::uint64_t Fnv1a(const std::vector<std::uint32_t>& pixels) {
  std::uint64_t h = 1469598103934665603ull;
  for (std::uint32_t p : pixels) h = (h ^ p) * 1099511628211ull;
  return h;
}

struct RunResult {
  std::vector<std::uint64_t> first_frames;  // of each scene that began
  pc::Dots end = 0;
};

// Keeps the numbers and hashes of the frames it is given; halts the run after `limit` frames.
// With `only_scene_starts`, hashes only the first three frames of each scene.
class RecordingSink : public pc::FrameSink {
 public:
  explicit RecordingSink(std::size_t limit, const RunResult* only_scene_starts = nullptr)
      : limit_(limit), starts_(only_scene_starts) {}
  void SubmitFrame(const pc::Frame& frame) override {
    numbers.push_back(frame.number);
    if (starts_ == nullptr ||
        (!starts_->first_frames.empty() && frame.number - starts_->first_frames.back() < 3)) {
      hashes[frame.number] = Fnv1a(frame.pixels);
    }
    if (numbers.size() == limit_) pc::TheMachine().RequestHalt();
  }
  std::vector<std::uint64_t> numbers;
  std::map<std::uint64_t, std::uint64_t> hashes;

 private:
  std::size_t limit_;
  const RunResult* starts_;
};

// One run of the real program, answered 'y' at a fixed time of day, its frames through a gate
// that opens at `start` and then to `sink`.
void RunFrom(std::optional<std::size_t> start, pc::FrameSink& sink, RunResult& run) {
  const std::string archive = QUORBEL_ARCHIVE_PATH;
  pc::SetExecutableDirectory(archive.substr(0, archive.rfind('/')));
  pc::Machine machine;
  machine.SetTimeOfDayBase(12 * 360000);
  ScriptedKeys keys{{'y', 0x15}};
  machine.SetKeySource(&keys);
  host::SceneGate gate(&sink, start);
  machine.SetFrameSink(&gate);
  pc::AttachMachine(&machine);
  SetSceneStartListener([&](std::size_t scene) {
    gate.SceneBegins(scene, machine.Now());
    if (scene < SceneSequence.size())
      run.first_frames.push_back(host::FirstFrameFrom(machine.Now()));
  });
  host::DemoThread(RunQuorbel, nullptr).Join();
  run.end = machine.Now();
  SetSceneStartListener(nullptr);
  pc::AttachMachine(nullptr);
  pc::SetExecutableDirectory("");
}

RunResult RunFrom(std::optional<std::size_t> start, pc::FrameSink& sink) {
  RunResult run;
  RunFrom(start, sink, run);
  return run;
}

std::vector<std::int16_t> WavSamples(const fs::path& path) {
  std::vector<std::int16_t> samples(fs::file_size(path) / 2 - 22);
  std::FILE* file = std::fopen(path.c_str(), "rb");
  std::fseek(file, 44, SEEK_SET);
  EXPECT_EQ(std::fread(samples.data(), 2, samples.size(), file), samples.size());
  std::fclose(file);
  return samples;
}

}  // namespace

TEST(SceneStart, ScenesByNumberOrName) {
  const std::vector<std::pair<const char*, std::optional<std::size_t>>> cases = {
      {"1", 0},
      {"12", 11},
      {"LogoScene", 0},
      {"logoscene", 0},
      {"Voxel", 2},
      {"texturedCube", 10},
      {"credits", 11},
      {"0", std::nullopt},
      {"13", std::nullopt},
      {"", std::nullopt},
      {"Scene", std::nullopt},
      {"Logo Scene", std::nullopt},
      {"001", std::nullopt},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(host::FindScene(text), expected) << text;
}

// The scenes that lean on what the one before left (pages, palette, line width), and the last.
TEST(SceneStart, EachSeekBeginsWithTheFramesAFullRunHasThere) {
  RunResult whole;
  RecordingSink full(SIZE_MAX, &whole);
  RunFrom(std::nullopt, full, whole);
  ASSERT_EQ(whole.first_frames.size(), SceneSequence.size());
  for (std::size_t scene : {3u, 11u}) {
    SCOPED_TRACE(SceneSequence[scene].name);
    RecordingSink part(3);
    RunFrom(scene, part);
    ASSERT_EQ(part.numbers.size(), 3u);
    const std::uint64_t first = whole.first_frames[scene];
    EXPECT_EQ(part.numbers.front(), first);
    for (std::uint64_t n = first; n < first + 3; ++n) {
      EXPECT_EQ(part.hashes.at(n), full.hashes.at(n)) << "frame " << n;
    }
  }
}

TEST(SceneStart, AWavStartedAtASceneIsThatStretchOfTheFullOne) {
  const fs::path dir = fs::temp_directory_path() / ("quorbel-seek-" + std::to_string(getpid()));
  fs::create_directories(dir);
  // Into the third scene the music has played for half a minute. Both runs halt at the same
  // frame, 40 into the scene.
  constexpr std::size_t kScene = 2, kFrames = 41;
  RecordingSink part_frames(kFrames);
  host::WavRecorder part_wav((dir / "part.wav").string(), &part_frames);
  ASSERT_TRUE(part_wav.Finish(RunFrom(kScene, part_wav).end));
  ASSERT_EQ(part_frames.numbers.size(), kFrames);

  RecordingSink whole_frames(part_frames.numbers.back() + 1);
  host::WavRecorder whole_wav((dir / "whole.wav").string(), &whole_frames);
  ASSERT_TRUE(whole_wav.Finish(RunFrom(std::nullopt, whole_wav).end));

  const std::vector<std::int16_t> whole = WavSamples(dir / "whole.wav");
  const std::vector<std::int16_t> part = WavSamples(dir / "part.wav");
  fs::remove_all(dir);
  // The part begins at its first frame's start, on the virtual-time axis of the full run, whose
  // file begins where the music does.
  ASSERT_GT(part.size(), 20000u);
  ASSERT_LT(part.size(), whole.size());
  EXPECT_TRUE(
      std::equal(part.begin(), part.end(), whole.end() - static_cast<std::ptrdiff_t>(part.size())));
}
