/*
 * Decodes each slot's GIF out of the finished archive and compares it with the picture it should
 * hold. CheckWithLoader turns a decoding failure or a mismatch into one line of text and goes on
 * to the next slot. Difference stops at the first mismatch, so a slot adds at most one line.
 */
#include "loader_check.h"

#include "vga/load_gif.h"

namespace gfx {
namespace {

// What differs between the picture and what the loader decoded: pixel k lands in plane k % 4
// at byte k / 4, and the last colour table read is the one the DAC is left with.
std::string Difference(const GifImage& image, const Picture& picture) {
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const auto k = static_cast<std::uint32_t>(y * picture.width + x);
      // The planes lie one after another, plane_bytes each. In a picture 320 wide, (5, 1) is k =
      // 325: plane 1, byte 81.
      const int loaded = image.planes[(k % 4) * image.plane_bytes + k / 4];
      if (loaded != picture.At(x, y)) {
        return "the loader puts colour " + std::to_string(loaded) + " at (" + std::to_string(x) +
               ", " + std::to_string(y) + "), where the picture has " +
               std::to_string(picture.At(x, y));
      }
    }
  }
  // The back() below needs at least one table.
  if (image.colour_tables.empty()) return "the loader reads no colour table";
  const auto& dac = image.colour_tables.back();
  for (std::size_t i = 0; i < picture.table.size(); ++i) {
    const Rgb got{dac[3 * i], dac[3 * i + 1], dac[3 * i + 2]};
    const Rgb& want = picture.table[i];
    if (got != want) {
      return "the loader sets DAC entry " + std::to_string(i) + " to (" + std::to_string(got.r) +
             ", " + std::to_string(got.g) + ", " + std::to_string(got.b) + "), not (" +
             std::to_string(want.r) + ", " + std::to_string(want.g) + ", " +
             std::to_string(want.b) + ")";
    }
  }
  // Empty means no difference, which is what CheckWithLoader tests for.
  return {};
}

}  // namespace

std::vector<std::string> CheckWithLoader(const Bytes& archive,
                                         const std::vector<ArchiveSlot>& slots) {
  std::vector<std::string> problems;
  for (const ArchiveSlot& slot : slots) {
    const std::string where = slot.picture->name + " at " + std::to_string(slot.offset) + ": ";
    GifImage image;
    // The leading :: picks the loader's global DecodeGif, not the one in gfx.
    if (const std::optional<GifFailure> failure = ::DecodeGif(archive, slot.offset, image)) {
      problems.push_back(where + failure->what +
                         (failure->at ? " (at byte " + std::to_string(*failure->at) + ")" : ""));
      continue;
    }
    const std::string difference = Difference(image, *slot.picture);
    if (!difference.empty()) problems.push_back(where + difference);
  }
  return problems;
}

}  // namespace gfx
