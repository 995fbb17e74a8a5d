#include "previews.h"

namespace gfx {

Picture LandscapeView(const Picture& height, int camera_x, int camera_y) {
  Picture view("landscape_" + std::to_string(camera_x) + "_" + std::to_string(camera_y));
  view.table = height.table;
  for (int i = 50; i <= 177; ++i)
    for (int k = 0; k < 80; ++k) {
      const int u = (camera_x + k) * 128 / (i + 78), v = i + camera_y;
      const int h = height.At(u, v);
      for (int t = 0; t <= h - 192 && i - t >= 0; ++t) view.Fill(4 * k, i - t, 4, 1, 192 + t);
    }
  return view;
}

}  // namespace gfx
