#pragma once
// The calls between the browser host and its page (quorbel.js): frames and sound go out, keys
// and the tab's visibility come in. Times are the page's clock, performance.now(), in ms.
#include <cstdint>

#include "host/key_queue.h"

namespace browser {

// The frame as RGBA bytes, to be shown once the page's clock reaches `due_ms` (plus the sound's
// own delay, which the page adds to picture and sound alike).
void PagePresentFrame(const std::uint8_t* rgba, int width, int height, std::uint64_t number,
                      double due_ms);
// Mono samples at the chip's rate; `first_sample` counts from virtual time 0, and it is due at
// `first_due_ms`.
void PageQueueSound(const std::int16_t* samples, std::size_t count, std::uint64_t first_sample,
                    double first_due_ms);
bool PageHidden();
// How the run ended: "finished", "halted" or "failed", with the message to show.
void PageEnded(const char* how, const char* message);

// Keys typed into the page, in the order typed; read by the machine's key source.
host::KeyQueue& PageKeys();

}  // namespace browser
