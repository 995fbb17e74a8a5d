#pragma once
// The shaded object: an eight-sided glass pyramid, apex first, then the base octagon.
#include <array>

#include "math3d/mesh.h"
#include "math3d/screen_point.h"

struct PyramidMesh : Mesh {
  // Triangle k (index k - 1) is apex, base vertex k, base vertex k + 1 (9 meaning 1).
  std::array<std::array<ScreenPoint, 3>, 8> SideTriangles{};
  // Base vertices 2, 3, ..., 8, 1.
  std::array<ScreenPoint, 8> BaseOutline{};
};

// NewMesh(9, 16) with the model vertices set.
void NewPyramidMesh(PyramidMesh& pyramid);
void ProjectPyramid(PyramidMesh& pyramid);
// The base and the side triangles 2, 4, 6 and 8, each raising its pixels by 64.
void DrawPyramid(PyramidMesh& pyramid);
