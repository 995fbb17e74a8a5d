#pragma once
// A maze record of the test's own, with its tables built and the camera where the walk starts
// (760, 30), looking along +y. Texture t is filled with colour 10 * t.
#include <memory>

#include "scenes/maze_renderer.h"
#include "support/machine_fixture.h"

class MazeTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    world = std::make_unique<MazeWorld>();
    Maze = world.get();
    BuildMazeTrig();
    world->cameraX = 760;
    world->cameraY = 30;
    world->cameraAngle = 0;
    for (int t = 0; t < 4; ++t) {
      world->textures[static_cast<std::size_t>(t)].fill(static_cast<std::uint8_t>(10 * (t + 1)));
    }
  }
  void TearDown() override {
    Maze = nullptr;
    MachineTest::TearDown();
  }

  std::unique_ptr<MazeWorld> world;
};
