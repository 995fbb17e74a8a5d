#pragma once
// Copies a block of video memory four pixels per byte through the latches.
#include <cstdint>

// Write mode 1 and all planes; then `rows` rows of `length` bytes from src to dest, both
// advancing by one 80-byte line per row (offsets wrap at 64 KiB). Leaves write mode 1 selected.
void LatchCopyBlock(std::uint16_t dest, std::uint16_t src, std::uint16_t length,
                    std::uint16_t rows);
