/*
 * Drives the VGA through its ports: unchained addressing, plane selection, display start, retrace
 * waits and the DAC. The page functions share ActivePage, while map mask, read map and write mode
 * live in the adapter and stay as the last caller left them, so code that needs a particular
 * setting must select it first. FlipActivePage changes only where drawing goes; ShowPage makes a
 * page visible.
 */
#include "vga/display.h"

#include "pc/ports.h"
#include "vga/latch_copy_block.h"

using pc::In8;
using pc::Out16;
using pc::Out8;

std::int16_t ActivePage = 0;
Palette StartupPalette{};

namespace {

constexpr std::uint16_t kSequencer = 0x3C4;
constexpr std::uint16_t kGraphics = 0x3CE;
constexpr std::uint16_t kCrtc = 0x3D4;
constexpr std::uint16_t kDacReadIndex = 0x3C7;
constexpr std::uint16_t kDacWriteIndex = 0x3C8;
constexpr std::uint16_t kDacData = 0x3C9;
constexpr std::uint8_t kVerticalRetrace = pc::kStatusVerticalRetrace;
constexpr std::uint8_t kDisplayDisabled = pc::kStatusDisplayDisabled;

std::uint8_t ReadIndexed(std::uint16_t port, std::uint8_t index) {
  Out8(port, index);
  return In8(static_cast<std::uint16_t>(port + 1));
}

// One 16-bit write puts the low byte in the index port and the high byte in the data port after
// it: mask 0x0F for index 2 goes out as 0x0F02.
void WriteIndexed(std::uint16_t port, std::uint8_t index, std::uint8_t value) {
  Out16(port, static_cast<std::uint16_t>((value << 8) | index));
}

}  // namespace

void InitDisplayLibrary() { ActivePage = 0; }

void FlipActivePage() { ActivePage = static_cast<std::int16_t>(1 - ActivePage); }

void SetMapMask(std::uint8_t mask) { WriteIndexed(kSequencer, 0x02, mask); }
void SetReadMap(std::uint8_t plane) { WriteIndexed(kGraphics, 0x04, plane); }
void SetGraphicsMode(std::uint8_t mode) { WriteIndexed(kGraphics, 0x05, mode); }
void SetCrtcRegister(std::uint8_t index, std::uint8_t value) { WriteIndexed(kCrtc, index, value); }

void WriteStartAddress(std::uint16_t offset) {
  SetCrtcRegister(0x0C, static_cast<std::uint8_t>(offset >> 8));
  SetCrtcRegister(0x0D, static_cast<std::uint8_t>(offset & 0xFF));
}

// The status waits are polling loops on input status 1; the machine counts their reads.
void WaitWhileBlanking() { pc::PollStatusUntil(kDisplayDisabled, 0); }

void WaitUntilBlanking() { pc::PollStatusUntil(kDisplayDisabled, kDisplayDisabled); }

void FillVideo(std::uint16_t offset, std::uint32_t count, std::uint8_t value) {
  pc::FillVideo(offset, count, value);
}

void InitUnchainedMode() {
  pc::TheMachine().BiosSetMode(0x13);
  const std::uint8_t memory_mode = ReadIndexed(kSequencer, 0x04);
  // Chain-4 (bit 3) goes off and odd/even addressing is disabled (bit 2), leaving the map mask
  // alone to pick the planes a write reaches.
  WriteIndexed(kSequencer, 0x04, static_cast<std::uint8_t>((memory_mode & ~0x08) | 0x04));
  SetMapMask(0x0F);
  FillVideo(0, 65536, 0);
  // Clearing doubleword addressing here and setting byte mode below makes the CRTC step one
  // address per four pixels, matching the unchained layout.
  const std::uint8_t underline = ReadIndexed(kCrtc, 0x14);
  WriteIndexed(kCrtc, 0x14, static_cast<std::uint8_t>(underline & ~0x40));
  const std::uint8_t mode_control = ReadIndexed(kCrtc, 0x17);
  WriteIndexed(kCrtc, 0x17, static_cast<std::uint8_t>(mode_control | 0x40));
}

