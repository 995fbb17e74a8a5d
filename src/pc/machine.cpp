#include "pc/machine.h"

#include <algorithm>

#include "pc/default_palette.h"

namespace pc {
namespace {

constexpr int kGraphicsWidth = 320;
constexpr int kTextWidth = TextScreen::kColumns * TextScreen::kCellWidth;  // 640
constexpr Dots kRetraceStartInFrame = kRetraceFirstLine * kLineDots;
constexpr std::uint32_t kHundredthsPerDay = 24u * 60u * 60u * 100u;
constexpr Dots kDotsPerHundredth = kDotClockHz / 100;

}  // namespace

Machine::Machine() {
  next_event_ = NextRasterEvent();
  BiosSetMode(0x03);
}

// ---------------------------------------------------------------------------- ports

void Machine::Out8(std::uint16_t port, std::uint8_t value) {
  switch (port) {
    case 0x3C4:
      seq_.WriteIndex(value);
      break;
    case 0x3C5:
      seq_.WriteData(value);
      UpdateWritePath();
      break;
    case 0x3CE:
      gc_.WriteIndex(value);
      break;
    case 0x3CF:
      gc_.WriteData(value);
      UpdateWritePath();
      break;
    case 0x3D4:
      crtc_.WriteIndex(value);
      break;
    case 0x3D5:
      crtc_.WriteData(value);
      break;
    case 0x3C7:
      dac_.SetReadIndex(value);
      break;
    case 0x3C8:
      dac_.SetWriteIndex(value);
      break;
    case 0x3C9:
      dac_.WriteData(value);
      break;
    default:
      break;  // ports the demo does not use are open bus
  }
}

void Machine::Out16(std::uint16_t port, std::uint16_t value) {
  Out8(port, static_cast<std::uint8_t>(value & 0xFF));
  Out8(static_cast<std::uint16_t>(port + 1), static_cast<std::uint8_t>(value >> 8));
}

std::uint8_t Machine::In8(std::uint16_t port) {
  switch (port) {
    case 0x3C4:
      return seq_.index;
    case 0x3C5:
      return seq_.ReadData();
    case 0x3CE:
      return gc_.index;
    case 0x3CF:
      return gc_.ReadData();
    case 0x3D4:
      return crtc_.index;
    case 0x3D5:
      return crtc_.ReadData();
    case 0x3C7:
      return dac_.State();
    case 0x3C8:
      return dac_.WriteIndex();
    case 0x3C9:
      return dac_.ReadData();
    case 0x3DA:
      AdvanceBy(kStatusReadDots);
      return InputStatus1(now_);
    default:
      return 0xFF;
  }
}

std::uint8_t Machine::PollStatusUntil(std::uint8_t mask, std::uint8_t value) {
  // `read` is the time of the read being considered; the reads between it and the next edge
  // of the watched bits all see what it sees.
  Dots read = now_ + kStatusReadDots;
  while ((InputStatus1(read) & mask) != value) {
    const Dots edge = NextStatusEdge(read, mask);
    read = now_ + (edge - now_ + kStatusReadDots - 1) / kStatusReadDots * kStatusReadDots;
    // A condition the beam never meets spins as on the hardware, but the host can still end it.
    // (Time moves on to the read before, so the reads stay on the same grid.)
    if (read - now_ > kFrameDots) AdvanceTo(read - kStatusReadDots);
  }
  AdvanceTo(read);
  return InputStatus1(now_);
}

// ---------------------------------------------------------------------------- BIOS

void Machine::BiosSetMode(std::uint8_t mode) {
  seq_ = Sequencer{};
  gc_ = GraphicsController{};
  crtc_ = Crtc{};
  seq_.regs[2] = 0x0F;
  gc_.regs[8] = 0xFF;
  if (mode == 0x13) {
    mode_ = VideoMode::kGraphics13;
    seq_.regs[4] = 0x0E;  // chain-4, odd/even disabled, extended memory
    gc_.regs[5] = 0x40;   // 256-colour shift, write mode 0
    gc_.regs[6] = 0x05;   // graphics, A000h 64 KiB window
    crtc_.regs[0x13] = 40;
    crtc_.regs[0x14] = 0x40;  // double-word addressing
    crtc_.regs[0x17] = 0xA3;
    memory_.Clear();
  } else {
    mode_ = VideoMode::kText3;
    seq_.regs[2] = 0x03;
    seq_.regs[4] = 0x02;
    gc_.regs[5] = 0x10;
    gc_.regs[6] = 0x0E;
    crtc_.regs[0x13] = 40;
    crtc_.regs[0x14] = 0x1F;
    crtc_.regs[0x17] = 0xA3;
    text_.Clear();
  }
  UpdateWritePath();
  dac_.Load(DefaultVgaPalette());
  latched_start_ = 0;
  BiosWriteWord(0x4E, 0);
}

void Machine::BiosLoadDacBlock(int first, int count, const std::uint8_t* rgb) {
  for (int i = 0; i < count && first + i < 256; ++i) {
    dac_.SetEntry(static_cast<std::uint8_t>(first + i),
                  {rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]});
  }
}

