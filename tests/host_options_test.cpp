/*
 * Checks the command-line parser from argument list to result. ParseOptions returns a status, the
 * parsed options and an error text; the tests read the fields back after accepted lines and
 * examine the text after refused ones. The last test hands parsed options on to FrameSelected to
 * see which frame numbers they pick.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/options.h"

using host::ParseOptions;
using host::ParseStatus;
using host::SoundAnswer;

namespace {

struct BadCase {
  std::vector<std::string> args;
  std::string mentions;  // a word the one-line error must contain
};

}  // namespace

// Pins the defaults. Without --sound the answer stays kAsk, and time_of_day is an empty optional
// rather than 0, because 0 is itself a valid time: midnight, as 0:00:00.00 gives in the next test.
TEST(HostOptions, NoArgumentsIsTheOriginalProgram) {
  const auto r = ParseOptions({});
  ASSERT_EQ(r.status, ParseStatus::kRun);
  EXPECT_EQ(r.options.sound, SoundAnswer::kAsk);
  EXPECT_FALSE(r.options.headless);
  EXPECT_FALSE(r.options.time_of_day.has_value());
  EXPECT_EQ(r.options.window_width, 960);
  EXPECT_EQ(r.options.window_height, 720);
}

// Each assignment replaces r as a whole, so nothing carries over between command lines. The status
// is asserted first, with the error text as its message, because the fields matter only after
// kRun.
TEST(HostOptions, GoodCommandLines) {
  // Mixes both spellings of a value: as the next argument, --first 10, and after an equals sign,
  // --last=20.
  auto r = ParseOptions({"--sound", "no", "--frames", "out", "--first", "10", "--last=20",
                         "--frame-step=5", "--time-of-day", "23:59:59.99"});
  ASSERT_EQ(r.status, ParseStatus::kRun) << r.error;
  EXPECT_EQ(r.options.sound, SoundAnswer::kNo);
  EXPECT_TRUE(r.options.headless);  // implied by --frames
  EXPECT_EQ(r.options.frames_dir, "out");
  EXPECT_EQ(r.options.first_frame, 10u);
  EXPECT_EQ(r.options.last_frame, 20u);
  EXPECT_EQ(r.options.frame_step, 5u);
  // Hundredths of a second since midnight: 23:59:59 is 86399 seconds, and 86399 * 100 + 99 =
  // 8639999.
  EXPECT_EQ(r.options.time_of_day, 8639999u);

  r = ParseOptions({"--sound=yes", "--fullscreen", "--integer-scale", "--window", "1280x960",
                    "--time-of-day", "0:00:00.00"});
  ASSERT_EQ(r.status, ParseStatus::kRun) << r.error;
  EXPECT_EQ(r.options.sound, SoundAnswer::kYes);
  EXPECT_FALSE(r.options.headless);
  EXPECT_TRUE(r.options.fullscreen);
  EXPECT_EQ(r.options.scale, host::ScaleMode::kInteger);
  EXPECT_EQ(r.options.window_width, 1280);
  EXPECT_EQ(r.options.window_height, 960);
  EXPECT_EQ(r.options.time_of_day, 0u);

  r = ParseOptions({"--video", "-odd name.mkv", "--sound", "yes"});
  ASSERT_EQ(r.status, ParseStatus::kRun) << r.error;
  EXPECT_EQ(r.options.video_file, "-odd name.mkv");  // a value, however it looks
  EXPECT_TRUE(r.options.headless);

  r = ParseOptions({"--wav", "music.wav", "--sound", "yes"});
  ASSERT_EQ(r.status, ParseStatus::kRun) << r.error;
  EXPECT_TRUE(r.options.headless);

  r = ParseOptions({"--opl", "music.dro", "--sound", "yes"});
  ASSERT_EQ(r.status, ParseStatus::kRun) << r.error;
  EXPECT_EQ(r.options.opl_file, "music.dro");
  EXPECT_TRUE(r.options.headless);

  r = ParseOptions({"--headless", "--sound", "no"});
  ASSERT_EQ(r.status, ParseStatus::kRun) << r.error;
  EXPECT_TRUE(r.options.headless);
  // The video defaults when --video is absent. A rate of 0 cannot be confused with a chosen one,
  // since --video-fps 0 is refused.
  EXPECT_EQ(r.options.video_preset, host::VideoPreset::kShare);
  EXPECT_EQ(r.options.video_fps, 0);
  EXPECT_FALSE(r.options.duration_ms.has_value());

  r = ParseOptions(
      {"--video", "a.mkv", "--video-preset", "archive", "--video-fps", "60", "--duration", "2.5"});
  ASSERT_EQ(r.status, ParseStatus::kRun) << r.error;
  EXPECT_EQ(r.options.video_preset, host::VideoPreset::kArchive);
  EXPECT_EQ(r.options.video_fps, 60);
  // Seconds become whole milliseconds, so 2.5 gives 2500 and 0.001 gives 1. A fourth decimal, as
  // in 1.2345, is an error.
  EXPECT_EQ(r.options.duration_ms, 2500u);
  EXPECT_EQ(ParseOptions({"--headless", "--duration", "30"}).options.duration_ms, 30000u);
  EXPECT_EQ(ParseOptions({"--headless", "--duration", "0.001"}).options.duration_ms, 1u);

  r = ParseOptions({"--frames", "dir"});  // the answer comes from standard input
  ASSERT_EQ(r.status, ParseStatus::kRun) << r.error;
  EXPECT_EQ(r.options.sound, SoundAnswer::kAsk);

  r = ParseOptions({"--start-at", "Plasma", "--wav", "w.wav", "--sound", "yes"});
  ASSERT_EQ(r.status, ParseStatus::kRun) << r.error;
  // The index counts from 0, while scene numbers on the command line count from 1: --start-at=12
  // gives 11. A name is turned into the same kind of index.
  EXPECT_EQ(r.options.start_scene, 6u);
  EXPECT_EQ(ParseOptions({"--start-at=12"}).options.start_scene, 11u);

  // A repeated option: the last one wins, as with GNU tools.
  r = ParseOptions({"--wav", "a.wav", "--sound", "yes", "--wav=b.wav", "--sound", "no",
                    "--time-of-day", "01:00:00.00", "--time-of-day", "02:00:00.00"});
  ASSERT_EQ(r.status, ParseStatus::kRun) << r.error;
  EXPECT_EQ(r.options.wav_file, "b.wav");
  EXPECT_EQ(r.options.sound, SoundAnswer::kNo);
  // From the second time given: 2 * 3600 * 100 = 720000. The first would have left 360000.
  EXPECT_EQ(r.options.time_of_day, 720000u);

  EXPECT_EQ(ParseOptions({"--list-scenes"}).status, ParseStatus::kListScenes);
  EXPECT_EQ(ParseOptions({"--help"}).status, ParseStatus::kHelp);
  EXPECT_EQ(ParseOptions({"--version"}).status, ParseStatus::kVersion);
  // Help wins over what would otherwise be a complaint.
  EXPECT_EQ(ParseOptions({"--headless", "--help"}).status, ParseStatus::kHelp);
}

// The rows cover unknown arguments, missing or malformed values, numbers out of range, and options
// that need or exclude one another. Words are case-sensitive, so YES is refused. Hundredths need
// two digits, though a one-digit hour is accepted above. 99999999999999999999 does not fit in 64
// bits.
TEST(HostOptions, BadCommandLinesGiveOneLineErrors) {
  const std::vector<BadCase> cases = {
      {{"--bogus"}, "--bogus"},
      {{"frames"}, "frames"},
      {{"--sound"}, "--sound"},
      {{"--sound", "maybe"}, "yes or no"},
      {{"--sound", "YES"}, "yes or no"},
      {{"--frames", "", "--sound", "no"}, "--frames"},
      {{"--first", "1", "--sound", "no"}, "--frames"},
      {{"--last", "2", "--sound", "no"}, "--frames"},
      {{"--frame-step", "2", "--sound", "no", "--headless"}, "--frames"},
      {{"--frames", "d", "--sound", "no", "--first", "5", "--last", "4"}, "--first"},
      {{"--frames", "d", "--sound", "no", "--first", "-4"}, "--first"},
      {{"--frames", "d", "--sound", "no", "--last", "99999999999999999999"}, "--last"},
      {{"--frames", "d", "--sound", "no", "--frame-step", "0"}, "--frame-step"},
      {{"--frames", "d", "--sound", "no", "--frame-step", "+3"}, "--frame-step"},
      {{"--window", "960"}, "WIDTHxHEIGHT"},
      {{"--window", "0x720"}, "WIDTHxHEIGHT"},
      {{"--window", "960x"}, "WIDTHxHEIGHT"},
      {{"--window", "100000x100"}, "WIDTHxHEIGHT"},
      {{"--headless", "--sound", "no", "--fullscreen"}, "--fullscreen needs a window"},
      {{"--frames", "d", "--sound", "no", "--window", "640x480"}, "--window needs a window"},
      {{"--wav", "a.wav", "--sound", "yes", "--crt"}, "--crt needs a window"},
      {{"--headless", "--scale", "nearest"}, "--scale needs a window"},
      {{"--time-of-day", "24:00:00.00"}, "HH:MM:SS.CC"},
      {{"--time-of-day", "12:60:00.00"}, "HH:MM:SS.CC"},
      {{"--time-of-day", "12:00:00"}, "HH:MM:SS.CC"},
      {{"--time-of-day", "12:00:00.5"}, "HH:MM:SS.CC"},
      {{"--time-of-day", "12:00.00.00"}, "HH:MM:SS.CC"},
      {{"--time-of-day", "123:00:00.00"}, "HH:MM:SS.CC"},
      {{"--fullscreen=yes"}, "no value"},
      {{"--video", "a.mp4", "--video-preset", "tiny"}, "share or archive"},
      {{"--video-preset", "archive", "--wav", "a.wav"}, "--video"},
      {{"--video-fps", "60", "--headless"}, "--video"},
      {{"--video", "a.mp4", "--video-fps", "0"}, "--video-fps"},
      {{"--video", "a.mp4", "--video-fps", "60.5"}, "--video-fps"},
      {{"--video", "a.mp4", "--video-fps", "241"}, "--video-fps"},
      {{"--headless", "--duration", "0"}, "--duration"},
      {{"--headless", "--duration", "-1"}, "--duration"},
      {{"--headless", "--duration", "1."}, "--duration"},
      {{"--headless", "--duration", ".5"}, "--duration"},
      {{"--headless", "--duration", "1.2345"}, "--duration"},
      {{"--headless", "--duration", "86401"}, "--duration"},
      {{"--duration", "10"}, "headless"},
      {{"--start-at", "Intro"}, "Intro"},
      {{"--start-at", "13"}, "1 to 12"},
  };
  for (const BadCase& c : cases) {
    // Brackets keep argument borders visible on failure, even around an empty one:
    // [--frames][][--sound][no].
    std::string joined;
    for (const auto& a : c.args) joined += "[" + a + "]";
    const auto r = ParseOptions(c.args);
    EXPECT_EQ(r.status, ParseStatus::kError) << joined;
    // Only a fragment has to match, so the rest of the wording can change without touching the
    // table.
    EXPECT_NE(r.error.find(c.mentions), std::string::npos) << joined << ": " << r.error;
    EXPECT_EQ(r.error.find('\n'), std::string::npos) << joined;
  }
}

// Steps are counted from first_frame, not from 0: with 10, 20 and 4 the picks are 10, 14 and 18,
// and the next, 22, lies past last_frame. Counting from 0 would pick 12, 16 and 20 instead.
TEST(HostOptions, FrameSelection) {
  auto r = ParseOptions(
      {"--frames", "d", "--sound", "no", "--first", "10", "--last", "20", "--frame-step", "4"});
  ASSERT_EQ(r.status, ParseStatus::kRun);
  std::vector<std::uint64_t> picked;
  // Runs beyond both ends of the range, so a frame wrongly picked outside it would show up.
  for (std::uint64_t n = 0; n < 30; ++n) {
    if (host::FrameSelected(r.options, n)) picked.push_back(n);
  }
  EXPECT_EQ(picked, (std::vector<std::uint64_t>{10, 14, 18}));

  // Without a range or step, frame 0 and a frame far into the run are both picked.
  r = ParseOptions({"--frames", "d", "--sound", "no"});
  EXPECT_TRUE(host::FrameSelected(r.options, 0));
  EXPECT_TRUE(host::FrameSelected(r.options, 13999));
}
