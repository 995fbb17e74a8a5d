/*
 * Passes clock readings from the calling thread to a worker through a bounded queue under one
 * mutex: RenderUntil adds at the back, Run renders the head unlocked, and Finish lets the queue
 * empty before joining.
 */
#include "host/music_render_thread.h"

#include <utility>

namespace host {

MusicRenderThread::MusicRenderThread(std::function<void(pc::Dots until)> render_until)
    : render_until_(std::move(render_until)), thread_([this] { Run(); }) {}

MusicRenderThread::~MusicRenderThread() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Set before Finish, so that Run leaves at its next check instead of emptying the queue.
    dropping_ = true;
  }
  Finish();
}

void MusicRenderThread::RenderUntil(pc::Dots until) {
  {
    std::unique_lock<std::mutex> lock(mutex_);
    room_.wait(lock, [this] { return pending_.size() < kMaxPending; });
    pending_.push_back(until);
  }
  work_.notify_one();
}

void MusicRenderThread::Finish() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    finishing_ = true;
  }
  work_.notify_one();
  if (thread_.joinable()) thread_.join();
}

void MusicRenderThread::Run() {
  for (;;) {
    pc::Dots until;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      work_.wait(lock, [this] { return !pending_.empty() || finishing_; });
      if (pending_.empty() || dropping_) return;
      until = pending_.front();
    }
    render_until_(until);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // Popped after rendering, so the reading in work still counts towards kMaxPending.
      pending_.pop_front();
    }
    room_.notify_one();
  }
}

}  // namespace host
