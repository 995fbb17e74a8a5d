#pragma once
// The VGA raster of the 400-line, 70 Hz modes as a pure function of virtual time.
// Virtual time counts dot clocks of the 25.175 MHz crystal.
#include <algorithm>
#include <cstdint>

namespace pc {

using Dots = std::uint64_t;

inline constexpr Dots kDotClockHz = 25'175'000;
inline constexpr Dots kLineDots = 800;  // 640 displayed, the rest blanking and sync
inline constexpr Dots kDisplayedDots = 640;
inline constexpr Dots kFrameLines = 449;
inline constexpr Dots kDisplayedLines = 400;    // each of the 200 graphics rows twice
inline constexpr Dots kRetraceFirstLine = 412;  // vertical sync on lines 412 and 413
inline constexpr Dots kRetraceLastLine = 413;
inline constexpr Dots kFrameDots = kLineDots * kFrameLines;  // 359200 dots, 70.086 Hz
inline constexpr Dots kDotsPerMs = kDotClockHz / 1000;
// One read of input status 1 costs about an ISA bus cycle, so polling loops move the beam on.
inline constexpr Dots kStatusReadDots = 25;

inline constexpr double kFramesPerSecond =
    static_cast<double>(kDotClockHz) / static_cast<double>(kFrameDots);

struct BeamPosition {
  Dots frame;  // frames since power-on
  Dots line;   // 0..448
  Dots dot;    // 0..799
};

constexpr BeamPosition BeamAt(Dots now) {
  const Dots in_frame = now % kFrameDots;
  return {now / kFrameDots, in_frame / kLineDots, in_frame % kLineDots};
}

constexpr bool InVerticalRetrace(Dots now) {
  const Dots line = BeamAt(now).line;
  return line >= kRetraceFirstLine && line <= kRetraceLastLine;
}

// Input status 1 bit 0: the beam is not drawing (horizontal or vertical blanking).
constexpr bool DisplayDisabled(Dots now) {
  const BeamPosition beam = BeamAt(now);
  return beam.line >= kDisplayedLines || beam.dot >= kDisplayedDots;
}

// Input status 1 (port 3DAh) as read at `now`.
inline constexpr std::uint8_t kStatusDisplayDisabled = 0x01;
inline constexpr std::uint8_t kStatusVerticalRetrace = 0x08;

constexpr std::uint8_t InputStatus1(Dots now) {
  return static_cast<std::uint8_t>((DisplayDisabled(now) ? kStatusDisplayDisabled : 0) |
                                   (InVerticalRetrace(now) ? kStatusVerticalRetrace : 0));
}

// The first time after `now` at which the bits of input status 1 in `mask` may change: a
// polling loop can skip every read before it, since each of those reads would see the same.
constexpr Dots NextStatusEdge(Dots now, std::uint8_t mask) {
  const Dots frame_start = now - now % kFrameDots;
  const Dots in_frame = now % kFrameDots;
  Dots edge = kFrameDots;
  if (mask & kStatusVerticalRetrace) {
    if (in_frame < kRetraceFirstLine * kLineDots) {
      edge = kRetraceFirstLine * kLineDots;
    } else if (in_frame < (kRetraceLastLine + 1) * kLineDots) {
      edge = (kRetraceLastLine + 1) * kLineDots;
    }
  }
  if ((mask & kStatusDisplayDisabled) && in_frame < kDisplayedLines * kLineDots) {
    const Dots line_start = in_frame - in_frame % kLineDots;
    const Dots dot = in_frame % kLineDots;
    edge = std::min(edge, line_start + (dot < kDisplayedDots ? kDisplayedDots : kLineDots));
  }
  return frame_start + edge;
}

}  // namespace pc
