/*
 * Keeps a fixed table of device pointers, filled by the host and walked for each posted command. A
 * null place is free, and each place changes only by atomic exchange.
 */
#include "pc/music_port.h"

#include <array>
#include <atomic>

namespace pc {
namespace {
std::array<std::atomic<FmMusicDevice*>, kMaxMusicDevices> devices{};
}

bool AttachMusicDevice(FmMusicDevice* device) {
  for (std::atomic<FmMusicDevice*>& place : devices) {
    FmMusicDevice* empty = nullptr;
    // A failed exchange overwrites `empty` with the occupant, hence the fresh null for each place.
    if (place.compare_exchange_strong(empty, device)) return true;
  }
  return false;
}

void DetachMusicDevice(FmMusicDevice* device) {
  for (std::atomic<FmMusicDevice*>& place : devices) {
    FmMusicDevice* expected = device;
    // Goes on after a match, so a device attached twice leaves both places.
    place.compare_exchange_strong(expected, nullptr);
  }
}

int AttachedMusicDevices() {
  int count = 0;
  for (const std::atomic<FmMusicDevice*>& place : devices) count += place.load() != nullptr;
  return count;
}

void PostMusicCommand(const MusicCommand& command) {
  for (std::atomic<FmMusicDevice*>& place : devices) {
    if (FmMusicDevice* device = place.load(std::memory_order_acquire)) device->Post(command);
  }
}

}  // namespace pc
