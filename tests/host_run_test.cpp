// The program run in-process, as main() runs it, with the headless sinks and SDL's dummy video.
#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/host_main.h"
#include "host/png_frame_sink.h"
#include "host/video_recorder.h"
#include "music/music_player.h"
#include "pc/ports.h"
#include "shell/program_entry.h"
#include "support/command_output.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Builds the argument list as main() would get it, runs `program` under host::RunHost and returns
// the exit status. `args` is this call's own copy, so the pointers in argv stay valid until
// RunHost returns.
int RunQuorbelWith(std::vector<std::string> args,
                   const std::function<int()>& program = RunQuorbel) {
  // The program name has to go in before any c_str() is taken: an insertion moves the strings and
  // would leave the pointers dangling.
  args.insert(args.begin(), "quorbel");
  std::vector<const char*> argv;
  for (const auto& a : args) argv.push_back(a.c_str());
  return host::RunHost(static_cast<int>(argv.size()), argv.data(), program);
}

// A few frames' worth of virtual time, then the given status.
int ShortProgram() {
  // In milliseconds: at about 70.086 frames a second, 100 of them hold seven whole frames, 0 to 6,
  // the last ending at 99.9.
  pc::Delay(100);
  return 7;
}

}  // namespace

TEST(HostRun, HeadlessRunWritesTheChosenFramesAndEndsWithStatusZero) {
  TempDir dir;
  const fs::path frames = dir.path() / "frames";  // created by the run
  // From 2 in steps of 3 come 2, 5 and 8; --last is inclusive, so frame 8 is still written.
  EXPECT_EQ(RunQuorbelWith({"--sound", "no", "--frames", frames.string(), "--first", "2", "--last",
                            "8", "--frame-step", "3", "--time-of-day", "12:00:00.00"}),
            0);
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(frames)) {
    names.push_back(entry.path().filename().string());
  }
  // A directory iterator gives its entries in no particular order, so the names are sorted before
  // they are compared.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names,
            (std::vector<std::string>{"frame-000002.png", "frame-000005.png", "frame-000008.png"}));
}

TEST(HostRun, ARunStartedAtASceneWritesFromItsFirstFrame) {
  TempDir dir;
  const fs::path frames = dir.path() / "frames";
  // The logo plays for 360 frames from the first one.
  EXPECT_EQ(RunQuorbelWith({"--sound", "no", "--start-at", "title", "--frames", frames.string(),
                            "--last", "361"}),
            0);
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(frames)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  // Frame numbers count from the start of the whole run, not of the scene, so --last 361 leaves
  // room for just two files.
  EXPECT_EQ(names, (std::vector<std::string>{"frame-000360.png", "frame-000361.png"}));
}

TEST(HostRun, AFirstFramePastTheRunsEndIsABadOption) {
  TempDir dir;
  const auto program = [] {
    pc::Delay(100);  // frames 0 to 6
    return 0;
  };
  const std::string frames = (dir.path() / "frames").string();
  testing::internal::CaptureStderr();
  // Frame 7 would end at about 114 ms, after the program has returned. How long the program runs
  // is known only at its end, yet the status is still 2, that of a bad option.
  EXPECT_EQ(RunQuorbelWith({"--sound", "no", "--frames", frames, "--first", "7"}, program), 2);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "quorbel: --first 7 is past the run's last frame, 6: no frame was written\n");
  // Frame 6 is the run's last, so this pins the limit from the other side: one lower and the same
  // command succeeds.
  EXPECT_EQ(RunQuorbelWith({"--sound", "no", "--frames", frames, "--first", "6"}, program), 0);
}

TEST(HostRun, ALastFrameBeforeTheStartScenesFirstIsABadOption) {
  TempDir dir;
  const std::string frames = (dir.path() / "frames").string();
  testing::internal::CaptureStderr();
  // 359 is the nearest value that leaves nothing to write. --duration is given as well, but the
  // message has to name --last.
  EXPECT_EQ(RunQuorbelWith({"--sound", "no", "--start-at", "title", "--frames", frames, "--last",
                            "359", "--duration", "1"}),
            2);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "quorbel: --last 359 comes before TitleScene's first frame, 360: no frame was written\n");
}

