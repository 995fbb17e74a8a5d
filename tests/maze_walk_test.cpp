#include "scenes/maze_walk.h"

#include <vector>

#include "scenes/maze_frame.h"
#include "scenes/maze_map.h"
#include "support/maze_fixture.h"

namespace {

struct Pose {
  int x, y, angle;
  bool operator==(const Pose&) const = default;
};

std::vector<Pose> poses;

void RecordPose() { poses.push_back({Maze->cameraX, Maze->cameraY, Maze->cameraAngle}); }

class MazeWalkTest : public MazeTest {
 protected:
  void SetUp() override {
    MazeTest::SetUp();
    world->map = MazeMapTable;
    poses.clear();
  }
};

TEST_F(MazeWalkTest, CameraStandsWhereEachStepEnds) {
  WalkMaze(RecordPose);
  ASSERT_EQ(poses.size(), static_cast<std::size_t>(MazeWalkFrames));
  struct StepEnd {
    int step, last_frame;
    Pose pose;
  };
  // Frame numbers count from 1 across the whole walk.
  const StepEnd ends[] = {
      {4, 84, {760, 30, 0}},       {5, 164, {760, 511, 0}},     {6, 195, {760, 511, 60}},
      {7, 275, {1241, 752, 60}},   {8, 306, {1241, 752, 0}},    {9, 435, {1241, 1635, 0}},
      {10, 481, {1241, 1635, 90}}, {11, 611, {2021, 1635, 90}}, {14, 723, {2021, 1635, 60}},
      {15, 793, {2441, 1847, 60}}, {18, 865, {2441, 1847, 0}},  {19, 963, {2441, 2435, 0}},
  };
  for (const StepEnd& end : ends) {
    EXPECT_EQ(poses[static_cast<std::size_t>(end.last_frame - 1)], end.pose)
        << "after step " << end.step;
  }
}

TEST_F(MazeWalkTest, TurnsSweepTheirAnglesOneFrameEach) {
  WalkMaze(RecordPose);
  EXPECT_EQ(poses[0].angle, 0);
  EXPECT_EQ(poses[20].angle, -40);  // step 1 ends looking left
  EXPECT_EQ(poses[21].angle, -40);  // step 2 starts there
  EXPECT_EQ(poses[62].angle, 40);
  EXPECT_EQ(poses[651].angle, 170);  // step 12 ends at 2 * 85
  EXPECT_EQ(poses[652].angle, 168);  // step 13 starts at 2 * 84
  EXPECT_EQ(poses[824].angle, -2);   // step 17 starts at q = 1
  EXPECT_EQ(poses[843].angle, -40);
}

TEST_F(MazeWalkTest, LongCorridorSpurtsFor12Frames) {
  WalkMaze(RecordPose);
  // Step 9 is frames 307..435; its frames 106..117 move 15 units, the others 6 (plus nudges).
  int fast = 0;
  for (int q = 1; q <= 129; ++q) {
    const std::size_t i = static_cast<std::size_t>(306 + q - 1);
    const int moved = poses[i].y - poses[i - 1].y;
    if (q > 105 && q < 118) {
      EXPECT_GE(moved, 15) << q;
      ++fast;
    } else {
      EXPECT_LE(moved, 7) << q;
    }
  }
  EXPECT_EQ(fast, 12);
}

TEST_F(MazeWalkTest, CameraNeverStandsOnABoundaryLine) {
  WalkMaze(RecordPose);
  for (const Pose& p : poses) {
    ASSERT_NE(p.y % 80, 0) << p.x << "," << p.y;
    ASSERT_NE(p.x % 80, 0) << p.x << "," << p.y;
  }
}

// The first frame: group 5 only; the far wall row at depth 850, the near one at 290 over it.
TEST_F(MazeWalkTest, FirstFrameDrawsTheStartRoomOverTheFarWall) {
  world->textures[2].fill(0);  // texture 3 see-through: the far row shows behind (9, 3)
  MazeFrame();
  EXPECT_EQ(ActivePage, 1);
  EXPECT_EQ(sink.frames, 1);
  const int horizon_row = 100;
  for (int x = 146; x <= 171; ++x) EXPECT_EQ(PagePixel(1, x, horizon_row), 10) << x;
  EXPECT_NE(PagePixel(1, 145, horizon_row), 10);
  EXPECT_EQ(PagePixel(1, 172, horizon_row), 40);  // (10, 10) side 0, texture 4
  EXPECT_EQ(PagePixel(1, 160, 87), 10);           // far wall y 86..111
  EXPECT_EQ(PagePixel(1, 160, 86), 60);
  EXPECT_EQ(PagePixel(1, 160, 112), 10);
  EXPECT_EQ(PagePixel(1, 160, 113), 23);

  world->textures[2].fill(30);
  MazeFrame();  // into page 0
  MazeFrame();  // page 1 again
  for (int x = 120; x <= 197; ++x) {
    EXPECT_EQ(PagePixel(1, x, 61), 30) << x;
    EXPECT_EQ(PagePixel(1, x, 138), 30) << x;
  }
  EXPECT_EQ(PagePixel(1, 119, 100), 10);  // (8, 3) side 0 meets it on the left
  EXPECT_EQ(PagePixel(1, 198, 100), 10);  // (10, 3) side 0 on the right
  EXPECT_EQ(PagePixel(1, 160, 60), 60);
  EXPECT_EQ(PagePixel(1, 160, 139), 23);
}

}  // namespace
