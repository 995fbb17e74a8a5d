// The whole demo, both answers, pinned by the record in tests/recorded_run.txt: every frame
// it shows and the WAV of what it plays. The two runs follow a run halted in the credits with
// the music playing, in the same process, so a program-wide variable that a new run does not
// restore shows up as a difference.
//
// QUORBEL_RECORD_RUN=1 rewrites the record instead of checking it (./setup.sh record).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "host/png_writer.h"
#include "host/wav_recorder.h"
#include "pc/data_file.h"
#include "pc/machine.h"
#include "pc/ports.h"
#include "shell/program_entry.h"
#include "shell/scene_sequence.h"
#include "support/run_record.h"
#include "support/scripted_keys.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

constexpr std::uint32_t kNoon = 12 * 60 * 60 * 100;  // --time-of-day 12:00:00.00
constexpr std::uint64_t kHaltInTheCredits = 11000;

// The part of the run that begins with scene `scene` as the scene listener tells it.
const char* PartName(std::size_t scene) {
  return scene < SceneSequence.size() ? SceneSequence[scene].name : "ShutDown";
}

// Hashes every frame into the part (start-up, scene, shutdown) that was running when it was
// completed, and keeps the first frame whose tag is not the one expected.
class RecordingSink : public pc::FrameSink {
 public:
  explicit RecordingSink(const runrecord::Run* expected) : expected_(expected) { Begin("StartUp"); }

  void SubmitFrame(const pc::Frame& frame) override {
    const std::uint64_t hash = runrecord::FrameHash(frame);
    const std::uint64_t number = run.tags.size();
    run.tags.push_back(runrecord::FrameTag(hash));
    runrecord::Part& part = run.parts.back();
    part.hash = runrecord::Combine(part.hash, hash);
    ++part.frames;
    if (expected_ != nullptr && !first_difference &&
        (number >= expected_->tags.size() || expected_->tags[number] != run.tags.back())) {
      first_difference = number;
      differing_frame = frame;
    }
  }
  void SceneBegins(std::size_t scene) { Begin(PartName(scene)); }

  runrecord::Run run;
  std::optional<std::uint64_t> first_difference;
  pc::Frame differing_frame;

 private:
  void Begin(const char* name) { run.parts.push_back({name, run.tags.size(), 0, 0}); }

  const runrecord::Run* expected_;
};

// Has the host halt the run after a number of frames, and notes the scene it was halted in.
class HaltingSink : public pc::FrameSink {
 public:
  HaltingSink(pc::Machine& machine, std::uint64_t frames) : machine_(machine), left_(frames) {}
  void SubmitFrame(const pc::Frame&) override {
    if (left_ > 0 && --left_ == 0) machine_.RequestHalt();
  }

  std::string scene;

 private:
  pc::Machine& machine_;
  std::uint64_t left_;
};

struct Recorded {
  runrecord::Run run;
  std::optional<std::uint64_t> first_difference;
  pc::Frame differing_frame;
};

// A machine of its own, attached, as a headless run with --sound `answer` and
// --time-of-day 12:00:00.00 sets it up.
class HeadlessMachine {
 public:
  explicit HeadlessMachine(const std::string& answer)
      : keys_{answer == "yes" ? pc::KeyStroke{'y', 0x15} : pc::KeyStroke{'n', 0x31}} {
    machine.SetTimeOfDayBase(kNoon);
    machine.SetKeySource(&keys_);
    pc::AttachMachine(&machine);
    const std::string archive = QUORBEL_ARCHIVE_PATH;
    pc::SetExecutableDirectory(archive.substr(0, archive.rfind('/')));
  }
  ~HeadlessMachine() {
    pc::SetExecutableDirectory("");
    pc::AttachMachine(nullptr);
  }
  HeadlessMachine(const HeadlessMachine&) = delete;
  HeadlessMachine& operator=(const HeadlessMachine&) = delete;

  pc::Machine machine;

 private:
  ScriptedKeys keys_;
};

// The whole demo with --sound `answer` --wav, checked frame by frame against `expected`.
Recorded RecordRun(const std::string& answer, const runrecord::Run* expected) {
  HeadlessMachine headless(answer);
  RecordingSink sink(expected);
  TempDir dir;
  const std::string wav_path = (dir.path() / "music.wav").string();
  {
    host::WavRecorder wav(wav_path, &sink);
    EXPECT_TRUE(wav.IsOpen());
    headless.machine.SetFrameSink(&wav);
    SetSceneStartListener([&sink](std::size_t scene) { sink.SceneBegins(scene); });
    EXPECT_EQ(RunQuorbel(), 0);
    SetSceneStartListener(nullptr);
    EXPECT_TRUE(wav.Finish(headless.machine.Now()));
    headless.machine.SetFrameSink(nullptr);
  }
  sink.run.sound = answer;
  sink.run.wav_hash = runrecord::FileHash(wav_path, sink.run.wav_bytes);
  return {sink.run, sink.first_difference, sink.differing_frame};
}

