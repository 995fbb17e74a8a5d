/*
 * Converts pictures to and from GIF streams held in memory, with giflib doing the format work. Two
 * callbacks stand in for file access: one appends to a byte vector, the other reads from one and
 * keeps its position. Colours are 6-bit in a picture and 8-bit in the stream, so they are widened
 * on encoding and shifted back on decoding.
 */
#include "gif_codec.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>

#include "pc/dac.h"

namespace gfx {
namespace {

int WriteToBytes(GifFileType* gif, const GifByteType* data, int length) {
  auto* out = static_cast<Bytes*>(gif->UserData);
  out->insert(out->end(), data, data + length);
  return length;
}

struct Reader {
  const Bytes* bytes;
  std::size_t position;
};

// Near the end of the stream this returns fewer bytes than asked, or 0, which giflib takes as a
// failed read.
int ReadFromBytes(GifFileType* gif, GifByteType* data, int length) {
  auto* reader = static_cast<Reader*>(gif->UserData);
  const std::size_t left = reader->bytes->size() - reader->position;
  const std::size_t n = std::min(left, static_cast<std::size_t>(length));
  std::memcpy(data, reader->bytes->data() + reader->position, n);
  reader->position += n;
  return static_cast<int>(n);
}

// 6-bit DAC component to the 8-bit value whose top six bits give it back.
GifByteType To8Bit(int component) { return pc::Expand6To8(static_cast<std::uint8_t>(component)); }

}  // namespace

// Returns an empty vector on failure, never a partial stream.
Bytes EncodeGif(const Picture& picture) {
  Bytes out;
  int error = 0;
  GifFileType* gif = EGifOpen(&out, WriteToBytes, &error);
  std::vector<GifColorType> colours(256);
  for (int i = 0; i < 256; ++i) {
    const Rgb& c = picture.table[static_cast<std::size_t>(i)];
    colours[static_cast<std::size_t>(i)] = {To8Bit(c.r), To8Bit(c.g), To8Bit(c.b)};
  }
  ColorMapObject* map = GifMakeMapObject(256, colours.data());
  bool ok = gif != nullptr && map != nullptr &&
            EGifPutScreenDesc(gif, picture.width, picture.height, 8, 0, map) == GIF_OK &&
            EGifPutImageDesc(gif, 0, 0, picture.width, picture.height, false, nullptr) == GIF_OK;
  std::vector<GifPixelType> row(static_cast<std::size_t>(picture.width));
  for (int y = 0; ok && y < picture.height; ++y) {
    // EGifPutLine takes a writable line and may mask its pixels in place, so it gets a copy and
    // the picture stays unchanged.
    std::copy_n(&picture.pixels[static_cast<std::size_t>(y * picture.width)], picture.width,
                row.begin());
    ok = EGifPutLine(gif, row.data(), picture.width) == GIF_OK;
  }
  // Closing writes the GIF trailer, so the stream is complete only after this, and a failure here
  // counts too. It also runs after an earlier error, to release the handle.
  if (gif != nullptr && EGifCloseFile(gif, &error) != GIF_OK) ok = false;
  GifFreeMapObject(map);
  if (!ok) out.clear();
  return out;
}

bool DecodeGif(const Bytes& stream, Picture& picture, std::string& error) {
  Reader reader{&stream, 0};
  int code = 0;
  GifFileType* gif = DGifOpen(&reader, ReadFromBytes, &code);
  if (gif == nullptr) {
    error = std::string("giflib cannot open the stream: ") + GifErrorString(code);
    return false;
  }
  // Accepts exactly one image and a global table of 256 colours. Otherwise the picture is left
  // untouched.
  bool ok = DGifSlurp(gif) == GIF_OK && gif->ImageCount == 1 && gif->SColorMap != nullptr &&
            gif->SColorMap->ColorCount == 256;
  if (ok) {
    const SavedImage& image = gif->SavedImages[0];
    picture.width = image.ImageDesc.Width;
    picture.height = image.ImageDesc.Height;
    picture.pixels.assign(image.RasterBits, image.RasterBits + picture.width * picture.height);
    for (int i = 0; i < 256; ++i) {
      const GifColorType& c = gif->SColorMap->Colors[i];
      // Dropping the two low bits undoes the widening: 255 becomes 63.
      picture.table[static_cast<std::size_t>(i)] = {c.Red >> 2, c.Green >> 2, c.Blue >> 2};
    }
  } else {
    error = std::string("giflib cannot decode the stream: ") + GifErrorString(gif->Error);
  }
  // Frees the decoded image and colour table, so both must have been copied out by now.
  DGifCloseFile(gif, &code);
  return ok;
}

}  // namespace gfx
