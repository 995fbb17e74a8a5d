// Starting at a scene: the real program runs through the scenes before it without output, and
// output begins with the frame and the sample a full run has there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "host/demo_thread.h"
#include "host/scene_list.h"
#include "host/scene_start.h"
#include "host/wav_recorder.h"
#include "pc/data_file.h"
#include "pc/ports.h"
#include "shell/program_entry.h"
#include "shell/scene_sequence.h"
#include "support/run_record.h"
#include "support/scripted_keys.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

struct RunResult {
  std::vector<std::uint64_t> first_frames;  // of each scene that began
  pc::Dots end = 0;
};

// Keeps the numbers (and with `hash` the hashes) of the frames it is given; halts the run after
// `limit` frames.
class RecordingSink : public pc::FrameSink {
 public:
  explicit RecordingSink(std::size_t limit, bool hash = true) : limit_(limit), hash_(hash) {}
  void SubmitFrame(const pc::Frame& frame) override {
    numbers.push_back(frame.number);
    if (hash_) hashes[frame.number] = runrecord::FrameHash(frame);
    if (numbers.size() == limit_) pc::TheMachine().RequestHalt();
  }
  std::vector<std::uint64_t> numbers;
  std::map<std::uint64_t, std::uint64_t> hashes;

 private:
  std::size_t limit_;
  bool hash_;
};

// One run of the real program, answered `answer` at the recorded run's time of day, its frames
// through a gate that opens at `start` and then to `sink`.
void RunFrom(std::optional<std::size_t> start, pc::FrameSink& sink, RunResult& run,
             std::uint8_t answer = 'y', bool start_up_passes = false) {
  const std::string archive = QUORBEL_ARCHIVE_PATH;
  pc::SetExecutableDirectory(archive.substr(0, archive.rfind('/')));
  pc::Machine machine;
  machine.SetTimeOfDayBase(12 * 360000);
  ScriptedKeys keys{{answer, static_cast<std::uint8_t>(answer == 'y' ? 0x15 : 0x31)}};
  machine.SetKeySource(&keys);
  host::SceneGate gate(&sink, start, start_up_passes);
  machine.SetFrameSink(&gate);
  pc::AttachMachine(&machine);
  SetSceneStartListener([&](std::size_t scene) {
    gate.SceneBegins(scene);
    if (scene < SceneSequence.size())
      run.first_frames.push_back(host::FirstFrameAfter(machine.Now()));
  });
  host::DemoThread(RunQuorbel, nullptr).Join();
  run.end = machine.Now();
  SetSceneStartListener(nullptr);
  pc::AttachMachine(nullptr);
  pc::SetExecutableDirectory("");
}

RunResult RunFrom(std::optional<std::size_t> start, pc::FrameSink& sink,
                  std::uint8_t answer = 'y') {
  RunResult run;
  RunFrom(start, sink, run, answer);
  return run;
}

