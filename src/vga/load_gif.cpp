#include "vga/load_gif.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "pc/data_file.h"
#include "pc/machine.h"
#include "pc/ports.h"
#include "vga/display.h"

namespace {

constexpr std::uint16_t kClearCode = 256;
constexpr std::uint16_t kEndCode = 257;
constexpr std::uint16_t kFirstFreeCode = 258;
constexpr std::uint16_t kLastTableCode = 4096;
constexpr int kMaxCodeSize = 12;
constexpr std::uint32_t kImageBufferBytes = 64000;
constexpr std::uint32_t kShowFailureMs = 5000;

// Decoder state, reused by every call.
std::array<std::uint8_t, 768> GifReadBuffer;  // colour tables and data sub-blocks
std::array<std::uint8_t, 768> GifDacBuffer;   // the colour table in 6-bit components
std::array<std::uint16_t, kLastTableCode + 1> GifPrefix;
std::array<std::uint16_t, kLastTableCode + 1> GifSuffix;
// Each code's string length, so that a string is written in place from its end backwards. A
// string may be as long as the decoder's stack of old (641 pixels), no longer.
std::array<std::uint16_t, kLastTableCode + 1> GifLength;
constexpr std::uint32_t kLongestString = 641;
int GifCodeSize;
std::uint16_t GifLargestCode;
std::uint16_t GifNextFreeCode;
std::uint16_t GifPreviousCode;
std::uint16_t GifFirstPixel;
std::uint32_t GifBitBuffer;
int GifBitCount;
int GifBlockSize;  // bytes of the current sub-block in GifReadBuffer
int GifBlockPos;   // the next of them to take

// Thrown where decoding stops; DecodeGif hands it to its caller.
struct GifFault {
  std::string what;
  std::uint32_t at;
};

// The archive, read in order: from the file as the program runs, or from memory for callers
// that hold its bytes.
class ArchiveReader {
 public:
  explicit ArchiveReader(pc::DataFile& file) : file_(&file) {}
  explicit ArchiveReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  std::uint32_t Size() const {
    return file_ ? file_->Size() : static_cast<std::uint32_t>(bytes_.size());
  }
  bool Seek(std::uint32_t offset) {
    if (file_) return file_->Seek(offset);
    if (offset > bytes_.size()) return false;
    position_ = offset;
    return true;
  }
  std::uint32_t Position() const { return file_ ? file_->Position() : position_; }
  // Fewer than `count` only at the end.
  std::size_t Read(std::uint8_t* destination, std::size_t count) {
    if (file_) return file_->Read(destination, count);
    const std::size_t got = std::min<std::size_t>(count, bytes_.size() - position_);
    std::memcpy(destination, bytes_.data() + position_, got);
    position_ += static_cast<std::uint32_t>(got);
    return got;
  }

 private:
  pc::DataFile* file_ = nullptr;
  std::span<const std::uint8_t> bytes_;
  std::uint32_t position_ = 0;
};

void ReadExactly(ArchiveReader& file, std::uint8_t* destination, std::size_t count,
                 const char* what) {
  const std::uint32_t at = file.Position();
  if (file.Read(destination, count) != count) {
    throw GifFault{std::string("the file ends inside ") + what, at};
  }
}

std::uint8_t ReadByte(ArchiveReader& file, const char* what) {
  std::uint8_t byte = 0;
  ReadExactly(file, &byte, 1, what);
  return byte;
}

void ReadColourTable(ArchiveReader& file, const char* what, GifImage& image) {
  ReadExactly(file, GifReadBuffer.data(), GifReadBuffer.size(), what);
  for (std::size_t i = 0; i < GifReadBuffer.size(); ++i) {
    GifDacBuffer[i] = static_cast<std::uint8_t>(GifReadBuffer[i] >> 2);
  }
  image.colour_tables.push_back(GifDacBuffer);
}

void SkipExtensions(ArchiveReader& file) {
  std::uint8_t byte = ReadByte(file, "the image header");
  while (byte == 0x21) {
    ReadByte(file, "an extension block");  // label
    // Sub-blocks up to the terminator; the archive's extensions have just one.
    for (;;) {
      const std::uint8_t size = ReadByte(file, "an extension block");
      if (size == 0) break;
      ReadExactly(file, GifReadBuffer.data(), size, "an extension block");
    }
    byte = ReadByte(file, "the image header");
  }
  // The byte that ends the extensions is the image separator; its value is not looked at.
}

std::uint8_t NextDataByte(ArchiveReader& file) {
  if (GifBlockPos == GifBlockSize) {
    const std::uint32_t at = file.Position();
    const std::uint8_t size = ReadByte(file, "the image data");
    if (size == 0) throw GifFault{"the image data ends before its end code", at};
    ReadExactly(file, GifReadBuffer.data(), size, "the image data");
    GifBlockSize = size;
    GifBlockPos = 0;
  }
  return GifReadBuffer[static_cast<std::size_t>(GifBlockPos++)];
}

// Codes are packed least significant bit first across the sub-blocks.
std::uint16_t ReadCode(ArchiveReader& file) {
  while (GifBitCount < GifCodeSize) {
    GifBitBuffer |= std::uint32_t{NextDataByte(file)} << GifBitCount;
    GifBitCount += 8;
  }
  const auto code = static_cast<std::uint16_t>(GifBitBuffer & ((1u << GifCodeSize) - 1));
  GifBitBuffer >>= GifCodeSize;
  GifBitCount -= GifCodeSize;
  return code;
}

void ResetCodeTable() {
  GifCodeSize = 9;
  GifLargestCode = 511;
  GifNextFreeCode = kFirstFreeCode;
}

// The image's pixels in stream order; those beyond the image are dropped. Pixel k then goes
// to plane k % 4 at position k / 4.
class ImagePixels {
 public:
  void Resize(std::uint32_t plane_bytes) {
    plane_bytes_ = plane_bytes;
    pixels_.assign(std::size_t{4} * plane_bytes, 0);
  }
  // Room for `count` pixels from the next one on, or null when they do not all fit.
  std::uint8_t* Take(std::uint32_t count) {
    std::uint8_t* at = count <= pixels_.size() - std::min<std::uint64_t>(k_, pixels_.size())
                           ? pixels_.data() + k_
                           : nullptr;
    k_ += count;
    return at;
  }
  // Pixel `pixel` of the image, or null beyond it.
  std::uint8_t* At(std::uint64_t pixel) {
    return pixel < pixels_.size() ? pixels_.data() + pixel : nullptr;
  }
  std::uint64_t Next() const { return k_; }
  void DealInto(std::vector<std::uint8_t>& planes) const {
    for (std::uint32_t i = 0; i < plane_bytes_; ++i) {
      for (std::uint32_t plane = 0; plane < 4; ++plane) {
        planes[plane * plane_bytes_ + i] = pixels_[4 * i + plane];
      }
    }
  }

