/*
 * Copies rectangles between video memory and a heap buffer sorted by plane, so that drawing needs
 * just one map mask change per phase. Both grab functions size the buffer through TakeImage and
 * fill it in the same order, GrabImage by image column and GrabImageFast by walking the screen
 * planes. DrawImage walks that order again, skips colour 0 and clips by choosing its loop bounds,
 * not by testing each pixel.
 */
#include "vga/planar_image.h"

#include <algorithm>
#include <array>

#include "pc/ports.h"
#include "vga/display.h"
#include "vga/pixels.h"

namespace {

constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 200;
constexpr int kLineBytes = 80;

// Bytes per row of phase j: columns j, j + 4, ... below width.
int PhaseRowBytes(int width, int phase) { return width > phase ? (width - phase + 3) / 4 : 0; }

void TakeImage(std::uint16_t width, std::uint16_t height, PlanarImage& image) {
  // The product is formed in size_t, since two 16-bit sizes promoted to int could overflow it.
  image.data.assign(std::size_t{width} * height, 0);
  image.width = width;
  image.height = height;
}

}  // namespace

void GrabImage(std::int16_t page, std::int16_t x, std::int16_t y, std::uint16_t width,
               std::uint16_t height, PlanarImage& image) {
  TakeImage(width, height, image);
  std::size_t next = 0;
  for (int phase = 0; phase < 4; ++phase) {
    for (int v = 0; v < height; ++v) {
      for (int u = phase; u < width; u += 4) {
        image.data[next++] =
            GetPixel(static_cast<std::int16_t>(x + u), static_cast<std::int16_t>(y + v), page);
      }
    }
  }
}

void GrabImageFast(std::int16_t page, std::int16_t x, std::int16_t y, std::uint16_t width,
                   std::uint16_t height, PlanarImage& image) {
  TakeImage(width, height, image);
  ResetWriteMode();
  SetGraphicsMode(0x41);

  // Screen plane (x % 4 + j) % 4 holds image phase j.
  std::array<int, 4> columns;
  columns.fill(width / 4);
  // The columns left over after whole groups of four go to the planes starting at the left edge's.
  // With x = 3 and width 6, planes 3 and 0 get two columns each, planes 1 and 2 one each.
  for (int extra = 0; extra < width % 4; ++extra) ++columns[(x % 4 + extra) % 4];

  auto source = static_cast<std::uint16_t>(page * PageBytes + y * kLineBytes + x / 4);
  int plane = x % 4;
  std::size_t next = 0;
  for (int pass = 0; pass < 4; ++pass) {
    SetReadMap(static_cast<std::uint8_t>(plane));
    for (int row = 0; row < height; ++row) {
      const auto line = static_cast<std::uint16_t>(source + row * kLineBytes);
      for (int i = 0; i < columns[plane]; ++i) {
        image.data[next++] = pc::ReadVideo(static_cast<std::uint16_t>(line + i));
      }
    }
    plane = (plane + 1) % 4;
    // Going from plane 3 to plane 0 crosses into the next group of four pixels, whose bytes lie
    // one address further on.
    if (plane == 0) ++source;
  }
}

// A later DrawImage finds less data than width x height asks for and draws no pixels.
void FreeImage(PlanarImage& image) {
  // Swapping with an empty vector gives the block back, not just its contents.
  std::vector<std::uint8_t>().swap(image.data);
}

void DrawImage(std::int16_t page, std::int16_t x, std::int16_t y, const PlanarImage& image) {
  // Widened to signed 32 bits so that the clipping sums below cannot wrap and negative positions
  // compare correctly.
  const std::int32_t width = image.width;
  const std::int32_t height = image.height;
  if (x > kScreenWidth - 1 || x + width <= 0 || y > kScreenHeight - 1 || y + height <= 0) return;

  const std::int32_t first_row = std::max(0, -y);
  const std::int32_t end_row = std::min(height, kScreenHeight - y);
  const std::int32_t first_column = std::max(0, -x);
  const std::int32_t end_column = std::min(width, kScreenWidth - x);
  // Without data nothing is drawn, but the registers are set as for a drawn image.
  const bool has_data = image.data.size() >= std::size_t{image.width} * image.height;

  ResetWriteMode();
  std::size_t phase_start = 0;
  for (int phase = 0; phase < 4; ++phase) {
    SetMapMask(static_cast<std::uint8_t>(1u << ((x + phase) & 3)));
    const int row_bytes = PhaseRowBytes(width, phase);
    // The first visible column of this phase: phase + 4k at or right of first_column.
    std::int32_t u0 = phase;
    // Rounds up in steps of four to stay within the phase. With x = -5 the first visible column is
    // 5, so phase 2 starts at u = 6, which is screen column 1.
    if (u0 < first_column) u0 += (first_column - u0 + 3) / 4 * 4;
    for (std::int32_t v = first_row; has_data && v < end_row; ++v) {
      const std::uint8_t* row = image.data.data() + phase_start + std::size_t(v) * row_bytes;
      const std::int32_t line = page * PageBytes + (y + v) * kLineBytes;
      for (std::int32_t u = u0; u < end_column; u += 4) {
        const std::uint8_t pixel = row[(u - phase) / 4];
        if (pixel != 0) pc::WriteVideo(static_cast<std::uint16_t>(line + (x + u) / 4), pixel);
      }
    }
    // Skips the whole phase, clipped rows included, because the stored layout does not depend on
    // what was visible.
    phase_start += std::size_t(row_bytes) * height;
  }
}
