#include "host/duration_gate.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/host_main.h"
#include "music/music_player.h"
#include "pc/fm_music_device.h"
#include "pc/ports.h"
#include "shell/program_entry.h"
#include "support/machine_fixture.h"
#include "support/temp_dir.h"

namespace {

// Feeds frames first..first+count-1 (numbered from the start of the run).
void Feed(pc::FrameSink& sink, std::uint64_t first, std::uint64_t count) {
  pc::Frame frame;
  for (std::uint64_t n = first; n < first + count; ++n) {
    frame.number = n;
    frame.time = n * pc::kFrameDots + (pc::kDisplayedLines - 1) * pc::kLineDots + pc::kDisplayedDots;
    sink.SubmitFrame(frame);
  }
}

TEST(DurationGate, PassesTheFramesThatBeginInsideTheStretchThenEndsTheRun) {
  struct Case {
    std::uint64_t first;
    pc::Dots duration;
    int passed;
  };
  // 1 s holds 70.09 frames; a frame beginning at the very end is outside.
  const Case cases[] = {{0, pc::kDotClockHz, 71},
                        {6232, pc::kDotClockHz, 71},
                        {100, 3 * pc::kFrameDots, 3},
                        {100, 3 * pc::kFrameDots + 1, 4},
                        {5, 1, 1}};
  for (const Case& c : cases) {
    CountingSink out;
    int ends = 0;
    host::DurationGate gate(&out, c.duration, [&ends] { ++ends; });
    Feed(gate, c.first, 200);
    EXPECT_EQ(out.frames, c.passed) << c.first << " " << c.duration;
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(gate.Ended());
    // The recording ends where the first frame left out begins.
    EXPECT_EQ(gate.End(UINT64_MAX), (c.first + static_cast<std::uint64_t>(c.passed)) * pc::kFrameDots);
  }
}

TEST(DurationGate, WithoutADurationOrWhenTheRunEndsFirstEverythingPasses) {
  CountingSink out;
  host::DurationGate all(&out, std::nullopt, nullptr);
  Feed(all, 0, 50);
  EXPECT_EQ(out.frames, 50);
  EXPECT_FALSE(all.Ended());
  EXPECT_EQ(all.End(1234), 1234u);

  host::DurationGate longer(&out, 100 * pc::kFrameDots, nullptr);
  Feed(longer, 0, 50);
  EXPECT_FALSE(longer.Ended());
  EXPECT_EQ(longer.End(4321), 4321u);
}

TEST(DurationGate, ARunWithADurationRecordsThatStretchAndEndsWithStatusZero) {
  const TempDir temp;
  const std::filesystem::path& dir = temp.path();
  const std::string frames = (dir / "frames").string(), wav = (dir / "music.wav").string();
  const char* const argv[] = {"quorbel", "--sound", "yes", "--frames", frames.c_str(),
                              "--wav", wav.c_str(), "--duration", "0.5"};
  // Longer than the stretch; its own status would be 7.
  const auto program = [] {
    InitDisplayLibrary();
    StartUp();  // the music starts 30 ms into the run
    pc::Delay(3000);
    return 7;
  };
  MusicPlayer = MusicPlayerState{};
  ASSERT_EQ(host::RunHost(9, argv, program), 0);
  int count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(frames)) ++count;
  EXPECT_EQ(count, 36);  // 0.5 s is 35.04 frames
  // The music of those 36 frames whole, from its start.
  const double seconds = static_cast<double>(std::filesystem::file_size(wav) - 44) / 2 /
                         pc::FmMusicDevice::kSampleRate;
  EXPECT_NEAR(seconds, 36 / pc::kFramesPerSecond - 0.030, 0.002);
}

}  // namespace
