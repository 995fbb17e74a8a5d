#include "host/music_render_thread.h"

#include <utility>

namespace host {

MusicRenderThread::MusicRenderThread(pc::FmMusicDevice& device, Consumer consume)
    : device_(device), consume_(std::move(consume)), thread_([this] { Run(); }) {}

MusicRenderThread::~MusicRenderThread() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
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
  std::vector<std::int16_t> samples;
  for (;;) {
    pc::Dots until;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      work_.wait(lock, [this] { return !pending_.empty() || finishing_; });
      if (pending_.empty() || dropping_) return;
      until = pending_.front();
    }
    samples.clear();
    const std::uint64_t first = device_.SampleClock();
    device_.RenderUntil(until, samples);
    consume_(first, samples);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      pending_.pop_front();
    }
    room_.notify_one();
  }
}

}  // namespace host
