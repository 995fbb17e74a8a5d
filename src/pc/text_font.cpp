#include "pc/text_font.h"

namespace pc {

// Placeholder until the drawn font lands: a hollow box for every printable character.
const TextGlyph& TextFontGlyph(std::uint8_t code) {
  static const TextGlyph blank{};
  static const TextGlyph box{0, 0, 0x7E, 0x42, 0x42, 0x42, 0x42, 0x42,
                             0x42, 0x42, 0x42, 0x7E, 0, 0, 0, 0};
  return (code > 32 && code < 127) ? box : blank;
}

}  // namespace pc
