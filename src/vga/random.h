#pragma once
// The demo's one pseudo-random generator: a 32-bit linear congruential state, 0 at program
// start, so everything drawn before the first Randomize is the same in every run.
#include <cstdint>

extern std::uint32_t RandomSeed;

// Steps the state and returns its high word mod n; 0 when n is 0.
std::uint16_t Random(std::uint16_t n);
// Seeds from the DOS time of day: hours:minutes as the low word, seconds:hundredths as the high.
void Randomize();
