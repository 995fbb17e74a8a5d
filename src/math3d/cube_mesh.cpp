/*
 * Finds which cube faces to draw from the vertices as they now stand. FindVisibleCubeFaces
 * refreshes the corner copies and projected quads before testing any face. CubeFaceVisible reads
 * those copies, so they must be collected again after each rotation.
 */
#include "math3d/cube_mesh.h"

#include "math3d/projection.h"

void NewCubeMesh(CubeMesh& cube) { NewMesh(cube, 8, 12); }

void CollectCubeFaces(CubeMesh& cube) {
  for (int f = 0; f < 6; ++f) {
    for (int m = 0; m < 4; ++m) cube.FaceCorners[f][m] = cube.Vertex(CubeFaceCornerTable[f][m]);
  }
}

void ProjectCubeFaces(CubeMesh& cube) {
  std::array<ScreenPoint, 8> projected;
  // Each vertex is projected once, though three faces share it.
  for (int n = 1; n <= 8; ++n) projected[n - 1] = ProjectVector(cube.Vertex(n));
  for (int f = 0; f < 6; ++f) {
    for (int m = 0; m < 4; ++m) cube.FaceQuads[f][m] = projected[CubeFaceQuadTable[f][m] - 1];
  }
}

Vector3 NearestCubeVertex(const CubeMesh& cube) {
  Vector3 nearest = cube.Vertex(1);
  // Always the eight cube vertices, whatever VertexCount says.
  for (int k = 2; k <= 8; ++k) {
    if (LengthSquared(SubVector3(CubeViewpoint, cube.Vertex(k))) <
        LengthSquared(SubVector3(CubeViewpoint, nearest))) {
      nearest = cube.Vertex(k);
    }
  }
  return nearest;
}

bool CubeFaceVisible(const CubeMesh& cube, int f, Vector3 nearest) {
  for (const Vector3& corner : cube.FaceCorners[f - 1]) {
    if (SameVector(corner, nearest)) return true;
  }
  return false;
}

std::array<bool, 6> FindVisibleCubeFaces(CubeMesh& cube) {
  CollectCubeFaces(cube);
  ProjectCubeFaces(cube);
  const Vector3 nearest = NearestCubeVertex(cube);
  std::array<bool, 6> visible{};
  // With distinct vertices three faces come out true: vertex 1 nearest gives faces 1, 3 and 6.
  for (int f = 1; f <= 6; ++f) visible[f - 1] = CubeFaceVisible(cube, f, nearest);
  return visible;
}
