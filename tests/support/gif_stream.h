#pragma once
// GIF streams for the loader's tests: images encoded by giflib (the reference) or by a small
// LZW writer here, whose code stream can also be written code by code, and decoding by giflib.
#include <gif_lib.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace giftest {

using Bytes = std::vector<std::uint8_t>;
using ColourTable = std::array<std::uint8_t, 768>;

struct Image {
  int width = 320;
  int height = 200;
  Bytes pixels;  // width * height, row by row
  ColourTable global{};
  std::optional<ColourTable> local;
  bool control_extension = false;  // a GIF89a graphic control extension before the image
};

// A deterministic generator for test content.
class Lcg {
 public:
  explicit Lcg(std::uint32_t seed) : state_(seed) {}
  std::uint32_t Next(std::uint32_t n) {
    state_ = state_ * 1664525u + 1013904223u;
    return (state_ >> 8) % n;
  }

 private:
  std::uint32_t state_;
};

inline ColourTable RampTable(std::uint8_t salt) {
  ColourTable table{};
  for (int i = 0; i < 256; ++i) {
    table[3 * i] = static_cast<std::uint8_t>(i);
    table[3 * i + 1] = static_cast<std::uint8_t>(255 - i);
    table[3 * i + 2] = static_cast<std::uint8_t>(i * 7 + salt);
  }
  return table;
}

// Codes of chosen widths, packed least significant bit first.
class CodeWriter {
 public:
  void Put(std::uint32_t code, int width) {
    bits_ |= std::uint64_t{code} << count_;
    count_ += width;
    while (count_ >= 8) {
      bytes_.push_back(static_cast<std::uint8_t>(bits_));
      bits_ >>= 8;
      count_ -= 8;
    }
  }
  Bytes Finish() {
    if (count_ > 0) bytes_.push_back(static_cast<std::uint8_t>(bits_));
    count_ = 0;
    bits_ = 0;
    return bytes_;
  }

 private:
  Bytes bytes_;
  std::uint64_t bits_ = 0;
  int count_ = 0;
};

// Writes codes at the width a decoder expects, following the decoder's table growth: every
// code but the first after a clear adds an entry (up to 4096), and the width grows once the
// next free code passes the largest code of the current width.
class DecoderPacedCodes {
 public:
  void Put(std::uint32_t code) {
    writer_.Put(code, size_);
    if (code == 256) {
      size_ = 9;
      next_free_ = 258;
      first_after_clear_ = true;
      return;
    }
    if (code == 257) return;
    if (!first_after_clear_ && next_free_ <= 4096) ++next_free_;
    first_after_clear_ = false;
    if (next_free_ > (1u << size_) - 1 && size_ < 12) ++size_;
  }
  int Size() const { return size_; }
  std::uint32_t NextFree() const { return next_free_; }
  Bytes Finish() { return writer_.Finish(); }

 private:
  CodeWriter writer_;
  int size_ = 9;
  std::uint32_t next_free_ = 258;
  bool first_after_clear_ = true;
};

// A plain LZW encoder. With clear_when_full false the table is left full and codes stay at 12
// bits to the end (a deferred clear).
inline Bytes LzwEncode(const Bytes& pixels, bool clear_when_full) {
  DecoderPacedCodes out;
  std::map<std::pair<std::uint32_t, std::uint8_t>, std::uint32_t> table;
  std::uint32_t next_free = 258;
  out.Put(256);
  if (pixels.empty()) {
    out.Put(257);
    return out.Finish();
  }
  std::uint32_t w = pixels[0];
  for (std::size_t i = 1; i < pixels.size(); ++i) {
    const std::uint8_t c = pixels[i];
    auto it = table.find({w, c});
    if (it != table.end()) {
      w = it->second;
      continue;
    }
    out.Put(w);
    if (next_free < 4096) {
      table[{w, c}] = next_free++;
    } else if (clear_when_full) {
      out.Put(256);
      table.clear();
      next_free = 258;
    }
    w = c;
  }
  out.Put(w);
  out.Put(257);
  return out.Finish();
}

