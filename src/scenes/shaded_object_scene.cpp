/*
 * Tumbles the shaded pyramid over a picture, drawing each frame on the active page before showing
 * it. Page 2 keeps an untouched copy of the picture and each frame starts from it, because shading
 * raises the pixels already there and would add up on a used page. The turns change the vertices
 * themselves, so the motion carries on from frame to frame.
 */
#include "scenes/shaded_object_scene.h"

#include <cstdint>
#include <memory>

#include "math3d/plane_matrix.h"
#include "math3d/projection.h"
#include "scenes/pyramid_mesh.h"
#include "vga/archive_layout.h"
#include "vga/display.h"
#include "vga/load_gif.h"

namespace {

constexpr int kShadedFrames = 650;
constexpr Real kStartCameraZ = 650;
constexpr Real kNearCameraZ = 480;

}  // namespace

void ShadedObjectScene() {
  ShowPage(0);
  LoadGif(GraphicsArchive, kGlassPicture, 0);
  CopyPage(0, 1);
  CopyPage(0, 2);  // the clean background for every frame
  const PlaneMatrix turn2 = RotationMatrix(0.0349065850398866);  // 2 degrees
  const PlaneMatrix turn5 = RotationMatrix(0.0872664625997165);  // 5 degrees

  auto pyramid = std::make_unique<PyramidMesh>();
  ActivePage = 0;
  NewPyramidMesh(*pyramid);
  // Seen once on the fresh picture, with the camera where the previous scenes left it.
  DrawPyramid(*pyramid);
  Camera.z = kStartCameraZ;

  for (std::uint16_t n = 1; n <= kShadedFrames; ++n) {
    FlipActivePage();
    // Falls from 650 to 480 over frames 1 to 170, then holds.
    if (Camera.z > kNearCameraZ) Camera.z = Camera.z - 1;
    // Frames 8 to 15 take the first list, 16 to 23 the second, and so on in blocks of eight.
    const bool first_sequence = (n & 11) > 5;  // bit 3 of n
    for (int v = 1; v <= 9; ++v) {
      if (first_sequence) {
        ApplyPlaneTurns(pyramid->Vertex(v), {{turn2, 3, 1}, {turn2, 3, 2}, {turn5, 1, 2}});
      } else {
        ApplyPlaneTurns(pyramid->Vertex(v), {{turn5, 3, 2}, {turn2, 1, 2}, {turn5, 3, 1}});
      }
    }
    CopyPage(2, ActivePage);
    DrawPyramid(*pyramid);
    ShowPage(ActivePage);
    WaitRetrace();
  }

  DisposeMesh(*pyramid);
  pyramid.reset();
  ClearVideoMemory();
  ShowPage(0);
}
