#pragma once
// The DAC colour table: 256 entries of 6-bit red, green, blue. Ports 3C7h (read index; read:
// the DAC state), 3C8h (write index, readable), 3C9h (data). As on the hardware, data goes
// through a latch three components at a time: writes collect red, green and blue, and the
// entry changes only when the third arrives, so a scan line produced between two writes still
// shows the old colour, and reads return the entries as they stand, never a triple half
// written. Writing an index starts its triple afresh.
#include <array>
#include <cstdint>

namespace pc {

using DacEntry = std::array<std::uint8_t, 3>;
using DacTable = std::array<DacEntry, 256>;

// 6-bit DAC component to 8-bit display intensity, full scale to full scale.
constexpr std::uint8_t Expand6To8(std::uint8_t c) {
  return static_cast<std::uint8_t>((c << 2) | (c >> 4));
}

// An entry as the display shows it, 0xRRGGBB.
constexpr std::uint32_t DisplayRgb(const DacEntry& e) {
  return (std::uint32_t{Expand6To8(e[0])} << 16) | (std::uint32_t{Expand6To8(e[1])} << 8) |
         Expand6To8(e[2]);
}

class Dac {
 public:
  void SetWriteIndex(std::uint8_t index) {
    write_index_ = index;
    write_component_ = 0;
    reading_ = false;
  }
  void SetReadIndex(std::uint8_t index) {
    read_index_ = index;
    read_component_ = 0;
    reading_ = true;
  }
  void WriteData(std::uint8_t value) {
    write_latch_[write_component_] = value & 0x3F;
    if (++write_component_ < 3) return;
    write_component_ = 0;
    SetEntry(write_index_++, write_latch_);
  }
  std::uint8_t ReadData() {
    const std::uint8_t value = entries_[read_index_][read_component_];
    if (++read_component_ == 3) {
      read_component_ = 0;
      ++read_index_;
    }
    return value;
  }
  std::uint8_t WriteIndex() const { return write_index_; }
  // The DAC state register: 3 after a read index was written, 0 after a write index.
  std::uint8_t State() const { return reading_ ? 0x03 : 0x00; }

  const DacTable& Entries() const { return entries_; }
  void Load(const DacTable& table) {
    entries_ = table;
    for (int i = 0; i < 256; ++i) Refresh(static_cast<std::uint8_t>(i));
  }
  void SetEntry(std::uint8_t index, const DacEntry& rgb) {
    entries_[index] = {static_cast<std::uint8_t>(rgb[0] & 0x3F),
                       static_cast<std::uint8_t>(rgb[1] & 0x3F),
                       static_cast<std::uint8_t>(rgb[2] & 0x3F)};
    Refresh(index);
  }
  // The table as display colours, 0xRRGGBB, kept up to date with every write.
  const std::array<std::uint32_t, 256>& Rgb() const { return rgb_; }
  std::uint64_t Version() const { return version_; }

 private:
  void Refresh(std::uint8_t index);
  DacTable entries_{};
  std::array<std::uint32_t, 256> rgb_{};
  std::uint64_t version_ = 0;
  DacEntry write_latch_{};
  std::uint8_t write_index_ = 0;
  std::uint8_t read_index_ = 0;
  int write_component_ = 0;
  int read_component_ = 0;
  bool reading_ = false;
};

inline void Dac::Refresh(std::uint8_t index) {
  rgb_[index] = DisplayRgb(entries_[index]);
  ++version_;
}

}  // namespace pc