TEST(HostRun, BadOptionsExitWithStatusTwo) {
  EXPECT_EQ(RunQuorbelWith({"--no-such-option"}), 2);
  EXPECT_EQ(RunQuorbelWith({"--start-at", "nowhere"}), 2);
  EXPECT_EQ(RunQuorbelWith({"--help"}), 0);
  EXPECT_EQ(RunQuorbelWith({"--version"}), 0);
  // Two outputs may not share one file, though each option is accepted by itself.
  EXPECT_EQ(RunQuorbelWith({"--wav", "same.mkv", "--video", "same.mkv"}), 2);
}

TEST(HostRun, HelpVersionAndSceneListThatCannotBeWrittenEndWithStatusOne) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  for (const char* option : {"--help", "--version", "--list-scenes"}) {
    // Text still buffered has to reach the real stdout first; otherwise it would be flushed into
    // /dev/full and lost, and could cause the write error by itself.
    std::fflush(stdout);
    const int saved = dup(STDOUT_FILENO);
    const int full = open("/dev/full", O_WRONLY);
    // Each write to /dev/full fails with ENOSPC, the error whose text is expected below.
    dup2(full, STDOUT_FILENO);
    testing::internal::CaptureStderr();
    const int status = RunQuorbelWith({option});
    const std::string err = testing::internal::GetCapturedStderr();
    // The failed write leaves stdout's error flag set, which would carry over to the next option
    // and to later tests. The descriptor is then put back before the expectations, so that their
    // messages can be seen.
    std::clearerr(stdout);
    dup2(saved, STDOUT_FILENO);
    close(saved);
    close(full);
    EXPECT_EQ(status, 1) << option;
    EXPECT_EQ(err, "quorbel: write error: No space left on device\n") << option;
  }
}

TEST(HostRun, TheProgramsStatusIsTheExitStatus) {
  EXPECT_EQ(RunQuorbelWith({"--headless", "--sound", "no"}, ShortProgram), 7);
}

TEST(HostRun, AFailureEndsTheRunWithItsStatus) {
  testing::internal::CaptureStderr();
  // The lambda only throws, so its return type is written out: deduced as void, it would not
  // convert to std::function<int()>.
  const int status = RunQuorbelWith({"--headless", "--sound", "no"}, []() -> int {
    throw pc::DemoFailure("quorbel.gfx: not found", 1);
  });
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, 1);
  EXPECT_NE(err.find("quorbel.gfx: not found"), std::string::npos) << err;
}

TEST(HostRun, AKeyWaitThatNoKeyCanAnswerEndsTheRun) {
  testing::internal::CaptureStderr();
  // --sound no supplies a single key, which the first ReadKey takes. In a headless run nobody can
  // press another, so the host has to end the run at the second call or the test would hang.
  const int status = RunQuorbelWith({"--headless", "--sound", "no"}, [] {
    pc::ReadKey();  // the answer
    pc::ReadKey();  // nothing more will come
    return 0;
  });
  // Ends the capture; the text is dropped, since only the status is checked.
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, 1);
}

// Starts (with the music, when the answer is yes), runs a little, then receives `signal` and
// goes on until the host stops it.
std::function<int()> InterruptedProgram(int signal) {
  // `signal` is captured by value because the returned function runs after this one has ended.
  return [signal] {
    InitDisplayLibrary();
    // The player's state is global and outlives a run, so whatever an earlier run in this process
    // left there is cleared before StartUp.
    MusicPlayer = MusicPlayerState{};
    StartUp();
    pc::Delay(200);
    // The default action of SIGINT, SIGTERM and SIGHUP would kill the whole test process, so the
    // host must have taken them over by now.
    std::raise(signal);
    // The loop has no exit of its own: a host that ignored the signal would leave the test hanging
    // here.
    for (;;) pc::Delay(10);
    return 0;
  };
}

TEST(HostRun, CtrlCTerminationAndHangUpEndARunWithTheShellsStatuses) {
  // Shells report death by a signal as 128 plus its number: SIGINT is 2 and gives 130, SIGTERM 15
  // and 143, SIGHUP 1 and 129.
  const std::pair<int, int> cases[] = {{SIGINT, 130}, {SIGTERM, 143}, {SIGHUP, 129}};
  for (const auto& [signal, status] : cases) {
    EXPECT_EQ(RunQuorbelWith({"--headless", "--sound", "no"}, InterruptedProgram(signal)), status)
        << strsignal(signal);
  }
}

