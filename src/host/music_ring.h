#pragma once
// The live music between the demo's thread and the audio device, kept in step with the picture.
// The demo's thread renders the music in virtual time, as a recording does, and pushes each
// frame's samples as the frame is shown; the audio callback plays them. The device's clock is
// not the wall clock (it may run a few per cent fast or slow), so the callback watches how much
// is buffered and holds it at a target by taking a few whole samples more or fewer than it
// plays. The music then stays a constant, small delay behind the picture over a whole run.
//
// No locks: one producer, one consumer (the audio callback), positions as atomic counters.
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace host {

class MusicRing {
 public:
  static constexpr std::size_t kCapacity = std::size_t{1} << 16;  // 1.3 s at the chip's rate
  static constexpr std::size_t kRampSamples = 250;                // 5 ms in and out
  static constexpr std::size_t kAveragingPulls = 32;

  // `target` samples buffered on average, measured as the callback starts.
  explicit MusicRing(std::size_t target) : target_(target) {}

  // Producer. Samples beyond the capacity are dropped (the consumer has stopped taking).
  void Push(const std::int16_t* samples, std::size_t count);
  // What is buffered is dropped, and playing starts again once the target is buffered (after a
  // seek, a fast-forward, steps).
  void Restart() { flush_to_.store(write_.load()); }

  // Consumer: `count` samples, always filled (silence when nothing is to be played).
  void Pull(std::int16_t* out, std::size_t count);
  // Any thread: whether the consumer has started taking (the device plays). Until then nothing
  // pushed would be heard in step: the producer may render and drop instead.
  bool Consuming() const { return consuming_.load(std::memory_order_acquire); }

  // Any thread. Paused: silent at once (a short ramp), what is buffered is kept. Ended: ramps
  // down and stays silent.
  void SetPaused(bool paused) { paused_.store(paused); }
  void End() { ended_.store(true); }

  // The consumer's view, for tests: samples taken from the producer so far.
  std::uint64_t Taken() const { return read_; }

 private:
  void Silence(std::int16_t* out, std::size_t count);

  std::array<std::int16_t, kCapacity> samples_{};
  std::atomic<std::uint64_t> write_{0};
  std::atomic<std::uint64_t> flush_to_{0};
  std::atomic<bool> paused_{false};
  std::atomic<bool> ended_{false};
  std::atomic<bool> consuming_{false};
  const std::size_t target_;
  // Consumer state.
  std::atomic<std::uint64_t> read_published_{0};
  std::uint64_t read_ = 0;
  bool priming_ = true;
  double average_fill_ = 0;
  std::int32_t last_ = 0;  // the last sample played, ramped to silence when playing stops
  std::size_t gain_ = 0;   // of kRampSamples, ramped up when playing starts
};

}  // namespace host
