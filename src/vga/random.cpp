/*
 * Advances one shared 32-bit state by multiply and add, and draws results from its better-mixed
 * high word. Randomize replaces that state outright.
 */
#include "vga/random.h"

#include "pc/ports.h"

std::uint32_t RandomSeed = 0;

std::uint16_t Random(std::uint16_t n) {
  RandomSeed = RandomSeed * 134775813u + 1u;  // modulo 2^32 by the unsigned wrap
  // The state has already stepped, so a call with 0 still shifts later results.
  if (n == 0) return 0;
  return static_cast<std::uint16_t>((RandomSeed >> 16) % n);
}

void Randomize() {
  const pc::TimeOfDay now = pc::TheMachine().GetTimeOfDay();
  const auto hours_minutes = static_cast<std::uint32_t>((now.hours << 8) | now.minutes);
  const auto seconds_hundredths = static_cast<std::uint32_t>((now.seconds << 8) | now.hundredths);
  RandomSeed = (seconds_hundredths << 16) | hours_minutes;
}
