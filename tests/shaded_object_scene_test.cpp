#include "scenes/shaded_object_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "math3d/projection.h"
#include "pc/dac.h"
#include "pc/data_file.h"
#include "scenes/pyramid_mesh.h"
#include "support/machine_fixture.h"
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
  EXPECT_EQ(PagePixel(1, 20, 10), 64);   // the top corner's own row
  EXPECT_EQ(PagePixel(1, 50, 30), 64);   // right bound filled: row 30 ends at 20 + 20 * 60 / 40
  EXPECT_EQ(PagePixel(1, 51, 30), 0);
  EXPECT_EQ(PagePixel(1, 40, 50), 0);    // the bottom edge is horizontal and adds nothing
  EXPECT_EQ(PagePixel(1, 20, 50), 64);   // but the edge leaving its corner covers the corner
  EXPECT_EQ(PagePixel(0, 40, 30), 0);    // only the active page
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

// Records, for each finished frame, the box of pixels that differ from the clean background
// kept in page 2.
class GlassSink : public pc::FrameSink {
 public:
  explicit GlassSink(const pc::Machine& machine) : machine_(machine) {}
  void SubmitFrame(const pc::Frame& frame) override {
    ++frames;
    const auto& dac = machine_.DacState().Entries();
    for (int line = 0; line < 400; ++line) {
      const int y = line / 2;
      for (int x = 0; x < 320; ++x) {
        const auto c = machine_.Memory().Plane(x % 4, static_cast<std::uint16_t>(32000 + y * 80 + x / 4));
        const auto& e = dac[c];
        const std::uint32_t rgb = (std::uint32_t{pc::Expand6To8(e[0])} << 16) |
                                  (std::uint32_t{pc::Expand6To8(e[1])} << 8) | pc::Expand6To8(e[2]);
        if (frame.pixels[static_cast<std::size_t>(line * 320 + x)] != rgb) {
          min_x = std::min(min_x, x);
          max_x = std::max(max_x, x);
          min_y = std::min(min_y, y);
          max_y = std::max(max_y, y);
          ++changed_frames_pixels;
        }
      }
    }
  }
  int frames = 0;
  int min_x = 320, max_x = -1, min_y = 200, max_y = -1;
  long changed_frames_pixels = 0;

 private:
  const pc::Machine& machine_;
};

TEST_F(Pyramid, SceneApproachesAndStaysInItsBox) {
  pc::SetExecutableDirectory(ArchiveDirectory());
  InitUnchainedMode();
  GlassSink glass(machine);
  machine.SetFrameSink(&glass);
  ShadedObjectScene();
  pc::SetExecutableDirectory("");
  EXPECT_GE(glass.frames, 650);
  EXPECT_LE(glass.frames, 651);
  EXPECT_GT(glass.changed_frames_pixels, 0);
  EXPECT_GE(glass.min_x, 99);
  EXPECT_LE(glass.max_x, 219);
  EXPECT_GE(glass.min_y, 39);
  EXPECT_LE(glass.max_y, 164);
  EXPECT_EQ(Camera.z, 480);
  EXPECT_EQ(ActivePage, 0);
  EXPECT_EQ(machine.CrtcRegs().StartAddress(), 0);
  for (int page = 0; page < 4; ++page) {
    for (int y = 0; y < 200; y += 5) {
      for (int x = 0; x < 320; x += 3) ASSERT_EQ(PagePixel(page, x, y), 0);
    }
  }
}

}  // namespace
