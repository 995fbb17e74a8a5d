#pragma once
// What the machine hands to the outside world: finished frames, and where keys come from.
#include <cstdint>
#include <vector>

#include "pc/beam.h"

namespace pc {

// One displayed frame: graphics modes give 320 x 400 (every row scanned twice), text mode
// 640 x 400. Pixels are 0xRRGGBB.
struct Frame {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  Dots time = 0;             // virtual time at which the last scan line was produced
  std::uint64_t number = 0;  // frames since power-on
  bool scanned = false;      // false when no pixels were produced for it (see WantsPixels)
};

class FrameSink {
 public:
  virtual ~FrameSink() = default;
  // Called on the demo's thread for every completed frame, in order. May block (pacing).
  virtual void SubmitFrame(const Frame& frame) = 0;
  // Asked as frame `number` (counted from power-on) begins: does this sink look at its pixels?
  // When no sink does, the machine produces none for that frame. Time, raster events and frame
  // submissions stay exactly as they are; the frame arrives with `scanned` false and whatever
  // pixels it held before. Sinks that only time frames (the music recorder), and runs that
  // skip ahead to a start point, answer no and run without the cost of scan-out.
  virtual bool WantsPixels(std::uint64_t /*number*/) const { return true; }
};

struct KeyStroke {
  std::uint8_t ascii = 0;  // 0 for function and cursor keys
  std::uint8_t scan = 0;
};

class KeySource {
 public:
  virtual ~KeySource() = default;
  // Moves keys that arrived since the last call into the machine; called on the demo's thread.
  virtual bool PollKey(KeyStroke& key) = 0;
  // False when no key can ever arrive again (a headless run): a wait for a key then ends the run
  // instead of hanging.
  virtual bool MoreKeysPossible() const { return true; }
  // Called while the demo waits for a key with the buffer empty. A source that can block until
  // a key is there (standard input in a headless run) does so, so the wait takes no virtual
  // time; a window's source returns at once and the machine lets time pass.
  virtual void AwaitKey() {}
};

}  // namespace pc
