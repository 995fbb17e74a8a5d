/*
 * Checks LoadGif and DecodeGif against pictures whose pixels are known. A test builds or corrupts
 * a GIF stream, puts it at byte 1000 of an archive in a temporary directory, loads it, and reads
 * the result back from the machine's four planes and its DAC. Streams that cannot be decoded must
 * end in pc::DemoFailure, with text mode set and the message on the screen. The tests near the end
 * do the same with the pictures of the built archive, at that archive's own offsets.
 */
#include "vga/load_gif.h"

#include <dirent.h>
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "pc/data_file.h"
#include "support/gif_stream.h"
#include "support/machine_fixture.h"
#include "support/temp_dir.h"
#include "vga/archive_layout.h"

using giftest::Bytes;
using giftest::Image;

namespace {

constexpr const char* kArchive = "loadgif.gfx";
// Not zero, so that a loader ignoring the offset reads only zeros, and so that failure messages
// have a recognisable number to quote.
constexpr std::uint32_t kOffset = 1000;

// Noise hardly repeats, so the encoder finds few long strings and the code table fills quickly. A
// height of 0 gives a picture with its colour table but no pixels, for callers that choose the
// size themselves.
Image NoiseImage(int height, std::uint32_t seed) {
  Image image;
  image.height = height;
  image.global = giftest::RampTable(1);
  giftest::Lcg random(seed);
  for (int i = 0; i < 320 * height; ++i) {
    image.pixels.push_back(static_cast<std::uint8_t>(random.Next(256)));
  }
  return image;
}

// Few colours in long runs and flat stretches: long strings and codes that repeat themselves.
Image RunsImage(int height, std::uint32_t seed) {
  Image image;
  image.height = height;
  image.global = giftest::RampTable(2);
  giftest::Lcg random(seed);
  std::uint8_t colour = 0;
  for (int i = 0; i < 320 * height; ++i) {
    // A new colour is drawn on average once in 40 pixels, from the eight values 192 to 199, so
    // runs cross row ends freely.
    if (random.Next(40) == 0) colour = static_cast<std::uint8_t>(192 + random.Next(8));
    // The first 20 rows, 6400 pixels, are 0 whatever was drawn. A picture of 10 rows is therefore
    // entirely 0.
    image.pixels.push_back(i < 320 * 20 ? 0 : colour);
  }
  return image;
}

// The count includes the entries for the directory itself and its parent, and the descriptor
// opendir holds. These are the same at each call, so only the difference between two counts means
// anything.
int OpenDescriptors() {
  int count = 0;
  if (DIR* dir = opendir("/proc/self/fd")) {
    while (readdir(dir) != nullptr) ++count;
    closedir(dir);
  }
  return count;
}

class LoadGifTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    // This setting outlives the fixture object, which is why TearDown replaces it: a later test
    // must not look for its files in this test's directory.
    pc::SetExecutableDirectory(directory_);
    InitUnchainedMode();
  }
  void TearDown() override {
    pc::SetExecutableDirectory("");
    MachineTest::TearDown();
  }

  // An archive holding `stream` at kOffset, zeros before it.
  void WriteArchive(const Bytes& stream) {
    Bytes file(kOffset, 0);
    file.insert(file.end(), stream.begin(), stream.end());
    giftest::WriteFile(directory_ + "/" + kArchive, file);
  }

  // Unchained video memory spreads neighbouring pixels over the four planes. Pixel 321 of a
  // picture loaded at 16000 is in plane 321 % 4 = 1, at byte 16000 + 321 / 4 = 16080.
  void ExpectPixels(const Bytes& pixels, std::uint16_t video_offset) {
    for (std::size_t k = 0; k < pixels.size(); ++k) {
      const auto at = static_cast<std::uint16_t>(video_offset + k / 4);
      ASSERT_EQ(machine.Memory().Plane(static_cast<int>(k % 4), at), pixels[k]) << "pixel " << k;
    }
  }

  // Takes the table as the GIF stores it, with 8 bits a component, and expects the 6 bits the DAC
  // holds.
  void ExpectDac(const giftest::ColourTable& table) {
    for (int i = 0; i < 256; ++i) {
      for (int c = 0; c < 3; ++c) {
        ASSERT_EQ(machine.DacState().Entries()[i][c], table[3 * i + c] >> 2) << i << "/" << c;
      }
    }
  }

  // Loading must end the run: text mode, the message on the screen and in the exception.
  std::string ExpectFailure(const char* name = kArchive) {
    try {
      // The video offset plays no part in what is checked here. An exception of another type is
      // not caught and fails the test by itself.
      LoadGif(name, kOffset, 16000);
    } catch (const pc::DemoFailure& failure) {
      const std::string message = failure.what();
      EXPECT_EQ(failure.exit_status, 1);
      EXPECT_NE(message.find(name), std::string::npos) << message;
      EXPECT_NE(message.find("byte offset 1000"), std::string::npos) << message;
      EXPECT_EQ(machine.Mode(), pc::VideoMode::kText3);
      std::string screen;
      for (int column = 0; column < 80; ++column)
        screen += static_cast<char>(machine.Text().At(column, 0).character);
      EXPECT_EQ(screen.substr(0, 11), "Cannot load") << screen;
      EXPECT_GT(sink.frames, 0) << "the message was never on the screen";
      return message;
    }
    ADD_FAILURE() << "LoadGif returned";
    return {};
  }

  // Must stay declared before directory_, which is initialised from it; members are constructed in
  // order of declaration.
  TempDir temp_;
  const std::string directory_ = temp_.path().string();
};

