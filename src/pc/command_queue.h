#pragma once
// A fixed ring of commands from one producer thread to one consumer thread, without locks:
// neither side ever waits for the other. A push into a full ring is refused.
#include <array>
#include <atomic>
#include <cstddef>
#include <optional>

namespace pc {

template <typename T, std::size_t kCapacity>
class CommandQueue {
  static_assert(kCapacity >= 2 && (kCapacity & (kCapacity - 1)) == 0, "a power of two");

 public:
  // Producer side.
  bool Push(const T& item) {
    const std::size_t tail = tail_.load(std::memory_order_relaxed);
    if (tail - head_.load(std::memory_order_acquire) == kCapacity) return false;
    slots_[tail & (kCapacity - 1)] = item;
    tail_.store(tail + 1, std::memory_order_release);
    return true;
  }

  // Consumer side: the oldest item, left in place.
  std::optional<T> Front() const {
    const std::size_t head = head_.load(std::memory_order_relaxed);
    if (head == tail_.load(std::memory_order_acquire)) return std::nullopt;
    return slots_[head & (kCapacity - 1)];
  }
  void Pop() { head_.store(head_.load(std::memory_order_relaxed) + 1, std::memory_order_release); }

 private:
  std::array<T, kCapacity> slots_{};
  std::atomic<std::size_t> head_{0};  // next item to take; written by the consumer only
  std::atomic<std::size_t> tail_{0};  // next free slot; written by the producer only
};

}  // namespace pc
