#pragma once
// Keys on their way to the machine (demo thread): typed into the window (main thread), or the
// sound answer given in advance.
#include <deque>
#include <mutex>

#include "host/options.h"
#include "pc/frame.h"

namespace host {

class KeyQueue : public pc::KeySource {
 public:
  void Push(const pc::KeyStroke& key);
  // No key will be pushed any more (a headless run once its answers are queued).
  void Close();

  bool PollKey(pc::KeyStroke& key) override;
  bool MoreKeysPossible() const override;

 private:
  mutable std::mutex mutex_;
  std::deque<pc::KeyStroke> keys_;
  bool closed_ = false;
};

// The sound answer, typed as its key; nothing when it is to be asked.
void QueueAnswer(SoundAnswer answer, KeyQueue& keys);

}  // namespace host