// The whole run of each answer as tests/recorded_run.txt pins it.
const runrecord::Run& Recorded(const std::string& sound) {
  static const std::vector<runrecord::Run> runs = [] {
    std::ifstream in(QUORBEL_RECORDED_RUN);
    return runrecord::Parse(in).value_or(std::vector<runrecord::Run>{});
  }();
  for (const runrecord::Run& run : runs) {
    if (run.sound == sound) return run;
  }
  ADD_FAILURE() << "no run with sound " << sound << " in " << QUORBEL_RECORDED_RUN;
  static const runrecord::Run none;
  return none;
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

// Scenes that lean on what the ones before left (pages, palette, the line width, the random
// seed), and the last, with either answer.
TEST(SceneStart, EachSeekBeginsWithTheFramesTheRecordedRunHasThere) {
  const struct {
    std::uint8_t answer;
    std::size_t scene;
  } seeks[] = {{'n', 3}, {'y', 5}, {'y', 11}};
  for (const auto& seek : seeks) {
    const char* name = SceneSequence[seek.scene].name;
    SCOPED_TRACE(name);
    const runrecord::Run& record = Recorded(seek.answer == 'y' ? "yes" : "no");
    const runrecord::Part* part = nullptr;
    for (const runrecord::Part& p : record.parts) {
      if (p.name == name) part = &p;
    }
    ASSERT_NE(part, nullptr);
    RecordingSink seen(3);
    const RunResult run = RunFrom(seek.scene, seen, seek.answer);
    ASSERT_EQ(seen.numbers.size(), 3u);
    EXPECT_EQ(seen.numbers.front(), part->first);
    EXPECT_EQ(run.first_frames.back(), part->first);  // as --list-scenes shows it
    for (std::uint64_t n : seen.numbers) {
      ASSERT_LT(n, record.tags.size());
      EXPECT_EQ(runrecord::FrameTag(seen.hashes.at(n)), record.tags[n]) << "frame " << n;
    }
  }
}

// A window whose user has the sound question still to answer shows it: the start-up passes,
// then output goes on as a seek does, and the start scene's frames are still the record's.
TEST(SceneStart, TheStartUpCanPassBeforeTheSeek) {
  const runrecord::Run& record = Recorded("yes");
  std::map<std::string, const runrecord::Part*> parts;
  for (const runrecord::Part& part : record.parts) parts[part.name] = &part;
  const runrecord::Part& start_up = *parts.at("StartUp");
  const runrecord::Part& voxel = *parts.at("VoxelScene");
  ASSERT_GT(start_up.frames, 0u);
  RecordingSink seen(start_up.frames + 2);
  RunResult run;
  RunFrom(2, seen, run, 'y', true);
  std::vector<std::uint64_t> expected;
  for (std::uint64_t n = 0; n < start_up.frames; ++n) expected.push_back(start_up.first + n);
  expected.push_back(voxel.first);
  expected.push_back(voxel.first + 1);
  EXPECT_EQ(seen.numbers, expected);
  for (std::uint64_t n : seen.numbers) {
    EXPECT_EQ(runrecord::FrameTag(seen.hashes.at(n)), record.tags.at(n)) << "frame " << n;
  }
}

TEST(SceneStart, TheListGivesTheFirstFramesOfTheRecordedRun) {
  const std::string archive = QUORBEL_ARCHIVE_PATH;
  pc::SetExecutableDirectory(archive.substr(0, archive.rfind('/')));
  const std::optional<std::string> text = host::SceneListText(RunQuorbel);
  ASSERT_TRUE(text);
  std::istringstream list(*text);
  pc::SetExecutableDirectory("");
  std::string line;
  std::getline(list, line);  // the heading
  for (std::size_t scene = 0; scene < SceneSequence.size(); ++scene) {
    std::size_t number = 0;
    std::string name;
    std::uint64_t silent = 0, with_sound = 0;
    ASSERT_TRUE(list >> number >> name >> silent >> with_sound);
    EXPECT_EQ(number, scene + 1);
    EXPECT_EQ(name, SceneSequence[scene].name);
    for (const auto& [sound, first] : {std::pair{"no", silent}, std::pair{"yes", with_sound}}) {
      for (const runrecord::Part& part : Recorded(sound).parts) {
        if (part.name == name) {
          EXPECT_EQ(first, part.first) << name << " with sound " << sound;
        }
      }
    }
  }
}

TEST(SceneStart, AWavStartedAtASceneIsThatStretchOfTheFullOne) {
  TempDir temp;
  const fs::path& dir = temp.path();
  // Into the third scene the music has played for half a minute. Both runs halt at the same
  // frame, 40 into the scene.
  constexpr std::size_t kScene = 2, kFrames = 41;
  RecordingSink part_frames(kFrames, false);
  host::WavRecorder part_wav((dir / "part.wav").string(), &part_frames);
  ASSERT_TRUE(part_wav.Finish(RunFrom(kScene, part_wav).end));
  ASSERT_EQ(part_frames.numbers.size(), kFrames);

  RecordingSink whole_frames(part_frames.numbers.back() + 1, false);
  host::WavRecorder whole_wav((dir / "whole.wav").string(), &whole_frames);
  ASSERT_TRUE(whole_wav.Finish(RunFrom(std::nullopt, whole_wav).end));

  const std::vector<std::int16_t> whole = WavSamples(dir / "whole.wav");
  const std::vector<std::int16_t> part = WavSamples(dir / "part.wav");
  // The part begins at its first frame's start, on the virtual-time axis of the full run, whose
  // file begins where the music does.
  ASSERT_GT(part.size(), 20000u);
  ASSERT_LT(part.size(), whole.size());
  EXPECT_TRUE(
      std::equal(part.begin(), part.end(), whole.end() - static_cast<std::ptrdiff_t>(part.size())));
}
