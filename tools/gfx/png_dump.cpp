/*
 * Turns each pixel's index into a display colour and writes the result as a PNG. The table is a
 * separate argument, so a picture can be viewed through another one's colours; the return value is
 * WritePng's.
 */
#include "png_dump.h"

#include "host/png_writer.h"
#include "pc/dac.h"

namespace gfx {

bool WritePicturePng(const std::string& path, const Picture& picture, const ColourTable& table) {
  pc::Frame view;
  view.width = picture.width;
  view.height = picture.height;
  view.pixels.reserve(static_cast<std::size_t>(picture.width) * picture.height);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const Rgb& c = table[picture.At(x, y)];
      view.pixels.push_back(
          pc::DisplayRgb({static_cast<std::uint8_t>(c.r), static_cast<std::uint8_t>(c.g),
                          static_cast<std::uint8_t>(c.b)}));
    }
  }
  return host::WritePng(path, view);
}

}  // namespace gfx
