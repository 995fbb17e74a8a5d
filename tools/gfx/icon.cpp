#include "icon.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "host/png_writer.h"
#include "pc/dac.h"
#include "pictures.h"

namespace gfx {
namespace {

struct Box {
  int left, top, right, bottom;  // right and bottom exclusive
};

// The title's backdrop is flat across every row (sky and sea bands), so a pixel that differs
// from its row's first one belongs to the lettering, a star or a glint. Lettering covers a
// few pixels of a column or row at once; stars and glints are single dots and short dashes.
constexpr int kLetterPixels = 4;

bool OnBackdrop(const Picture& title, int x, int y) { return title.At(x, y) == title.At(0, y); }

// The logo's first letter: the first run of columns with lettering in them, and the rows with
// lettering in those columns. The whole picture when there is none.
Box FirstLetter(const Picture& title) {
  const auto lettered_column = [&title](int x) {
    int count = 0;
    for (int y = 0; y < title.height; ++y) count += OnBackdrop(title, x, y) ? 0 : 1;
    return count >= kLetterPixels;
  };
  Box box{0, 0, title.width, title.height};
  while (box.left < title.width && !lettered_column(box.left)) ++box.left;
  if (box.left == title.width) return {0, 0, title.width, title.height};
  box.right = box.left;
  while (box.right < title.width && lettered_column(box.right)) ++box.right;
  const auto lettered_row = [&](int y) {
    int count = 0;
    for (int x = box.left; x < box.right; ++x) count += OnBackdrop(title, x, y) ? 0 : 1;
    return count >= kLetterPixels;
  };
  while (box.top < title.height && !lettered_row(box.top)) ++box.top;
  box.bottom = title.height;
  while (box.bottom > box.top && !lettered_row(box.bottom - 1)) --box.bottom;
  return box;
}

// The length of [a, b) that lies inside [c, d).
double Overlap(double a, double b, double c, double d) {
  return std::max(0.0, std::min(b, d) - std::max(a, c));
}

}  // namespace

pc::Frame IconImage(const Picture& title, int size) {
  // The letter alone on its backdrop, with a margin of a tenth of its height around it, in a
  // square as the screen shows it: there a pixel is 1.2 times as tall as it is wide.
  const Box letter = FirstLetter(title);
  const double height = (letter.bottom - letter.top) * 1.2;
  const double width = std::max<double>(letter.right - letter.left, height * kPixelAspect);
  const double rows = width / kPixelAspect;
  const double left = (letter.left + letter.right - width) / 2;
  const double top = (letter.top + letter.bottom - rows) / 2;
  const auto colour_at = [&](int x, int y) {
    y = std::clamp(y, 0, title.height - 1);
    const bool in_letter = x >= letter.left && x < letter.right;
    const Rgb& c = title.table[title.At(in_letter ? x : 0, y)];
    return pc::DisplayRgb({static_cast<std::uint8_t>(c.r), static_cast<std::uint8_t>(c.g),
                           static_cast<std::uint8_t>(c.b)});
  };

  pc::Frame icon;
  icon.width = icon.height = size;
  icon.pixels.reserve(static_cast<std::size_t>(size) * size);
  const double step_x = width / size, step_y = rows / size;
  for (int j = 0; j < size; ++j) {
    const double y0 = top + j * step_y, y1 = y0 + step_y;
    for (int i = 0; i < size; ++i) {
      const double x0 = left + i * step_x, x1 = x0 + step_x;
      // Every picture pixel under the icon pixel, weighted by the area it covers.
      std::array<double, 3> sum{};
      for (int y = static_cast<int>(std::floor(y0)); y < y1; ++y) {
        const double h = Overlap(y0, y1, y, y + 1);
        for (int x = static_cast<int>(std::floor(x0)); x < x1; ++x) {
          const double weight = h * Overlap(x0, x1, x, x + 1);
          const std::uint32_t rgb = colour_at(x, y);
          for (int k = 0; k < 3; ++k) sum[k] += weight * ((rgb >> (16 - 8 * k)) & 0xFF);
        }
      }
      std::uint32_t pixel = 0;
      for (int k = 0; k < 3; ++k) {
        const double mean = sum[k] / (step_x * step_y);
        pixel = (pixel << 8) | static_cast<std::uint32_t>(std::clamp(mean + 0.5, 0.0, 255.0));
      }
      icon.pixels.push_back(pixel);
    }
  }
  return icon;
}

bool WriteIcon(const std::string& path, int size) {
  if (size < 1 || size > 1024) {
    std::fprintf(stderr, "icon size %d: from 1 to 1024 pixels\n", size);
    return false;
  }
  return host::WritePng(path, IconImage(TitlePicture(), size));
}

}  // namespace gfx