// The demo halted by the host after `frames` frames; returns the part it was halted in.
std::string HaltedRun(const std::string& answer, std::uint64_t frames) {
  HeadlessMachine headless(answer);
  HaltingSink sink(headless.machine, frames);
  headless.machine.SetFrameSink(&sink);
  SetSceneStartListener([&sink](std::size_t scene) { sink.scene = PartName(scene); });
  EXPECT_THROW(RunQuorbel(), pc::MachineHalt);
  SetSceneStartListener(nullptr);
  headless.machine.SetFrameSink(nullptr);
  return sink.scene;
}

std::string PartLine(const runrecord::Part& p) {
  return p.name + " frames " + std::to_string(p.first) + "+" + std::to_string(p.frames) + " hash " +
         runrecord::Hex(p.hash, 16);
}

// Names what moved: the first frame that differs (written as a PNG here, in the test's
// directory), the parts whose frames differ, and the WAV.
void ExpectSameRun(const runrecord::Run& expected, const Recorded& actual) {
  const runrecord::Run& run = actual.run;
  std::ostringstream moved;
  for (std::size_t i = 0; i < std::max(expected.parts.size(), run.parts.size()); ++i) {
    const std::string want = i < expected.parts.size() ? PartLine(expected.parts[i]) : "nothing";
    const std::string got = i < run.parts.size() ? PartLine(run.parts[i]) : "nothing";
    if (want != got) moved << "\n  expected " << want << "\n  got      " << got;
  }
  if (actual.first_difference) {
    const std::uint64_t n = *actual.first_difference;
    const runrecord::Part* part = run.PartOf(n);
    const std::string name = part != nullptr ? part->name : "?";
    const fs::path png =
        fs::absolute("recorded-run-sound-" + run.sound + "-frame-" + std::to_string(n) + ".png");
    host::WritePng(png.string(), actual.differing_frame);
    moved << "\n  first frame that differs: " << n << " (" << name << ", its frame "
          << (part != nullptr ? n - part->first : 0) << "), written to " << png.string()
          << "\n  the expected one: quorbel --sound " << run.sound
          << " --time-of-day 12:00:00.00 --frames DIR --first " << n << " --last " << n
          << " built from the commit that wrote the record";
  }
  if (run.wav_bytes != expected.wav_bytes || run.wav_hash != expected.wav_hash) {
    moved << "\n  the WAV: expected " << expected.wav_bytes << " bytes hash "
          << runrecord::Hex(expected.wav_hash, 16) << ", got " << run.wav_bytes << " bytes hash "
          << runrecord::Hex(run.wav_hash, 16);
  }
  EXPECT_TRUE(moved.str().empty())
      << "--sound " << run.sound << " moved:" << moved.str()
      << "\nIf the change is meant to alter the demo, look at the changed frames, then run "
         "./setup.sh record and say in the commit which scenes moved and why.";
}

TEST(RecordedRun, BothAnswersAfterAHaltedRunShowAndPlayWhatTheRecordSays) {
  const bool recording = std::getenv("QUORBEL_RECORD_RUN") != nullptr;
  // Frames written by an earlier failure would pass for this run's.
  for (const auto& entry : fs::directory_iterator(fs::current_path())) {
    if (entry.path().filename().string().rfind("recorded-run-", 0) == 0) fs::remove(entry.path());
  }
  std::optional<std::vector<runrecord::Run>> expected;
  if (!recording) {
    std::ifstream in(QUORBEL_RECORDED_RUN);
    expected = runrecord::Parse(in);
    ASSERT_TRUE(expected && expected->size() == 2)
        << "cannot read " << QUORBEL_RECORDED_RUN << "; write it with ./setup.sh record";
  }
  // Everything a run sets up is left behind: loaded glyphs, the music playing, the credits
  // half scrolled, the random generator advanced.
  ASSERT_EQ(HaltedRun("yes", kHaltInTheCredits), "CreditsScene");

  std::vector<Recorded> runs;
  for (const char* answer : {"no", "yes"}) {
    runs.push_back(RecordRun(answer, expected ? &(*expected)[runs.size()] : nullptr));
  }
  if (recording) {
    std::ofstream(QUORBEL_RECORDED_RUN) << runrecord::Format({runs[0].run, runs[1].run});
    std::printf("wrote %s\n", QUORBEL_RECORDED_RUN);
    return;
  }
  for (std::size_t i = 0; i < runs.size(); ++i) ExpectSameRun((*expected)[i], runs[i]);
}

}  // namespace
