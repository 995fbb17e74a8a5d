// The built picture archive: every image at its fixed offset, in the GIF subset the loader
// reads, ending before the next image begins.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

constexpr std::array<std::size_t, 11> kOffsets = {0,     6951,  13601, 21484, 39869, 50100,
                                                  70891, 77763, 88175, 93299, 97143};

std::vector<std::uint8_t> ReadArchive() {
  std::ifstream file(QUORBEL_ARCHIVE_PATH, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(Archive, EveryImageSitsAtItsOffsetInTheLoaderSubset) {
  const std::vector<std::uint8_t> gfx = ReadArchive();
  ASSERT_GT(gfx.size(), kOffsets.back()) << QUORBEL_ARCHIVE_PATH;
  for (std::size_t i = 0; i < kOffsets.size(); ++i) {
    SCOPED_TRACE("image at " + std::to_string(kOffsets[i]));
    const std::size_t end = i + 1 < kOffsets.size() ? kOffsets[i + 1] : gfx.size();
    const std::uint8_t* s = gfx.data() + kOffsets[i];
    auto word = [s](std::size_t at) { return s[at] | s[at + 1] << 8; };
    EXPECT_EQ(std::string(s, s + 3), "GIF");
    EXPECT_EQ(s[10] & 0x87, 0x87) << "256-entry global colour table";
    std::size_t at = 13 + 768;
    ASSERT_EQ(s[at], 0x2C) << "image separator right after the table";
    EXPECT_EQ(word(at + 5), 320);
    EXPECT_GE(word(at + 7), 1);
    EXPECT_LE(word(at + 7), 200);
    EXPECT_EQ(s[at + 9] & 0xC0, 0) << "no local table, not interlaced";
    at += 10;
    EXPECT_EQ(s[at], 8) << "8-bit codes";
    // The first 9-bit code, read from the first data sub-block, is the clear code 256.
    EXPECT_EQ(s[at + 2] | (s[at + 3] & 1) << 8, 256);
    ++at;
    while (kOffsets[i] + at < end && s[at] != 0) at += 1u + s[at];
    ASSERT_LT(kOffsets[i] + at + 1, end) << "sub-blocks run into the next image";
    EXPECT_EQ(s[at + 1], 0x3B) << "trailer after the block terminator";
  }
}

}  // namespace
