/*
 * Sets up an eight-sided pyramid and shades it on screen; each draw projects the current vertices
 * again, so a caller only has to turn the vertices.
 */
#include "scenes/pyramid_mesh.h"

#include "math3d/projection.h"
#include "vga/shade_polygon.h"

void NewPyramidMesh(PyramidMesh& pyramid) {
  NewMesh(pyramid, 9, 16);
  pyramid.Vertex(1) = MakeVector3(0, 40, 0);
  const Real base[8][2] = {{20, 40},   {-20, 40}, {-40, 20}, {-40, -20},
                           {-20, -40}, {20, -40}, {40, -20}, {40, 20}};
  for (int k = 0; k < 8; ++k) pyramid.Vertex(k + 2) = MakeVector3(base[k][0], -40, base[k][1]);
}

void ProjectPyramid(PyramidMesh& pyramid) {
  std::array<ScreenPoint, 9> q;
  for (int n = 1; n <= 9; ++n) q[n - 1] = ProjectVector(pyramid.Vertex(n));
  for (int k = 0; k < 8; ++k) {
    // q[0] is the apex, so base vertices sit at q[1] to q[8]; the modulo closes the ring, k = 7
    // giving q[1].
    pyramid.BaseOutline[k] = q[1 + (k + 1) % 8];
    pyramid.SideTriangles[k] = {q[0], q[1 + k], q[1 + (k + 1) % 8]};
  }
}

void DrawPyramid(PyramidMesh& pyramid) {
  ProjectPyramid(pyramid);
  ShadeOctagon(pyramid.BaseOutline);
  // Every other side: the odd ones are built but left out.
  for (int k = 2; k <= 8; k += 2) ShadeTriangle(pyramid.SideTriangles[k - 1]);
}