void SelectAllPlanes() { SetMapMask(0x0F); }

void ResetWriteMode() {
  SetMapMask(0x0F);
  // Bit 6 keeps the 256-colour shift mode on; the zero low bits select write mode 0.
  SetGraphicsMode(0x40);
}

void ClearActivePage() {
  SetMapMask(0x0F);
  FillVideo(ActivePage == 1 ? PageBytes : 0, PageBytes, 0);
}

void ClearVideoMemory() {
  SelectAllPlanes();
  FillVideo(0, 65535, 0);
}

void ShowPage(std::int16_t page) {
  WriteStartAddress(static_cast<std::uint16_t>(page * PageBytes));
}

void SetDisplayStart(std::uint16_t offset) {
  WriteStartAddress(offset);
  pc::TheMachine().BiosWriteWord(0x4E, offset);
}

void CopyPage(std::int16_t source, std::int16_t dest) {
  // A page is 200 lines of 80 bytes, each byte four pixels through the latches.
  LatchCopyBlock(static_cast<std::uint16_t>(dest * PageBytes),
                 static_cast<std::uint16_t>(source * PageBytes), 80, 200);
  // LatchCopyBlock leaves write mode 1 on, in which later CPU writes would store the latches
  // instead of their data.
  SetGraphicsMode(0x40);
}

// Waits out a retrace already under way, so that each call returns at the start of a new one and a
// loop of calls runs at one pass per frame.
void WaitRetrace() {
  pc::PollStatusUntil(kVerticalRetrace, 0);
  pc::PollStatusUntil(kVerticalRetrace, kVerticalRetrace);
}

void SetColor(std::uint8_t index, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  Out8(kDacWriteIndex, index);
  Out8(kDacData, r);
  Out8(kDacData, g);
  Out8(kDacData, b);
}

void SetColorInRetrace(std::uint8_t index, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  Out8(kDacWriteIndex, index);
  Out8(kDacData, r);
  Out8(kDacData, g);
  // The DAC takes over an entry on its third component, so blue is held back until a blanking
  // interval has just begun.
  WaitWhileBlanking();
  WaitUntilBlanking();
  Out8(kDacData, b);
}

void SetPalette(Palette pal) {
  for (int i = 0; i < 256; ++i) {
    SetColor(static_cast<std::uint8_t>(i), pal[i].r, pal[i].g, pal[i].b);
  }
}

void ReadPalette(Palette& pal) {
  for (int i = 0; i < 256; ++i) {
    Out8(kDacReadIndex, static_cast<std::uint8_t>(i));
    pal[i].r = In8(kDacData);
    pal[i].g = In8(kDacData);
    pal[i].b = In8(kDacData);
  }
}

// Starts from black and raises each component by one per retrace until it meets its target: a
// component of 20 arrives after 20 steps and then holds. 64 steps cover the largest 6-bit value,
// 63.
void FadeIn(Palette pal) {
  Palette current{};
  for (int step = 0; step < 64; ++step) {
    for (int i = 0; i < 256; ++i) {
      PaletteEntry& c = current[i];
      if (c.r < pal[i].r) ++c.r;
      if (c.g < pal[i].g) ++c.g;
      if (c.b < pal[i].b) ++c.b;
      SetColor(static_cast<std::uint8_t>(i), c.r, c.g, c.b);
    }
    WaitRetrace();
  }
}

// The fade starts from pal without reading the DAC, so colours jump at the first step unless pal
// is what is on screen.
void FadeOut(Palette pal) {
  Palette current = pal;
  for (int step = 0; step < 64; ++step) {
    for (int i = 0; i < 256; ++i) {
      PaletteEntry& c = current[i];
      if (c.r > 0) --c.r;
      if (c.g > 0) --c.g;
      if (c.b > 0) --c.b;
      SetColor(static_cast<std::uint8_t>(i), c.r, c.g, c.b);
    }
    WaitRetrace();
  }
}

void LoadDacBlock(const std::uint8_t* buffer) { pc::TheMachine().BiosLoadDacBlock(0, 256, buffer); }
