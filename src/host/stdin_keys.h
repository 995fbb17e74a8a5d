#pragma once
// Keys for a headless run that was not told the sound answer: the bytes of standard input,
// read only while the demo waits for a key, so the run stays the same whatever the timing of
// the input.
#include <atomic>
#include <deque>

#include "pc/frame.h"

namespace host {

class StdinKeys : public pc::KeySource {
 public:
  explicit StdinKeys(int fd = 0) : fd_(fd) {}

  bool PollKey(pc::KeyStroke& key) override;
  bool MoreKeysPossible() const override { return !ended_ || !pending_.empty(); }
  void AwaitKey() override;

  // Safe from any thread: a wait in progress returns without a key (the run is ending).
  void Cancel() { cancelled_.store(true); }
  // Standard input ended (or failed) before the demo stopped asking.
  bool Ended() const { return ended_; }

 private:
  int fd_;
  std::deque<pc::KeyStroke> pending_;
  bool ended_ = false;
  std::atomic<bool> cancelled_{false};
};

}  // namespace host