TEST(HostRun, AnInterruptedRecordingKeepsWhatItFinishedAndSaysSo) {
  const bool ffmpeg = HaveCommands("ffmpeg");
  TempDir dir;
  const fs::path frames = dir.path() / "frames", wav = dir.path() / "run.wav",
                 video = dir.path() / "run.mkv";
  std::vector<std::string> args = {"--sound",      "yes", "--frames", frames.string(),
                                   "--frame-step", "4",   "--wav",    wav.string()};
  // Without ffmpeg the video is left out here and from the expected names, and the other checks
  // still run.
  if (ffmpeg) args.insert(args.end(), {"--video", video.string()});
  testing::internal::CaptureStderr();
  EXPECT_EQ(RunQuorbelWith(args, InterruptedProgram(SIGTERM)), 143);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("stopped by SIGTERM"), std::string::npos) << err;
  EXPECT_NE(err.find(wav.string()), std::string::npos) << err;
  // Whole frames only, a WAV whose header says what it holds, a video, and nothing else.
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  std::vector<std::string> expected = {"frames", "run.wav"};
  // Index 1 keeps the list sorted as `names` is: run.mkv falls between frames and run.wav.
  if (ffmpeg) expected.insert(expected.begin() + 1, "run.mkv");
  EXPECT_EQ(names, expected);
  EXPECT_FALSE(fs::is_empty(frames));
  for (const auto& entry : fs::directory_iterator(frames)) {
    EXPECT_EQ(entry.path().filename().string().substr(0, 6), "frame-");
  }
  // A file shorter than the 44-byte header read below stops the test here.
  ASSERT_GE(fs::file_size(wav), 44u);
  std::FILE* file = std::fopen(wav.c_str(), "rb");
  unsigned char header[44] = {};
  ASSERT_EQ(std::fread(header, 1, sizeof header, file), sizeof header);
  std::fclose(file);
  // The size of the sample data, little-endian in header bytes 40 to 43. The top byte is widened
  // first, because as an int it could overflow when shifted by 24.
  const std::uintmax_t data = header[40] | header[41] << 8 | header[42] << 16 |
                              static_cast<std::uintmax_t>(header[43]) << 24;
  EXPECT_GT(data, 49716u);  // the music from a second before the mode switch
  // The header must be right although the run was cut off: a file of 100044 bytes has to declare
  // 100000.
  EXPECT_EQ(data, fs::file_size(wav) - 44);
}

// Stopped in the scenes before --start-at's, with the music already playing: the music so far
// is not the stretch asked for, so no recorder keeps it, and ffmpeg is not left to complain.
TEST(HostRun, ARecordingStoppedBeforeItsSceneBeganLeavesNothing) {
  const bool ffmpeg = HaveCommands("ffmpeg");
  TempDir dir;
  const fs::path frames = dir.path() / "frames";
  // InterruptedProgram goes through the start-up only and then waits, so the credits never begin.
  std::vector<std::string> args = {"--sound",    "yes",
                                   "--start-at", "credits",
                                   "--frames",   frames.string(),
                                   "--wav",      (dir.path() / "run.wav").string(),
                                   "--opl",      (dir.path() / "run.dro").string()};
  if (ffmpeg) args.insert(args.end(), {"--video", (dir.path() / "run.mkv").string()});
  testing::internal::CaptureStderr();
  EXPECT_EQ(RunQuorbelWith(args, InterruptedProgram(SIGTERM)), 143);
  const std::string err = testing::internal::GetCapturedStderr();
  // One line, and nothing from ffmpeg.
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find(" into the run, before CreditsScene, where the recording was to begin: "
                     "nothing was recorded\n"),
            std::string::npos)
      << err;
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    names.push_back(entry.path().filename().string());
  }
  // The folder for the frames is made even so, but it stays empty; no WAV, OPL or video file may
  // be there.
  EXPECT_EQ(names, std::vector<std::string>{"frames"});
  EXPECT_TRUE(fs::is_empty(frames));
}

TEST(HostRun, ClosingTheWindowEndsTheRunWithStatusZero) {
  // The dummy driver lets SDL open a window without a display, and leaving out --headless makes
  // this a windowed run.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  EXPECT_EQ(RunQuorbelWith({"--sound", "no"},
                           [] {
                             pc::ReadKey();
                             SDL_Event quit{};
                             quit.type = SDL_QUIT;
                             // SDL copies the event into its queue, so a local variable will do.
                             // The loop after it never ends by itself, which makes the quit event
                             // the only way out.
                             SDL_PushEvent(&quit);  // as the window manager does
                             for (;;) pc::Delay(10);
                             return 0;
                           }),
            0);
}

