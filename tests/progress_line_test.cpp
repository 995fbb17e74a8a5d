#include "host/progress_line.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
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
  progress.Update("CubeScene", 0, 100);
  progress.Finish("CubeScene", 0, 100);
  EXPECT_EQ(next.frames, 1);  // the frames go on
  EXPECT_EQ(std::ftell(file), 0);
  std::fclose(file);
}

// A run started at a scene: the frames before it go by at many times real time, and the
// job's percentage counts from the frame output began with.
TEST(ProgressLine, CountsTheJobFromWhereOutputBegins) {
  const int terminal = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  ASSERT_EQ(grantpt(terminal), 0);
  ASSERT_EQ(unlockpt(terminal), 0);
  std::FILE* line = std::fopen(ptsname(terminal), "w");
  ASSERT_NE(line, nullptr);
  CountingSink next;
  host::ProgressLine progress(&next, line);
  pc::Frame frame;
  for (frame.number = 0; frame.number < 9001; ++frame.number) progress.SubmitFrame(frame);
  progress.Update("CubeScene", 9000, 9400);  // output began with frame 9000, ends before 9400
  for (; frame.number < 9200; ++frame.number) progress.SubmitFrame(frame);
  progress.Finish("CubeScene", 9000, 9400);
  std::fclose(line);
  std::string shown(4096, '\0');
  const ssize_t got = read(terminal, shown.data(), shown.size());
  close(terminal);
  ASSERT_GT(got, 0);
  shown.resize(static_cast<std::size_t>(got));
  EXPECT_NE(shown.find("quorbel: CubeScene  frame 9199  50%  "), std::string::npos) << shown;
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
