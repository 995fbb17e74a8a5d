/*
 * Repaints the background before the cells, so no old walls show through.
 */
#include "scenes/maze_frame.h"

#include "scenes/maze_renderer.h"
#include "scenes/maze_visible_cells.h"
#include "vga/display.h"

void MazeFrame() {
  FlipActivePage();
  DrawMazeBackground();
  DrawVisibleCells();
  ShowPage(ActivePage);
  WaitRetrace();
}
