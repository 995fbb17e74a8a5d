// The window's music after a break: what the device plays once it starts, late, and once a seek
// or a fast-forward is over is the music a recording has at that moment of the picture, sample
// for sample.
#include <gtest/gtest.h>

#include <vector>

#include "host/audio_output.h"
#include "host/live_music.h"
#include "music/hsc_layout.h"
#include "music/music_player.h"
#include "pc/music_port.h"

namespace {

constexpr std::size_t kChunk = host::AudioOutput::kCallbackSamples;
constexpr std::size_t kTarget = host::AudioOutput::kBufferedSamples;
constexpr pc::Dots kLead = kTarget * pc::kDotClockHz / pc::FmMusicDevice::kSampleRate;
constexpr pc::Dots kCompleted = 399 * pc::kLineDots + pc::kDisplayedDots;

pc::Frame FrameNumbered(std::uint64_t number) {
  pc::Frame frame;
  frame.number = number;
  frame.time = number * pc::kFrameDots + kCompleted;
  return frame;
}

}  // namespace

TEST(LiveMusic, AfterALateStartASeekOrAFastForwardThePictureAndTheMusicGoOnTogether) {
  host::MusicRing ring(kTarget);
  pc::FmMusicDevice recording;  // the same music in virtual time, as a recording renders it
  ASSERT_TRUE(pc::AttachMusicDevice(&recording));
  {
    host::LiveMusic live(ring, kLead);
    pc::MusicCommand play;
    play.kind = pc::MusicCommand::Kind::kPlay;
    play.module = TuneModule;
    play.module_bytes = HscModuleBytes(TuneModule);
    pc::PostMusicCommand(play);

    std::vector<std::int16_t> heard(kChunk), expected;
    recording.RenderUntil(1300 * pc::kFrameDots, expected);
    // The device is handed the music of the frame just shown, less the ring's own delay.
    const auto check = [&](std::uint64_t frame, const char* what) {
      ring.Pull(heard.data(), kChunk);
      const std::uint64_t at =
          pc::FmMusicDevice::SampleAt(FrameNumbered(frame).time + kLead) - kTarget;
      for (std::size_t i = host::MusicRing::kRampSamples; i < kChunk; ++i) {
        ASSERT_EQ(heard[i], expected[at + i]) << what << ", sample " << i;
      }
    };
    // The device starts playing two seconds into the run, more than the ring holds: the music
    // before went nowhere.
    for (std::uint64_t n = 0; n < 140; ++n) live.FrameShown({FrameNumbered(n), false, false});
    EXPECT_FALSE(ring.Consuming());
    ring.Pull(heard.data(), kChunk);
    for (std::uint64_t n = 140; n < 143; ++n) live.FrameShown({FrameNumbered(n), false, false});
    check(142, "as the device starts");
    // A seek forward: the frames between never reached the window.
    live.FrameShown({FrameNumbered(1000), false, false});
    check(1000, "after a seek");
    // Fast-forward: rendered and dropped; then the first frame at the normal pace.
    for (std::uint64_t n = 1001; n < 1200; ++n) live.FrameShown({FrameNumbered(n), true, false});
    // The music it rendered ahead went with the fast-forward, so the ring fills again first.
    live.FrameShown({FrameNumbered(1200), false, true});
    for (std::uint64_t n = 1201; n < 1203; ++n) live.FrameShown({FrameNumbered(n), false, false});
    check(1202, "after fast-forward");
  }
  pc::DetachMusicDevice(&recording);
}
