#pragma once
// What each scene needs of its picture, checked before the archive is written.
#include <string>
#include <vector>

#include "picture.h"

namespace gfx {

using Problems = std::vector<std::string>;

struct ArchivePictures {
  Picture title, fragments, cube, height, morph, font, glass, maze_textures, maze_frame,
      letter_sheet, credits;
};

// Every failed need, each as one line naming the picture.
Problems CheckSceneNeeds(const ArchivePictures& p);

}  // namespace gfx
