#pragma once

// Gives every program-wide variable the value it has when the program is loaded, so that a
// second run in the same process (tests, benchmarks) starts exactly like the first.
void RestoreLoadTimeState();
