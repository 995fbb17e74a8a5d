#pragma once
// The small object record the polygon scenes rotate: up to 30 vertices, numbered from 1.
#include <cstdint>
#include <vector>

#include "math3d/vector3.h"

inline constexpr int kMeshVertexRoom = 30;

struct Mesh {
  std::vector<Vector3> Vertices;  // room for kMeshVertexRoom; vertex n is Vertices[n - 1]
  std::uint8_t VertexCount = 0;
  std::uint8_t FaceCount = 0;  // recorded, not read

  Vector3& Vertex(int n) { return Vertices[static_cast<std::size_t>(n - 1)]; }
  const Vector3& Vertex(int n) const { return Vertices[static_cast<std::size_t>(n - 1)]; }
};

void NewMesh(Mesh& mesh, std::uint8_t vertex_count, std::uint8_t face_count);
void DisposeMesh(Mesh& mesh);
