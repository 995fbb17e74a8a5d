/*
 * Carries calls between C++ and the page's Quorbel object. Frames, sound and the end of the run go
 * out through the EM_JS functions, which the browser namespace wraps with plain C++ types. Keys
 * come in through the exported quorbel_key and wait in one shared queue until the run reads them.
 */
#include "browser/page_bridge.h"

#include <emscripten/emscripten.h>

#include "host/key_queue.h"

namespace {

// slice copies the pixels out of the WebAssembly heap, so the caller may reuse its buffer as soon
// as this returns.
EM_JS(void, JsPresentFrame, (const std::uint8_t* rgba, int width, int height, double number,
                             double due_ms),
      { Quorbel.presentFrame(HEAPU8.slice(rgba, rgba + width * height * 4), width, height,
                             number, due_ms); });
// HEAP16 is indexed in 16-bit units, hence the shift: byte address 4096 is index 2048.
EM_JS(void, JsQueueSound, (const std::int16_t* samples, int count, double first_sample,
                           double first_due_ms),
      { Quorbel.queueSound(HEAP16.slice(samples >> 1, (samples >> 1) + count), first_sample,
                           first_due_ms); });
EM_JS(int, JsHidden, (), { return Quorbel.hidden() ? 1 : 0; });
EM_JS(void, JsEnded, (const char* how, const char* message),
      { Quorbel.ended(UTF8ToString(how), UTF8ToString(message)); });

host::KeyQueue& Keys() {
  static host::KeyQueue keys;
  return keys;
}

}  // namespace

// The page's key handler calls this with the key as the BIOS reports it.
extern "C" EMSCRIPTEN_KEEPALIVE void quorbel_key(int ascii, int scan) {
  Keys().Push({static_cast<std::uint8_t>(ascii), static_cast<std::uint8_t>(scan)});
}

namespace browser {

void PagePresentFrame(const std::uint8_t* rgba, int width, int height, std::uint64_t number,
                      double due_ms) {
  // A double holds whole numbers exactly up to 2^53.
  JsPresentFrame(rgba, width, height, static_cast<double>(number), due_ms);
}

void PageQueueSound(const std::int16_t* samples, std::size_t count, std::uint64_t first_sample,
                    double first_due_ms) {
  JsQueueSound(samples, static_cast<int>(count), static_cast<double>(first_sample), first_due_ms);
}

bool PageHidden() { return JsHidden() != 0; }

void PageEnded(const char* how, const char* message) { JsEnded(how, message); }

host::KeyQueue& PageKeys() { return Keys(); }

}  // namespace browser
