/*
 * Feeds host::StdinKeys from a pipe in place of a terminal: a poll yields a key only after
 * AwaitKey has fetched one, and the end of input shows as a wait that brings no key.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "host/stdin_keys.h"

namespace {

TEST(StdinKeys, BytesBecomeKeysOnlyWhileTheDemoWaitsAndTheEndIsSeen) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  ASSERT_EQ(write(fds[1], "x5", 2), 2);
  // With the write end closed, the third wait meets the end of input instead of a silent pipe.
  close(fds[1]);
  host::StdinKeys keys(fds[0]);
  pc::KeyStroke key;
  EXPECT_FALSE(keys.PollKey(key));  // nothing is read before the demo waits
  keys.AwaitKey();
  ASSERT_TRUE(keys.PollKey(key));
  EXPECT_EQ(key.ascii, 'x');
  keys.AwaitKey();
  ASSERT_TRUE(keys.PollKey(key));
  EXPECT_EQ(key.ascii, '5');
  EXPECT_TRUE(keys.MoreKeysPossible());
  keys.AwaitKey();  // end of input
  EXPECT_FALSE(keys.PollKey(key));
  EXPECT_TRUE(keys.Ended());
  EXPECT_FALSE(keys.MoreKeysPossible());
  close(fds[0]);
}

TEST(StdinKeys, CancelEndsAWaitOnSilentInput) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  host::StdinKeys keys(fds[0]);
  // Cancel comes before the wait starts, so it must be remembered, not merely wake a wait already
  // going on.
  keys.Cancel();
  keys.AwaitKey();  // returns although nothing was typed
  EXPECT_FALSE(keys.Ended());
  close(fds[0]);
  close(fds[1]);
}

}  // namespace
