// The program run in-process, as main() runs it, with the headless sinks and SDL's dummy video.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "host/host_main.h"
#include "host/png_frame_sink.h"
#include "host/video_recorder.h"
#include "pc/ports.h"
#include "shell/program_entry.h"

namespace fs = std::filesystem;

namespace {

int RunQuorbelWith(std::vector<std::string> args, const std::function<int()>& program = RunQuorbel) {
  args.insert(args.begin(), "quorbel");
  std::vector<const char*> argv;
  for (const auto& a : args) argv.push_back(a.c_str());
  return host::RunHost(static_cast<int>(argv.size()), argv.data(), program);
}

class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "quorbel-host-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~TempDir() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// A few frames' worth of virtual time, then the given status.
int ShortProgram() {
  pc::Delay(100);
  return 7;
}

}  // namespace

TEST(HostRun, HeadlessRunWritesTheChosenFramesAndEndsWithStatusZero) {
  TempDir dir;
  const fs::path frames = dir.path() / "frames";  // created by the run
  EXPECT_EQ(RunQuorbelWith({"--sound", "no", "--frames", frames.string(), "--frame-range", "2-8",
                 "--frame-step", "3", "--time-of-day", "12:00:00.00"}),
            0);
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(frames)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"frame-000002.png", "frame-000005.png",
                                             "frame-000008.png"}));
}

TEST(HostRun, BadOptionsExitWithStatusTwo) {
  EXPECT_EQ(RunQuorbelWith({"--no-such-option"}), 2);
  EXPECT_EQ(RunQuorbelWith({"--headless"}), 2);  // nobody could answer the sound question
  EXPECT_EQ(RunQuorbelWith({"--help"}), 0);
  EXPECT_EQ(RunQuorbelWith({"--version"}), 0);
}

TEST(HostRun, TheProgramsStatusIsTheExitStatus) {
  EXPECT_EQ(RunQuorbelWith({"--headless", "--sound", "no"}, ShortProgram), 7);
}

TEST(HostRun, AFailureEndsTheRunWithItsStatus) {
  testing::internal::CaptureStderr();
  const int status = RunQuorbelWith({"--headless", "--sound", "no"}, [] () -> int {
    throw pc::DemoFailure("quorbel.gfx: not found", 1);
  });
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, 1);
  EXPECT_NE(err.find("quorbel.gfx: not found"), std::string::npos) << err;
}

TEST(HostRun, AKeyWaitThatNoKeyCanAnswerEndsTheRun) {
  testing::internal::CaptureStderr();
  const int status = RunQuorbelWith({"--headless", "--sound", "no"}, [] {
    pc::ReadKey();  // the answer
    pc::ReadKey();  // nothing more will come
    return 0;
  });
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, 1);
}

TEST(HostRun, CtrlCEndsAHeadlessRunWithStatus130) {
  EXPECT_EQ(RunQuorbelWith({"--headless", "--sound", "no"}, [] {
              std::raise(SIGINT);
              for (;;) pc::Delay(10);  // ended by the host
              return 0;
            }),
            130);
}

TEST(HostRun, ClosingTheWindowEndsTheRunWithStatusZero) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  EXPECT_EQ(RunQuorbelWith({"--sound", "no"}, [] {
              pc::ReadKey();
              SDL_Event quit{};
              quit.type = SDL_QUIT;
              SDL_PushEvent(&quit);  // as the window manager does
              for (;;) pc::Delay(10);
              return 0;
            }),
            0);
}

TEST(HostRun, AWindowedRunEndsWithTheProgram) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  EXPECT_EQ(RunQuorbelWith({"--sound", "yes", "--integer-scale"}, [] {
              // The answer arrives as if typed.
              EXPECT_EQ(pc::ReadKey(), 'y');
              pc::Delay(50);
              return 0;
            }),
            0);
}

TEST(HostRun, FfmpegGetsTheFileNameAsOnePlainFileArgument) {
  const host::RecordedAudioFormat audio{44100, 2};
  const auto args = host::FfmpegArguments("-y; rm -rf ~ .mkv", &audio);
  EXPECT_EQ(args.front(), "ffmpeg");
  EXPECT_EQ(args.back(), "file:-y; rm -rf ~ .mkv");
  EXPECT_NE(std::find(args.begin(), args.end(), "25175000/359200"), args.end());
  EXPECT_NE(std::find(args.begin(), args.end(), "pipe:3"), args.end());
  const auto silent = host::FfmpegArguments("out.mkv", nullptr);
  EXPECT_EQ(std::find(silent.begin(), silent.end(), "pipe:3"), silent.end());
}

TEST(HostRun, VideoRecordingThroughFfmpeg) {
  if (std::system("command -v ffmpeg >/dev/null 2>&1") != 0) GTEST_SKIP() << "no ffmpeg";
  TempDir dir;
  const fs::path video = dir.path() / "run.mkv";
  EXPECT_EQ(RunQuorbelWith({"--sound", "no", "--video", video.string()}, ShortProgram), 7);
  ASSERT_TRUE(fs::exists(video));
  EXPECT_GT(fs::file_size(video), 0u);
}
