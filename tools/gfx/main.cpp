// Builds the picture archive "quorbel.gfx": eleven GIF images at fixed byte offsets, zero
// bytes between them. The build fails unless every image decodes with giflib and with the
// demo's own loader to the picture drawn, fits before the next image with 5 % to spare and
// gives its scene what the scene needs.
//
//   quorbel_gfx OUTPUT [--png DIR]   (--png also writes every picture as PNG for viewing)
//   quorbel_gfx --icon FILE SIZE     (the program's icon, SIZE x SIZE pixels, as PNG)
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "gif_codec.h"
#include "icon.h"
#include "loader_check.h"
#include "pc/default_palette.h"
#include "picture_checks.h"
#include "pictures.h"
#include "png_dump.h"
#include "previews.h"
#include "vga/archive_layout.h"

namespace {

using gfx::ArchiveSlot;
using gfx::Bytes;
using gfx::Picture;

bool SamePixels(const Picture& a, const Picture& b) {
  return a.width == b.width && a.height == b.height && a.pixels == b.pixels && a.table == b.table;
}

gfx::ColourTable VgaTable() {
  gfx::ColourTable table{};
  const pc::DacTable& vga = pc::DefaultVgaPalette();
  for (std::size_t i = 0; i < table.size(); ++i) table[i] = {vga[i][0], vga[i][1], vga[i][2]};
  return table;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--icon") {
    return gfx::WriteIcon(argv[2], std::atoi(argv[3])) ? 0 : 1;
  }
  if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--png")) {
    std::fprintf(stderr, "usage: %s OUTPUT [--png DIR] | %s --icon FILE SIZE\n", argv[0], argv[0]);
    return 2;
  }
  const std::string output = argv[1];
  const gfx::ArchivePictures p{
      gfx::TitlePicture(),           gfx::FragmentsPicture(),   gfx::CubeTexturePicture(),
      gfx::HeightPicture(),          gfx::MorphTargetPicture(), gfx::FontPicture(),
      gfx::GlassBackgroundPicture(), gfx::MazeTexturePicture(), gfx::MazeFramePicture(),
      gfx::LetterSheetPicture(),     gfx::CreditsPicture()};
  const std::vector<ArchiveSlot> slots = {
      {kTitlePicture, &p.title},          {kFragmentsPicture, &p.fragments},
      {kCubeTexturePicture, &p.cube},     {kHeightPicture, &p.height},
      {kMorphTargetPicture, &p.morph},    {kFontPicture, &p.font},
      {kGlassPicture, &p.glass},          {kMazeTexturePicture, &p.maze_textures},
      {kMazeFramePicture, &p.maze_frame}, {kLetterSheetPicture, &p.letter_sheet},
      {kCreditsPicture, &p.credits},
  };

  bool ok = true;
  for (const std::string& problem : gfx::CheckSceneNeeds(p)) {
    std::fprintf(stderr, "quorbel.gfx: %s\n", problem.c_str());
    ok = false;
  }

  Bytes archive;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const ArchiveSlot& slot = slots[i];
    const Picture& picture = *slot.picture;
    const Bytes gif = gfx::EncodeGif(picture);
    Picture decoded("decoded");
    std::string error;
    if (gif.empty()) {
      error = "giflib could not encode it";
    } else if (!gfx::DecodeGif(gif, decoded, error)) {
    } else if (!SamePixels(decoded, picture)) {
      error = "giflib decodes it to different pixels or colours";
    }
    const long size = static_cast<long>(gif.size());
    if (i + 1 < slots.size()) {
      const long gap = static_cast<long>(slots[i + 1].offset - slot.offset);
      std::printf("%-14s at %6u: %6ld of %6ld bytes (%3ld %%)\n", picture.name.c_str(), slot.offset,
                  size, gap, size * 100 / gap);
      if (size * 100 > gap * 95)
        error += (error.empty() ? "" : "; ") + std::string("leaves less than 5 % of its ") +
                 std::to_string(gap) + "-byte gap";
    } else {
      std::printf("%-14s at %6u: %6ld bytes\n", picture.name.c_str(), slot.offset, size);
    }
    if (!error.empty()) {
      std::fprintf(stderr, "quorbel.gfx: %s at %u: %s\n", picture.name.c_str(), slot.offset,
                   error.c_str());
      ok = false;
      continue;
    }
    archive.resize(static_cast<std::size_t>(slot.offset), 0);
    archive.insert(archive.end(), gif.begin(), gif.end());
  }

  if (ok) {
    for (const std::string& problem : gfx::CheckWithLoader(archive, slots)) {
      std::fprintf(stderr, "quorbel.gfx: %s\n", problem.c_str());
      ok = false;
    }
  }

  if (argc == 4) {
    const std::string dir = argv[3];
    for (const ArchiveSlot& slot : slots)
      gfx::WritePicturePng(dir + "/" + slot.picture->name + ".png", *slot.picture,
                           slot.picture->table);
    // The font sheet as the greeting scroller shows it, through the start-up palette.
    gfx::WritePicturePng(dir + "/font_vga.png", p.font, VgaTable());
    for (const Picture* background : {&p.title, &p.morph}) {
      const Picture view = gfx::WithFragments(*background, p.fragments);
      gfx::WritePicturePng(dir + "/" + view.name + ".png", view, view.table);
    }
    // The morph from the title (with its fragments) to the target (with them drawn again).
    Picture morph = gfx::WithFragments(p.title, p.fragments);
    const Picture target = gfx::WithFragments(p.morph, p.fragments);
    for (int pass = 1; pass <= 12; ++pass) {
      gfx::MorphPass(morph, target);
      if (pass % 4 == 0)
        gfx::WritePicturePng(dir + "/morph_pass_" + std::to_string(pass) + ".png", morph,
                             target.table);
    }
    const Picture glass = gfx::GlassView(p.glass);
    gfx::WritePicturePng(dir + "/" + glass.name + ".png", glass, glass.table);
    // Landscape frames at the flight's first camera and a few along its path.
    for (const auto& camera :
         {std::pair{10, -15}, std::pair{179, -50}, std::pair{180, 9}, std::pair{30, 17}}) {
      const Picture view = gfx::LandscapeView(p.height, camera.first, camera.second);
      gfx::WritePicturePng(dir + "/" + view.name + ".png", view, view.table);
    }
  }
  if (!ok) return 1;

  std::ofstream file(output, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(archive.data()),
             static_cast<std::streamsize>(archive.size()));
  file.close();  // a write that fails when the last bytes go out counts too
  if (!file) {
    std::fprintf(stderr, "quorbel.gfx: cannot write %s\n", output.c_str());
    return 1;
  }
  return 0;
}
