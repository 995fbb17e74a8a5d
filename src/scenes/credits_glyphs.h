#pragma once
// The scroller's big letters: cut from the font picture, then laid out in page 3 so that each
// 4-pixel column of a letter is one byte per row, ready for latch copies.
#include <array>
#include <cstdint>
#include <vector>

inline constexpr int CreditsGlyphWidth = 29;
inline constexpr int CreditsGlyphHeight = 35;
inline constexpr int CreditsLetterCount = 26;

// One letter, column by column: pixel (k, j) at byte 35 * k + j.
using CreditsLetter = std::array<std::uint8_t, CreditsGlyphWidth * CreditsGlyphHeight>;

// Each letter's cell in page 3, as a video offset within the page; and the blank cell's.
extern std::array<std::uint16_t, CreditsLetterCount> CreditsGlyphOffset;
extern std::uint16_t CreditsBlankOffset;

// Reads each letter's 29 x 35 block of the font picture on `page`.
void CutCreditsGlyphs(std::vector<CreditsLetter>& letters, std::int16_t page);
// Writes the letters into page 3, seven to a row 40 pixels apart, then a blank cell, and
// records their offsets.
void LayOutCreditsGlyphs(const std::vector<CreditsLetter>& letters);
