#pragma once
// Where the pictures lie in the archive: the byte offset of each of its eleven GIF images,
// which the archive tool writes them at and the scenes load them from.
#include <array>
#include <cstdint>

inline constexpr std::uint32_t kTitlePicture = 0;
inline constexpr std::uint32_t kFragmentsPicture = 6951;
inline constexpr std::uint32_t kCubeTexturePicture = 13601;
inline constexpr std::uint32_t kHeightPicture = 21484;
inline constexpr std::uint32_t kMorphTargetPicture = 39869;
inline constexpr std::uint32_t kFontPicture = 50100;
inline constexpr std::uint32_t kGlassPicture = 70891;
inline constexpr std::uint32_t kMazeTexturePicture = 77763;
inline constexpr std::uint32_t kMazeFramePicture = 88175;
inline constexpr std::uint32_t kLetterSheetPicture = 93299;
inline constexpr std::uint32_t kCreditsPicture = 97143;

// All of them, in file order.
inline constexpr std::array<std::uint32_t, 11> ArchivePictureOffsets = {
    kTitlePicture,       kFragmentsPicture,   kCubeTexturePicture, kHeightPicture,
    kMorphTargetPicture, kFontPicture,        kGlassPicture,       kMazeTexturePicture,
    kMazeFramePicture,   kLetterSheetPicture, kCreditsPicture};
