/*
 * Runs the start-up, a stretch of time and the shutdown on an emulated machine and checks the WAV
 * file that a recorder makes of the music. The recorder sits in the machine's frame-sink slot and
 * passes frames on to a next sink, if it has one. Finish takes the machine's current time as the
 * end of the recording, and must come before the sink is replaced and the recorder destroyed.
 * Further cases cover the command-line option, a path that cannot be opened, a file that hits a
 * size limit and sound output without a real driver. The music player's state is global, so it is
 * reset before a run.
 */
#include "host/wav_recorder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "host/audio_output.h"
#include "host/host_main.h"
#include "music/music_player.h"
#include "pc/music_port.h"
#include "shell/program_entry.h"
#include "support/command_output.h"
#include "support/file_size_limit.h"
#include "support/machine_fixture.h"
#include "support/scripted_keys.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// The data size is the last header field, at offset 40, so the first sample starts at byte 44.
constexpr std::size_t kHeader = 44;
constexpr std::size_t kRate = pc::FmMusicDevice::kSampleRate;

std::vector<char> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Starts from the highest byte, so 10 27 00 00 (hex) gives 0x2710, or 10000. Without the cast to
// unsigned, a byte of 0x80 or more could sign-extend and set the bits above it.
std::uint32_t Le32(const std::vector<char>& b, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<std::uint8_t>(b[at + i]);
  return v;
}

// The index counts 16-bit mono samples, not bytes. The low byte comes first: FE FF gives 0xFFFE,
// which is -2. There is no range check, so the caller must keep within the file.
std::int16_t Sample(const std::vector<char>& b, std::size_t i) {
  return static_cast<std::int16_t>(static_cast<std::uint8_t>(b[kHeader + 2 * i]) |
                                   static_cast<std::uint8_t>(b[kHeader + 2 * i + 1]) << 8);
}

// A machine of its own, attached, with the sound question to be answered Y.
struct AnsweringYes {
  AnsweringYes() {
    pc::AttachMachine(&machine);
    InitDisplayLibrary();
    // Global state from an earlier test would otherwise carry over into this run.
    MusicPlayer = MusicPlayerState{};
    machine.SetKeySource(&keys);
  }
  // The body runs before the members are destroyed, so the global attachment never points at a
  // dead machine.
  ~AnsweringYes() { pc::AttachMachine(nullptr); }
  pc::Machine machine;
  ScriptedKeys keys{{'y', 0x15}};
};

// The start-up, a stretch of the run and the shutdown, recorded.
std::vector<char> RecordShortRun(const std::string& path) {
  AnsweringYes run;
  pc::Machine& machine = run.machine;
  // Declared outside the recorder's scope because the recorder holds a pointer to it.
  CountingSink frames;
  {
    host::WavRecorder wav(path, &frames);
    EXPECT_TRUE(wav.IsOpen());
    machine.SetFrameSink(&wav);
    StartUp();
    machine.DelayMs(2000);  // stands in for the scenes
    ShutDown();
    EXPECT_TRUE(wav.Finish(machine.Now()));
    // The machine must let go of the recorder before the closing brace destroys it.
    machine.SetFrameSink(&frames);
  }
  // Over a run of about 11 seconds this asks for some 64 frames a second.
  EXPECT_GT(frames.frames, 700);  // the frames went on to the next sink
  EXPECT_EQ(pc::AttachedMusicDevices(), 0);
  return ReadFile(path);
}

TEST(WavRecorder, RecordsTheMusicFromItsStartToTheEndOfTheRunTheSameEveryTime) {
  TempDir temp;
  const std::string path = (temp.path() / "music.wav").string();
  const std::vector<char> first = RecordShortRun(path);
  ASSERT_GT(first.size(), kHeader);
  EXPECT_EQ(std::string(first.data(), 4), "RIFF");
  EXPECT_EQ(std::string(first.data() + 8, 8), "WAVEfmt ");
  EXPECT_EQ(Le32(first, 24), kRate);
  EXPECT_EQ(Le32(first, 40), first.size() - kHeader);
  // The RIFF size leaves out the eight bytes of its own tag and size field.
  EXPECT_EQ(Le32(first, 4), first.size() - 8);

  // One second before the mode switch, two seconds of scenes, the 8-second fade and wait.
  const std::size_t samples = (first.size() - kHeader) / 2;
  // 1 + 2 + 8 seconds, give or take 50 ms.
  EXPECT_NEAR(static_cast<double>(samples) / kRate, 11.0, 0.05);
  int loud = 0;
  // Counts the non-zero samples of the first second. More than half must be non-zero, so a
  // recording that opens with a long silence fails.
  for (std::size_t i = 0; i < kRate; ++i) loud += Sample(first, i) != 0;
  EXPECT_GT(loud, static_cast<int>(kRate / 2));
  // Silent after the fade: 63 ticks of 55 ms, well before the 8 seconds are over.
  for (std::size_t i = samples - 4 * kRate; i < samples; ++i) ASSERT_EQ(Sample(first, i), 0);

  // The second run writes to the same path, so this also shows that the earlier contents are fully
  // replaced. The comparison covers header and samples, byte for byte.
  EXPECT_EQ(RecordShortRun(path), first);
}

