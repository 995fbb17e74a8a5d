#pragma once
// The archive as the demo reads it: every picture decoded from the archive's bytes by the
// decoding half of the demo's own LoadGif, and compared with the picture as drawn (its pixels
// in the planes, its colour table in the DAC). One loader, one set of rules: whatever it
// refuses or decodes differently fails the build.
#include <cstdint>
#include <string>
#include <vector>

#include "gif_codec.h"
#include "picture.h"

namespace gfx {

struct ArchiveSlot {
  std::uint32_t offset;
  const Picture* picture;
};

// One line per picture that does not arrive whole; none when all do.
std::vector<std::string> CheckWithLoader(const Bytes& archive,
                                         const std::vector<ArchiveSlot>& slots);

}  // namespace gfx
