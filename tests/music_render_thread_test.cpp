/*
 * One scripted tune is rendered twice, once by calling the device directly and once through
 * host::MusicRenderThread, and the two sample vectors must be equal. Both runs post the same
 * commands with the same clock times, each just before the render request for its frame, so a
 * difference can come only from the hand-over between the threads.
 */
#include "host/music_render_thread.h"

#include <gtest/gtest.h>

#include <vector>

#include "music/hsc_layout.h"
#include "music/music_player.h"
#include "pc/fm_music_device.h"

namespace {

void PostAt(pc::FmMusicDevice& device, pc::MusicCommand::Kind kind, pc::Dots time) {
  pc::MusicCommand command;
  command.kind = kind;
  command.module = TuneModule;
  command.module_bytes = HscModuleBytes(TuneModule);
  command.time = time;
  device.Post(command);
}

// The thread renders what the demo's thread would have rendered itself, in order and whole,
// with commands posted while it lags behind.
TEST(MusicRenderThread, GivesTheSamplesOfDirectRenderingAtTheSameClockReadings) {
  constexpr pc::Dots kStep = pc::kFrameDots;
  constexpr int kFrames = 180;
  auto script = [](pc::FmMusicDevice& device, int frame) {
    // The command time lies past frame * kStep, where the previous render request ended, so the
    // device gets the command before it is asked to render that far.
    if (frame == 10) PostAt(device, pc::MusicCommand::Kind::kPlay, frame * kStep + 1234);
    if (frame == 120) PostAt(device, pc::MusicCommand::Kind::kFade, frame * kStep + 99);
  };

  pc::FmMusicDevice direct_device;
  std::vector<std::int16_t> direct;
  for (int frame = 0; frame <= kFrames; ++frame) {
    script(direct_device, frame);
    direct_device.RenderUntil((frame + 1) * kStep, direct);
  }

  pc::FmMusicDevice threaded_device;
  std::vector<std::int16_t> threaded;
  {
    host::MusicRenderThread thread(
        [&](pc::Dots until) { threaded_device.RenderUntil(until, threaded); });
    for (int frame = 0; frame <= kFrames; ++frame) {
      script(threaded_device, frame);
      thread.RenderUntil((frame + 1) * kStep);
    }
    // The samples are compared only after the thread is finished and, at the brace, destroyed,
    // because its callback fills `threaded`.
    thread.Finish();
  }
  ASSERT_EQ(threaded.size(), direct.size());
  EXPECT_TRUE(threaded == direct);
  EXPECT_EQ(threaded_device.FirstPlaySample(), direct_device.FirstPlaySample());
}

}  // namespace
