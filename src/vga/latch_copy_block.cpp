/*
 * Copies a rectangle inside video memory: each read fills the latches with four pixels and the
 * write that follows stores them in all four planes.
 */
#include "vga/latch_copy_block.h"

#include "pc/ports.h"
#include "vga/display.h"

void LatchCopyBlock(std::uint16_t dest, std::uint16_t src, std::uint16_t length,
                    std::uint16_t rows) {
  SetGraphicsMode(0x41);
  SetMapMask(0x0F);
  for (std::uint16_t row = 0; row < rows; ++row) {
    for (std::uint16_t i = 0; i < length; ++i) {
      pc::ReadVideo(static_cast<std::uint16_t>(src + i));  // loads the four latches
      // Write mode 1 ignores the CPU's byte, so this 0 never reaches memory.
      pc::WriteVideo(static_cast<std::uint16_t>(dest + i), 0);
    }
    src = static_cast<std::uint16_t>(src + 80);
    dest = static_cast<std::uint16_t>(dest + 80);
  }
}
