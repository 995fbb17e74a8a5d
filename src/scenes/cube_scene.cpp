#include "scenes/cube_scene.h"

#include "math3d/cube_mesh.h"
#include "math3d/plane_matrix.h"
#include "pc/ports.h"
#include "scenes/cube_raster_colours.h"
#include "vga/display.h"
#include "vga/fill_quad.h"

namespace {

constexpr int kCubeFrames = 510;

void RotateCubeVertex(int j, Vector3& v, const PlaneMatrix& a, const PlaneMatrix& b) {
  const int t = j & 15;
  if (t <= 3) {
    ApplyPlaneTurns(v, {{b, 1, 3}, {a, 2, 3}});
  } else if (t <= 10) {
    ApplyPlaneTurns(v, {{a, 1, 2}, {b, 2, 3}});
  } else {
    ApplyPlaneTurns(v, {{a, 1, 3}, {b, 2, 1}, {b, 1, 3}});
  }
}

}  // namespace

void CubeScene() {
  CubeMesh cube;
  NewCubeMesh(cube);
  cube.FaceColours = {1, 1, 2, 2, 3, 3};
  const Vector3 model[8] = {{-20, -20, -60}, {60, -20, -60}, {60, 60, -60}, {-20, 60, -60},
                            {-20, -20, 20},  {60, -20, 20},  {60, 60, 20},  {-20, 60, 20}};
  for (int n = 1; n <= 8; ++n) cube.Vertex(n) = model[n - 1];
  // Built with the library sine and cosine, not the tables.
  const PlaneMatrix a = RotationMatrix(0.0698131700797732);  // 4 degrees
  const PlaneMatrix b = RotationMatrix(0.0523598775598299);  // 3 degrees

  std::int16_t phase = 0;
  for (int j = 0; j < kCubeFrames; ++j) {
    FlipActivePage();
    ClearActivePage();
    for (int n = 1; n <= cube.VertexCount; ++n) RotateCubeVertex(j, cube.Vertex(n), a, b);
    const std::array<bool, 6> visible = FindVisibleCubeFaces(cube);
    for (int f = 0; f < 6; ++f) {
      if (visible[f]) FillQuad(cube.FaceQuads[f], cube.FaceColours[f]);
    }
    phase = static_cast<std::int16_t>(phase + 2);
    if (phase > 63) phase = 0;
    ShowPage(ActivePage);
    CubeRasterColours(phase);
  }

  // Slide out: the start moves two rows back per step, so the picture drops while the bands
  // run on; from q = 10 the band loop spills into the next frame.
  for (int q = 0; q <= 100; ++q) {
    SetDisplayStart(static_cast<std::uint16_t>(-160 * q));
    CubeRasterColours(static_cast<std::int16_t>(4 * q + 32));
  }
  ClearVideoMemory();
  pc::DiscardWaitingKey();
  DisposeMesh(cube);
}