TEST(HostRun, AWindowedRunEndsWithTheProgram) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  EXPECT_EQ(RunQuorbelWith({"--sound", "yes", "--integer-scale"},
                           [] {
                             // The answer arrives as if typed.
                             EXPECT_EQ(pc::ReadKey(), 'y');
                             pc::Delay(50);
                             return 0;
                           }),
            0);
}

TEST(HostRun, AWindowLargerThanTheDisplayIsMadeTheDisplaysSize) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);  // a 1024 x 768 display
  EXPECT_EQ(RunQuorbelWith({"--sound", "no", "--window", "16384x16384"},
                           [] {
                             pc::Delay(50);
                             return 0;
                           }),
            0);
  // A window of the size asked for would have needed a gigabyte of back buffer.
  rusage usage{};
  // The peak covers the whole life of the process, earlier tests included, and Linux gives it in
  // kilobytes. At four bytes a pixel, 16384 x 16384 takes 1 GiB, well over the 400 MiB allowed.
  getrusage(RUSAGE_SELF, &usage);
  EXPECT_LT(usage.ru_maxrss, 400 * 1024) << "kilobytes at the peak";
}

TEST(HostRun, FfmpegGetsFileNamesAsPlainFileArguments) {
  // The leading dash would make ffmpeg read the name as an option, which the file: prefix
  // prevents. Spaces and shell characters have to come through unchanged within one argument.
  const auto picture = host::FfmpegPictureArguments({}, "-y; rm -rf ~ .mkv");
  EXPECT_EQ(picture.front(), "ffmpeg");
  EXPECT_EQ(picture.back(), "file:-y; rm -rf ~ .mkv");
  // The frame rate is passed as an exact fraction, about 70.086 frames a second, so no rounding
  // builds up over a long video.
  EXPECT_NE(std::find(picture.begin(), picture.end(), "25175000/359200"), picture.end());
  const auto join = host::FfmpegJoinArguments({}, "http://a", "-i", {49716, 1}, "out.mp4");
  EXPECT_NE(std::find(join.begin(), join.end(), "file:http://a"), join.end());
  EXPECT_NE(std::find(join.begin(), join.end(), "file:-i"), join.end());
  EXPECT_NE(std::find(join.begin(), join.end(), "49716"), join.end());
  EXPECT_EQ(join.back(), "file:out.mp4");
}

TEST(HostRun, VideoRecordingThroughFfmpeg) {
  if (!HaveCommands("ffmpeg")) GTEST_SKIP() << "no ffmpeg";
  TempDir dir;
  const fs::path video = dir.path() / "run.mkv";
  // The program's own status has to come through even though a recording had to be finished after
  // it.
  EXPECT_EQ(RunQuorbelWith({"--sound", "no", "--video", video.string()}, ShortProgram), 7);
  ASSERT_TRUE(fs::exists(video));
  EXPECT_GT(fs::file_size(video), 0u);
  // A format ffmpeg cannot write is refused before the run: the message names the user's file,
  // and nothing is left.
  const fs::path bad = dir.path() / "run.nosuchformat";
  testing::internal::CaptureStderr();
  // The program throws as soon as it is started, so a refusal that came too late would change the
  // message.
  EXPECT_EQ(RunQuorbelWith({"--sound", "no", "--video", bad.string()},
                           []() -> int { throw std::logic_error("the run began"); }),
            1);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("quorbel: ffmpeg cannot write " + bad.string() + " with the share preset"),
            std::string::npos)
      << err;
  // The one entry left is run.mkv from the first recording.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

// A recording's file that cannot be made is found before the run, whatever records it.
TEST(HostRun, AnOutputThatCannotBeWrittenIsRefusedBeforeTheRun) {
  TempDir dir;
  // The parent folder does not exist, so the file cannot be created there.
  const std::string missing = (dir.path() / "missing" / "out").string();
  for (const char* option : {"--wav", "--opl"}) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunQuorbelWith({"--sound", "yes", option, missing},
                             []() -> int { throw std::logic_error("the run began"); }),
              1)
        << option;
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "quorbel: cannot write " + missing + ": No such file or directory\n")
        << option;
  }
}

// ffprobe's duration of the first stream of one kind, in seconds; negative when there is none.
double StreamDuration(const fs::path& file, const char* kind) {
  const std::string out =
      CommandOutput(std::string("ffprobe -v error -select_streams ") + kind +
                    ":0 -show_entries stream=duration -of csv=p=0 " + ShellQuoted(file));
  double seconds = -1;
  // When ffprobe prints no number, as for a missing stream, nothing is parsed and the result is
  // -1.
  if (std::sscanf(out.c_str(), "%lf", &seconds) != 1) seconds = -1;
  return seconds;
}