// ffprobe reads every header field itself (the byte rate shows as the stream's bit rate), and
// ffmpeg's samples are the file's own.
TEST(WavRecorder, FfmpegReadsTheHeaderAndTheSamplesAsWritten) {
  if (!HaveCommands("ffmpeg ffprobe")) GTEST_SKIP() << "no ffmpeg";
  TempDir dir;
  const fs::path path = dir.path() / "music.wav";
  const std::vector<char> wav = RecordShortRun(path.string());
  ASSERT_GT(wav.size(), kHeader);
  std::map<std::string, std::string> fields;
  std::istringstream lines(CommandOutput(
      "ffprobe -v error -show_entries stream=codec_name,sample_rate,channels,bits_per_sample,"
      "block_align,bit_rate,duration_ts -of default=noprint_wrappers=1 " +
      ShellQuoted(path)));
  for (std::string line; std::getline(lines, line);) {
    const std::size_t eq = line.find('=');
    // A field that ffprobe leaves out reads as an empty string below and fails its comparison.
    if (eq != std::string::npos) fields[line.substr(0, eq)] = line.substr(eq + 1);
  }
  EXPECT_EQ(fields["codec_name"], "pcm_s16le");
  EXPECT_EQ(fields["sample_rate"], std::to_string(kRate));
  EXPECT_EQ(fields["channels"], "1");
  EXPECT_EQ(fields["bits_per_sample"], "16");
  EXPECT_EQ(fields["bit_rate"], std::to_string(kRate * 16));
  // For a WAV stream ffprobe counts time in sample periods, so the duration equals the number of
  // samples.
  EXPECT_EQ(fields["duration_ts"], std::to_string((wav.size() - kHeader) / 2));
  const std::string samples =
      CommandOutput("ffmpeg -v error -i " + ShellQuoted(path) + " -f s16le -");
  // Compared inside EXPECT_TRUE so that a mismatch prints the decoded size and not two long binary
  // strings.
  EXPECT_TRUE(samples == std::string(wav.begin() + kHeader, wav.end()))
      << "ffmpeg decodes " << samples.size() << " bytes of samples";
}

TEST(WavRecorder, TheWavOptionRecordsAHeadlessRun) {
  TempDir temp;
  const std::string path = (temp.path() / "run.wav").string();
  const char* const argv[] = {"quorbel", "--sound", "yes", "--wav", path.c_str()};
  const auto program = [] {
    InitDisplayLibrary();
    StartUp();
    pc::Delay(500);
    ShutDown();
    return 0;
  };
  // This test does not use AnsweringYes, so it resets the player itself.
  MusicPlayer = MusicPlayerState{};
  ASSERT_EQ(host::RunHost(5, argv, program), 0);
  const std::vector<char> wav = ReadFile(path);
  ASSERT_GT(wav.size(), kHeader);
  // The same sum as for the short run with 0.5 seconds in place of 2: 1 + 0.5 + 8.
  EXPECT_NEAR(static_cast<double>(wav.size() - kHeader) / 2 / kRate, 9.5, 0.05);
  EXPECT_EQ(pc::AttachedMusicDevices(), 0);
}

TEST(WavRecorder, AnUnwritableFileIsReportedAndTheRunGoesOn) {
  // Below a regular file: no directory can be there, whoever runs the test.
  TempDir temp;
  const fs::path file = temp.path() / "file";
  // The temporary stream closes at the end of this statement, so the file exists before the
  // recorder tries the path.
  std::ofstream(file) << "not a directory";
  // Capture has to start before the constructor, which is where the message is printed.
  testing::internal::CaptureStderr();
  host::WavRecorder wav((file / "music.wav").string(), nullptr);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("music.wav"), std::string::npos);
  EXPECT_FALSE(wav.IsOpen());
  EXPECT_EQ(pc::AttachedMusicDevices(), 0);
  EXPECT_FALSE(wav.Finish(0));
}

TEST(WavRecorder, AFileThatCannotGrowEndsTheRunAndIsRemovedWithTheReason) {
  TempDir dir;
  const std::string path = (dir.path() / "music.wav").string();
  AnsweringYes run;
  {
    // Declared before the recorder and so lifted after it: the limit still holds while the
    // recorder is destroyed.
    const FileSizeLimit disk(64 * 1024);  // two thirds of a second of music
    host::WavRecorder wav(path, nullptr);
    ASSERT_TRUE(wav.IsOpen());
    run.machine.SetFrameSink(&wav);
    try {
      StartUp();
      run.machine.DelayMs(2000);
      // Reached only if neither call above threw.
      ADD_FAILURE() << "the run went on";
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(std::string(error.what()),
                "cannot write " + path + ": File too large (nothing kept)");
    }
    run.machine.SetFrameSink(nullptr);
    EXPECT_FALSE(wav.Finish(run.machine.Now()));  // already reported
  }
  // The directory held nothing but the recording, so empty means the partial file is gone.
  EXPECT_TRUE(fs::is_empty(dir.path()));
  EXPECT_EQ(pc::AttachedMusicDevices(), 0);
}

TEST(AudioOutput, WithTheDummyDriverTheMusicIsSilentAndTheRunGoesOn) {
  // The test environment selects SDL's dummy audio driver.
  host::AudioOutput audio;
  EXPECT_FALSE(audio.Silent());  // not known before it is opened
  audio.Open();
  EXPECT_TRUE(audio.Silent());
  EXPECT_EQ(pc::AttachedMusicDevices(), 0);
  AnsweringYes run;
  StartUp();
  // The player counts as playing even though no music device is attached.
  EXPECT_TRUE(MusicPlayer.playing);
  ShutDown();
  EXPECT_EQ(run.machine.Mode(), pc::VideoMode::kText3);
}

}  // namespace
