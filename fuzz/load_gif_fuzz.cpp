// libFuzzer target for the picture loader: each input is an archive holding one image at offset
// 0, decoded from memory by the loader's own decoding half. Every input must either decode or be
// refused with a reason, never touch memory outside a buffer (the build adds AddressSanitizer
// and UndefinedBehaviorSanitizer). No file, no machine, no failure screen: nothing to reset.
#include <cstdint>
#include <cstdlib>

#include "vga/load_gif.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static GifImage image;  // its buffers are reused by every input
  const auto failure = DecodeGif({data, size}, 0, image);
  // What the loader then copies to video memory and the DAC must lie within the image.
  if (!failure && (image.plane_bytes > 16000 || image.colour_tables.empty() ||
                   image.colour_tables.size() > 2 || image.planes.size() != 64000)) {
    std::abort();
  }
  return 0;
}
