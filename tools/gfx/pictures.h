#pragma once
// The eleven archive pictures, one builder each, and the colour tables they share.
#include "picture.h"

namespace gfx {

ColourTable TitleColours();    // title, fragments and morph target show through each other
ColourTable MazeColours();     // maze textures show through the frame picture's table
ColourTable CreditsColours();  // the big letters show through the credits picture's table

Picture TitlePicture();
Picture FragmentsPicture();
Picture CubeTexturePicture();
Picture HeightPicture();
Picture MorphTargetPicture();
Picture FontPicture();
Picture GlassBackgroundPicture();
Picture MazeTexturePicture();
Picture MazeFramePicture();
Picture LetterSheetPicture();
Picture CreditsPicture();

}  // namespace gfx
