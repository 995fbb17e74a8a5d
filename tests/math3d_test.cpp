/*
 * Checks the fixed-point trigonometry tables, axis rotation, projection, plane transforms and the
 * cube mesh against values worked out by hand. The tables, the camera and the screen centre are
 * globals, so the fixture sets them before each test and a test may change them freely. The cube
 * tests build on the earlier parts: they place eight vertices, rotate them in planes, and then ask
 * which faces show and which vertex is nearest. Expected numbers include the rounding quirks, so a
 * tidier formula can fail here.
 */
#include <gtest/gtest.h>

#include "math3d/cube_mesh.h"
#include "math3d/mesh.h"
#include "math3d/plane_matrix.h"
#include "math3d/projection.h"
#include "math3d/rotate_about_axis.h"
#include "math3d/sin_cos_tables.h"
#include "math3d/vector3.h"

namespace {

class Math3d : public ::testing::Test {
 protected:
  void SetUp() override {
    BuildSinCosTables();
    InitCamera();
    ScreenCenterX = 159;
    ScreenCenterY = 99;
  }
};

void ExpectNear(Vector3 v, Real x, Real y, Real z, Real tolerance) {
  EXPECT_NEAR(v.x, x, tolerance);
  EXPECT_NEAR(v.y, y, tolerance);
  EXPECT_NEAR(v.z, z, tolerance);
}

TEST_F(Math3d, SinCosTablesTellingRows) {
  struct Row {
    int i, sin, cos;
  };
  // A full turn is 1023 steps, not 1024, so rows 0 and 1023 hold the same pair. A quarter turn
  // therefore falls between entries 255 and 256, where the cosine goes from 5 to -2.
  const Row rows[] = {{0, 0, 1023},    {1, 6, 1023},     {3, 19, 1023},   {100, 590, 836},
                      {255, 1023, 5},  {256, 1023, -2},  {511, 3, -1023}, {512, -3, -1023},
                      {768, -1023, 5}, {1019, -25, 1023}, {1020, -19, 1023}, {1022, -6, 1023},
                      {1023, 0, 1023}};
  for (const Row& row : rows) {
    EXPECT_EQ(SinTable[row.i], row.sin) << "i = " << row.i;
    EXPECT_EQ(CosTable[row.i], row.cos) << "i = " << row.i;
  }
  // The two entries that lie exactly on a half may round either way.
  for (int i : {341, 682}) {
    EXPECT_TRUE(CosTable[i] == -511 || CosTable[i] == -512) << "i = " << i;
  }
}

// Which table entry an angle uses: rotating (10, 0, 0) about z by index i gives
// y = -10 * sin / 1023 before the rescale, so the sign and size of y name the entry.
TEST_F(Math3d, RotateAboutAxisAngleWraps) {
  struct Case {
    int angle, index;
  };
  // Negative angles wrap by 1024 and large positive ones by 1023: -1025 uses entry 1023, while
  // 1024 uses entry 1 and 2046 uses entry 0. Using one modulus for both directions would break
  // some of these cases.
  const Case cases[] = {{0, 0},     {1023, 1023}, {-1, 1023}, {-4, 1020}, {-5, 1019},
                        {3, 3},     {1024, 1},    {2046, 0},  {-1024, 0}, {-1025, 1023},
                        {256, 256}, {255, 255}};
  for (const Case& c : cases) {
    Vector3 by_angle = MakeVector3(10, 0, 0);
    Vector3 by_index = MakeVector3(10, 0, 0);
    RotateAboutAxis(static_cast<std::int16_t>(c.angle), 3, by_angle);
    RotateAboutAxis(static_cast<std::int16_t>(c.index), 3, by_index);
    EXPECT_EQ(by_angle.x, by_index.x) << "angle " << c.angle;
    EXPECT_EQ(by_angle.y, by_index.y) << "angle " << c.angle;
  }
  // And the indices themselves are told apart: -4 turns by sv = -19, -5 by -25.
  Vector3 v = MakeVector3(10, 0, 0);
  RotateAboutAxis(-4, 3, v);
  EXPECT_NEAR(v.y, 0.185696, 1e-6);
  v = MakeVector3(10, 0, 0);
  RotateAboutAxis(-5, 3, v);
  EXPECT_NEAR(v.y, 10 * 25 / 1023.0, 1e-3);
}

TEST_F(Math3d, RotateAboutAxisUsesTheNewComponentAndRescales) {
  Vector3 a = MakeVector3(10, 0, 0);
  RotateAboutAxis(3, 3, a);
  ExpectNear(a, 9.998276, -0.185696, 0, 1e-6);
  Vector3 b = MakeVector3(0, 10, 0);
  // The new x, 10 * 19 / 1023 = 0.185728, feeds into the new y, which becomes 9.996551. Rescaling
  // to length 10 gives 0.185760 and 9.998275; with the old x in the second line, x would end as
  // 0.185696.
  RotateAboutAxis(3, 3, b);
  ExpectNear(b, 0.185760, 9.998275, 0, 1e-6);
  // The rescale uses the whole vector's length, so an untouched third component changes the
  // scale of the pair: rotating about x with z = 0 keeps the pair's length only roughly.
  Vector3 c = MakeVector3(5, 10, 0);
  RotateAboutAxis(3, 3, c);
  EXPECT_NEAR(LengthSquared(c), 125, 1e-9);
}

TEST_F(Math3d, RotateAboutAxisLeavesSomeVectorsAlone) {
  const Vector3 start = MakeVector3(3, -7, 11);
  // Axes are numbered 1 to 3, and a number on either side of that range leaves the vector
  // untouched.
  for (std::uint8_t axis : {std::uint8_t{0}, std::uint8_t{4}}) {
    Vector3 v = start;
    RotateAboutAxis(100, axis, v);
    EXPECT_TRUE(SameVector(v, start)) << "axis " << int{axis};
  }
  // All three angles use an entry with sine 0 and cosine 1023. The tolerance only allows for
  // rounding in the rescale.
  for (std::int16_t angle : {std::int16_t{0}, std::int16_t{1023}, std::int16_t{-1}}) {
    Vector3 v = start;
    RotateAboutAxis(angle, 2, v);
    ExpectNear(v, 3, -7, 11, 1e-12);
  }
  Vector3 on_axis = MakeVector3(0, 0, 9);
  RotateAboutAxis(200, 3, on_axis);
  ExpectNear(on_axis, 0, 0, 9, 0);
  // A zero vector has no length to rescale by. A division by zero would give NaN, which fails
  // these comparisons.
  Vector3 zero{};
  RotateAboutAxis(200, 1, zero);
  ExpectNear(zero, 0, 0, 0, 0);
}

TEST_F(Math3d, Projections) {
  struct Case {
    Vector3 v;
    ScreenPoint expected;
  };
  // With the centre at row 99 the origin lands on row 100: ProjectVector adds one row, which
  // ProjectPoint below does not (80 - 20 = 60). Moving the origin to z = 240 shifts it on screen,
  // as the viewpoint is not straight in front of it.
  const Case cases[] = {{{0, 0, 0}, {159, 100}}, {{0, 0, 240}, {79, 228}}, {{10, 20, 0}, {169, 80}}};
  for (const Case& c : cases) {
    EXPECT_EQ(ProjectVector(c.v), c.expected) << c.v.x << " " << c.v.y << " " << c.v.z;
  }
  ScreenCenterY = 80;
  ProjectedPoint p{MakeVector3(10, 20, 0)};
  ProjectPoint(p);
  EXPECT_EQ(p.sx, 169);
  EXPECT_EQ(p.sy, 60);
  // 1000 * 1.5 / 1000 = 1.5 rounds to even (2), 2.5 to 2.
  p.position = MakeVector3(1.5, -2.5, 0);
  ProjectPoint(p);
  EXPECT_EQ(p.sx, 161);
  EXPECT_EQ(p.sy, 82);
  // Nearer points move outward.
  p.position = MakeVector3(10, 0, 500);
  ProjectPoint(p);
  EXPECT_EQ(p.sx, 179);
}

TEST_F(Math3d, TransformInPlane) {
  const Vector3 v = MakeVector3(2, 3, 5);
  Vector3 r{};
  TransformInPlane(PlaneMatrix{1, 0, 0, 1, 0, 0}, v, r, 1, 3);
  EXPECT_TRUE(SameVector(r, v));
  // Both lines read the copy: x toward z by a quarter turn.
  Vector3 s = v;
  // Source and result are the same vector. Without a copy, z would be computed from the new x and
  // come out as -5 instead of 2.
  TransformInPlane(PlaneMatrix{0, 1, -1, 0, 0, 0}, s, s, 1, 3);
  ExpectNear(s, -5, 3, 2, 0);
  // U = W: the second line overwrites the first, R[U] = b*V[U] + d*V[U] + f.
  Vector3 t = v;
  TransformInPlane(PlaneMatrix{2, 3, 5, 7, 11, 13}, t, t, 2, 2);
  ExpectNear(t, 2, 3 * 3 + 7 * 3 + 13, 5, 0);
  EXPECT_TRUE(SameVector(SubVector3(v, v), Vector3{}));
}

TEST_F(Math3d, MeshHoldsThirtyVertices) {
  Mesh mesh;
  // The vertex storage has a fixed size of 30, whatever count is asked for; VertexCount says how
  // many are in use.
  NewMesh(mesh, 9, 16);
  EXPECT_EQ(mesh.VertexCount, 9);
  EXPECT_EQ(mesh.FaceCount, 16);
  EXPECT_EQ(mesh.Vertices.size(), 30u);
  DisposeMesh(mesh);
  EXPECT_TRUE(mesh.Vertices.empty());
}

void SetFlatCube(CubeMesh& cube) {
  NewCubeMesh(cube);
  // A cube of side 80. Vertices 1 to 4 are the back at z = -60, and vertex n + 4 lies directly in
  // front of vertex n.
  const Vector3 vertices[8] = {{-20, -20, -60}, {60, -20, -60}, {60, 60, -60}, {-20, 60, -60},
                               {-20, -20, 20},  {60, -20, 20},  {60, 60, 20},  {-20, 60, 20}};
  for (int n = 1; n <= 8; ++n) cube.Vertex(n) = vertices[n - 1];
}

std::vector<int> VisibleFaces(CubeMesh& cube) {
  const std::array<bool, 6> visible = FindVisibleCubeFaces(cube);
  std::vector<int> faces;
  for (int f = 1; f <= 6; ++f) {
    if (visible[f - 1]) faces.push_back(f);
  }
  return faces;
}

TEST_F(Math3d, UnrotatedCubeShowsFaces245) {
  CubeMesh cube;
  SetFlatCube(cube);
  EXPECT_EQ(cube.VertexCount, 8);
  EXPECT_EQ(cube.FaceCount, 12);
  EXPECT_EQ(VisibleFaces(cube), (std::vector<int>{2, 4, 5}));
  EXPECT_TRUE(SameVector(NearestCubeVertex(cube), MakeVector3(60, 60, 20)));
  // Face 2's quad is vertices 6, 5, 8, 7 in drawing order.
  EXPECT_EQ(cube.FaceQuads[1][0], ProjectVector(cube.Vertex(6)));
  EXPECT_EQ(cube.FaceQuads[1][3], ProjectVector(cube.Vertex(7)));
  // Face 6 is not among the visible ones, yet its corners are filled in too.
  EXPECT_TRUE(SameVector(cube.FaceCorners[5][1], cube.Vertex(5)));
}

TEST_F(Math3d, NearestVertexTieGoesToTheLowerNumber) {
  CubeMesh cube;
  SetFlatCube(cube);
  // Vertices 3 and 6 mirrored about the viewpoint's x: equally near, both nearer than the rest.
  cube.Vertex(3) = MakeVector3(70, 120, 400);
  cube.Vertex(6) = MakeVector3(90, 120, 400);
  EXPECT_TRUE(SameVector(NearestCubeVertex(cube), cube.Vertex(3)));
  cube.Vertex(6) = cube.Vertex(3);
  // The viewpoint's x is 80, so vertex 6 is now 9.999999 away in x against 10 for vertex 3. Even
  // that small a gain must beat the lower number.
  cube.Vertex(6).x = 89.999999;
  EXPECT_TRUE(SameVector(NearestCubeVertex(cube), cube.Vertex(6)));
}

TEST_F(Math3d, CubeAfterTheFirstFrameRotation) {
  CubeMesh cube;
  SetFlatCube(cube);
  const PlaneMatrix a = RotationMatrix(0.0698131700797732);
  const PlaneMatrix b = RotationMatrix(0.0523598775598299);
  for (int n = 1; n <= 8; ++n) {
    // The 3 degree turn in the x-z plane comes before the 4 degree turn in y-z. Rotations do not
    // commute, so swapping them would move vertex 7 away from the values below.
    TransformInPlane(b, cube.Vertex(n), cube.Vertex(n), 1, 3);
    TransformInPlane(a, cube.Vertex(n), cube.Vertex(n), 2, 3);
  }
  ExpectNear(cube.Vertex(7), 58.871, 58.242, 27.242, 1e-3);
  EXPECT_EQ(ProjectVector(cube.Vertex(7)), (ScreenPoint{217, 46}));
  EXPECT_EQ(VisibleFaces(cube), (std::vector<int>{2, 4, 5}));
  EXPECT_TRUE(SameVector(NearestCubeVertex(cube), cube.Vertex(7)));
}

TEST_F(Math3d, SameVectorIsExact) {
  const Vector3 v = MakeVector3(1, 2, 3);
  EXPECT_TRUE(SameVector(v, v));
  // A difference of 1e-10 counts, which also requires Real to be wider than single precision,
  // where 3.0000000001 would round to 3.
  EXPECT_FALSE(SameVector(v, MakeVector3(1, 2, 3.0000000001)));
  EXPECT_FALSE(SameVector(v, MakeVector3(1.0000000001, 2, 3)));
}

}  // namespace
