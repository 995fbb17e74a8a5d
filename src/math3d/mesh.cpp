/*
 * Gives a mesh its 30 zeroed vertices, whatever count is passed, and later drops them.
 */
#include "math3d/mesh.h"

void NewMesh(Mesh& mesh, std::uint8_t vertex_count, std::uint8_t face_count) {
  mesh.VertexCount = vertex_count;
  mesh.FaceCount = face_count;
  mesh.Vertices.assign(kMeshVertexRoom, Vector3{});
}

void DisposeMesh(Mesh& mesh) {
  mesh.Vertices.clear();
  mesh.Vertices.shrink_to_fit();
}
