/*
 * Posts time-stamped commands to the music device, renders samples and judges the sound by its
 * loudness and length. Stamps are in dots of the machine clock, and SampleAt turns them into
 * positions in the output, so each test can look at the samples around a command. RenderUntil
 * appends up to a given time, while Render fills a block of a given size; both have to give the
 * same music.
 */
#include "pc/fm_music_device.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "music/hsc_layout.h"
#include "music/music_player.h"

namespace {

using Kind = pc::MusicCommand::Kind;
constexpr pc::Dots kSecond = pc::kDotClockHz;
// Samples per timer tick, rounded up: 49716 x 65536 / 1193182 = 2730.7.
constexpr std::size_t kTickSamples = 2731;

// Only a play command carries a module; the other kinds leave those fields at their defaults.
pc::MusicCommand Command(Kind kind, pc::Dots time) {
  pc::MusicCommand command;
  command.kind = kind;
  command.time = time;
  if (kind == Kind::kPlay) {
    command.module = TuneModule;
    command.module_bytes = HscModuleBytes(TuneModule);
  }
  return command;
}

// The result is exactly 0.0 only when every sample in the range is 0, which is how the tests prove
// silence. count must not be 0, and the range must lie inside s.
double Rms(const std::vector<std::int16_t>& s, std::size_t from, std::size_t count) {
  double sum = 0;
  for (std::size_t i = from; i < from + count; ++i) {
    const double v = s[i];
    sum += v * v;
  }
  return std::sqrt(sum / static_cast<double>(count));
}

TEST(FmMusicDevice, FadeReachesSilenceWithin63TicksAndStaysSilent) {
  pc::FmMusicDevice device;
  device.Post(Command(Kind::kPlay, 0));
  device.Post(Command(Kind::kFade, 10 * kSecond));
  std::vector<std::int16_t> s;
  device.RenderUntil(20 * kSecond, s);
  ASSERT_EQ(s.size(), pc::FmMusicDevice::SampleAt(20 * kSecond));

  const std::size_t fade = pc::FmMusicDevice::SampleAt(10 * kSecond);
  const double before = Rms(s, fade - 4 * kTickSamples, 4 * kTickSamples);
  EXPECT_GT(before, 1000.0);
  // The level falls 0.75 dB a tick: some 9 dB over twelve ticks, still well audible.
  const double later = Rms(s, fade + 12 * kTickSamples, 4 * kTickSamples);
  EXPECT_LT(later, before);
  // 9 dB is a factor of about 2.8, and the four ticks measured bring it to about 4, so a tenth
  // leaves ample room.
  EXPECT_GT(later, before / 10);
  const std::size_t silent_from = fade + 63 * kTickSamples;
  // Still sounding eight ticks before the end, so the fade may not simply cut the music off.
  EXPECT_GT(Rms(s, silent_from - 8 * kTickSamples, 4 * kTickSamples), 0.0);
  EXPECT_EQ(Rms(s, silent_from, s.size() - silent_from), 0.0);
  EXPECT_FALSE(device.Playing());
}

TEST(FmMusicDevice, PlayAndStopTakeEffectAtTheirStampedSamples) {
  pc::FmMusicDevice device;
  device.Post(Command(Kind::kPlay, kSecond));
  device.Post(Command(Kind::kStop, 3 * kSecond));
  std::vector<std::int16_t> s;
  // Stops before the play command is due, so the command has to wait in the queue for the next
  // call. Both calls append to s, which keeps its indices counted from time 0.
  device.RenderUntil(kSecond / 2, s);
  device.RenderUntil(4 * kSecond, s);
  ASSERT_EQ(s.size(), pc::FmMusicDevice::SampleAt(4 * kSecond));
  const std::size_t play = pc::FmMusicDevice::SampleAt(kSecond);
  const std::size_t stop = pc::FmMusicDevice::SampleAt(3 * kSecond);
  EXPECT_EQ(device.FirstPlaySample(), play);
  EXPECT_EQ(Rms(s, 0, play), 0.0);
  EXPECT_GT(Rms(s, play, kTickSamples * 8), 100.0);
  EXPECT_GT(Rms(s, stop - kTickSamples, kTickSamples), 100.0);
  EXPECT_EQ(Rms(s, stop, s.size() - stop), 0.0);
}

TEST(FmMusicDevice, TicksAtThePcTimerRateCountedInSamples) {
  pc::FmMusicDevice device;
  device.Post(Command(Kind::kPlay, 0));
  std::vector<std::int16_t> s;
  device.RenderUntil(20 * kSecond, s);
  // A tick at once, then one every 65536 / 1193182 s.
  const std::uint64_t expected = 1 + s.size() * 1193182ull / (65536ull * 49716ull);
  EXPECT_EQ(device.Ticks(), expected);
  EXPECT_EQ(device.Ticks(), 365u);  // 18.2065 a second, not AdPlug's 18.2
}

TEST(FmMusicDevice, LiveAndVirtualTimeRenderingAgree) {
  pc::FmMusicDevice live;
  pc::FmMusicDevice timed;
  live.Post(Command(Kind::kPlay, 0));
  timed.Post(Command(Kind::kPlay, 0));
  std::vector<std::int16_t> a(pc::FmMusicDevice::SampleAt(5 * kSecond));
  // The audio callback's way, in odd-sized blocks.
  for (std::size_t at = 0; at < a.size(); at += 777) {
    // The last block is cut to what is left of the buffer.
    live.Render(a.data() + at, std::min<std::size_t>(777, a.size() - at));
  }
  std::vector<std::int16_t> b;
  for (pc::Dots t = 0; t <= 5 * kSecond; t += pc::kFrameDots) timed.RenderUntil(t, b);
  // The frame steps need not land on 5 s, so this renders the remainder.
  timed.RenderUntil(5 * kSecond, b);
  EXPECT_EQ(a, b);
}

TEST(FmMusicDevice, NothingPostedIsSilence) {
  pc::FmMusicDevice device;
  // Filled with 7 so that a Render which leaves the buffer untouched fails.
  std::vector<std::int16_t> out(1000, 7);
  device.Render(out.data(), out.size());
  EXPECT_EQ(out, std::vector<std::int16_t>(1000, 0));
  EXPECT_FALSE(device.EverPlayed());
}

}  // namespace
