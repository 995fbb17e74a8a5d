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
    std::copy_n(&picture.pixels[static_cast<std::size_t>(y * picture.width)], picture.width,
                row.begin());
    ok = EGifPutLine(gif, row.data(), picture.width) == GIF_OK;
  }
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
  bool ok = DGifSlurp(gif) == GIF_OK && gif->ImageCount == 1 && gif->SColorMap != nullptr &&
            gif->SColorMap->ColorCount == 256;
  if (ok) {
    const SavedImage& image = gif->SavedImages[0];
    picture.width = image.ImageDesc.Width;
    picture.height = image.ImageDesc.Height;
    picture.pixels.assign(image.RasterBits, image.RasterBits + picture.width * picture.height);
    for (int i = 0; i < 256; ++i) {
      const GifColorType& c = gif->SColorMap->Colors[i];
      picture.table[static_cast<std::size_t>(i)] = {c.Red >> 2, c.Green >> 2, c.Blue >> 2};
    }
  } else {
    error = std::string("giflib cannot decode the stream: ") + GifErrorString(gif->Error);
  }
  DGifCloseFile(gif, &code);
  return ok;
}

std::string CheckLoaderSubset(const Bytes& s) {
  auto word = [&s](std::size_t at) { return s[at] | s[at + 1] << 8; };
  if (s.size() < 13 + 768 + 11 || std::memcmp(s.data(), "GIF8", 4) != 0) return "not a GIF stream";
  if ((s[10] & 0x87) != 0x87) return "global colour table is not 256 entries";
  std::size_t at = 13 + 768;
  while (at < s.size() && s[at] == 0x21) {
    if (at + 3 >= s.size()) return "truncated extension";
    at += 3 + s[at + 2];
    if (at >= s.size() || s[at] != 0) return "extension without exactly one sub-block";
    ++at;
  }
  if (at + 11 > s.size() || s[at] != 0x2C) return "no image separator";
  const int width = word(at + 5), height = word(at + 7), flags = s[at + 9];
  if (width != kPictureWidth) return "width is not 320";
  if (height < 1 || height > 200) return "height outside 1..200";
  if (flags & 0x40) return "interlaced";
  at += 10;
  if (flags & 0x80) {
    if ((flags & 7) != 7) return "local colour table is not 256 entries";
    at += 768;
  }
  if (at >= s.size() || s[at] != 8) return "minimum code size is not 8";
  ++at;

  Bytes data;  // the code stream with its sub-block framing removed
  while (true) {
    if (at >= s.size()) return "sub-block chain runs past the stream";
    const std::size_t n = s[at++];
    if (n == 0) break;
    if (at + n > s.size()) return "sub-block runs past the stream";
    data.insert(data.end(), s.begin() + static_cast<long>(at),
                s.begin() + static_cast<long>(at + n));
    at += n;
  }

  // The loader's LZW: string lengths per code stand in for the strings themselves.
  std::vector<int> length(4097, 1);
  std::size_t bit = 0;
  int size = 9, next = 258, previous = -1;
  long pixels = 0, codes = 0;
  const long expected = static_cast<long>(width) * height;
  while (true) {
    if (bit + static_cast<std::size_t>(size) > data.size() * 8)
      return "code stream ends without an end code";
    int code = 0;
    for (int i = 0; i < size; ++i, ++bit) code |= ((data[bit / 8] >> (bit % 8)) & 1) << i;
    if (codes++ == 0 && code != 256) return "code stream does not begin with a clear code";
    if (code == 257) break;
    if (code == 256) {
      size = 9;
      next = 258;
      previous = -1;
      continue;
    }
    if (previous < 0) {
      if (code > 255) return "first code after a clear is not a pixel";
      ++pixels;
      previous = code;
      continue;
    }
    if (code > next) return "code beyond the next free code";
    const int string = code == next ? length[static_cast<std::size_t>(previous)] + 1
                                    : length[static_cast<std::size_t>(code)];
    if (string > 641) return "string longer than the loader's stack";
    pixels += string;
    if (next <= 4096)
      length[static_cast<std::size_t>(next++)] = length[static_cast<std::size_t>(previous)] + 1;
    previous = code;
    if (next > (1 << size) - 1 && size < 12) ++size;
  }
  if (pixels != expected) return "pixel count differs from width x height";
  return {};
}

}  // namespace gfx