// `count` graphics frames of the same 320 x 400 pixels, numbered and timed from the start.
void SubmitFrames(pc::FrameSink& sink, std::vector<std::uint32_t> pixels, int count) {
  pc::Frame frame;
  frame.width = 320;
  frame.height = 400;
  frame.pixels = std::move(pixels);
  for (int n = 0; n < count; ++n) {
    frame.number = static_cast<std::uint64_t>(n);
    // A frame is stamped with its end, not its start: frame 0 gets one frame length and frame 139
    // gets 140.
    frame.time = static_cast<pc::Dots>(n + 1) * pc::kFrameDots;
    sink.SubmitFrame(frame);
  }
}

TEST(HostRun, TheSoundTrackStartsWithThePictureWhateverTheMusicLeavesOut) {
  if (!HaveCommands("ffmpeg ffprobe")) GTEST_SKIP() << "no ffmpeg";
  TempDir dir;
  const fs::path video = dir.path() / "music.mp4";
  host::VideoRecorder recorder;
  std::string error;
  int calls = 0;
  // A music source that stays silent (gives nothing) for its first 50 frames.
  ASSERT_TRUE(recorder.Start(
      video.string(), {}, {8000, 1},
      [&calls](pc::Dots until, std::vector<std::int16_t>& samples) {
        // Fifty silent frames last about 0.71 s. After them each frame gets the difference between
        // two running totals, about 8000 / 70.086 = 114 samples, so that rounding does not add up
        // from frame to frame.
        if (++calls > 50)
          samples.resize(
              until * 8000 / pc::kDotClockHz - (until - pc::kFrameDots) * 8000 / pc::kDotClockHz,
              1000);
      },
      error))
      << error;
  std::vector<std::uint32_t> pixels(320 * 400, 0x204080);
  SubmitFrames(recorder, pixels, 140);
  ASSERT_TRUE(recorder.Finish(error)) << error;
  const double picture = StreamDuration(video, "v");
  const double sound = StreamDuration(video, "a");
  // This has to come before the comparison: with both streams missing, both durations would be -1
  // and would pass as equal. A track without the silence would last only about 1.28 s, far outside
  // the tolerance.
  ASSERT_GT(picture, 1.9);  // 140 frames at 70.086 Hz: 1.998 s
  EXPECT_NEAR(sound, picture, 0.05);
}

TEST(HostRun, TheVideoHasThePicturesColoursAsFfmpegDecodesThem) {
  if (!HaveCommands("ffmpeg")) GTEST_SKIP() << "no ffmpeg";
  TempDir dir;
  const fs::path video = dir.path() / "colours.mkv";
  host::VideoRecorder recorder;
  std::string error;
  ASSERT_TRUE(recorder.Start(video.string(), {}, {8000, 1}, nullptr, error)) << error;
  // Red above, blue below: a swap of the two, or of rows, shows at once.
  std::vector<std::uint32_t> pixels(320 * 200, 0xFF0000);
  // resize fills only the added elements, so rows 0 to 199 stay red and rows 200 to 399 become
  // blue.
  pixels.resize(320 * 400, 0x0000FF);
  SubmitFrames(recorder, pixels, 3);
  ASSERT_TRUE(recorder.Finish(error)) << error;
  // The first frame averaged down to one pixel for each half, as 8-bit RGB.
  const std::string rgb = CommandOutput("ffmpeg -v error -i " + ShellQuoted(video) +
                                        " -frames:v 1 -vf scale=1:2:flags=area -f rawvideo"
                                        " -pix_fmt rgb24 -");
  // Two pixels of three bytes each; the indexes below go up to 5.
  ASSERT_EQ(rgb.size(), 6u);
  // Plain char may be signed, and a bright value such as 254 would then read as -2.
  const auto at = [&rgb](int i) { return static_cast<int>(static_cast<unsigned char>(rgb[i])); };
  EXPECT_GT(at(0), 200);  // top: red
  EXPECT_LT(at(1), 40);
  EXPECT_LT(at(2), 40);
  EXPECT_LT(at(3), 40);  // bottom: blue
  EXPECT_LT(at(4), 40);
  EXPECT_GT(at(5), 200);
}
