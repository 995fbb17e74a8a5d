#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "host/frame_mailbox.h"
#include "host/pacing.h"
#include "host/window_sink.h"

using host::DotsToWall;
using host::FramePacer;
using host::WallTime;
using std::chrono::milliseconds;
using std::chrono::nanoseconds;

TEST(HostPacing, VirtualTimeAsWallTime) {
  EXPECT_EQ(DotsToWall(0), nanoseconds(0));
  EXPECT_EQ(DotsToWall(pc::kDotClockHz), nanoseconds(1'000'000'000));
  EXPECT_EQ(DotsToWall(1007), nanoseconds(40'000));
  // One frame: 359200 dots = 14.268123 ms (70.086 Hz).
  EXPECT_EQ(DotsToWall(pc::kFrameDots), nanoseconds(14'268'123));
  // A whole run's worth does not drift or overflow: 14000 frames.
  EXPECT_EQ(DotsToWall(14000 * pc::kFrameDots).count(), 199'753'723'932);
}

TEST(HostPacing, FramesAreDueAtTheirVirtualTime) {
  const WallTime start = milliseconds(5000);
  FramePacer pacer(start, 0);
  // Early: due at the virtual time, whatever the wall clock says now.
  EXPECT_EQ(pacer.Deadline(pc::kFrameDots, start), start + DotsToWall(pc::kFrameDots));
  EXPECT_EQ(pacer.Deadline(10 * pc::kFrameDots, start + milliseconds(100)),
            start + DotsToWall(10 * pc::kFrameDots));
  // A little late (sleep jitter): the old deadline stands, so the clock does not drift.
  const WallTime due11 = start + DotsToWall(11 * pc::kFrameDots);
  EXPECT_EQ(pacer.Deadline(11 * pc::kFrameDots, due11 + milliseconds(2)), due11);
}

TEST(HostPacing, ALateDemoIsNotHurried) {
  const WallTime start = milliseconds(0);
  FramePacer pacer(start, 0);
  // Frame 10 arrives half a second late: it is shown now, and the frames after it keep the
  // normal spacing from here instead of rushing to catch up.
  const WallTime late = DotsToWall(10 * pc::kFrameDots) + milliseconds(500);
  EXPECT_EQ(pacer.Deadline(10 * pc::kFrameDots, late), late);
  EXPECT_EQ(pacer.Deadline(11 * pc::kFrameDots, late + milliseconds(1)),
            late + DotsToWall(pc::kFrameDots));
  EXPECT_EQ(pacer.Deadline(20 * pc::kFrameDots, late + milliseconds(1)),
            late + DotsToWall(10 * pc::kFrameDots));
}

TEST(HostPacing, ThePresenterGetsOnlyTheNewestFrame) {
  host::FrameMailbox mailbox;
  pc::Frame frame;
  EXPECT_FALSE(mailbox.TakeNewest(frame));
  pc::Frame sent;
  sent.width = 320;
  sent.height = 400;
  sent.pixels.assign(320 * 400, 1);
  for (std::uint64_t n = 1; n <= 3; ++n) {
    sent.number = n;
    mailbox.Publish(sent);
  }
  ASSERT_TRUE(mailbox.TakeNewest(frame));
  EXPECT_EQ(frame.number, 3u);
  EXPECT_EQ(frame.pixels.size(), 320u * 400u);
  EXPECT_FALSE(mailbox.TakeNewest(frame));  // nothing new since
}

TEST(HostPacing, StoppingCutsAPacingSleepShort) {
  host::FrameMailbox mailbox;
  int published = 0;
  host::WindowSink sink(mailbox, [&published](const host::ReleasedFrame&) { ++published; });
  pc::Frame frame;
  sink.SubmitFrame(frame);  // the first is due at once
  EXPECT_EQ(published, 1);
  frame.number = 1;
  frame.time = pc::kDotClockHz * 3600;  // due in an hour
  std::thread stopper([&sink] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    sink.Stop();
  });
  sink.SubmitFrame(frame);  // returns once stopped, without showing the frame
  stopper.join();
  EXPECT_EQ(published, 1);
  frame.number = 2;
  sink.SubmitFrame(frame);  // and every later frame goes straight through unshown
  EXPECT_EQ(published, 1);
}

TEST(HostPacing, FastForwardRunsVirtualTimeEightTimesAsFast) {
  FramePacer pacer(milliseconds(0), 0);
  const WallTime now = milliseconds(1000);
  pacer.SetSpeed(8, 70 * pc::kFrameDots, now);
  EXPECT_EQ(pacer.Deadline(70 * pc::kFrameDots, now), now);
  EXPECT_EQ(pacer.Deadline(78 * pc::kFrameDots, now), now + DotsToWall(pc::kFrameDots));
  pacer.SetSpeed(1, 78 * pc::kFrameDots, now + milliseconds(20));
  EXPECT_EQ(pacer.Deadline(79 * pc::kFrameDots, now),
            now + milliseconds(20) + DotsToWall(pc::kFrameDots));
}

// Paused, a frame waits however overdue it is; each step lets exactly one through, and the
// music hears of the break once the frames go at their pace again.
TEST(HostPacing, PauseHoldsFramesBackAndStepsLetThemThroughOneByOne) {
  host::FrameMailbox mailbox;
  std::atomic<int> shown{0};
  std::atomic<bool> break_seen{false};
  host::WindowSink sink(mailbox, [&](const host::ReleasedFrame& f) {
    ++shown;
    if (f.after_a_break) break_seen = true;
  });
  sink.TogglePause();
  std::thread demo([&] {
    pc::Frame frame;
    for (int i = 0; i < 4; ++i) {
      frame.number = static_cast<std::uint64_t>(i);
      sink.SubmitFrame(frame);  // all due at once
    }
  });
  std::this_thread::sleep_for(milliseconds(30));
  EXPECT_EQ(shown, 0);
  sink.Step();
  sink.Step();
  for (int i = 0; i < 100 && shown < 2; ++i) std::this_thread::sleep_for(milliseconds(2));
  std::this_thread::sleep_for(milliseconds(30));
  EXPECT_EQ(shown, 2);
  EXPECT_FALSE(break_seen);
  sink.TogglePause();
  demo.join();
  EXPECT_EQ(shown, 4);
  EXPECT_TRUE(break_seen);
}

TEST(HostPacing, TheFirstFrameAfterASeekIsShownEvenWhilePaused) {
  host::FrameMailbox mailbox;
  int shown = 0;
  bool after_a_break = false;
  host::WindowSink sink(mailbox, [&](const host::ReleasedFrame& f) {
    ++shown;
    after_a_break = f.after_a_break;
  });
  pc::Frame frame;
  sink.SubmitFrame(frame);
  sink.TogglePause();
  frame.number = 500;  // the frames between went elsewhere: a seek
  frame.time = 500 * pc::kFrameDots;
  sink.SubmitFrame(frame);  // returns at once
  EXPECT_EQ(shown, 2);
  EXPECT_TRUE(after_a_break);
  EXPECT_TRUE(sink.Paused());
}