inline void PutWord(Bytes& out, int value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

// A complete GIF stream around a ready code stream, cut into sub-blocks of `block` bytes.
inline Bytes WrapCodeStream(const Image& image, const Bytes& codes, std::size_t block = 255) {
  Bytes out = {'G', 'I', 'F', '8', '9', 'a'};
  PutWord(out, image.width);
  PutWord(out, image.height);
  out.insert(out.end(), {0xF7, 0, 0});
  out.insert(out.end(), image.global.begin(), image.global.end());
  if (image.control_extension) out.insert(out.end(), {0x21, 0xF9, 4, 0x04, 10, 0, 0, 0});
  out.push_back(0x2C);
  PutWord(out, 0);
  PutWord(out, 0);
  PutWord(out, image.width);
  PutWord(out, image.height);
  out.push_back(image.local ? 0x87 : 0x00);
  if (image.local) out.insert(out.end(), image.local->begin(), image.local->end());
  out.push_back(8);
  for (std::size_t at = 0; at < codes.size(); at += block) {
    const std::size_t n = std::min(block, codes.size() - at);
    out.push_back(static_cast<std::uint8_t>(n));
    out.insert(out.end(), codes.begin() + static_cast<std::ptrdiff_t>(at),
               codes.begin() + static_cast<std::ptrdiff_t>(at + n));
  }
  out.push_back(0);
  out.push_back(0x3B);
  return out;
}

inline Bytes EncodeHere(const Image& image, bool clear_when_full = true) {
  return WrapCodeStream(image, LzwEncode(image.pixels, clear_when_full));
}

namespace detail {
struct Memory {
  Bytes* out = nullptr;
  const Bytes* in = nullptr;
  std::size_t at = 0;
};
inline int WriteToMemory(GifFileType* gif, const GifByteType* data, int n) {
  auto* memory = static_cast<Memory*>(gif->UserData);
  memory->out->insert(memory->out->end(), data, data + n);
  return n;
}
inline int ReadFromMemory(GifFileType* gif, GifByteType* data, int n) {
  auto* memory = static_cast<Memory*>(gif->UserData);
  const std::size_t left = memory->in->size() - memory->at;
  const std::size_t take = std::min(left, static_cast<std::size_t>(n));
  std::memcpy(data, memory->in->data() + memory->at, take);
  memory->at += take;
  return static_cast<int>(take);
}
inline ColorMapObject* MakeMap(const ColourTable& table) {
  std::array<GifColorType, 256> colours{};
  for (int i = 0; i < 256; ++i) {
    colours[i] = {table[3 * i], table[3 * i + 1], table[3 * i + 2]};
  }
  return GifMakeMapObject(256, colours.data());
}
}  // namespace detail

// The reference encoder (giflib's).
inline Bytes EncodeWithGiflib(const Image& image) {
  Bytes out;
  detail::Memory memory{&out, nullptr, 0};
  int error = 0;
  GifFileType* gif = EGifOpen(&memory, detail::WriteToMemory, &error);
  if (gif == nullptr) return {};
  ColorMapObject* global = detail::MakeMap(image.global);
  ColorMapObject* local = image.local ? detail::MakeMap(*image.local) : nullptr;
  EGifSetGifVersion(gif, true);
  EGifPutScreenDesc(gif, image.width, image.height, 8, 0, global);
  if (image.control_extension) {
    const GifByteType control[4] = {0x04, 10, 0, 0};
    EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control);
  }
  EGifPutImageDesc(gif, 0, 0, image.width, image.height, false, local);
  Bytes row(static_cast<std::size_t>(image.width));
  for (int y = 0; y < image.height; ++y) {
    std::memcpy(row.data(), image.pixels.data() + static_cast<std::size_t>(y * image.width),
                row.size());
    EGifPutLine(gif, row.data(), image.width);
  }
  EGifCloseFile(gif, &error);
  GifFreeMapObject(global);
  if (local) GifFreeMapObject(local);
  return out;
}

// The reference decoder: the first image's pixels, empty if giflib refuses the stream.
inline Bytes DecodeWithGiflib(const Bytes& stream) {
  detail::Memory memory{nullptr, &stream, 0};
  int error = 0;
  GifFileType* gif = DGifOpen(&memory, detail::ReadFromMemory, &error);
  if (gif == nullptr) return {};
  Bytes pixels;
  if (DGifSlurp(gif) == GIF_OK && gif->ImageCount > 0) {
    const SavedImage& image = gif->SavedImages[0];
    pixels.assign(image.RasterBits,
                  image.RasterBits + image.ImageDesc.Width * image.ImageDesc.Height);
  }
  DGifCloseFile(gif, &error);
  return pixels;
}

inline void WriteFile(const std::string& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

}  // namespace giftest
