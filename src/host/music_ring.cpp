#include "host/music_ring.h"

#include <algorithm>
#include <cmath>

namespace host {

void MusicRing::Push(const std::int16_t* samples, std::size_t count) {
  const std::uint64_t write = write_.load(std::memory_order_relaxed);
  const std::uint64_t room = kCapacity - (write - read_published_.load(std::memory_order_acquire));
  count = static_cast<std::size_t>(std::min<std::uint64_t>(count, room));
  for (std::size_t i = 0; i < count; ++i) samples_[(write + i) % kCapacity] = samples[i];
  write_.store(write + count, std::memory_order_release);
}

void MusicRing::Silence(std::int16_t* out, std::size_t count) {
  // From the last sample played down to zero in a straight line, then zero: no click.
  const std::int32_t step = std::max<std::int32_t>(1, 32768 / kRampSamples);
  for (std::size_t i = 0; i < count; ++i) {
    if (last_ > 0) last_ = std::max(0, last_ - step);
    if (last_ < 0) last_ = std::min(0, last_ + step);
    out[i] = static_cast<std::int16_t>(last_);
  }
  gain_ = 0;
}

void MusicRing::Pull(std::int16_t* out, std::size_t count) {
  consuming_.store(true, std::memory_order_release);
  const std::uint64_t write = write_.load(std::memory_order_acquire);
  const std::uint64_t flush_to = flush_to_.load();
  if (flush_to > read_) {
    read_ = flush_to;
    read_published_.store(read_, std::memory_order_release);
    priming_ = true;
  }
  if (ended_.load() || paused_.load()) return Silence(out, count);
  if (priming_) {
    if (write - read_ < target_) return Silence(out, count);
    // Playing starts with the sample that is the target behind the newest.
    read_ = write - target_;
    priming_ = false;
    average_fill_ = static_cast<double>(target_);
  }
  const std::uint64_t fill = write - read_;
  // Held at the target by taking up to one sample in 20 more or fewer than are played: room
  // for a device clock 5 per cent off.
  average_fill_ += (static_cast<double>(fill) - average_fill_) / kAveragingPulls;
  const double error = average_fill_ - static_cast<double>(target_);
  const auto limit = static_cast<std::int64_t>(count / 20);
  const std::int64_t correction =
      std::clamp(static_cast<std::int64_t>(std::lround(error / 8)), -limit, limit);
  const auto take = static_cast<std::uint64_t>(static_cast<std::int64_t>(count) + correction);
  if (take > fill) {  // ran dry: play nothing until the target is buffered again
    priming_ = true;
    return Silence(out, count);
  }
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint64_t at = read_ + i * take / count;
    std::int32_t sample = samples_[at % kCapacity];
    // Signed division: by the unsigned count a negative sample wraps to near full scale.
    if (gain_ < kRampSamples) {
      sample = sample * static_cast<std::int32_t>(gain_++) / static_cast<std::int32_t>(kRampSamples);
    }
    out[i] = static_cast<std::int16_t>(sample);
    last_ = sample;
  }
  read_ += take;
  read_published_.store(read_, std::memory_order_release);
}

}  // namespace host
