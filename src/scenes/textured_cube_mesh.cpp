/*
 * Builds a cube with a picture on each face: sets the model vertices, cuts six squares from a
 * picture on page 2 and draws the visible faces with them.
 */
#include "scenes/textured_cube_mesh.h"

#include "vga/archive_layout.h"
#include "vga/load_gif.h"
#include "vga/pixels.h"

namespace {

constexpr std::uint16_t kPage2 = 32000;

struct SourceSquare {
  std::int16_t x0, y0;
};
// Not in left-to-right order: face 3 takes x0 = 192 and face 4 takes x0 = 128.
constexpr std::array<SourceSquare, 6> kSourceSquares{
    {{0, 0}, {64, 0}, {192, 0}, {128, 0}, {0, 64}, {64, 64}}};

}  // namespace

void NewTexturedCubeMesh(TexturedCubeMesh& cube) {
  NewCubeMesh(cube);
  // From -32 to 31 is 64 whole positions, as many as a face has texels. Z is centred on 19.5, not
  // 0, so turns involving that axis also swing the cube.
  const Vector3 model[8] = {{-32, -32, -12}, {31, -32, -12}, {31, 31, -12}, {-32, 31, -12},
                            {-32, -32, 51},  {31, -32, 51},  {31, 31, 51},  {-32, 31, 51}};
  for (int n = 1; n <= 8; ++n) cube.Vertex(n) = model[n - 1];
}

void GrabCubeTextures(TexturedCubeMesh& cube) {
  LoadGif(GraphicsArchive, kCubeTexturePicture, kPage2);
  for (std::size_t f = 0; f < 6; ++f) {
    const SourceSquare s = kSourceSquares[f];
    GrabColumns(2, s.x0, s.y0, 64, 64, cube.FaceTextures[f].data());
  }
}

void DrawTexturedCube(TexturedCubeMesh& cube) {
  const std::array<bool, 6> visible = FindVisibleCubeFaces(cube);
  for (int f = 0; f < 6; ++f) {
    if (visible[f]) TextureQuad(cube.FaceTextures[f], cube.FaceQuads[f]);
  }
}
