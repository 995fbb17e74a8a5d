#pragma once
// Rectangles cut out of a page and drawn back anywhere, colour 0 transparent.
//
// Layout of `data`: phase j = u % 4 of the image's own columns u, phase 0 first. Within a
// phase the rows follow top to bottom, each holding columns j, j + 4, ... below width. The
// phase is relative to the image's left edge, so phase j of an image drawn at x lands in
// screen plane (x + j) % 4.
#include <cstdint>
#include <vector>

struct PlanarImage {
  std::vector<std::uint8_t> data;  // empty when the image holds nothing
  std::uint16_t width = 0;
  std::uint16_t height = 0;
};

// Pixel by pixel through GetPixel; leaves the read map select at the last pixel's plane.
void GrabImage(std::int16_t page, std::int16_t x, std::int16_t y, std::uint16_t width,
               std::uint16_t height, PlanarImage& image);
// The same bytes, a row of one plane at a time. Leaves write mode 1 selected (map mask 0Fh):
// the caller's next drawing operation selects its own mode.
void GrabImageFast(std::int16_t page, std::int16_t x, std::int16_t y, std::uint16_t width,
                   std::uint16_t height, PlanarImage& image);
// Returns the data to the heap; width and height stay as they were.
void FreeImage(PlanarImage& image);
// Draws the non-zero pixels, clipped to 320 x 200. Leaves write mode 0 and the map mask at
// the plane of the last phase, unless the image lies wholly off the screen (then nothing at
// all is written, not even a register).
void DrawImage(std::int16_t page, std::int16_t x, std::int16_t y, const PlanarImage& image);
