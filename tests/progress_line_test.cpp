#include "host/progress_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>

#include "host/key_queue.h"
#include "music/music_player.h"
#include "pc/data_file.h"
#include "pc/machine.h"
#include "pc/ports.h"
#include "shell/program_entry.h"
#include "support/machine_fixture.h"

namespace {

TEST(ProgressLine, SaysTheSceneTheFrameHowFarAndHowFast) {
  EXPECT_EQ(host::ProgressText("PlasmaScene", 6500, 51, 34.25),
            "PlasmaScene  frame 6500  51%  34.2x real time");
  EXPECT_EQ(host::ProgressText("start-up", 0, std::nullopt, 0), "start-up  frame 0  0.0x real time");
}

TEST(ProgressLine, PrintsNothingWhenItsStreamIsNotATerminal) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  CountingSink next;
  host::ProgressLine progress(&next, file);
  pc::Frame frame;
  frame.number = 41;
  progress.SubmitFrame(frame);
  progress.Update("CubeScene", 100);
  progress.Finish("CubeScene", 100);
  EXPECT_EQ(next.frames, 1);  // the frames go on
  EXPECT_EQ(std::ftell(file), 0);
  std::fclose(file);
}

// Counts frames without asking for their pixels, as a plain headless run does.
class FrameCounter : public pc::FrameSink {
 public:
  void SubmitFrame(const pc::Frame&) override { ++frames; }
  bool WantsPixels(std::uint64_t) const override { return false; }
  std::uint64_t frames = 0;
};

// The lengths the percentage is taken from are the real program's.
TEST(ProgressLine, TheRunsLengthsAreTheProgramsWithAndWithoutSound) {
  const std::string archive = QUORBEL_ARCHIVE_PATH;
  pc::SetExecutableDirectory(archive.substr(0, archive.rfind('/')));
  for (const auto& [answer, frames] : {std::pair{'n', host::kRunFramesSilent},
                                       std::pair{'y', host::kRunFramesWithSound}}) {
    pc::Machine machine;
    FrameCounter sink;
    machine.SetFrameSink(&sink);
    host::KeyQueue keys;
    keys.Push({static_cast<std::uint8_t>(answer), 0});
    keys.Close();
    machine.SetKeySource(&keys);
    pc::AttachMachine(&machine);
    MusicPlayer = MusicPlayerState{};
    EXPECT_EQ(RunQuorbel(), 0);
    pc::AttachMachine(nullptr);
    EXPECT_EQ(sink.frames, frames) << answer;
  }
  pc::SetExecutableDirectory("");
}

}  // namespace
