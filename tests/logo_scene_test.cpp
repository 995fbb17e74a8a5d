#include "scenes/logo_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "math3d/sin_cos_tables.h"
#include "scenes/logo_table.h"
#include "support/machine_fixture.h"
#include "support/video_checks.h"

namespace {

std::int32_t Cross(LogoTablePoint o, LogoTablePoint a, LogoTablePoint b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

TEST(LogoTable, SevenConvexQuadsWithinTheRanges) {
  int left_quads = 0, right_quads = 0;
  for (int q = 0; q < 7; ++q) {
    int positive = 0, negative = 0, left = 0, right = 0;
    for (int m = 0; m < 4; ++m) {
      const LogoTablePoint p = LogoTable[4 * q + m];
      EXPECT_GE(p.x, -184);
      EXPECT_LE(p.x, 185);
      EXPECT_GE(p.y, -57);
      EXPECT_LE(p.y, 107);
      left += p.x < 0;
      right += p.x > 0;
      const std::int32_t turn =
          Cross(p, LogoTable[4 * q + (m + 1) % 4], LogoTable[4 * q + (m + 2) % 4]);
      positive += turn > 0;
      negative += turn < 0;
    }
    EXPECT_TRUE(positive == 4 || negative == 4) << "quad " << q << " is not strictly convex";
    left_quads += left == 4;
    right_quads += right == 4;
  }
  EXPECT_EQ(left_quads, 3);
  EXPECT_EQ(right_quads, 4);
}

// Quads that touched would give side faces in one plane, or front faces over each other,
// whose drawing order rounding decides. Each pair must be apart along one of its edges'
// normals (for convex shapes, if they are apart at all, they are so along one of these).
TEST(LogoTable, NoTwoQuadsTouch) {
  auto corner = [](int q, int m) { return LogoTable[4 * q + m % 4]; };
  for (int a = 0; a < 7; ++a)
    for (int b = a + 1; b < 7; ++b) {
      bool apart = false;
      for (int edge = 0; edge < 8 && !apart; ++edge) {
        const int q = edge < 4 ? a : b;
        const LogoTablePoint p = corner(q, edge), r = corner(q, edge + 1);
        std::int32_t low_a = INT32_MAX, high_a = INT32_MIN, low_b = INT32_MAX, high_b = INT32_MIN;
        for (int m = 0; m < 4; ++m) {
          const std::int32_t on_a = Cross(p, r, corner(a, m)), on_b = Cross(p, r, corner(b, m));
          low_a = std::min(low_a, on_a);
          high_a = std::max(high_a, on_a);
          low_b = std::min(low_b, on_b);
          high_b = std::max(high_b, on_b);
        }
        apart = high_a < low_b || high_b < low_a;
      }
      EXPECT_TRUE(apart) << "quads " << a << " and " << b << " touch or overlap";
    }
}

TEST(LogoDrawOrder, AscendingDepthAndTiesKeepTableOrder) {
  std::array<Real, kLogoFaces> depth{};
  for (int f = 0; f < kLogoFaces; ++f) depth[f] = (f % 3 == 0) ? 5.0 : -static_cast<Real>(f);
  const auto order = LogoDrawOrder(depth);
  // The negative depths come first, deepest (most negative) first; then the ties at 5 in
  // their table order 0, 3, 6, ...
  EXPECT_EQ(order[0], 41);
  EXPECT_EQ(order[1], 40);
  int tie = 0;
  for (int i = 0; i + 1 < kLogoFaces; ++i) {
    EXPECT_LE(depth[order[i]], depth[order[i + 1]]);
    if (depth[order[i]] == 5.0) {
      EXPECT_EQ(order[i], 3 * tie);
      ++tie;
    }
  }
}

class Logo : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    BuildSinCosTables();
    InitUnchainedMode();
    ScreenCenterY = 80;
  }
};

TEST_F(Logo, UnrotatedLogoShowsEachFrontFaceInItsOwnColour) {
  LogoPoints points = MakeLogoPoints();
  LogoFaceTable faces = NewLogoFaceTable();
  ASSERT_EQ(faces.size(), 43u);
  EXPECT_EQ(faces[42].colour, 106);
  BuildLogoFaces(points, faces);
  ActivePage = 1;
  DrawLogoFaces(faces);
  for (int q = 0; q < 7; ++q) {
    // The quad's centre, in scaled units, projected at z = +15.
    int x = 0, y = 0;
    for (int m = 0; m < 4; ++m) {
      x += LogoTable[4 * q + m].x;
      y += LogoTable[4 * q + m].y;
    }
    const int sx = 159 + static_cast<int>(1000.0 * (x / 4.0 / 3.0) / 985.0);
    const int sy = 80 + static_cast<int>(1000.0 * (y / 4.0 / 3.0) / 985.0);
    EXPECT_EQ(PagePixel(1, sx, sy), 64 + q) << "quad " << q;
  }
  // Side faces join a corner to the next one round its quad: front a, back a, back b, front b.
  EXPECT_EQ((*faces[14 + 4 * 2 + 3].corners)[1].position.z, -15);
  EXPECT_EQ((*faces[14 + 4 * 2 + 3].corners)[3].position.x, (*faces[2].corners)[0].position.x);
}

TEST_F(Logo, SceneRuns360FramesAndLeavesEveryPageClear) {
  machine.Keyboard().Push({'x', 0x2D});
  const pc::Dots start = machine.Now();
  LogoScene();
  const double seconds = static_cast<double>(machine.Now() - start) / pc::kDotClockHz;
  EXPECT_NEAR(seconds, 360 / pc::kFramesPerSecond, 0.05);
  EXPECT_FALSE(machine.KeyPressed());  // consumed after the last frame
  EXPECT_EQ(machine.CrtcRegs().StartAddress(), 0);
  EXPECT_EQ(ScreenCenterY, 80);
  EXPECT_EQ(ActivePage, 0);
  ExpectPagesClear(machine);
}

}  // namespace
