/*
 * Exercises the emulated PC through its ports, memory and clock, and compares the results with
 * small reference models or fixed values. The video memory tests load latches with a read, set the
 * registers and then write, an order that matters because a write can draw on latches from an
 * earlier read. The later tests work in dots of virtual time: AdvanceTo or a status read moves the
 * beam, finished frames go to a sink, and register changes are timed against scan lines. Each test
 * builds its own state, so none depends on another having run.
 */
#include "pc/machine.h"

#include <gtest/gtest.h>

#include "pc/default_palette.h"
#include "support/machine_fixture.h"

namespace {

using pc::Dots;

// Latches and planes against a naive reference, for every write mode 0/1 and map mask.
TEST(VideoMemory, WriteModesAndMapMasksMatchReference) {
  // With mask 5, write mode 0 must leave AB 00 AB 00 in planes 0 to 3, and write mode 1 must leave
  // 10 00 12 00. Memory is built afresh for each pair, so a plane outside the mask is still zero
  // at offset 200.
  for (int mode = 0; mode < 2; ++mode) {
    for (int mask = 0; mask < 16; ++mask) {
      pc::VideoMemory memory;
      pc::Sequencer seq;
      pc::GraphicsController gc;
      seq.regs[4] = 0x06;  // unchained
      gc.regs[8] = 0xFF;
      seq.regs[2] = 0x0F;
      for (int p = 0; p < 4; ++p) memory.SetPlane(p, 100, static_cast<std::uint8_t>(0x10 + p));
      memory.CpuRead(100, seq, gc);  // latches := 10 11 12 13
      seq.regs[2] = static_cast<std::uint8_t>(mask);
      gc.regs[5] = static_cast<std::uint8_t>(0x40 | mode);
      memory.CpuWrite(200, 0xAB, seq, gc);
      for (int p = 0; p < 4; ++p) {
        const std::uint8_t expected =
            (mask & (1 << p)) ? (mode == 1 ? static_cast<std::uint8_t>(0x10 + p) : 0xAB) : 0;
        EXPECT_EQ(memory.Plane(p, 200), expected) << "mode " << mode << " mask " << mask;
      }
    }
  }
}

// One plane byte of a write, as the VGA documents it, plane by plane.
std::uint8_t ReferenceWrite(int p, std::uint8_t value, std::uint8_t latch,
                            const pc::GraphicsController& gc) {
  // Rotates right by n within eight bits: 0x96 by 3 is 0x12 | 0xC0 = 0xD2. The & 7 turns the left
  // shift into 0 when n is 0, and the value comes back unchanged.
  auto rotate = [&](std::uint8_t v) {
    const int n = gc.RotateCount();
    return static_cast<std::uint8_t>((v >> n) | (v << ((8 - n) & 7)));
  };
  auto all = [](bool bit) { return static_cast<std::uint8_t>(bit ? 0xFF : 0x00); };
  const int mode = gc.WriteMode();
  if (mode == 1) return latch;
  std::uint8_t data;
  std::uint8_t mask = gc.BitMask();
  if (mode == 0) {
    // Set/reset replaces the CPU byte only on planes whose enable bit is set. An enable of 6
    // covers planes 1 and 2; planes 0 and 3 still take the rotated value.
    data = (gc.EnableSetReset() >> p & 1) ? all(gc.SetReset() >> p & 1) : rotate(value);
  } else if (mode == 2) {
    // Bit p of the value fills the whole of plane p, so 0x96, whose low four bits are 0110, gives
    // FF in planes 1 and 2 and 00 in planes 0 and 3. No rotation applies here.
    data = all(value >> p & 1);
  } else {
    // In mode 3 the rotated CPU byte is not data but a further mask, ANDed with the bit mask. The
    // data comes from set/reset on each plane, whatever the enable bits say, and the logical
    // function below is skipped.
    mask &= rotate(value);
    data = all(gc.SetReset() >> p & 1);
  }
  if (mode != 3) {
    const int function = gc.LogicalFunction();
    if (function == 1) data &= latch;
    if (function == 2) data |= latch;
    if (function == 3) data ^= latch;
  }
  // Mask bits that are 1 take the data and the others keep the latch. Value 0x96, latch 0x3C and
  // mask 0x5A give 0x12 | 0x24 = 0x36 when nothing is rotated or combined.
  return static_cast<std::uint8_t>((data & mask) | (latch & ~mask));
}

// Runs 4 * 4 * 2 * 3 * 2 * 2 = 384 register combinations. The four latch bytes differ, so a latch
// taken from the wrong plane shows up.
TEST(VideoMemory, AllWriteModesAndFunctionsMatchReference) {
  const std::uint8_t latches[4] = {0x3C, 0xA5, 0x0F, 0xF0};
  for (int mode = 0; mode < 4; ++mode) {
    for (int function = 0; function < 4; ++function) {
      for (int rotate : {0, 3}) {
        for (int set_reset : {0x0, 0x5, 0xF}) {
          for (int enable : {0x0, 0x6}) {
            for (int bit_mask : {0xFF, 0x5A}) {
              pc::VideoMemory memory;
              pc::Sequencer seq;
              pc::GraphicsController gc;
              seq.regs[2] = 0x0F;
              for (int p = 0; p < 4; ++p) memory.SetPlane(p, 7, latches[p]);
              // The latches must be loaded here, from offset 7, because the write below goes to
              // offset 9 and combines with them rather than with what offset 9 holds.
              memory.CpuRead(7, seq, gc);
              gc.regs[0] = static_cast<std::uint8_t>(set_reset);
              gc.regs[1] = static_cast<std::uint8_t>(enable);
              gc.regs[3] = static_cast<std::uint8_t>(function << 3 | rotate);
              gc.regs[5] = static_cast<std::uint8_t>(0x40 | mode);
              gc.regs[8] = static_cast<std::uint8_t>(bit_mask);
              seq.regs[2] = 0x0B;  // plane 2 keeps what it had
              memory.CpuWrite(9, 0x96, seq, gc);
              for (int p = 0; p < 4; ++p) {
                const std::uint8_t expected = p == 2 ? 0 : ReferenceWrite(p, 0x96, latches[p], gc);
                EXPECT_EQ(memory.Plane(p, 9), expected)
                    << "mode " << mode << " function " << function << " rotate " << rotate
                    << " set/reset " << set_reset << "/" << enable << " mask " << bit_mask
                    << " plane " << p;
              }
            }
          }
        }
      }
    }
  }
}

// A fill and a block write are the writes they stand for, whatever the mode, the mask and the
// wrap.
TEST(VideoMemory, FillAndBlockWriteEqualSingleWrites) {
  struct Case {
    std::uint8_t map_mask, mode, memory_mode;
    std::uint16_t address;
    // The cases cover a plain run, wraps past 64K (0xFFF0 plus 0x40 bytes ends at 0x002F), exactly
    // one full lap, more than one lap (70000 bytes revisit 4464 addresses), latch copies in mode
    // 1, chain-4 from an unaligned address, and a count of zero, which must change nothing.
    std::uint32_t count;
  } cases[] = {{0x0F, 0x40, 0x06, 100, 16000}, {0x05, 0x40, 0x06, 0xFFF0, 0x40},
               {0x0F, 0x40, 0x06, 0, 65536},   {0x0F, 0x40, 0x06, 0x8000, 70000},
               {0x0A, 0x41, 0x06, 0xFFFE, 9},  {0x0F, 0x40, 0x0E, 3, 41},
               {0x0F, 0x40, 0x06, 12, 0}};
  for (const Case& c : cases) {
    pc::VideoMemory filled, written;
    pc::Sequencer seq;
    pc::GraphicsController gc;
    seq.regs[2] = 0x0F;
    gc.regs[8] = 0xFF;
    for (pc::VideoMemory* m : {&filled, &written}) {
      // Scatters old contents so that cells wrongly touched or skipped can show. As 97 leaves 1
      // when divided by 4, successive steps go to planes 0, 1, 2, 3 in turn.
      for (int i = 0; i < 65536; i += 97) m->SetPlane(i % 4, static_cast<std::uint16_t>(i), 0x11);
      // Both memories read the same address, so they start with equal latches; the mode 1 case
      // writes those latches instead of the CPU byte.
      m->CpuRead(0x1234, seq, gc);
    }
    seq.regs[2] = c.map_mask;
    seq.regs[4] = c.memory_mode;
    gc.regs[5] = c.mode;
    filled.Fill(c.address, c.count, 0xC3, seq, gc);
    for (std::uint32_t i = 0; i < c.count; ++i) {
      written.CpuWrite(static_cast<std::uint16_t>(c.address + i), 0xC3, seq, gc);
    }
    // A block write of varied bytes the same way, over the filled area.
    std::vector<std::uint8_t> block(c.count);
    // The bytes run 3, 10, 17 and so on, and pass through all 256 values before repeating, so a
    // block written one position off does not match.
    for (std::uint32_t i = 0; i < c.count; ++i) block[i] = static_cast<std::uint8_t>(i * 7 + 3);
    filled.WriteBlock(c.address, block.data(), c.count, seq, gc);
    for (std::uint32_t i = 0; i < c.count; ++i) {
      written.CpuWrite(static_cast<std::uint16_t>(c.address + i), block[i], seq, gc);
    }
    int differences = 0;
    // The whole 64K is compared, not just the target range, so a stray write outside it counts as
    // well. Counting keeps a failure to one message per case.
    for (int offset = 0; offset < 65536; ++offset) {
      const auto at = static_cast<std::uint16_t>(offset);
      differences += filled.Cell(at) != written.Cell(at);
    }
    EXPECT_EQ(differences, 0) << "mask " << int{c.map_mask} << " at " << c.address << " count "
                              << c.count;
  }
}

TEST(VideoMemory, ReadReturnsSelectedPlaneAndChain4MapsLowBits) {
  pc::VideoMemory memory;
  pc::Sequencer seq;
  pc::GraphicsController gc;
  for (int p = 0; p < 4; ++p) memory.SetPlane(p, 8, static_cast<std::uint8_t>(p + 1));
  for (int p = 0; p < 4; ++p) {
    // Graphics register 4 picks the plane that a read returns, so one address yields 1, 2, 3 and 4
    // in turn.
    gc.regs[4] = static_cast<std::uint8_t>(p);
    EXPECT_EQ(memory.CpuRead(8, seq, gc), p + 1);
  }
  seq.regs[4] = 0x0E;  // chain-4: address 8 + p reaches plane p at offset 8
  seq.regs[2] = 0x0F;
  gc.regs[8] = 0xFF;
  // Address 10 has low bits 2, which select the plane, and the rest gives offset 8. Plane 0 at
  // that offset must keep its 1 although the map mask enables all four planes.
  memory.CpuWrite(10, 0x77, seq, gc);
  EXPECT_EQ(memory.Plane(2, 8), 0x77);
  EXPECT_EQ(memory.Plane(0, 8), 1);
}

TEST(Dac, EntriesChangeOnTheThirdComponentAndBothIndexesMoveOn) {
  pc::Machine machine;
  machine.Out8(0x3C8, 254);
  EXPECT_EQ(machine.In8(0x3C7), 0);  // write mode
  // Eight values make two whole triples and two spare components. The index goes from 254 through
  // 255 to 0, where 7 and 8 wait for a third component.
  for (int v = 1; v <= 8; ++v) machine.Out8(0x3C9, static_cast<std::uint8_t>(v));
  EXPECT_EQ(machine.DacState().Entries()[254], (pc::DacEntry{1, 2, 3}));
  EXPECT_EQ(machine.DacState().Entries()[255], (pc::DacEntry{4, 5, 6}));
  EXPECT_EQ(machine.DacState().Entries()[0], (pc::DacEntry{0, 0, 0}));  // 7 and 8 wait
  EXPECT_EQ(machine.In8(0x3C8), 0);
  // Setting the read index also discards the waiting 7 and 8, so the last triple read back below
  // is entry 0 as it was.
  machine.Out8(0x3C7, 254);
  EXPECT_EQ(machine.In8(0x3C7), 3);  // read mode
  std::vector<int> read;
  for (int i = 0; i < 9; ++i) read.push_back(machine.In8(0x3C9));
  EXPECT_EQ(read, (std::vector<int>{1, 2, 3, 4, 5, 6, 0, 0, 0}));
  // A new index drops a triple begun and not finished.
  machine.Out8(0x3C8, 0);
  machine.Out8(0x3C9, 9);
  EXPECT_EQ(machine.DacState().Entries()[0], (pc::DacEntry{0, 0, 0}));
  machine.Out8(0x3C9, 10);
  machine.Out8(0x3C9, 0x7B);  // six bits only
  EXPECT_EQ(machine.DacState().Entries()[0], (pc::DacEntry{9, 10, 0x3B}));
}

// Components run from 0 to 63. Entry 6 is brown, with green at 21 rather than 42, and from 32 to
// 52 each step of four goes on round the hue circle: blue, magenta, red, yellow, green, cyan.
TEST(DefaultPalette, KnownEntries) {
  const pc::DacTable& p = pc::DefaultVgaPalette();
  struct Case {
    int index;
    pc::DacEntry rgb;
  } cases[] = {{0, {0, 0, 0}},     {1, {0, 0, 42}},   {6, {42, 21, 0}},    {8, {21, 21, 21}},
               {15, {63, 63, 63}}, {16, {0, 0, 0}},   {24, {28, 28, 28}},  {31, {63, 63, 63}},
               {32, {0, 0, 63}},   {36, {63, 0, 63}}, {40, {63, 0, 0}},    {44, {63, 63, 0}},
               {48, {0, 63, 0}},   {52, {0, 63, 63}}, {55, {0, 16, 63}},   {56, {31, 31, 63}},
               {104, {0, 0, 28}},  {176, {0, 0, 16}}, {247, {11, 12, 16}}, {248, {0, 0, 0}}};
  for (const Case& c : cases) EXPECT_EQ(p[c.index], c.rgb) << c.index;
}

TEST(Beam, StatusBitsFollowTheRaster) {
  struct Case {
    Dots line, dot;
    bool retrace, blank;
  } cases[] = {{0, 0, false, false},     {0, 639, false, false}, {0, 640, false, true},
               {399, 100, false, false}, {400, 0, false, true},  {411, 799, false, true},
               {412, 0, true, true},     {413, 799, true, true}, {414, 0, false, true}};
  for (const Case& c : cases) {
    // Five whole frames are added so that the functions have to reduce the time to a position
    // within one frame.
    const Dots t = 5 * pc::kFrameDots + c.line * pc::kLineDots + c.dot;
    EXPECT_EQ(pc::InVerticalRetrace(t), c.retrace) << c.line << ":" << c.dot;
    EXPECT_EQ(pc::DisplayDisabled(t), c.blank) << c.line << ":" << c.dot;
  }
  // The standard VGA dot clock of 25.175 MHz divided by 800 * 449 dots a frame gives 70.086.
  EXPECT_NEAR(pc::kFramesPerSecond, 70.086, 0.001);
}

// The one-step status wait against the loop of single reads it stands for: the same time
// after it, the same status, and the same frames on the way, from start points that cover
// every phase of the 25-dot read grid against the raster's edges.
TEST(StatusPoll, MatchesALoopOfSingleReads) {
  // Bit 3 of the status is vertical retrace and bit 0 is display disabled. The last pair, mask 9
  // and value 1, waits for blanking outside retrace.
  struct Case {
    std::uint8_t mask, value;
  } cases[] = {{0x08, 0x00}, {0x08, 0x08}, {0x01, 0x00}, {0x01, 0x01}, {0x09, 0x01}};
  const Dots starts[] = {0,
                         639,
                         640,
                         799,
                         5 * pc::kLineDots + 617,
                         399 * pc::kLineDots + 631,
                         411 * pc::kLineDots + 790,
                         412 * pc::kLineDots,
                         413 * pc::kLineDots + 781,
                         448 * pc::kLineDots + 799};
  struct TimeSink : pc::FrameSink {
    void SubmitFrame(const pc::Frame& frame) override { times.push_back(frame.time); }
    std::vector<Dots> times;
  };
  for (const Case& c : cases) {
    for (const Dots start : starts) {
      for (Dots skew = 0; skew < pc::kStatusReadDots; skew += 7) {
        pc::Machine looped, jumped;
        TimeSink looped_frames, jumped_frames;
        looped.SetFrameSink(&looped_frames);
        jumped.SetFrameSink(&jumped_frames);
        looped.AdvanceTo(pc::kFrameDots + start + skew);
        jumped.AdvanceTo(pc::kFrameDots + start + skew);
        std::uint8_t status;
        // The status is read before it is tested, so a wait whose condition already holds still
        // costs one read. PollStatusUntil has to charge the same time.
        do status = looped.In8(0x3DA);
        while ((status & c.mask) != c.value);
        EXPECT_EQ(jumped.PollStatusUntil(c.mask, c.value), status);
        EXPECT_EQ(jumped.Now(), looped.Now())
            << int{c.mask} << "=" << int{c.value} << " from " << start + skew;
        EXPECT_EQ(jumped_frames.times, looped_frames.times);
      }
    }
  }
}

TEST(Keyboard, FifteenKeysAndTwoPartCodes) {
  pc::KeyboardBuffer keys;
  for (int i = 0; i < 16; ++i) {
    // The sixteenth push is refused and returns false; the fifteen keys already held stay intact
    // and come out in order.
    EXPECT_EQ(keys.Push({static_cast<std::uint8_t>('a' + i), 0}), i < 15);
  }
  for (int i = 0; i < 15; ++i) EXPECT_EQ(keys.TakeByte(), 'a' + i);
  EXPECT_FALSE(keys.TakeByte());
  // A key whose character is 0 comes out as two bytes, first 0 and then the scan code. Between the
  // two the buffer must not report itself empty, or a caller would lose the second half.
  keys.Push({0, 0x3B});  // F1
  EXPECT_EQ(keys.TakeByte(), 0);
  EXPECT_FALSE(keys.Empty());
  EXPECT_EQ(keys.TakeByte(), 0x3B);
  EXPECT_TRUE(keys.Empty());
}

class ScanOut : public MachineTest {};

TEST_F(ScanOut, StartAddressIsLatchedWhenRetraceBegins) {
  InitUnchainedMode();
  machine.AdvanceTo(pc::kFrameDots + 100 * pc::kLineDots);  // mid-frame 1
  ShowPage(1);
  EXPECT_EQ(machine.DisplayedStart(), 0);
  // Reaching the first retrace line is enough for the new start to count. Until then the page flip
  // is only pending, so a frame being drawn never mixes two pages.
  machine.AdvanceTo(pc::kFrameDots + pc::kRetraceFirstLine * pc::kLineDots);
  EXPECT_EQ(machine.DisplayedStart(), 16000);
}

TEST_F(ScanOut, DacWriteInBlankingShowsFromTheNextScanLine) {
  InitUnchainedMode();
  const Dots frame = 2 * pc::kFrameDots;
  machine.AdvanceTo(frame + 10 * pc::kLineDots + 700);  // blanking after scan line 10
  SetColor(0, 63, 0, 0);
  machine.AdvanceTo(frame + pc::kFrameDots);
  const pc::Frame& f = sink.last;
  ASSERT_EQ(f.width, 320);
  EXPECT_EQ(f.pixels[10 * 320 + 5], 0x000000u);
  EXPECT_EQ(f.pixels[11 * 320 + 5], 0xFF0000u);
  EXPECT_EQ(f.pixels[399 * 320 + 319], 0xFF0000u);
}

// Red and green written in the blanking after scan line 10, blue after line 20: the lines
// between still show the old colour, never the half-written one.
TEST_F(ScanOut, AColourHalfWrittenIsNotShown) {
  InitUnchainedMode();
  const Dots frame = 2 * pc::kFrameDots;
  machine.AdvanceTo(frame + 10 * pc::kLineDots + 700);
  pc::Out8(0x3C8, 0);
  pc::Out8(0x3C9, 63);
  pc::Out8(0x3C9, 63);
  machine.AdvanceTo(frame + 20 * pc::kLineDots + 700);
  pc::Out8(0x3C9, 63);
  machine.AdvanceTo(frame + pc::kFrameDots);
  const pc::Frame& f = sink.last;
  for (int line : {10, 11, 20}) EXPECT_EQ(f.pixels[line * 320 + 5], 0x000000u) << line;
  for (int line : {21, 399}) EXPECT_EQ(f.pixels[line * 320 + 5], 0xFFFFFFu) << line;
}

TEST_F(ScanOut, FollowsLineOffsetAndWrapsAt64K) {
  InitUnchainedMode();
  machine.Memory().SetPlane(1, 0xFFFF, 9);    // row 0, pixel 1 when the start is FFFFh
  machine.Memory().SetPlane(2, 160 + 1, 10);  // row 1, pixel 6 with a 160-byte line, start 0
  SetColor(9, 63, 63, 63);
  SetColor(10, 0, 63, 0);
  pc::Out16(0x3D4, (80 << 8) | 0x13);
  machine.AdvanceTo(machine.Now() + 2 * pc::kFrameDots);
  EXPECT_EQ(sink.last.pixels[2 * 320 + 6], 0x00FF00u);
  pc::Out16(0x3D4, (0xFF << 8) | 0x0C);
  pc::Out16(0x3D4, (0xFF << 8) | 0x0D);
  // Two frames are needed because the start is latched only at the next retrace, and the frame
  // that uses it must then be completed.
  machine.AdvanceTo(machine.Now() + 2 * pc::kFrameDots);
  EXPECT_EQ(sink.last.pixels[1], 0xFFFFFFu);
}

TEST_F(ScanOut, StatusPollsMoveTheBeamAndFramesCarryTheirTime) {
  const Dots before = machine.Now();
  for (int i = 0; i < 4; ++i) machine.In8(0x3DA);
  EXPECT_EQ(machine.Now() - before, 4 * pc::kStatusReadDots);
  machine.AdvanceTo(3 * pc::kFrameDots);
  EXPECT_EQ(sink.frames, 3);
  EXPECT_EQ(sink.last.time, 2 * pc::kFrameDots + 399 * pc::kLineDots + 640);
  EXPECT_EQ(sink.last.width, 640);  // text mode at power-on
}

// Frames no sink looks at are not scanned, yet arrive at the same times; the frames that are
// scanned again are exactly those of a run that scanned all along.
TEST(ScanOutSwitch, FramesWithoutPixelsKeepTimingAndLeaveLaterFramesExact) {
  struct Kept {
    std::uint64_t number;
    Dots time;
    bool scanned;
    std::vector<std::uint32_t> pixels;
  };
  struct Sink : pc::FrameSink {
    explicit Sink(bool every) : every_frame(every) {}
    // The selective sink asks for frames 2, 5 and 8, so each scanned frame follows two skipped
    // ones whose memory and colour changes must still take effect.
    bool WantsPixels(std::uint64_t number) const override { return every_frame || number % 3 == 2; }
    void SubmitFrame(const pc::Frame& f) override {
      kept.push_back({f.number, f.time, f.scanned, f.pixels});
    }
    bool every_frame;
    std::vector<Kept> kept;
  };
  auto run = [](Sink& sink) {
    pc::Machine machine;
    machine.SetFrameSink(&sink);
    machine.BiosSetMode(0x13);
    for (int f = 1; f <= 8; ++f) {
      for (int i = 0; i < 64; ++i) {
        machine.Write(static_cast<std::uint16_t>(f * 997 + i * 13),
                      static_cast<std::uint8_t>(f + i));
      }
      machine.AdvanceTo(f * pc::kFrameDots + (100 + 20 * f) * pc::kLineDots);
      machine.Out8(0x3C8, static_cast<std::uint8_t>(f + 1));  // a raster colour change
      for (int c = 0; c < 3; ++c) machine.Out8(0x3C9, static_cast<std::uint8_t>(9 * f + c));
    }
    machine.AdvanceTo(10 * pc::kFrameDots);
  };
  Sink all(true), some(false);
  run(all);
  run(some);
  // An assertion that stops the test, since the loop indexes both lists by the length of one.
  ASSERT_EQ(some.kept.size(), all.kept.size());
  for (std::size_t i = 0; i < all.kept.size(); ++i) {
    EXPECT_EQ(some.kept[i].number, all.kept[i].number);
    EXPECT_EQ(some.kept[i].time, all.kept[i].time);
    EXPECT_TRUE(all.kept[i].scanned);
    EXPECT_EQ(some.kept[i].scanned, some.kept[i].number % 3 == 2);
    if (some.kept[i].scanned) {
      EXPECT_EQ(some.kept[i].pixels, all.kept[i].pixels) << i;
    }
  }
}

TEST_F(ScanOut, TextModeShowsTheConsole) {
  machine.WriteText("Hi");
  EXPECT_EQ(machine.Text().At(0, 0).character, 'H');
  EXPECT_EQ(machine.Text().CursorColumn(), 2);
  machine.ClearScreen();
  EXPECT_EQ(machine.Text().At(0, 0).character, ' ');
}

TEST(Machine, TimeOfDayRunsOnVirtualTime) {
  pc::Machine machine;
  // The base is in hundredths of a second. Adding 60 of them carries through every field, giving
  // 14:00:00.10.
  machine.SetTimeOfDayBase(((13 * 60 + 59) * 60 + 59) * 100 + 50);  // 13:59:59.50
  machine.DelayMs(600);
  const pc::TimeOfDay t = machine.GetTimeOfDay();
  EXPECT_EQ(t.hours, 14);
  EXPECT_EQ(t.minutes, 0);
  EXPECT_EQ(t.seconds, 0);
  EXPECT_EQ(t.hundredths, 10);
}

TEST(Machine, ReadKeyWithoutAnyPossibleKeyEndsTheRunInsteadOfHanging) {
  pc::Machine machine;
  EXPECT_THROW(machine.ReadKey(), pc::MachineHalt);
}

TEST(Machine, HaltRequestEndsTheNextWait) {
  pc::Machine machine;
  // The request itself does not throw; the exception comes out of the next call that waits.
  machine.RequestHalt();
  EXPECT_THROW(machine.DelayMs(20), pc::MachineHalt);
}

}  // namespace
