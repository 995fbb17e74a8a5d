/*
 * Fills the maze record, runs the scripted walk on it and fades out. Pages 0 and 1 both get the
 * framing picture, and page 2 the picture from which the wall textures are cut. The hold has to
 * exist first, since the cutting, the trig tables and the walk all go through Maze.
 */
#include "scenes/texture_map_scene.h"

#include <memory>

#include "scenes/maze_frame.h"
#include "scenes/maze_map.h"
#include "scenes/maze_renderer.h"
#include "scenes/maze_walk.h"
#include "vga/archive_layout.h"
#include "vga/display.h"
#include "vga/load_gif.h"
#include "vga/pixels.h"

namespace {

// The corners lie 81 pixels apart for 80-texel squares, so a one-pixel line between neighbours
// stays uncut.
struct TextureCorner {
  std::int16_t x, y;
};
// Where textures 1..4 sit in the texture picture.
constexpr TextureCorner kTextureCorners[4] = {{0, 0}, {81, 0}, {162, 0}, {0, 81}};

// The walk's record, reachable by the renderer through Maze for as long as the scene runs.
class MazeWorldHold {
 public:
  MazeWorldHold() : world_(std::make_unique<MazeWorld>()) { Maze = world_.get(); }
  // Runs before world_ is destroyed, so Maze is null by the time the record is freed.
  ~MazeWorldHold() { Maze = nullptr; }
  MazeWorldHold(const MazeWorldHold&) = delete;
  MazeWorldHold& operator=(const MazeWorldHold&) = delete;

 private:
  std::unique_ptr<MazeWorld> world_;
};

}  // namespace

void CutMazeTextures() {
  for (std::size_t t = 0; t < 4; ++t) {
    const TextureCorner corner = kTextureCorners[t];
    GrabColumns(2, corner.x, corner.y, MazeTextureSize, MazeTextureSize, Maze->textures[t].data());
  }
}

void TextureMapScene() {
  Palette saved{};
  {
    MazeWorldHold hold;
    ActivePage = 0;
    LoadGif(GraphicsArchive, kMazeTexturePicture, 2 * PageBytes);
    LoadGif(GraphicsArchive, kMazeFramePicture, 0);
    LoadGif(GraphicsArchive, kMazeFramePicture, PageBytes);
    ReadPalette(saved);
    CutMazeTextures();
    BuildMazeTrig();
    Maze->map = MazeMapTable;
    Maze->cameraX = 760;
    Maze->cameraY = 30;
    Maze->cameraAngle = 0;

    WalkMaze(MazeFrame);

    FadeOut(saved);
  }
  // Cleared before the colours return, so that the last frame does not light up again.
  ClearVideoMemory();
  SetPalette(saved);
  ShowPage(0);
}