 private:
  std::vector<std::uint8_t> pixels_;
  std::uint32_t plane_bytes_ = 0;
  std::uint64_t k_ = 0;
};

std::uint32_t StringLength(std::uint16_t code) { return code < kClearCode ? 1 : GifLength[code]; }

// Pixel `position` of a string that begins at pixel `first`: straight into `out` when the whole
// string fits the image, else one by one, dropping what lies beyond it.
void Put(std::uint8_t* out, ImagePixels& pixels, std::uint64_t first, std::uint32_t position,
         std::uint16_t value) {
  if (out != nullptr) {
    out[position] = static_cast<std::uint8_t>(value);
  } else if (std::uint8_t* at = pixels.At(first + position)) {
    *at = static_cast<std::uint8_t>(value);
  }
}

void DecodeImageData(ArchiveReader& file, ImagePixels& pixels) {
  ResetCodeTable();
  GifBitBuffer = 0;
  GifBitCount = 0;
  GifBlockSize = 0;
  GifBlockPos = 0;
  // The stream opens with a clear code; one that does not is read as if it did.
  bool after_clear = true;
  for (;;) {
    std::uint16_t code = ReadCode(file);
    if (code == kEndCode) return;
    if (code == kClearCode) {
      ResetCodeTable();
      after_clear = true;
      continue;
    }
    if (after_clear) {
      if (code > kEndCode) {
        throw GifFault{
            "the image data uses code " + std::to_string(code) + " right after a clear code",
            file.Position()};
      }
      if (std::uint8_t* at = pixels.Take(1)) *at = static_cast<std::uint8_t>(code);
      GifPreviousCode = code;
      GifFirstPixel = code;
      after_clear = false;
      continue;
    }
    const std::uint16_t incoming = code;
    if (code > GifNextFreeCode) {
      throw GifFault{"the image data uses code " + std::to_string(code) +
                         " before it is defined (next free code " +
                         std::to_string(GifNextFreeCode) + ")",
                     file.Position()};
    }
    // The string that repeats its own first pixel (a code equal to the next free one) is the
    // previous string plus that pixel.
    const bool repeats = code == GifNextFreeCode;
    if (repeats) code = GifPreviousCode;
    const std::uint32_t length = StringLength(code) + (repeats ? 1u : 0u);
    if (length > kLongestString) {
      throw GifFault{"a code's string is longer than the decoder's stack", file.Position()};
    }
    const std::uint64_t first = pixels.Next();
    std::uint8_t* out = pixels.Take(length);
    if (repeats) Put(out, pixels, first, length - 1, GifFirstPixel);
    std::uint32_t position = StringLength(code) - 1;
    while (code > kClearCode) {
      Put(out, pixels, first, position--, GifSuffix[code]);
      code = GifPrefix[code];
    }
    Put(out, pixels, first, 0, code);
    GifFirstPixel = code;
    if (GifNextFreeCode <= kLastTableCode) {
      GifPrefix[GifNextFreeCode] = GifPreviousCode;
      GifSuffix[GifNextFreeCode] = GifFirstPixel;
      GifLength[GifNextFreeCode] = static_cast<std::uint16_t>(
          std::min<std::uint32_t>(StringLength(GifPreviousCode) + 1, kLongestString + 1));
      ++GifNextFreeCode;
    }
    GifPreviousCode = incoming;
    if (GifNextFreeCode > GifLargestCode && GifCodeSize < kMaxCodeSize) {
      ++GifCodeSize;
      GifLargestCode = static_cast<std::uint16_t>((1u << GifCodeSize) - 1);
    }
  }
}

[[noreturn]] void StopWithMessage(const std::string& message) {
  pc::Machine& machine = pc::TheMachine();
  machine.BiosSetMode(3);
  machine.WriteText(message);
  machine.WriteText("\r\n");
  // The message reaches the screen in at least one frame (a recording shows it too); a viewer
  // gets a few seconds to read it, or until a key, before the run ends.
  try {
    machine.AdvanceBy(pc::kFrameDots);
    for (std::uint32_t ms = 0;
         ms < kShowFailureMs && machine.KeysPossible() && !machine.KeyPressed(); ms += 10) {
      machine.DelayMs(10);
    }
  } catch (const pc::MachineHalt&) {
    // The window was closed meanwhile: the run still ends as a failure.
  }
  throw pc::DemoFailure(message, 1);
}

std::optional<GifFailure> Decode(ArchiveReader& file, std::uint32_t byteOffset, GifImage& image) {
  image.plane_bytes = 0;
  image.colour_tables.clear();
  image.planes.assign(kImageBufferBytes, 0);
  ImagePixels pixels;
  std::optional<GifFailure> failure;
  try {
    // The signature and the screen descriptor are not looked at.
    if (std::uint64_t{byteOffset} + 13 > file.Size() || !file.Seek(byteOffset + 13)) {
      throw GifFault{"the file ends before the image", file.Size()};
    }
    ReadColourTable(file, "the global colour table", image);
    SkipExtensions(file);
    std::array<std::uint8_t, 9> descriptor{};
    ReadExactly(file, descriptor.data(), descriptor.size(), "the image descriptor");
    const std::uint32_t width = descriptor[4] | (descriptor[5] << 8);
    const std::uint32_t height = descriptor[6] | (descriptor[7] << 8);
    if (width > 320 || height > 200 || (width / 4) * height * 4 > kImageBufferBytes) {
      throw GifFault{"the image is " + std::to_string(width) + " x " + std::to_string(height) +
                         ", larger than the screen",
                     file.Position() - 5};
    }
    image.plane_bytes = (width / 4) * height;
    if (descriptor[8] & 0x80) ReadColourTable(file, "the local colour table", image);
    ReadByte(file, "the image header");  // minimum code size: always 8
    pixels.Resize(image.plane_bytes);
    DecodeImageData(file, pixels);
  } catch (const GifFault& fault) {
    failure = GifFailure{fault.what, fault.at};
  }
  pixels.DealInto(image.planes);  // as far as it got, on failure too
  return failure;
}

}  // namespace

