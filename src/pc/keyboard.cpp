/*
 * Keystrokes queue whole in a ring and leave, oldest first, as bytes.
 */
#include "pc/keyboard.h"

namespace pc {

bool KeyboardBuffer::Push(const KeyStroke& key) {
  if (count_ == kCapacity) return false;
  // Head 14 with 3 waiting wraps to slot 2.
  keys_[(head_ + count_) % kCapacity] = key;
  ++count_;
  return true;
}

std::optional<std::uint8_t> KeyboardBuffer::TakeByte() {
  // A owed scan code goes out before any newer key.
  if (pending_scan_) {
    const std::uint8_t scan = *pending_scan_;
    pending_scan_.reset();
    return scan;
  }
  if (count_ == 0) return std::nullopt;
  const KeyStroke key = keys_[head_];
  head_ = (head_ + 1) % kCapacity;
  --count_;
  if (key.ascii == 0) pending_scan_ = key.scan;
  return key.ascii;
}

}  // namespace pc
