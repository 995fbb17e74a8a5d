#pragma once
// One archive picture: 320 pixels wide, indexed colour, a full 256-entry colour table.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace gfx {

// A colour in the VGA DAC's 6-bit components; the GIF table stores them scaled to 8 bits.
struct Rgb {
  int r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

using ColourTable = std::array<Rgb, 256>;

constexpr int kPictureWidth = 320;
// On a 4:3 screen a pixel of the 320 x 200 mode is 1.2 times as tall as it is wide, so
// round things are drawn 1.2 times flatter than they are wide.
constexpr double kPixelAspect = 1.2;

// Whether the pixel offset (dx, dy) from a centre lies in a disc that looks round on screen.
inline bool InRoundDisc(int dx, int dy, double radius) {
  return dx * dx + dy * dy * kPixelAspect * kPixelAspect <= radius * radius;
}

struct Picture {
  std::string name;
  int width = kPictureWidth;
  int height = 200;
  std::vector<std::uint8_t> pixels;  // row by row
  ColourTable table{};

  explicit Picture(std::string picture_name, int picture_height = 200);

  std::uint8_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  // Drawing is clipped to the picture, so shapes may overhang its edges.
  void Set(int x, int y, int colour);
  void Fill(int x, int y, int w, int h, int colour);
  void FillDisc(int cx, int cy, int radius, int colour);
};

struct Point {
  int x, y;
};

// A fixed, evenly spread scatter of points in [0, w) x [0, h), for stars and the like.
std::vector<Point> Scatter(int count, int w, int h, unsigned seed);

// Blends a toward b by t/n in every component (n > 0).
Rgb Mix(Rgb a, Rgb b, int t, int n);
// Writes count entries from first on, a straight ramp from a to b (both ends included).
void Ramp(ColourTable& table, int first, int count, Rgb a, Rgb b);
// Perceived brightness on the 0..63 scale.
int Luma(Rgb c);

}  // namespace gfx