void Machine::BiosWriteWord(std::uint16_t address, std::uint16_t value) {
  bios_data_[address & 0xFF] = static_cast<std::uint8_t>(value & 0xFF);
  bios_data_[(address + 1) & 0xFF] = static_cast<std::uint8_t>(value >> 8);
}

std::uint16_t Machine::BiosReadWord(std::uint16_t address) const {
  return static_cast<std::uint16_t>(bios_data_[address & 0xFF] |
                                    (bios_data_[(address + 1) & 0xFF] << 8));
}

// ---------------------------------------------------------------------------- console

void Machine::PollKeys() {
  if (keys_source_ == nullptr) return;
  KeyStroke key;
  while (keys_source_->PollKey(key)) keyboard_.Push(key);
}

bool Machine::KeyPressed() {
  PollKeys();
  return !keyboard_.Empty();
}

std::uint8_t Machine::ReadKey() {
  for (;;) {
    PollKeys();
    if (auto byte = keyboard_.TakeByte()) return *byte;
    if (!KeysPossible()) throw MachineHalt("waiting for a key, but no key can arrive");
    keys_source_->AwaitKey();
    if (!KeyPressed()) AdvanceBy(kDotsPerMs);
  }
}

TimeOfDay Machine::GetTimeOfDay() const {
  const std::uint32_t t = static_cast<std::uint32_t>(
      (time_of_day_base_ + now_ / kDotsPerHundredth) % kHundredthsPerDay);
  return {static_cast<int>(t / 360000), static_cast<int>(t / 6000 % 60),
          static_cast<int>(t / 100 % 60), static_cast<int>(t % 100)};
}

// ---------------------------------------------------------------------------- time and scan-out

void Machine::CheckHalt() const {
  if (halt_requested_.load(std::memory_order_relaxed)) throw MachineHalt("run ended by the host");
}

Dots Machine::NextRasterEvent() const {
  // Events of a frame: the end of each displayed scan line (dot 640 of lines 0..399) and the
  // start of vertical retrace.
  const Dots frame_start = now_ - now_ % kFrameDots;
  const Dots in_frame = now_ % kFrameDots;
  const Dots line = in_frame / kLineDots;
  if (line < kDisplayedLines) {
    const Dots line_end = line * kLineDots + kDisplayedDots;
    if (in_frame < line_end) return frame_start + line_end;
    if (line + 1 < kDisplayedLines) return frame_start + (line + 1) * kLineDots + kDisplayedDots;
  }
  if (in_frame < kRetraceStartInFrame) return frame_start + kRetraceStartInFrame;
  return frame_start + kFrameDots + kDisplayedDots;  // end of line 0 of the next frame
}

