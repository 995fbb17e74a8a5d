#pragma once
// The textured cube: a CubeMesh with a 64 x 64 picture for each face.
#include <array>

#include "math3d/cube_mesh.h"
#include "vga/texture_triangle.h"

struct TexturedCubeMesh : CubeMesh {
  std::array<CubeTexture, 6> FaceTextures{};  // face f uses texture f (index f - 1)
};

// NewCubeMesh with the model vertices set.
void NewTexturedCubeMesh(TexturedCubeMesh& cube);
// Loads the texture picture into page 2 (and its colours into the DAC) and cuts the six
// squares out of it.
void GrabCubeTextures(TexturedCubeMesh& cube);
// The visible-face pass, each drawn face textured.
void DrawTexturedCube(TexturedCubeMesh& cube);
