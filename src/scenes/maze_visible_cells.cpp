#include "scenes/maze_visible_cells.h"

#include <initializer_list>

#include "scenes/maze_renderer.h"
#include "scenes/maze_world.h"

namespace {

struct Cell {
  int col, row;
};

void DrawCells(std::initializer_list<Cell> cells) {
  for (const Cell& cell : cells) DrawMazeCell(cell.col, cell.row);
}

}  // namespace

void DrawVisibleCells() {
  const int x = Maze->cameraX;
  const int y = Maze->cameraY;
  const int angle = Maze->cameraAngle;

  // The far corner: the last corridor and the room at its end.
  if (y > 1600 && x > 1640) {
    DrawCells({{25, 18}, {26, 18}, {27, 18}, {28, 18}, {30, 31}});
    for (int row = 14; row <= 24; ++row) DrawMazeCell(31, row);
    for (int row = 24; row <= 31; ++row) DrawCells({{31, row}, {29, row}});
    for (int col = 24; col <= 29; ++col) DrawCells({{col, 24}, {col, 19}});
    if (angle > 0) DrawCells({{22, 24}, {23, 24}, {24, 24}});
  }
  // The cross corridor after the long one.
  if (y > 1600 && x < 1900) {
    DrawCells({{31, 19}, {31, 20}, {31, 21}});
    for (int col = 17; col <= 22; ++col) DrawCells({{col, 19}, {col, 21}});
    DrawCells({{14, 21}, {15, 21}, {16, 21}, {22, 20}});
  }
  // The long corridor.
  if (y > 460 && y < 1650 && x > 800) {
    DrawCells({{14, 21}, {15, 21}, {16, 21}});
    for (int row = 11; row <= 18; ++row) DrawCells({{14, row}, {16, row}});
    DrawMazeCell(15, 19);
  }
  // The first crossing: right towards the long corridor, or straight on.
  if (y > 240 && y < 800) {
    if (angle > 9 || x > 800) {
      DrawCells({{14, 11},
                 {14, 12},
                 {14, 13},
                 {17, 11},
                 {18, 11},
                 {17, 12},
                 {16, 12},
                 {16, 13},
                 {16, 14},
                 {16, 10},
                 {16, 9},
                 {16, 8},
                 {16, 7},
                 {16, 6}});
    } else {
      DrawCells({{8, 11}, {8, 12}, {8, 13}, {8, 14}, {8, 9}, {8, 8}, {8, 7}, {7, 7}, {7, 6}});
    }
    DrawCells(
        {{9, 10}, {8, 10}, {10, 10}, {11, 10}, {12, 10}, {13, 10}, {14, 10}, {14, 11}, {14, 12}});
  }
  // The start: the first room and the wall beyond the crossing.
  if (y < 340) {
    DrawCells({{9, 10},
               {8, 10},
               {10, 10},
               {11, 10},
               {12, 10},
               {13, 10},
               {8, 1},
               {8, 2},
               {8, 3},
               {9, 3},
               {10, 1},
               {10, 2},
               {10, 3}});
  }
}
