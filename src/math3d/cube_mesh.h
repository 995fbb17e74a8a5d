#pragma once
// The cube shared by the flat and the textured cube scenes, and the visible-face rule: a face
// is drawn when one of its corners is the vertex nearest to CubeViewpoint.
// Vertices 1-4 go round one face, 5-8 round the opposite one, k + 4 opposite k.
#include <array>
#include <cstdint>

#include "math3d/mesh.h"
#include "math3d/screen_point.h"
#include "math3d/vector3.h"

inline constexpr Vector3 CubeViewpoint{80, 120, 500};

// Vertex numbers of each face's corners (faces 1..6 at index 0..5).
inline constexpr std::array<std::array<std::uint8_t, 4>, 6> CubeFaceCornerTable{
    {{1, 2, 3, 4}, {5, 6, 7, 8}, {1, 2, 5, 6}, {4, 3, 7, 8}, {2, 6, 7, 3}, {1, 5, 4, 8}}};
// The same vertices in drawing order round each face.
inline constexpr std::array<std::array<std::uint8_t, 4>, 6> CubeFaceQuadTable{
    {{1, 2, 3, 4}, {6, 5, 8, 7}, {1, 2, 6, 5}, {4, 3, 7, 8}, {2, 6, 7, 3}, {5, 1, 4, 8}}};

struct CubeMesh : Mesh {
  // Faces 1..6 at index 0..5, refreshed every frame.
  std::array<std::array<Vector3, 4>, 6> FaceCorners{};
  std::array<ScreenQuad, 6> FaceQuads{};
  std::array<std::uint8_t, 6> FaceColours{};
};

void NewCubeMesh(CubeMesh& cube);  // NewMesh(8, 12)

void CollectCubeFaces(CubeMesh& cube);
// Projects vertices 1..8 with ProjectVector and fills all 24 quad corners.
void ProjectCubeFaces(CubeMesh& cube);
// Of two equally near vertices the lower-numbered one wins.
Vector3 NearestCubeVertex(const CubeMesh& cube);
// Face f is 1..6.
bool CubeFaceVisible(const CubeMesh& cube, int f, Vector3 nearest);

// The pass both cube scenes run after rotating: collect, project, find the nearest vertex,
// and tell for faces 1..6 (index 0..5) whether to draw them, in face order.
std::array<bool, 6> FindVisibleCubeFaces(CubeMesh& cube);