std::optional<GifFailure> DecodeGif(std::span<const std::uint8_t> archive, std::uint32_t byteOffset,
                                    GifImage& image) {
  ArchiveReader reader(archive);
  return Decode(reader, byteOffset, image);
}

void LoadGif(std::string_view fileName, std::uint32_t byteOffset, std::uint16_t videoOffset) {
  const std::string_view name = fileName.substr(0, 14);
  GifImage image;
  std::optional<GifFailure> failure;
  pc::DataFile file;
  if (file.Open(name)) {
    ArchiveReader reader(file);
    failure = Decode(reader, byteOffset, image);
    file.Close();
  } else {
    std::string places;
    for (const std::string& directory : pc::DataFileDirectories()) {
      places += (places.empty() ? "" : ", ") +
                (directory == "." ? std::string("the current directory") : directory);
    }
    failure = GifFailure{(file.Problem().empty() ? "the file is missing" : file.Problem()) +
                             " (looked in " + places + ")",
                         std::nullopt};
  }
  if (failure) {
    StopWithMessage("Cannot load the picture at byte offset " + std::to_string(byteOffset) +
                    " of " + std::string(name) + ": " + failure->what +
                    (failure->at ? " (at byte " + std::to_string(*failure->at) + ")" : "") + ".");
  }
  // Each table replaces the DAC as it is read; nothing is shown in between, so loading them
  // now, in order, leaves what the reads did.
  for (const auto& table : image.colour_tables) LoadDacBlock(table.data());
  for (std::uint32_t plane = 0; plane < 4; ++plane) {
    SetMapMask(static_cast<std::uint8_t>(1u << plane));
    pc::WriteVideoBlock(videoOffset, image.planes.data() + plane * image.plane_bytes,
                        image.plane_bytes);
  }
}
