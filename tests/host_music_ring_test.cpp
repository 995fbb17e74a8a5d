// The live music against a device whose clock runs fast or slow: simulated time, a producer
// pushing each frame's samples (rendered ahead by what the ring holds) as the frame is shown,
// and the audio callback pulling chunks at the device's own rate. Every sample carries its
// place on the virtual-time axis, so what the device is handed shows how far the music is
// behind the picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "host/audio_output.h"
#include "host/music_ring.h"
#include "pc/beam.h"
#include "pc/fm_music_device.h"

namespace {

constexpr double kRate = pc::FmMusicDevice::kSampleRate;
constexpr std::size_t kChunk = 512;
constexpr std::int64_t kLabels = 20000;
// As the window does: the ring holds this much, and the music is rendered as far ahead.
constexpr std::size_t kTarget = host::AudioOutput::kBufferedSamples;

std::int16_t Label(std::uint64_t sample) { return static_cast<std::int16_t>(1 + sample % kLabels); }

struct Event {
  double at;  // wall seconds
  enum Kind { kPause, kResume, kFastForward, kNormal } kind;
};

struct Drift {
  double min_ms = 1e9, max_ms = -1e9;
  int chunks = 0;
};

// A whole run of `seconds` of virtual time with the device's clock `device_speed` times the
// wall clock's; the events change how the picture goes. Returns the lag of the music behind
// the picture, over the chunks played in step (from a second after each start of playing).
Drift Simulate(double seconds, double device_speed, std::vector<Event> events) {
  host::MusicRing ring(kTarget);
  const double frame_wall = static_cast<double>(pc::kFrameDots) / pc::kDotClockHz;
  const double chunk_wall = kChunk / (kRate * device_speed);
  double wall = 0, next_frame = 0, next_chunk = chunk_wall / 3;
  double picture = 0;       // virtual seconds of the frame shown last
  double picture_wall = 0;  // when it was shown
  std::uint64_t frame = 0, pushed_to = 0;
  int speed = 1;
  bool paused = false, fresh = true;
  double settled_from = 1.0;
  std::vector<std::int16_t> out(kChunk), samples;
  Drift drift;
  while (picture < seconds) {
    wall = std::min(next_frame, next_chunk);
    while (!events.empty() && events.front().at <= wall) {
      switch (events.front().kind) {
        case Event::kPause:
          paused = true;
          ring.SetPaused(true);
          break;
        case Event::kResume:
          paused = false;
          ring.SetPaused(false);
          next_frame = wall;
          break;
        case Event::kFastForward:
          speed = 8;
          break;
        case Event::kNormal:
          speed = 1;
          fresh = true;  // the music starts again from the frame shown next
          break;
      }
      events.erase(events.begin());
    }
    if (wall == next_frame) {
      if (!paused) {
        ++frame;
        picture = static_cast<double>(frame * pc::kFrameDots) / pc::kDotClockHz;
        picture_wall = wall;
        const std::uint64_t until = pc::FmMusicDevice::SampleAt(frame * pc::kFrameDots) + kTarget;
        if (speed == 1) {
          if (fresh) {
            ring.Restart();
            pushed_to = pc::FmMusicDevice::SampleAt((frame - 1) * pc::kFrameDots);
            settled_from = wall + 1.0;
            fresh = false;
          }
          samples.clear();
          for (std::uint64_t s = pushed_to; s < until; ++s) samples.push_back(Label(s));
          ring.Push(samples.data(), samples.size());
        }
        pushed_to = until;
      }
      next_frame += frame_wall / speed;
    } else {
      const std::uint64_t before = ring.Taken();
      ring.Pull(out.data(), kChunk);
      if (ring.Taken() != before && !paused && speed == 1 && wall >= settled_from) {
        // The first sample of the chunk, from the label of the last (past any ramp).
        // Where the picture is now, between one frame and the next.
        const double expected = (picture + (wall - picture_wall)) * kRate;
        const auto label = static_cast<std::int64_t>(out.back()) - 1;
        const auto near = static_cast<std::int64_t>(expected) - 2000;
        const std::int64_t base = near - ((near % kLabels) + kLabels) % kLabels;
        std::int64_t last = base + label;
        if (last < near) last += kLabels;
        const double lag_ms = (expected - static_cast<double>(last - (kChunk - 1))) / kRate * 1e3;
        drift.min_ms = std::min(drift.min_ms, lag_ms);
        drift.max_ms = std::max(drift.max_ms, lag_ms);
        ++drift.chunks;
      }
      next_chunk += chunk_wall;
    }
  }
  return drift;
}

}  // namespace

TEST(MusicRing, StaysWithThePictureWhenTheDeviceClockIsOff) {
  for (double device_speed : {0.98, 1.0, 1.02}) {
    const std::vector<Event> events = {{40, Event::kPause},       {43.5, Event::kResume},
                                       {80, Event::kFastForward}, {85, Event::kNormal},
                                       {120, Event::kPause},      {120.3, Event::kResume}};
    const Drift d = Simulate(200, device_speed, events);
    std::printf("device clock x%.2f: music %.1f to %.1f ms behind the picture\n", device_speed,
                d.min_ms, d.max_ms);
    EXPECT_GT(d.chunks, 15000);
    // Within 20 ms of the picture, however long the run and whatever happened on the way.
    EXPECT_GT(d.min_ms, -20.0) << device_speed;
    EXPECT_LT(d.max_ms, 20.0) << device_speed;
  }
}

TEST(MusicRing, RampsInAndDownInsteadOfClicking) {
  for (const std::int16_t level : {std::int16_t{20000}, std::int16_t{-20000}}) {
    SCOPED_TRACE(level);
    const int sign = level > 0 ? 1 : -1;
    host::MusicRing ring(kChunk);
    const std::vector<std::int16_t> loud(4096, level);
    ring.Push(loud.data(), loud.size());
    std::vector<std::int16_t> out(kChunk);
    ring.Pull(out.data(), kChunk);
    // Playing ramps in: from silence up to the level, never past it.
    EXPECT_EQ(out[0], 0);
    for (std::size_t i = 1; i < kChunk; ++i) {
      ASSERT_GE(sign * out[i], sign * out[i - 1]) << i;
      ASSERT_LE(sign * out[i], sign * level) << i;
    }
    EXPECT_EQ(out.back(), level);
    ring.End();
    ring.Pull(out.data(), kChunk);
    EXPECT_LT(sign * out[0], 20000);
    EXPECT_GT(sign * out[0], 19000);
    for (std::size_t i = 1; i < kChunk; ++i) EXPECT_LE(sign * out[i], sign * out[i - 1]);
    EXPECT_EQ(out[host::MusicRing::kRampSamples], 0);
  }
}
