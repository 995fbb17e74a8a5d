#pragma once

// Gives every program-wide variable the value it has when the program is loaded, so that a
// second run in the same process (seeking, tests, benchmarks) starts exactly like the first.
// A new program-wide variable gets its line in this function (docs/design.md says more).
void RestoreLoadTimeState();
