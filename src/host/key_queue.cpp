/*
 * A locked queue between the thread that pushes keys and the one that polls them.
 */
#include "host/key_queue.h"

namespace host {

void KeyQueue::Push(const pc::KeyStroke& key) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Keys pushed after Close are dropped, so QueueAnswer has to come before it.
  if (!closed_) keys_.push_back(key);
}

void KeyQueue::Close() {
  std::lock_guard<std::mutex> lock(mutex_);
  closed_ = true;
}

bool KeyQueue::PollKey(pc::KeyStroke& key) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (keys_.empty()) return false;
  key = keys_.front();
  keys_.pop_front();
  return true;
}

bool KeyQueue::MoreKeysPossible() const {
  std::lock_guard<std::mutex> lock(mutex_);
  // A closed queue still counts until its last key is polled.
  return !closed_ || !keys_.empty();
}

void QueueAnswer(SoundAnswer answer, KeyQueue& keys) {
  if (answer == SoundAnswer::kYes) keys.Push({'y', 0x15});
  if (answer == SoundAnswer::kNo) keys.Push({'n', 0x31});
}

}  // namespace host
