// The OPL capture played back through AdPlug's own DRO player, against the WAV of the same run.
#include <adplug/dro2.h>
#include <adplug/fprovide.h>
#include <adplug/nemuopl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/host_main.h"
#include "music/music_player.h"
#include "pc/fm_music_device.h"
#include "pc/music_port.h"
#include "pc/ports.h"
#include "shell/program_entry.h"
#include "support/temp_dir.h"

namespace {

constexpr std::size_t kWavHeader = 44;
constexpr std::uint64_t kRate = pc::FmMusicDevice::kSampleRate;

std::vector<std::uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::int16_t> WavSamples(const std::vector<std::uint8_t>& wav) {
  std::vector<std::int16_t> samples;
  for (std::size_t i = kWavHeader; i + 1 < wav.size(); i += 2) {
    samples.push_back(static_cast<std::int16_t>(wav[i] | wav[i + 1] << 8));
  }
  return samples;
}

// AdPlug's player on the chip the music device uses, one delay at a time: each millisecond of
// the capture lasts up to the sample it ends on.
std::vector<std::int16_t> PlayDro(const std::string& path) {
  CNemuopl chip(static_cast<int>(kRate));
  Cdro2Player player(&chip);
  EXPECT_TRUE(player.load(path, CProvider_Filesystem()));
  std::vector<std::int16_t> samples;
  std::vector<short> stereo;
  double ms = 0;
  while (player.update()) {
    ms += 1000.0 / player.getrefresh();
    const auto until = static_cast<std::size_t>(std::llround(ms) * kRate / 1000);
    const std::size_t n = until - samples.size();
    stereo.resize(2 * n);
    chip.update(stereo.data(), static_cast<int>(n));
    for (std::size_t i = 0; i < n; ++i) samples.push_back(stereo[2 * i]);
  }
  return samples;
}

// Root mean square of each `window` samples.
std::vector<double> Loudness(const std::vector<std::int16_t>& s, std::size_t window) {
  std::vector<double> out;
  for (std::size_t at = 0; at + window <= s.size(); at += window) {
    double sum = 0;
    for (std::size_t i = at; i < at + window; ++i) sum += double(s[i]) * s[i];
    out.push_back(std::sqrt(sum / static_cast<double>(window)));
  }
  return out;
}

TEST(OplCapture, PlaysBackThroughAdplugAsTheWavSounds) {
  TempDir temp;
  const std::string dro = (temp.path() / "music.dro").string();
  const std::string wav = (temp.path() / "music.wav").string();
  const char* const argv[] = {"quorbel",   "--sound", "yes",      "--opl",
                              dro.c_str(), "--wav",   wav.c_str()};
  const auto program = [] {
    InitDisplayLibrary();
    StartUp();
    pc::Delay(3000);
    ShutDown();
    return 0;
  };
  MusicPlayer = MusicPlayerState{};
  ASSERT_EQ(host::RunHost(7, argv, program), 0);
  EXPECT_EQ(pc::AttachedMusicDevices(), 0);
  const std::vector<std::int16_t> played = PlayDro(dro);
  const std::vector<std::int16_t> recorded = WavSamples(ReadFile(wav));

  // One second before the mode switch, three of scenes, the fade and its 8-second wait.
  ASSERT_NEAR(static_cast<double>(recorded.size()) / kRate, 12.0, 0.05);
  EXPECT_NEAR(static_cast<double>(played.size()), static_cast<double>(recorded.size()),
              kRate / 1000.0);
  // Not sample for sample: the format counts time in milliseconds, so each tick's writes move
  // by up to half of one (25 samples), and the chip's waveforms shift with them. The loudness,
  // tenth of a second by tenth of a second, is the same.
  const std::vector<double> heard = Loudness(played, kRate / 10);
  const std::vector<double> meant = Loudness(recorded, kRate / 10);
  ASSERT_EQ(heard.size(), meant.size());
  const double loudest = *std::max_element(meant.begin(), meant.end());
  ASSERT_GT(loudest, 1000);
  double worst = 0, total = 0;
  for (std::size_t i = 0; i < meant.size(); ++i) {
    worst = std::max(worst, std::abs(heard[i] - meant[i]));
    total += std::abs(heard[i] - meant[i]);
  }
  EXPECT_LT(worst, 0.2 * loudest);
  EXPECT_LT(total / static_cast<double>(meant.size()), 0.03 * loudest);
}

}  // namespace
