/*
 * Shows the textured cube tumbling between two fades. Loading the textures changes the DAC, so the
 * palette is saved after that and then blacked out until the first frame is drawn. Each later
 * frame clears the active page, turns the vertices in place, then draws and shows the cube.
 */
#include "scenes/textured_cube_scene.h"

#include <cstdint>
#include <memory>

#include "math3d/plane_matrix.h"
#include "pc/ports.h"
#include "scenes/textured_cube_mesh.h"
#include "vga/display.h"

namespace {

constexpr int kTexturedCubeFrames = 380;

}  // namespace

void TexturedCubeScene() {
  ActivePage = 0;
  ShowPage(0);
  auto cube = std::make_unique<TexturedCubeMesh>();
  NewTexturedCubeMesh(*cube);
  GrabCubeTextures(*cube);
  const PlaneMatrix turn3 = RotationMatrix(0.0523598775598299);  // 3 degrees
  const PlaneMatrix turn7 = RotationMatrix(0.122173047639603);   // 7 degrees

  ShowPage(0);
  Palette saved;
  ReadPalette(saved);
  SetPalette(Palette{});  // all black
  // The first frame is drawn in the dark and appears through the fade.
  DrawTexturedCube(*cube);
  FadeIn(saved);

  for (std::uint16_t n = 1; n <= kTexturedCubeFrames; ++n) {
    FlipActivePage();
    ClearActivePage();
    // Frames 1 to 7 take the two-turn list, 8 to 15 the three-turn list, 16 to 23 two turns again.
    const bool three_steps = (n & 11) > 5;  // bit 3 of n
    for (int k = 1; k <= cube->VertexCount; ++k) {
      if (three_steps) {
        ApplyPlaneTurns(cube->Vertex(k), {{turn3, 2, 3}, {turn3, 1, 2}, {turn7, 3, 1}});
      } else {
        ApplyPlaneTurns(cube->Vertex(k), {{turn7, 2, 3}, {turn3, 3, 1}});
      }
    }
    DrawTexturedCube(*cube);
    ShowPage(ActivePage);
    WaitRetrace();
  }

  pc::DiscardWaitingKey();
  ActivePage = 1;
  FadeOut(saved);
  // Comes after the fade, so the cube darkens gradually instead of vanishing at once.
  ClearVideoMemory();
  DisposeMesh(*cube);
  cube.reset();
  ShowPage(0);
}
