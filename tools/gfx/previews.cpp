/*
 * Imitates scene effects on copies or new pictures, leaving the sources untouched; only MorphPass
 * changes the picture it is given, one step per call.
 */
#include "previews.h"

namespace gfx {

Picture LandscapeView(const Picture& height, int camera_x, int camera_y) {
  Picture view("landscape_" + std::to_string(camera_x) + "_" + std::to_string(camera_y));
  view.table = height.table;
  for (int i = 50; i <= 177; ++i)
    for (int k = 0; k < 80; ++k) {
      // The divisor grows down the screen, magnifying near ground: row 50 spans 80 map columns
      // (divisor 128), row 177 about 40 (divisor 255). Later rows paint over earlier ones, so near
      // hills hide far ones.
      const int u = (camera_x + k) * 128 / (i + 78), v = i + camera_y;
      const int h = height.At(u, v);
      for (int t = 0; t <= h - 192 && i - t >= 0; ++t) view.Fill(4 * k, i - t, 4, 1, 192 + t);
    }
  return view;
}

Picture GlassView(const Picture& background) {
  Picture view = background;
  view.name = "glass_view";
  for (int layer = 0; layer < 3; ++layer)
    for (int y = 30 + layer * 30; y < 180; ++y) {
      const int half = (y - 30 - layer * 30) * 2 / 3;
      // Reading from view, not background, lets overlapping layers add up to +192.
      for (int x = 160 - half; x <= 160 + half; ++x) view.Set(x, y, view.At(x, y) + 64);
    }
  return view;
}

Picture WithFragments(const Picture& background, const Picture& fragments) {
  Picture view = background;
  view.name = background.name + "_with_fragments";
  const struct {
    int src_x, src_y, w, h, dst_x, dst_y;
  } pieces[] = {{6, 100, 150, 95, -3, 5}, {160, 100, 133, 64, 160, 10}};
  for (const auto& piece : pieces)
    for (int y = 0; y < piece.h; ++y)
      for (int x = 0; x < piece.w; ++x)
        if (const int c = fragments.At(piece.src_x + x, piece.src_y + y); c != 0)
          view.Set(piece.dst_x + x, piece.dst_y + y, c);
  return view;
}

void MorphPass(Picture& view, const Picture& target) {
  for (std::size_t i = 0; i < view.pixels.size(); ++i) {
    const int p = static_cast<std::int8_t>(view.pixels[i]),
              t = static_cast<std::int8_t>(target.pixels[i]);
    // The step never overshoots: a distance of 20 moves by 3, a distance of 1 by 1. Target needs
    // at least as many pixels as view.
    const int step = (p < t ? t - p : p - t) / 8 + 1;
    if (p != t) view.pixels[i] = static_cast<std::uint8_t>(p < t ? p + step : p - step);
  }
}

}  // namespace gfx
