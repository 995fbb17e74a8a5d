#include "pc/default_palette.h"

namespace pc {
namespace {

// Entries 32..247 are nine rings of 24 hues, each ring spanning blue, magenta, red, yellow,
// green and cyan between a low and a high level with three steps in between.
constexpr std::array<std::array<std::uint8_t, 5>, 9> kHueRingLevels = {{
    {0, 16, 31, 47, 63},  {31, 39, 47, 55, 63},  {45, 49, 54, 58, 63},
    {0, 7, 14, 21, 28},   {14, 17, 21, 24, 28},  {20, 22, 24, 26, 28},
    {0, 4, 8, 12, 16},    {8, 10, 12, 14, 16},   {11, 12, 13, 15, 16},
}};

constexpr std::array<DacEntry, 16> kEgaColours = {{
    {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
    {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
    {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},
}};

constexpr std::array<std::uint8_t, 16> kGreyRamp = {0,  5,  8,  11, 14, 17, 20, 24,
                                                    28, 32, 36, 40, 45, 50, 56, 63};

DacTable BuildDefaultPalette() {
  DacTable table{};
  for (int i = 0; i < 16; ++i) table[i] = kEgaColours[i];
  for (int i = 0; i < 16; ++i) table[16 + i] = {kGreyRamp[i], kGreyRamp[i], kGreyRamp[i]};
  int index = 32;
  for (const auto& v : kHueRingLevels) {
    const std::uint8_t lo = v[0], hi = v[4];
    for (int s = 0; s < 4; ++s) table[index++] = {v[s], lo, hi};       // blue to magenta
    for (int s = 4; s > 0; --s) table[index++] = {hi, lo, v[s]};       // magenta to red
    for (int s = 0; s < 4; ++s) table[index++] = {hi, v[s], lo};       // red to yellow
    for (int s = 4; s > 0; --s) table[index++] = {v[s], hi, lo};       // yellow to green
    for (int s = 0; s < 4; ++s) table[index++] = {lo, hi, v[s]};       // green to cyan
    for (int s = 4; s > 0; --s) table[index++] = {lo, v[s], hi};       // cyan to blue
  }
  // 248..255 stay black.
  return table;
}

}  // namespace

const DacTable& DefaultVgaPalette() {
  static const DacTable table = BuildDefaultPalette();
  return table;
}

}  // namespace pc