void Machine::HandleRasterEvent(Dots at) {
  const BeamPosition beam = BeamAt(at);
  if (beam.line == kRetraceFirstLine && beam.dot == 0) {
    latched_start_ = crtc_.StartAddress();
    return;
  }
  ProduceScanLine(static_cast<int>(beam.line));
  if (beam.line == kDisplayedLines - 1) CompleteFrame();
}

void Machine::AdvanceThroughEvents(Dots target) {
  while (next_event_ <= target) {
    CheckHalt();
    now_ = next_event_;
    HandleRasterEvent(now_);
    next_event_ = NextRasterEvent();
  }
  if (target > now_) now_ = target;
}

void Machine::ProduceScanLine(int line) {
  const int width = mode_ == VideoMode::kText3 ? kTextWidth : kGraphicsWidth;
  if (line == 0 || frame_.width == 0) {
    if (frame_.width != width) {
      frame_.width = width;
      frame_.height = static_cast<int>(kDisplayedLines);
      frame_.pixels.assign(static_cast<std::size_t>(frame_.width) * frame_.height, 0);
    }
    frame_.scanned = sink_ != nullptr && sink_->WantsPixels(BeamAt(now_).frame);
  }
  if (!frame_.scanned) return;
  std::uint32_t* out = &frame_.pixels[static_cast<std::size_t>(line) * frame_.width];

  if (mode_ == VideoMode::kText3) {
    const bool cursor_on = (BeamAt(now_).frame / 16) % 2 == 0;
    if (frame_.width == kTextWidth) {
      text_.RenderScanLine(line, cursor_on, out);
      return;
    }
    std::array<std::uint32_t, kTextWidth> dots{};
    text_.RenderScanLine(line, cursor_on, dots.data());
    for (int x = 0; x < frame_.width; ++x) {
      out[x] = dots[static_cast<std::size_t>(x * kTextWidth / frame_.width)];
    }
    return;
  }

  // The second scan of a row repeats the first unless something the display reads changed
  // in between (a raster colour change, a write into the row).
  const ScanState state{memory_.Version(), dac_.Version(), crtc_.Offset(), latched_start_};
  if (line % 2 == 1 && state == previous_scan_ && frame_.width == kGraphicsWidth) {
    std::copy(out - kGraphicsWidth, out, out);
    return;
  }
  previous_scan_ = state;

  // Counter-to-address mapping: byte, word or double-word addressing.
  const int shift = crtc_.DoubleWordAddressing() ? 2 : (crtc_.ByteAddressing() ? 0 : 1);
  const std::uint32_t row = static_cast<std::uint32_t>(line / 2);  // 200 rows, each twice
  const std::uint32_t counter = latched_start_ + row * 2u * crtc_.Offset();
  const std::array<std::uint32_t, 256>& rgb = dac_.Rgb();
  if (frame_.width != kGraphicsWidth) {  // a mode switch in mid-frame: the frame keeps its width
    for (int x = 0; x < frame_.width; ++x) {
      const int pixel = x * kGraphicsWidth / frame_.width;
      const auto address = static_cast<std::uint16_t>((counter + pixel / 4) << shift);
      out[x] = rgb[memory_.Plane(pixel % 4, address)];
    }
    return;
  }
  // Each group of four pixels is one cell: plane p is the group's pixel p.
  for (std::uint32_t group = 0; group < kGraphicsWidth / 4; ++group, out += 4) {
    const std::uint32_t cell = memory_.Cell(static_cast<std::uint16_t>((counter + group) << shift));
    out[0] = rgb[cell & 0xFF];
    out[1] = rgb[(cell >> 8) & 0xFF];
    out[2] = rgb[(cell >> 16) & 0xFF];
    out[3] = rgb[cell >> 24];
  }
}

void Machine::CompleteFrame() {
  frame_.time = now_;
  frame_.number = BeamAt(now_).frame;
  PollKeys();
  if (sink_ != nullptr) sink_->SubmitFrame(frame_);
}

}  // namespace pc
