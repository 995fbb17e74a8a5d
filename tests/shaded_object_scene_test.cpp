#include "scenes/shaded_object_scene.h"

#include <gtest/gtest.h>

#include <string>

#include "math3d/projection.h"
#include "pc/dac.h"
#include "pc/data_file.h"
#include "scenes/pyramid_mesh.h"
#include "support/box_sink.h"
#include "support/machine_fixture.h"
#include "support/video_checks.h"
#include "vga/pixels.h"
#include "vga/shade_polygon.h"

namespace {

std::string ArchiveDirectory() {
  const std::string path = QUORBEL_ARCHIVE_PATH;
  return path.substr(0, path.rfind('/'));
}

class ShadePolygonTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    InitUnchainedMode();
  }
};

TEST_F(ShadePolygonTest, RaisesBy64PerCoveringAndWrapsAfterFour) {
  ActivePage = 1;
  PutPixel(40, 30, 7);
  const std::array<ScreenPoint, 3> triangle = {{{20, 10}, {80, 50}, {20, 50}}};
  ShadeTriangle(triangle);
  EXPECT_EQ(PagePixel(1, 40, 30), 7 + 64);
  EXPECT_EQ(PagePixel(1, 20, 10), 64);  // the top corner's own row
  EXPECT_EQ(PagePixel(1, 50, 30), 64);  // right bound filled: row 30 ends at 20 + 20 * 60 / 40
  EXPECT_EQ(PagePixel(1, 51, 30), 0);
  EXPECT_EQ(PagePixel(1, 40, 50), 0);   // the bottom edge is horizontal and adds nothing
  EXPECT_EQ(PagePixel(1, 20, 50), 64);  // but the edge leaving its corner covers the corner
  EXPECT_EQ(PagePixel(0, 40, 30), 0);   // only the active page
  ShadeTriangle(triangle);
  ShadeTriangle(triangle);
  EXPECT_EQ(PagePixel(1, 40, 30), 7 + 192);
  ShadeTriangle(triangle);
  EXPECT_EQ(PagePixel(1, 40, 30), 7);
}

TEST_F(ShadePolygonTest, FlatTriangleAddsNothing) {
  ShadeTriangle({{{20, 10}, {80, 10}, {50, 10}}});
  for (int x = 0; x < 320; ++x) EXPECT_EQ(PagePixel(0, x, 10), 0) << x;
}

TEST_F(ShadePolygonTest, OctagonEdgesAndPlanes) {
  const std::array<ScreenPoint, 8> octagon = {
      {{110, 20}, {130, 20}, {140, 30}, {140, 50}, {130, 60}, {110, 60}, {100, 50}, {100, 30}}};
  ShadeOctagon(octagon);
  for (int x = 100; x <= 140; ++x) EXPECT_EQ(PagePixel(0, x, 40), 64) << x;
  EXPECT_EQ(PagePixel(0, 99, 40), 0);
  EXPECT_EQ(PagePixel(0, 141, 40), 0);
  // The bottom row holds only the start of the edge leaving (110, 60); it is the last pixel.
  EXPECT_EQ(PagePixel(0, 110, 60), 64);
  EXPECT_EQ(PagePixel(0, 111, 60), 0);
  EXPECT_EQ(machine.Gc().regs[4], 110 % 4);
  EXPECT_EQ(machine.Seq().regs[2], 1 << (110 % 4));
}

class Pyramid : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    InitCamera();
  }
};

TEST_F(Pyramid, ProjectionAndOutlines) {
  PyramidMesh pyramid;
  NewPyramidMesh(pyramid);
  EXPECT_EQ(pyramid.VertexCount, 9);
  EXPECT_EQ(pyramid.FaceCount, 16);
  ProjectPyramid(pyramid);
  const ScreenPoint apex = ProjectVector(pyramid.Vertex(1));
  EXPECT_EQ(apex, (ScreenPoint{159, 60}));
  // Base outline: base vertices 2..8 then 1, that is vertices 3..9 then 2.
  EXPECT_EQ(pyramid.BaseOutline[0], ProjectVector(pyramid.Vertex(3)));
  EXPECT_EQ(pyramid.BaseOutline[7], ProjectVector(pyramid.Vertex(2)));
  // Triangle 8 closes on base vertex 1.
  EXPECT_EQ(pyramid.SideTriangles[7][0], apex);
  EXPECT_EQ(pyramid.SideTriangles[7][1], ProjectVector(pyramid.Vertex(9)));
  EXPECT_EQ(pyramid.SideTriangles[7][2], ProjectVector(pyramid.Vertex(2)));
}

// A pixel is the pyramid's when it differs from the clean background kept in page 2.
bool DiffersFromBackground(const pc::Machine& machine, const pc::Frame& frame, int line, int x) {
  const auto offset = static_cast<std::uint16_t>(32000 + line / 2 * 80 + x / 4);
  const auto& e = machine.DacState().Entries()[machine.Memory().Plane(x % 4, offset)];
  const std::uint32_t rgb = (std::uint32_t{pc::Expand6To8(e[0])} << 16) |
                            (std::uint32_t{pc::Expand6To8(e[1])} << 8) | pc::Expand6To8(e[2]);
  return frame.pixels[static_cast<std::size_t>(line * frame.width + x)] != rgb;
}

TEST_F(Pyramid, SceneApproachesAndStaysInItsBox) {
  pc::SetExecutableDirectory(ArchiveDirectory());
  InitUnchainedMode();
  BoxSink glass([this](const pc::Frame& frame, int line, int x) {
    return DiffersFromBackground(machine, frame, line, x);
  });
  machine.SetFrameSink(&glass);
  ShadedObjectScene();
  pc::SetExecutableDirectory("");
  EXPECT_GE(glass.frames, 650);
  EXPECT_LE(glass.frames, 651);
  glass.ExpectWithin(99, 219, 39, 164);
  EXPECT_EQ(Camera.z, 480);
  EXPECT_EQ(ActivePage, 0);
  EXPECT_EQ(machine.CrtcRegs().StartAddress(), 0);
  ExpectPagesClear(machine);
}

}  // namespace
