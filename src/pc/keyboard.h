#pragma once
// The BIOS type-ahead buffer: 15 keystrokes; a key typed into a full buffer is lost (the BIOS
// beeps). ReadKey hands out function and cursor keys as a 0 byte followed by the scan code.
#include <array>
#include <cstdint>
#include <optional>

#include "pc/frame.h"

namespace pc {

class KeyboardBuffer {
 public:
  static constexpr int kCapacity = 15;

  bool Push(const KeyStroke& key);
  bool Empty() const { return count_ == 0 && !pending_scan_; }
  // Next byte as a console ReadKey gives it, or nothing when the buffer is empty.
  std::optional<std::uint8_t> TakeByte();

 private:
  std::array<KeyStroke, kCapacity> keys_{};
  int head_ = 0;
  int count_ = 0;
  std::optional<std::uint8_t> pending_scan_;
};

}  // namespace pc