struct Case {
  const char* name;
  Image image;
  // True takes giflib's encoder, which clears the table when it is full. False takes EncodeHere
  // with false as its second argument, for the streams that keep a full table.
  bool giflib_encoder;
};

TEST_F(LoadGifTest, DecodesEveryPixelAsGiflibDoes) {
  Image with_extension = NoiseImage(200, 7);
  with_extension.control_extension = true;
  Image with_local = RunsImage(150, 8);
  with_local.local = giftest::RampTable(99);
  with_local.local->at(0) = 255;  // 8-bit 255 becomes 6-bit 63
  // 0x83 is 131, and 131 >> 2 is 32: the two low bits are dropped, where rounding to the nearest
  // value would give 33.
  with_local.local->at(1) = 0x83;
  const Case cases[] = {
      // Noise fills the table (code size 12) several times over, with a clear each time.
      {"noise", NoiseImage(200, 1), true},
      {"noise with a graphic control extension", with_extension, true},
      {"runs", RunsImage(200, 3), true},
      {"local colour table", with_local, true},
      {"one row", NoiseImage(1, 4), true},
      // A full table left standing: 12-bit codes to the end, one more entry, then none.
      {"noise, deferred clear", NoiseImage(200, 5), false},
      {"runs, deferred clear", RunsImage(200, 6), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes stream =
        c.giflib_encoder ? giftest::EncodeWithGiflib(c.image) : giftest::EncodeHere(c.image, false);
    // Settles first that the stream itself is right, so that a mismatch further down can be blamed
    // on the loader.
    ASSERT_EQ(giftest::DecodeWithGiflib(stream), c.image.pixels) << "reference decoder disagrees";
    WriteArchive(stream);
    // The previous round's load left the map mask at plane 3 alone. Without this the fill would
    // miss the other three planes, and old pixels could pass for new ones.
    SelectAllPlanes();
    FillVideo(0, 65536, 0xEE);
    LoadGif(kArchive, kOffset, 16000);
    ExpectPixels(c.image.pixels, 16000);
    // A local colour table takes precedence over the global one.
    ExpectDac(c.image.local ? *c.image.local : c.image.global);
    EXPECT_EQ(machine.Seq().MapMask(), 0x08);
    // Nothing beyond the image's planes is touched.
    const auto end = static_cast<std::uint16_t>(16000 + c.image.pixels.size() / 4);
    // Each plane gets a quarter of the pixels: one row of 320 takes 80 bytes, so end is 16080.
    // Plane 0 is read just past the picture and plane 3 just before it, where the fill must still
    // stand.
    EXPECT_EQ(machine.Memory().Plane(0, end), 0xEE);
    EXPECT_EQ(machine.Memory().Plane(3, 15999), 0xEE);
  }
}

TEST_F(LoadGifTest, RandomSizesDealTheirPixelsInStreamOrder) {
  // Pixel k goes to plane k % 4 at byte k / 4 whatever the width; of a width that is no multiple
  // of 4 the last pixels beyond 4 * (width / 4) * height are dropped.
  giftest::Lcg random(71);
  for (int round = 0; round < 8; ++round) {
    // Only the colour table is wanted here; the pixels are added once the width and height have
    // been drawn.
    Image image = NoiseImage(0, 72 + static_cast<std::uint32_t>(round));
    image.width = 1 + static_cast<int>(random.Next(320));
    image.height = 1 + static_cast<int>(random.Next(200));
    image.control_extension = round % 2 == 1;
    for (int i = 0; i < image.width * image.height; ++i) {
      // Every third round is noise. The others use just the values 200 to 202, which build long
      // strings.
      image.pixels.push_back(
          static_cast<std::uint8_t>(round % 3 == 0 ? random.Next(256) : 200 + random.Next(3)));
    }
    SCOPED_TRACE(std::to_string(image.width) + " x " + std::to_string(image.height));
    const Bytes stream = giftest::EncodeWithGiflib(image);
    ASSERT_EQ(giftest::DecodeWithGiflib(stream), image.pixels);
    WriteArchive(stream);
    LoadGif(kArchive, kOffset, 32000);
    // For 7 x 3 pixels this is 4 * 1 * 3 = 12 of the 21. A width below 4 keeps nothing, and the
    // round then checks only that the load succeeds.
    const std::size_t kept =
        4 * static_cast<std::size_t>(image.width / 4) * static_cast<std::size_t>(image.height);
    ExpectPixels(
        Bytes(image.pixels.begin(), image.pixels.begin() + static_cast<std::ptrdiff_t>(kept)),
        32000);
  }
}

TEST_F(LoadGifTest, ExtensionIsSkipped) {
  Image plain = RunsImage(200, 11);
  Image extended = plain;
  extended.control_extension = true;
  WriteArchive(giftest::EncodeHere(plain));
  LoadGif(kArchive, kOffset, 0);
  WriteArchive(giftest::EncodeHere(extended));
  LoadGif(kArchive, kOffset, 16000);
  // 320 x 200 pixels fill 16000 bytes in each plane, so the second picture starts right where the
  // first ends, and equal offsets in the two must match.
  for (int plane = 0; plane < 4; ++plane) {
    for (std::uint16_t i = 0; i < 16000; ++i) {
      ASSERT_EQ(machine.Memory().Plane(plane, i), machine.Memory().Plane(plane, 16000 + i));
    }
  }
}

TEST_F(LoadGifTest, CodeEqualToNextFreeRepeatsThePreviousStringsFirstPixel) {
  giftest::DecoderPacedCodes codes;
  // 1, 2, then 258 = "1 2", then 260 (not yet defined): "1 2" followed by its first pixel 1.
  for (std::uint32_t code : {256u, 1u, 2u, 258u, 260u, 257u}) codes.Put(code);
  Image image;
  image.height = 1;
  image.global = giftest::RampTable(0);
  const Bytes stream = giftest::WrapCodeStream(image, codes.Finish());
  WriteArchive(stream);
  LoadGif(kArchive, kOffset, 0);
  // The literals give 1 and 2. Code 258 gives 1 2 and defines 259 as 2 1, which makes 260 the next
  // free code; it gives 1 2 1. The end code comes after 7 of the row's 320 pixels, and the loader
  // has to accept that.
  ExpectPixels({1, 2, 1, 2, 1, 2, 1}, 0);
}

TEST_F(LoadGifTest, CodeSizeGrowsAtTheTableBoundariesAndStopsAtTwelve) {
  // Literals only: every code after the first assigns one entry, so the width must change
  // exactly after codes 511, 1023 and 2047 are assigned, and stay 12 past a full table.
  giftest::DecoderPacedCodes codes;
  Bytes pixels;
  codes.Put(256);
  std::map<std::uint32_t, int> width_at_entry;
  // 5120 literals are more than the 3838 codes from 258 to 4095, so the table fills and the stream
  // goes on past that point without a clear.
  for (int i = 0; i < 320 * 16; ++i) {
    const auto pixel = static_cast<std::uint8_t>((i * 37) % 256);
    codes.Put(pixel);
    pixels.push_back(pixel);
    // emplace keeps the width first seen at each count. The [] lookups below give 0 for a count
    // never reached, so the check at 4097 also shows that the table did fill.
    width_at_entry.emplace(codes.NextFree(), codes.Size());
  }
  codes.Put(257);
  EXPECT_EQ(width_at_entry[511], 9);
  EXPECT_EQ(width_at_entry[512], 10);
  EXPECT_EQ(width_at_entry[1024], 11);
  EXPECT_EQ(width_at_entry[2048], 12);
  EXPECT_EQ(width_at_entry[4097], 12);
  Image image;
  image.height = 16;
  image.global = giftest::RampTable(0);
  const Bytes stream = giftest::WrapCodeStream(image, codes.Finish());
  ASSERT_EQ(giftest::DecodeWithGiflib(stream), pixels);
  WriteArchive(stream);
  LoadGif(kArchive, kOffset, 0);
  ExpectPixels(pixels, 0);
}

TEST_F(LoadGifTest, SameImageIntoThreePagesGivesThreeEqualPages) {
  WriteArchive(giftest::EncodeWithGiflib(NoiseImage(200, 21)));
  const int descriptors = OpenDescriptors();
  // The pages start at 0, 16000 and 48000; the last ends at 63999, still inside a plane's 65536
  // bytes.
  for (const int page : {0, 1, 3})
    LoadGif(kArchive, kOffset, static_cast<std::uint16_t>(page * 16000));
  EXPECT_EQ(OpenDescriptors(), descriptors) << "the file was left open";
  EXPECT_EQ(machine.Seq().MapMask(), 0x08);
  for (int plane = 0; plane < 4; ++plane) {
    for (std::uint16_t i = 0; i < 16000; ++i) {
      const std::uint8_t first = machine.Memory().Plane(plane, i);
      ASSERT_EQ(machine.Memory().Plane(plane, 16000 + i), first);
      ASSERT_EQ(machine.Memory().Plane(plane, 48000 + i), first);
    }
  }
}

// --- damaged input: each ends the run cleanly, naming the file and the offset ----------------

Bytes Codes(std::initializer_list<std::uint32_t> list) {
  giftest::DecoderPacedCodes codes;
  for (std::uint32_t code : list) codes.Put(code);
  return codes.Finish();
}

struct Failure {
  const char* name;
  Bytes stream;
  const char* says;
};

// Images the loader must refuse, each with a phrase its message must hold.
std::vector<Failure> DamagedImages() {
  Image small = RunsImage(100, 31);
  const Bytes good = giftest::EncodeWithGiflib(small);
  // The lengths passed below follow the GIF layout: 13 bytes of header and screen descriptor, 256
  // * 3 = 768 of colour table, then a separator byte and a 9-byte image descriptor. 13 + 768 + 1 +
  // 4 thus stops four bytes into that descriptor.
  auto cut = [&](std::size_t length) { return Bytes(good.begin(), good.begin() + length); };
  Image tall = small;
  tall.height = 201;
  Image huge = small;
  huge.width = 1000;
  huge.height = 1000;
  Image wide = small;  // would fit the buffer, but not the screen's rows
  // 1000 x 64 is 64000 pixels, exactly as many as 320 x 200, so a check of the pixel count alone
  // would let it through.
  wide.width = 1000;
  wide.height = 64;
  giftest::DecoderPacedCodes chain;
  chain.Put(256);
  // From here code 258 + n stands for n + 2 pixels. Code 897 makes 641, which still fits; code 898
  // is the first too long, and the loop goes on to 957.
  chain.Put(3);
  // Each code is the next free one: strings of 2, 3, 4, ... pixels, past the stack's 641.
  for (std::uint32_t code = 258; code < 258 + 700; ++code) chain.Put(code);
  chain.Put(257);
  Bytes no_end = Codes({256, 1, 2, 3});
  return {
      {"empty file", {}, "ends before the image"},
      {"cut in the colour table", cut(13 + 100), "colour table"},
      {"cut in the image descriptor", cut(13 + 768 + 1 + 4), "image descriptor"},
      {"cut in the image data", cut(good.size() / 2), "image data"},
      {"cut before the trailer's end code", cut(good.size() - 3), "image data"},
      {"taller than the screen", giftest::WrapCodeStream(tall, Codes({256, 1, 257})), "320 x 201"},
      {"far larger than the screen", giftest::WrapCodeStream(huge, Codes({256, 1, 257})),
       "1000 x 1000"},
      {"wider than the screen", giftest::WrapCodeStream(wide, Codes({256, 1, 257})), "1000 x 64"},
      {"code above the next free code", giftest::WrapCodeStream(small, Codes({256, 1, 2, 300})),
       "code 300"},
      {"undefined code after a clear", giftest::WrapCodeStream(small, Codes({256, 258, 257})),
       "code 258"},
      {"no end code", giftest::WrapCodeStream(small, no_end), "before its end code"},
      {"string longer than the stack", giftest::WrapCodeStream(small, chain.Finish()), "stack"},
  };
}

TEST_F(LoadGifTest, DamagedInputEndsTheRunWithAMessage) {
  for (const Failure& f : DamagedImages()) {
    SCOPED_TRACE(f.name);
    WriteArchive(f.stream);
    // The failure of the round before left text mode set. Without going back to graphics, the mode
    // check in ExpectFailure would hold even if the loader never changed it.
    InitUnchainedMode();
    const std::string message = ExpectFailure();
    EXPECT_NE(message.find(f.says), std::string::npos) << message;
  }
}

TEST_F(LoadGifTest, MessageNamesTheByteWhereTheFileEnds) {
  const Bytes good = giftest::EncodeWithGiflib(RunsImage(10, 41));
  WriteArchive(Bytes(good.begin(), good.begin() + 13 + 100));
  EXPECT_NE(ExpectFailure().find("at byte 1013"), std::string::npos);
}

TEST_F(LoadGifTest, MissingFileEndsTheRunWithAMessage) {
  const std::string message = ExpectFailure("nothere.gfx");
  EXPECT_NE(message.find("missing"), std::string::npos) << message;
  EXPECT_NE(message.find(directory_), std::string::npos) << message;
  // Something there that is not the archive: what is wrong with it, and where it was looked for.
  std::filesystem::create_directory(directory_ + "/taken.gfx");
  InitUnchainedMode();
  const std::string taken = ExpectFailure("taken.gfx");
  EXPECT_NE(taken.find(directory_ + "/taken.gfx is not a regular file (a directory) (looked in "),
            std::string::npos)
      << taken;
  std::filesystem::remove(directory_ + "/taken.gfx");
}

// A window with no key pressed yet: keys may come at any time.
class WatchingViewer : public pc::KeySource {
 public:
  bool PollKey(pc::KeyStroke& key) override {
    // A count of 30 gives 29 empty polls and the key on the 30th. The count is then 0, so no
    // second key follows.
    if (polls_left_ == 0 || --polls_left_ > 0) return false;
    key = {' ', 0x39};
    return true;
  }
  bool MoreKeysPossible() const override { return true; }
  int polls_left_ = 0;  // 0: never a key
};

TEST_F(LoadGifTest, MessageStaysFiveSecondsForAViewerOrUntilAKey) {
  WatchingViewer viewer;
  machine.SetKeySource(&viewer);
  const pc::Dots start = machine.Now();
  ExpectFailure("nothere.gfx");
  // Time is taken from the machine's own clock, so the bounds do not depend on how fast the test
  // runs. The upper one leaves 100 ms for the load and the message.
  EXPECT_GE(machine.Now() - start, 5000 * pc::kDotsPerMs);
  EXPECT_LT(machine.Now() - start, 5100 * pc::kDotsPerMs);
  viewer.polls_left_ = 30;
  const pc::Dots again = machine.Now();
  ExpectFailure("nothere.gfx");
  EXPECT_LT(machine.Now() - again, 1000 * pc::kDotsPerMs);
  // The viewer is a local variable and the machine keeps a pointer to it, so it must be detached
  // before the test returns.
  machine.SetKeySource(nullptr);
}

TEST_F(LoadGifTest, NamesWithADirectoryAreRefused) {
  WriteArchive(giftest::EncodeWithGiflib(RunsImage(10, 51)));
  pc::DataFile file;
  // Shows that the archive is there and opens by its bare name, so the refusals that follow are
  // due to the name and not to a missing file.
  EXPECT_TRUE(file.Open(kArchive));
  EXPECT_FALSE(file.Open(directory_ + "/" + kArchive));
  EXPECT_FALSE(file.Open("../" + std::string(kArchive)));
  EXPECT_FALSE(file.Open(".."));
  EXPECT_FALSE(file.Open(""));
}

TEST_F(LoadGifTest, CorruptedImagesNeverReachOutsideTheirBuffers) {
  // Under the sanitizers this is the check that matters: every variant either decodes or ends
  // the run with DemoFailure.
  const Bytes good = giftest::EncodeWithGiflib(NoiseImage(60, 61));
  // The fixed seed makes the same 60 variants in every run, so a failure can be repeated.
  giftest::Lcg random(62);
  int failures = 0;
  for (int variant = 0; variant < 60; ++variant) {
    Bytes stream = good;
    const int flips = 1 + static_cast<int>(random.Next(4));
    for (int i = 0; i < flips; ++i) {
      // The mask is 1 to 255, never 0, so each flip really changes the byte it hits.
      stream[random.Next(static_cast<std::uint32_t>(stream.size()))] ^=
          static_cast<std::uint8_t>(1 + random.Next(255));
    }
    // Every third variant is also cut, to anything from no bytes at all to one short of the full
    // length.
    if (variant % 3 == 0) stream.resize(random.Next(static_cast<std::uint32_t>(stream.size())));
    WriteArchive(stream);
    try {
      LoadGif(kArchive, kOffset, 16000);
    } catch (const pc::DemoFailure&) {
      ++failures;
    }
  }
  // Guards against a test that proves nothing because no damage was ever noticed.
  EXPECT_GT(failures, 0);
}

// --- the built archive --------------------------------------------------------------------------

Bytes ReadBuiltArchive() {
  // A file that cannot be opened gives an empty result and no error here; a caller has to look at
  // the size before it uses an offset.
  std::ifstream file(QUORBEL_ARCHIVE_PATH, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST_F(LoadGifTest, EveryArchiveImageDecodesAsGiflibDecodesIt) {
  const Bytes archive = ReadBuiltArchive();
  ASSERT_GT(archive.size(), ArchivePictureOffsets.back()) << QUORBEL_ARCHIVE_PATH;
  giftest::WriteFile(directory_ + "/" + kArchive, archive);
  for (const std::uint32_t offset : ArchivePictureOffsets) {
    SCOPED_TRACE("image at " + std::to_string(offset));
    // Runs on to the end of the archive, past the picture itself: the decoder finds the end from
    // the stream.
    const Bytes image(archive.begin() + offset, archive.end());
    const Bytes pixels = giftest::DecodeWithGiflib(image);
    ASSERT_FALSE(pixels.empty());
    LoadGif(kArchive, offset, 0);
    ExpectPixels(pixels, 0);
    giftest::ColourTable table{};
    // The global colour table follows the 13 bytes of header and screen descriptor.
    std::copy(image.begin() + 13, image.begin() + 13 + 768, table.begin());
    ExpectDac(table);
  }
}

// The decoding half on its own: the loader's verdicts and pixels, with the machine untouched.
TEST_F(LoadGifTest, DecodingFromMemoryAgreesWithTheLoaderAndLeavesTheMachineAlone) {
  GifImage image;
  for (const Failure& f : DamagedImages()) {
    SCOPED_TRACE(f.name);
    Bytes file(kOffset, 0);
    file.insert(file.end(), f.stream.begin(), f.stream.end());
    const std::optional<GifFailure> failure = DecodeGif(file, kOffset, image);
    ASSERT_TRUE(failure.has_value());
    EXPECT_NE(failure->what.find(f.says), std::string::npos) << failure->what;
    WriteArchive(f.stream);
    InitUnchainedMode();
    // The loader's message must carry the decoder's own text unchanged after a colon, so both give
    // the same reason.
    EXPECT_NE(ExpectFailure().find(": " + failure->what), std::string::npos);
  }
  const Bytes archive = ReadBuiltArchive();
  giftest::WriteFile(directory_ + "/" + kArchive, archive);
  for (const std::uint32_t offset : ArchivePictureOffsets) {
    SCOPED_TRACE("image at " + std::to_string(offset));
    InitUnchainedMode();
    // An unchanged frame count across DecodeGif shows that decoding alone lets no frame pass on
    // the machine.
    const std::uint64_t frames = sink.frames;
    ASSERT_FALSE(DecodeGif(archive, offset, image).has_value());
    EXPECT_EQ(sink.frames, frames);
    ASSERT_FALSE(image.colour_tables.empty());
    LoadGif(kArchive, offset, 0);
    const std::uint32_t plane_bytes = image.plane_bytes;
    // The decoded planes lie one after another, plane_bytes each. With 16000 bytes a plane, pixel
    // 321 is at 1 * 16000 + 80 = 16080 in image.planes and at byte 80 of plane 1 in video memory.
    for (std::uint32_t k = 0; k < 4 * plane_bytes; ++k) {
      ASSERT_EQ(machine.Memory().Plane(static_cast<int>(k % 4), static_cast<std::uint16_t>(k / 4)),
                image.planes[(k % 4) * plane_bytes + k / 4])
          << "pixel " << k;
    }
    for (int i = 0; i < 256; ++i) {
      // The last colour table is the one the DAC ends up with. It is compared without a shift, so
      // its values are already on the DAC's 6-bit scale, unlike the tables ExpectDac takes.
      ASSERT_EQ(machine.DacState().Entries()[i][0], image.colour_tables.back()[3 * i]) << i;
    }
  }
}

TEST_F(LoadGifTest, ArchiveCutShortInsideAnyImageEndsTheRun) {
  const Bytes archive = ReadBuiltArchive();
  ASSERT_GT(archive.size(), ArchivePictureOffsets.back()) << QUORBEL_ARCHIVE_PATH;
  // To find the end, skip the header, colour table and descriptor with its separator, then the
  // code size byte. That reaches the first sub-block's length byte; each step then passes that
  // byte and the data it counts.
  for (const std::uint32_t offset : ArchivePictureOffsets) {
    // The stored image ends with the zero-length sub-block after its data.
    std::size_t end = offset + 13 + 768 + 10 + 1;
    while (archive.at(end) != 0) end += 1 + archive[end];
    // The cuts leave nothing of the picture, part of its colour table (400 is below 13 + 768),
    // about half of it, and all but its last data byte and what follows.
    for (const std::size_t cut :
         {std::size_t{offset}, std::size_t{offset} + 400, (offset + end) / 2, end - 1}) {
      SCOPED_TRACE("image at " + std::to_string(offset) + " cut at " + std::to_string(cut));
      giftest::WriteFile(directory_ + "/" + kArchive,
                         Bytes(archive.begin(), archive.begin() + cut));
      InitUnchainedMode();
      try {
        LoadGif(kArchive, offset, 0);
        ADD_FAILURE() << "LoadGif returned";
      } catch (const pc::DemoFailure& failure) {
        EXPECT_NE(std::string(failure.what()).find("byte offset " + std::to_string(offset)),
                  std::string::npos);
        EXPECT_EQ(machine.Mode(), pc::VideoMode::kText3);
      }
    }
  }
}

}  // namespace
